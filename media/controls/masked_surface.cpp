/*
 * Holds the drawing and shaping shared by the picture controls, along with colour and mouse
 * helpers. Each drawing step first calls syncSize, which reallocates and clears the surface when
 * the widget's size has changed, recomputes the shape and lets the subclass redraw through
 * surfaceResized. The shape is either the mask picture or the surface itself, scaled to the widget
 * and reduced to pixels that are neither transparent nor the mask colour. It is then set as the
 * widget mask, so painting and clicks both follow it.
 */
#include "media/controls/masked_surface.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

namespace quorvane::media {

QColor FromOleColor(uint32_t bgr)
{
    // Worked example: 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t ToOleColor(const QColor &color)
{
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

namespace {

short ButtonBits(Qt::MouseButtons buttons)
{
    short bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= 1;
    if (buttons & Qt::RightButton)
        bits |= 2;
    if (buttons & Qt::MiddleButton)
        bits |= 4;
    return bits;
}

} // namespace

MouseArgs MouseArgsOf(const QMouseEvent &event, bool buttonsHeld)
{
    MouseArgs args;
    // A move reports every held button, so left and right together give 3; a press or release
    // reports only the button that changed.
    args.button = ButtonBits(buttonsHeld ? event.buttons() : Qt::MouseButtons(event.button()));
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier)
        args.shift |= 1;
    if (mods & Qt::ControlModifier)
        args.shift |= 2;
    if (mods & Qt::AltModifier)
        args.shift |= 4;
    const QPointF pos = event.position();
    args.x = static_cast<float>(pos.x());
    args.y = static_cast<float>(pos.y());
    return args;
}

bool StoredPicture(const QVariantMap &bag, const char *key, QPixmap &out)
{
    const QVariant value = bag.value(QLatin1String(key));
    // A missing key counts as success with a null picture, so applying it clears the picture.
    if (!value.isValid())
        out = QPixmap();
    else if (value.canConvert<QPixmap>())
        out = value.value<QPixmap>();
    else if (value.canConvert<QImage>())
        out = QPixmap::fromImage(value.value<QImage>());
    else
        return false;
    return true;
}

QRegion RegionOutsideMaskColor(const QImage &picture, QRgb maskColor)
{
    if (picture.isNull())
        return {};
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Uses one bit per pixel, with rows padded to whole bytes: a width of 10 takes 2 bytes per
    // row.
    const int stride = (w + 7) / 8;
    std::vector<uchar> bits(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
    const QRgb key = maskColor & 0x00FFFFFF;
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *row = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < w; ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) == 0 || (px & 0x00FFFFFF) == key)
                continue;
            // Bits run least significant first, as Format_MonoLSB reads them: pixel 10 is bit 2 of
            // byte 1.
            row[x >> 3] |= static_cast<uchar>(1u << (x & 7));
            any = true;
        }
    }
    if (!any)
        return {};
    return QRegion(QBitmap::fromData(QSize(w, h), bits.data(), QImage::Format_MonoLSB));
}

MaskedSurface::MaskedSurface(QColor maskColor, QColor background, QWidget *parent)
    : QWidget(parent), maskColor_(maskColor), background_(background)
{
    adoptSize(size());
    updateShape();
}

void MaskedSurface::clearSurface()
{
    syncSize();
    surface_.fill(background_);
}

QImage &MaskedSurface::surfaceImage()
{
    syncSize();
    return surface_;
}

void MaskedSurface::syncSize()
{
    // surfaceResized runs only on a real reallocation, so a redraw it starts meets the new size
    // and does not recurse.
    if (adoptSize(size()))
        surfaceResized();
}

void MaskedSurface::drawStretched(const QImage &picture)
{
    syncSize();
    if (picture.isNull())
        return;
    QPainter painter(&surface_);
    painter.drawImage(surface_.rect(), picture);
}

void MaskedSurface::setMaskPicture(const QImage &picture)
{
    maskPicture_ = picture;
    maskFollowsDrawing_ = picture.isNull();
    updateShape();
}

void MaskedSurface::repaintSurface()
{
    // A fixed mask picture needs recomputing only when it or the size changes, and setMaskPicture
    // and adoptSize already handle both.
    if (maskFollowsDrawing_)
        updateShape();
    update();
}

void MaskedSurface::resizeControl(QSize size)
{
    resize(size);
    syncSize();
}

bool MaskedSurface::adoptSize(QSize size)
{
    // A zero-sized image is null; keep one pixel so drawing code never meets a null surface.
    const QSize wanted = size.expandedTo(QSize(1, 1));
    if (surface_.size() == wanted)
        return false;
    surface_ = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
    surface_.fill(background_);
    updateShape();
    return true;
}

void MaskedSurface::updateShape()
{
    const QImage &source = maskFollowsDrawing_ ? surface_ : maskPicture_;
    QImage fitted = source;
    // Nearest-pixel scaling keeps the mask colour exact; smoothing would blend edge pixels into
    // colours that no longer match it.
    if (!fitted.isNull() && fitted.size() != size())
        fitted = source.scaled(size().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                               Qt::FastTransformation);
    shape_ = RegionOutsideMaskColor(fitted, maskColor_.rgb()) & QRegion(rect());
    // An empty mask would mean no mask at all: keep a region outside the control instead, so
    // a control with nothing to show is neither drawn nor hit.
    setMask(shape_.isEmpty() ? QRegion(-2, -2, 1, 1) : shape_);
}

void MaskedSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void MaskedSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A size change from the layout or the host redraws the control through syncSize and
    // surfaceResized.
    syncSize();
}

} // namespace quorvane::media
