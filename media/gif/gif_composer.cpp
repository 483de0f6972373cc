#include "media/gif/gif_composer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvane::gif {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The canvas value of a background pixel: transparent with a mask, opaque black without.
uint32_t Background(const GifFrameSet &set)
{
    return set.hasMask ? 0u : kOpaque;
}

void FillRect(QImage &image, const QRect &rect, uint32_t value)
{
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<uint32_t *>(image.scanLine(y));
        std::fill(line + r.left(), line + r.left() + r.width(), value);
    }
}

// Frame k as an image of its own size: palette colours, transparent pixels at alpha 0.
QImage FrameImage(const GifFrameSet &set, int k)
{
    const GifFrame &f = set.frame(k);
    QImage image(f.width, f.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    const GifPalette &pal = set.palette(k);
    for (int y = 0; y < f.height; ++y) {
        const uint8_t *src = set.stripRow(k, y);
        auto *dst = reinterpret_cast<uint32_t *>(image.scanLine(y));
        for (int x = 0; x < f.width; ++x) {
            const uint8_t index = src[x];
            dst[x] = (f.transparentFlag && index == f.transparentIndex)
                         ? 0u
                         : kOpaque | pal.colors[index];
        }
    }
    return image;
}

// Lays frame k unscaled at (x, y) of the target: opaque pixels replace the target's, the
// transparent colour keeps it.
void BlitFrame(const GifFrameSet &set, int k, QImage &target, int x0, int y0)
{
    const GifFrame &f = set.frame(k);
    const GifPalette &pal = set.palette(k);
    const QRect r = QRect(x0, y0, f.width, f.height).intersected(target.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uint8_t *src = set.stripRow(k, y - y0) + (r.left() - x0);
        auto *dst = reinterpret_cast<uint32_t *>(target.scanLine(y)) + r.left();
        if (f.transparentFlag) {
            for (int x = 0; x < r.width(); ++x) {
                if (src[x] != f.transparentIndex)
                    dst[x] = kOpaque | pal.colors[src[x]];
            }
        } else {
            for (int x = 0; x < r.width(); ++x)
                dst[x] = kOpaque | pal.colors[src[x]];
        }
    }
}

QRect FrameRect(const GifFrame &f)
{
    return QRect(f.left, f.top, f.width, f.height);
}

} // namespace

