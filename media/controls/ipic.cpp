/*
 * Implements the captioned picture, whose setters redraw through refresh from a cleared surface.
 * With text, the picture is drawn, the bold white text is painted over it and the finished surface
 * becomes the mask, so the text adds to the shape. Without text, the picture alone is the mask.
 */
#include "media/controls/ipic.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace quorvane::media {

namespace {

constexpr QRgb kRed = 0xFFFF0000;

} // namespace

iPic::iPic(QWidget *parent) : MaskedSurface(QColor(kRed), Qt::transparent, parent)
{
    font_ = QFont(QStringLiteral("宋体"));
    font_.setPointSize(9);
    setMouseTracking(true);
    ReadProperties({});
}

int16_t iPic::FontSize() const
{
    return static_cast<int16_t>(std::lround(font_.pointSizeF()));
}

void iPic::setFontSize(int16_t size)
{
    // For example, 5 gives 8, 15 gives 12 and 10 stays 10.
    const int points = size <= 8 ? 8 : size >= 13 ? 12 : size;
    font_.setPointSize(points);
    refresh();
}

void iPic::setText(const QString &text)
{
    text_ = text;
    refresh();
}

void iPic::setBackPic(const QPixmap &picture)
{
    backPic_ = picture;
    if (picture.isNull())
        return;
    // Sized to the picture, then drawn as refresh draws it (with the text, when there is one).
    resizeControl(picture.size());
    refresh();
}

void iPic::surfaceResized()
{
    refresh();
}

void iPic::refresh()
{
    clearSurface();
    if (backPic_.isNull()) {
        repaintSurface();
        return;
    }
    const QImage picture = backPic_.toImage();
    if (!text_.isEmpty()) {
        drawStretched(picture);
        // The bold face stays the surface's font from here on, as the size does.
        font_.setBold(true);
        QImage &surface = surfaceImage();
        QPainter painter(&surface);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        const QFontMetricsF metrics(font_, &surface);
        // Centred by its measured width: on a 100-pixel control, a 40-pixel text starts at x 30.
        const double x = (width() - metrics.horizontalAdvance(text_)) / 2.0;
        const double y = (height() - metrics.height()) / 2.0;
        painter.drawText(QPointF(x, y + metrics.ascent()), text_);
        painter.end();
        // The painter must end before the surface is copied as the mask, so that the text is part
        // of the shape.
        setMaskFromSurface();
    } else {
        setMaskPicture(picture);
        drawStretched(picture);
    }
    repaintSurface();
}

void iPic::ReadProperties(const QVariantMap &bag)
{
    QPixmap picture;
    if (StoredPicture(bag, "inPic", picture))
        setBackPic(picture);
}

void iPic::mouseMoveEvent(QMouseEvent *event)
{
    const MouseArgs args = MouseArgsOf(*event, true);
    Q_EMIT MouseMove(args.button, args.shift, args.x, args.y);
}

} // namespace quorvane::media
