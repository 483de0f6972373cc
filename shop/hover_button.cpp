#include "shop/hover_button.h"

#include "media/picture_resources.h"

#include <QMouseEvent>

namespace quorvane::shop {

HoverButton::HoverButton(QWidget *parent, const QString &name, int normalId, int hoverId)
    : QLabel(parent), normal_(normalId), hover_(hoverId)
{
    setObjectName(name);
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
    showNormal();
}

void HoverButton::setFaces(int normalId, int hoverId)
{
    normal_ = normalId;
    hover_ = hoverId;
    showNormal();
}

void HoverButton::showFace(int pictureId, const QString &tag)
{
    setProperty("Tag", tag);
    picture_ = pictureId;
    const QPixmap p = media::LoadGifResPicture(pictureId, QStringLiteral("GIF"));
    if (!p.isNull()) {
        setPixmap(p);
        // A button its owner only moves takes its picture's size (a new widget is 100 x 30).
        if (!testAttribute(Qt::WA_Resized))
            resize(p.size());
    }
}

void HoverButton::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (isEnabled() && tag() == QLatin1String("0"))
        showHover();
}

void HoverButton::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (tag() == QLatin1String("1"))
        showNormal();
}

void HoverButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
    event->accept();
}

} // namespace quorvane::shop

namespace quorvane::shop {

// The release stays here: the table beneath takes a click on itself as closing its panels.
void HoverButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace quorvane::shop