int RoundHalfEven(double value)
{
    const double r = std::nearbyint(value);
    if (!(r > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(r < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(r);
}

void RenderFrame(const GifFrameSet &set, int frame, QImage &target, bool stretched,
                 const QRect &rect)
{
    if (rect.width() < 1 || rect.height() < 1 || target.isNull())
        return;
    if (frame < 0) {
        if (set.canvas.isNull())
            return;
        QPainter p(&target);
        if (stretched)
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect, set.canvas);
        return;
    }
    if (frame < 1 || frame > set.frameCount())
        return;
    const GifFrame &f = set.frame(frame);
    if (!stretched && rect.width() == f.width && rect.height() == f.height) {
        BlitFrame(set, frame, target, rect.x(), rect.y());
        return;
    }
    const QImage image = FrameImage(set, frame);
    QPainter p(&target);
    if (stretched)
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect, image);
}

void ComposeFrame(GifFrameSet &set, int frame, bool after, DisposalSave &saved)
{
    if (!set.hasCanvas || frame < 1 || frame > set.frameCount())
        return;
    const GifFrame &f = set.frame(frame);
    const QRect rect = FrameRect(f).intersected(set.canvas.rect());
    if (!after) {
        // Every loop starts from an empty canvas.
        if (frame == 1)
            set.canvas.fill(Background(set));
        if (f.disposal == 3) {
            saved.rect = rect;
            saved.pixels = set.canvas.copy(rect);
        }
        return;
    }
    if (f.disposal == 2) {
        FillRect(set.canvas, rect, Background(set));
    } else if (f.disposal == 3 && !saved.pixels.isNull()) {
        QPainter p(&set.canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(saved.rect.topLeft(), saved.pixels);
    }
}

bool PaintCurrentFrame(GifFrameSet &set, int frame, QImage &target, float sx, float sy)
{
    if (frame < 1 || frame > set.frameCount())
        return false;
    const bool stretched = sx != 1.0f || sy != 1.0f;
    const GifFrame &f = set.frame(frame);
    if (!set.hasCanvas) {
        const QRect rect(RoundHalfEven(f.left * double(sx)), RoundHalfEven(f.top * double(sy)),
                         RoundHalfEven(f.width * double(sx)), RoundHalfEven(f.height * double(sy)));
        RenderFrame(set, frame, target, stretched, rect);
        return true;
    }
    DisposalSave saved;
    ComposeFrame(set, frame, false, saved);
    BlitFrame(set, frame, set.canvas, f.left, f.top);
    RenderFrame(set, -frame, target, stretched,
                QRect(0, 0, RoundHalfEven(set.canvasWidth * double(sx)),
                      RoundHalfEven(set.canvasHeight * double(sy))));
    if (f.disposal == 2 || f.disposal == 3)
        ComposeFrame(set, frame, true, saved);
    return true;
}

void MirrorFrame(GifFrameSet &set, int &mirrorStyle, int fromStyle, bool firstFrameOnly,
                 bool includeCanvas)
{
    int first = 1;
    if (mirrorStyle & kMirrorFirstDone) {
        mirrorStyle &= ~kMirrorFirstDone;
        first = 2;
    }
    const int change = (fromStyle ^ mirrorStyle) & (kMirrorLeftRight | kMirrorTopBottom);
    if (change == 0)
        return;
    const int last = firstFrameOnly ? std::min(1, set.frameCount()) : set.frameCount();
    for (int k = first; k <= last; ++k) {
        GifFrame &f = set.frame(k);
        if (change & kMirrorLeftRight) {
            for (int y = 0; y < f.height; ++y) {
                uint8_t *row = set.stripRow(k, y);
                std::reverse(row, row + f.width);
            }
            f.left = set.canvasWidth - (f.left + f.width);
        }
        if (change & kMirrorTopBottom) {
            for (int y = 0; y < f.height / 2; ++y)
                std::swap_ranges(set.stripRow(k, y), set.stripRow(k, y) + f.width,
                                 set.stripRow(k, f.height - 1 - y));
            f.top = set.canvasHeight - (f.top + f.height);
        }
    }
    if (includeCanvas && set.hasCanvas && !set.canvas.isNull())
        set.canvas = set.canvas.mirrored(change & kMirrorLeftRight, change & kMirrorTopBottom);
}

void CalcStretchSize(int mode, int canvasWidth, int canvasHeight, int &width, int &height,
                     float &scaleX, float &scaleY)
{
    if (canvasWidth <= 0 || canvasHeight <= 0)
        return;
    const double rx = double(width) / canvasWidth;
    const double ry = double(height) / canvasHeight;
    switch (mode) {
    case 0:
        scaleX = scaleY = 1.0f;
        width = std::min(width, canvasWidth);
        height = std::min(height, canvasHeight);
        return;
    case 4:
        scaleX = scaleY = 1.0f;
        width = canvasWidth;
        height = canvasHeight;
        return;
    case 2:
        scaleX = float(rx);
        scaleY = float(ry);
        return;
    case 3:
        if (rx > 1.0 && ry > 1.0)
            scaleX = scaleY = 1.0f;
        else
            scaleX = scaleY = float(std::min(rx, ry));
        break;
    default:
        scaleX = scaleY = float(std::min(rx, ry));
        break;
    }
    width = RoundHalfEven(canvasWidth * double(scaleX));
    height = RoundHalfEven(canvasHeight * double(scaleY));
}

} // namespace quorvane::gif
