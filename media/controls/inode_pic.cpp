/*
 * Implements the picture button, where every change of state, caption or enabled state ends in
 * refresh. That method clears the surface, draws the picture chosen first by enabled state and
 * then by state_, makes it the mask, paints the squeezed caption, sets the cursor and shows the
 * result. Mouse events report to the host through signals first and then drive hover and
 * selection. The normal-picture setters draw without the caption, and the next refresh restores
 * it.
 */
#include "media/controls/inode_pic.h"

#include "media/controls/caption_fit.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace quorvane::media {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
// The button pictures have a frame two pixels wide; one more pixel is kept free inside it.
constexpr int kCaptionMargin = 3;

} // namespace

// White is the mask colour and the background is transparent. The default caption "1" stays
// undrawn because fontName_ starts empty and refresh needs a font name.
inode_pic::inode_pic(QWidget *parent) : MaskedSurface(QColor(kWhite), Qt::transparent, parent)
{
    setMouseTracking(true);
    clearSurface();
    ReadProperties({});
}

bool inode_pic::Enabled() const
{
    // Reads the attribute that setEnabled(false) sets on this widget itself, unlike isEnabled,
    // which also turns false under a disabled ancestor.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void inode_pic::setiState(uint8_t state)
{
    state_ = state;
    refresh();
}

void inode_pic::setiCaption(const QString &caption)
{
    caption_ = caption;
    refresh();
}

void inode_pic::setiFontName(const QString &name)
{
    // The font and colour setters do not redraw; their values show at the next refresh.
    fontName_ = name;
}

void inode_pic::setiFontSize(int16_t size)
{
    fontSize_ = size;
}

void inode_pic::setiColor(uint32_t bgr)
{
    color_ = bgr;
}

void inode_pic::storeOriPic(const QPixmap &picture)
{
    // Draws the normal face whatever the state is, until the next refresh; a null picture is
    // stored but leaves the surface and shape as they were.
    oriPic_ = picture;
    if (picture.isNull())
        return;
    const QImage image = picture.toImage();
    setMaskPicture(image);
    drawStretched(image);
    repaintSurface();
}

void inode_pic::setMouseOriPic(const QPixmap &picture)
{
    storeOriPic(picture);
}

void inode_pic::setMouseOriPicByRef(const QPixmap &picture)
{
    if (!picture.isNull())
        resizeControl(picture.size());
    storeOriPic(picture);
}

void inode_pic::init()
{
    // quietEnable_ makes the change event record the new state without a refresh; init instead
    // shows its cleared surface once at the end.
    quietEnable_ = true;
    QWidget::setEnabled(true);
    ownEnabled_ = true;
    quietEnable_ = false;
    clearSurface();
    caption_.clear();
    fontName_ = QStringLiteral("宋体");
    fontSize_ = 10;
    color_ = 0;
    oriPic_ = QPixmap();
    inPic_ = QPixmap();
    selectPic_ = QPixmap();
    icon_ = QPixmap();
    unsetCursor();
    repaintSurface();
}

void inode_pic::MouseIn()
{
    if (Enabled() && state_ == Normal && !inPic_.isNull()) {
        state_ = Hover;
        refresh();
    }
}

void inode_pic::MouseOut()
{
    if (Enabled() && state_ == Hover && !oriPic_.isNull()) {
        state_ = Normal;
        refresh();
    }
}

void inode_pic::SelectItem()
{
    if (!Enabled())
        return;
    if (state_ != SelectedState && !selectPic_.isNull()) {
        state_ = SelectedState;
        refresh();
    }
    // Emitted on every enabled press, even when the control is already selected or has no selected
    // picture.
    Q_EMIT Selected();
}

void inode_pic::refresh()
{
    clearSurface();
    QPixmap picture;
    if (!Enabled())
        picture = notPic_;
    else if (state_ == Normal)
        picture = oriPic_;
    else if (state_ == Hover)
        picture = inPic_;
    else if (state_ == SelectedState)
        picture = selectPic_;
    if (!picture.isNull()) {
        const QImage image = picture.toImage();
        setMaskPicture(image);
        drawStretched(image);
    }
    if (!fontName_.isEmpty() && !caption_.isEmpty() && fontSize_ > 0) {
        QFont font(fontName_);
        font.setPointSize(fontSize_);
        QImage &surface = surfaceImage();
        QPainter painter(&surface);
        painter.setFont(font);
        painter.setPen(FromOleColor(color_));
        const QFontMetricsF metrics(font, &surface);
        // The caption keeps inside the frame of the button's picture, narrowed to fit there.
        const double squeeze = CaptionSqueeze(metrics, caption_, width() - 2 * kCaptionMargin);
        // Centring uses the narrowed width: on a 200-pixel control, a caption 120 pixels wide
        // after squeezing starts at x 40; a height of 30 with a 14-pixel line puts its top at y 8.
        const double wide = metrics.horizontalAdvance(caption_) * squeeze;
        const double x = (width() - wide) / 2.0;
        const double y = (height() - metrics.height()) / 2.0;
        // Translating before scaling narrows the text from its own left edge, so it starts exactly
        // at x; the baseline sits one ascent below the centred top.
        painter.translate(x, y + metrics.ascent());
        painter.scale(squeeze, 1.0);
        painter.drawText(QPointF(0, 0), caption_);
    }
    if (!icon_.isNull())
        setCursor(QCursor(icon_));
    repaintSurface();
}

void inode_pic::ReadProperties(const QVariantMap &bag)
{
    QPixmap picture;
    if (StoredPicture(bag, "inPic", picture))
        setMouseInPic(picture);
    if (StoredPicture(bag, "outPic", picture))
        setMouseOriPic(picture);
    if (StoredPicture(bag, "Selectpic", picture))
        setiSelectPic(picture);

    bool ok = true;
    const QVariant color = bag.value(QStringLiteral("wColor"), 0xFFFFFFu);
    const uint32_t bgr = color.toUInt(&ok);
    if (ok)
        setiColor(bgr);
    const QVariant size = bag.value(QStringLiteral("wFontSize"), 10);
    const int points = size.toInt(&ok);
    if (ok)
        setiFontSize(static_cast<int16_t>(std::clamp(points, -32768, 32767)));
    // The caption comes last because only setiCaption redraws, and that redraw picks up the colour
    // and size just set.
    const QVariant word = bag.value(QStringLiteral("Word"), 1);
    if (word.canConvert<QString>())
        setiCaption(word.toString());
}

void inode_pic::surfaceResized()
{
    refresh();
}

void inode_pic::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    const bool own = Enabled();
    // EnabledChange also arrives when an ancestor changes; comparing with ownEnabled_ skips those,
    // since they leave the control's own state alone.
    if (own == ownEnabled_)
        return;
    ownEnabled_ = own;
    if (!quietEnable_)
        refresh();
}

void inode_pic::mouseMoveEvent(QMouseEvent *event)
{
    const MouseArgs args = MouseArgsOf(*event, true);
    // A slot of MouseMove may delete the control; the guard then skips MouseIn.
    QPointer<inode_pic> self(this);
    Q_EMIT MouseMove(args.button, args.shift, args.x, args.y);
    if (self)
        MouseIn();
}

void inode_pic::mousePressEvent(QMouseEvent *event)
{
    const MouseArgs args = MouseArgsOf(*event, false);
    QPointer<inode_pic> self(this);
    Q_EMIT MouseDown(args.button, args.shift, args.x, args.y);
    if (self)
        SelectItem();
}

void inode_pic::mouseReleaseEvent(QMouseEvent *event)
{
    const MouseArgs args = MouseArgsOf(*event, false);
    Q_EMIT MouseUp(args.button, args.shift, args.x, args.y);
}

void inode_pic::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT DoubleClick();
}

} // namespace quorvane::media
