/*
 * Draws GIF frames, held as colour indexes in a GifFrameSet's strip, into 32-bit images, and keeps
 * the composition canvas current. PaintCurrentFrame drives one step. Without a canvas, the frame
 * goes straight to the target at its scaled rectangle. With a canvas, ComposeFrame clears or saves
 * canvas pixels, BlitFrame lays the frame on the canvas, RenderFrame copies or paints the canvas
 * into the target, and ComposeFrame then applies disposal 2 or 3. Because the canvas accumulates,
 * frames must be painted in order from 1. Unscaled draws use direct pixel loops, scaled ones
 * QPainter; MirrorFrame and CalcStretchSize adjust orientation and output size.
 */
#include "media/gif/gif_composer.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace quorvane::gif {

namespace {

// Alpha 255 with zero colour bits: opaque black on its own, and OR'd onto a palette entry it sets
// that entry's alpha byte to 255.
constexpr uint32_t kOpaque = 0xFF000000u;

// The canvas value of a background pixel: transparent with a mask, opaque black without.
uint32_t Background(const GifFrameSet &set)
{
    return set.hasMask ? 0u : kOpaque;
}

void FillRect(QImage &image, const QRect &rect, uint32_t value)
{
    // Clipping first lets frame rectangles that hang past the canvas edge be filled without
    // writing outside the image; an empty intersection skips the loop.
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
    // In the premultiplied format, opaque pixels need no scaling and 0 is already a valid
    // transparent pixel, so pixels are written directly.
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
    const QRect r = QRect(x0, y0, f.width, f.height).intersected(target.rect());
    if (r.isEmpty())
        return;
    // A local table: the compiler knows the target's stores cannot change it.
    uint32_t colours[256];
    const GifPalette &pal = set.palette(k);
    // All 256 entries are filled, so any index byte can be looked up without a range check.
    for (int i = 0; i < 256; ++i)
        colours[i] = kOpaque | pal.colors[size_t(i)];
    const int w = r.width();
    const size_t srcStride = size_t(set.stripWidth);
    // The read starts as far into the frame as the clip cut off: a 20x10 frame at (-5, 0) gives r
    // = (0, 0, 15, 10) and begins 5 columns into the strip row.
    const uint8_t *src = set.stripRow(k, r.top() - y0) + (r.left() - x0);
    const qsizetype dstStride = target.bytesPerLine();
    uchar *dstRow = target.bits() + r.top() * dstStride + qsizetype(r.left()) * 4;
    if (!f.transparentFlag) {
        for (int y = r.top(); y <= r.bottom(); ++y, src += srcStride, dstRow += dstStride) {
            auto *dst = reinterpret_cast<uint32_t *>(dstRow);
            int x = 0;
            for (; x + 4 <= w; x += 4) {
                uint32_t four;
                // memcpy loads four index bytes with no alignment requirement; on big-endian hosts
                // the swap puts the first byte in the low bits, so the shifts below take the
                // pixels left to right.
                std::memcpy(&four, src + x, 4);
                if constexpr (std::endian::native == std::endian::big)
                    four = __builtin_bswap32(four);
                dst[x] = colours[four & 0xFF];
                dst[x + 1] = colours[(four >> 8) & 0xFF];
                dst[x + 2] = colours[(four >> 16) & 0xFF];
                dst[x + 3] = colours[four >> 24];
            }
            // The last 0 to 3 pixels of a row whose clipped width is not a multiple of four.
            for (; x < w; ++x)
                dst[x] = colours[src[x]];
        }
        return;
    }
    const uint8_t transparent = f.transparentIndex;
    for (int y = r.top(); y <= r.bottom(); ++y, src += srcStride, dstRow += dstStride) {
        auto *dst = reinterpret_cast<uint32_t *>(dstRow);
        for (int x = 0; x < w; ++x) {
            const uint8_t index = src[x];
            // Transparent indexes leave the target pixel as it was, which lets the canvas or
            // target show beneath the frame.
            if (index != transparent)
                dst[x] = colours[index];
        }
    }
}

// Draws the canvas unscaled at `at` the way QPainter's source-over does, for the formats
// where that is a plain copy per pixel: every canvas pixel is opaque or fully transparent.
// False, with the target untouched, when it is not such a case.
bool CopyCanvas(const GifFrameSet &set, QImage &target, QPoint at)
{
    const QImage &canvas = set.canvas;
    const QImage::Format tf = target.format();
    // Only these 32-bit target formats at device pixel ratio 1 match the canvas pixel for pixel;
    // anything else returns false and goes to QPainter.
    if ((tf != QImage::Format_ARGB32_Premultiplied && tf != QImage::Format_RGB32) ||
        target.devicePixelRatio() != 1.0 || canvas.devicePixelRatio() != 1.0)
        return false;
    const QRect r = QRect(at, canvas.size()).intersected(target.rect());
    // A draw that lands wholly outside the target counts as done, so the caller skips QPainter.
    if (r.isEmpty())
        return true;
    const int w = r.width();
    const int sx = r.left() - at.x();
    // An RGB32 canvas stores opaque 0xFFRRGGBB pixels, which are also valid premultiplied ARGB32
    // pixels, so its rows are copied verbatim.
    if (canvas.format() == QImage::Format_RGB32) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(reinterpret_cast<uint32_t *>(target.scanLine(y)) + r.left(),
                        reinterpret_cast<const uint32_t *>(canvas.constScanLine(y - at.y())) + sx,
                        size_t(w) * 4);
        return true;
    }
    if (canvas.format() != QImage::Format_ARGB32_Premultiplied || tf != canvas.format())
        return false;
    // The whole canvas is checked before any write, so a canvas with partial alpha returns false
    // with the target untouched; the check is a full pass on every call.
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *src = reinterpret_cast<const uint32_t *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            const uint32_t a = src[x] >> 24;
            if (a != 0 && a != 255)
                return false;
            if (a == 0 && src[x] != 0)
                return false;
        }
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *src = reinterpret_cast<const uint32_t *>(canvas.constScanLine(y - at.y())) + sx;
        auto *dst = reinterpret_cast<uint32_t *>(target.scanLine(y)) + r.left();
        for (int x = 0; x < w; ++x) {
            // Skipping zero is source-over for a fully transparent pixel, and copying any other,
            // opaque, pixel is source-over for alpha 255.
            if (src[x] != 0)
                dst[x] = src[x];
        }
    }
    return true;
}

QRect FrameRect(const GifFrame &f)
{
    return QRect(f.left, f.top, f.width, f.height);
}

} // namespace

int RoundHalfEven(double value)
{
    // std::nearbyint rounds in the current floating-point mode, half-to-even by default: 2.5 gives
    // 2, 3.5 gives 4.
    const double r = std::nearbyint(value);
    // Results beyond int saturate to its limits; the negated comparisons also send NaN to the
    // minimum.
    if (!(r > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(r < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(r);
}

void RenderFrame(const GifFrameSet &set, int frame, QImage &target, bool stretched,
                 const QRect &rect)
{
    // A scaled size that rounds to zero, such as a 1-pixel frame at scale 0.4, draws nothing.
    if (rect.width() < 1 || rect.height() < 1 || target.isNull())
        return;
    if (frame < 0) {
        if (set.canvas.isNull())
            return;
        // The fast copy needs an unscaled draw at the canvas's own size; when CopyCanvas declines,
        // QPainter does the same source-over draw.
        if (!stretched && rect.size() == set.canvas.size() &&
            CopyCanvas(set, target, rect.topLeft()))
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
    // An unscaled draw writes indexes straight into the target; otherwise the frame is first
    // expanded to an image that QPainter can scale.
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
        // Disposal 3 needs the pixels the frame is about to cover, so they are saved before the
        // blit, from the rectangle already clipped to the canvas.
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
        // Source mode replaces pixels outright, transparent ones included, instead of blending the
        // saved pixels over the frame.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(saved.rect.topLeft(), saved.pixels);
    }
}

bool PaintCurrentFrame(GifFrameSet &set, int frame, QImage &target, float sx, float sy)
{
    if (frame < 1 || frame > set.frameCount())
        return false;
    // Any scale other than exactly 1 on either axis takes the smoothed QPainter path.
    const bool stretched = sx != 1.0f || sy != 1.0f;
    const GifFrame &f = set.frame(frame);
    if (!set.hasCanvas) {
        // Position and size are scaled separately: left 10 and width 30 at sx 1.5 give x 15 and
        // width 45.
        const QRect rect(RoundHalfEven(f.left * double(sx)), RoundHalfEven(f.top * double(sy)),
                         RoundHalfEven(f.width * double(sx)), RoundHalfEven(f.height * double(sy)));
        RenderFrame(set, frame, target, stretched, rect);
        return true;
    }
    DisposalSave saved;
    // Save and clear come before the blit, and disposal after the draw, so the target shows the
    // frame while the canvas is left as the next frame should find it.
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
    // The mark is cleared even when no flip is needed below.
    if (mirrorStyle & kMirrorFirstDone) {
        mirrorStyle &= ~kMirrorFirstDone;
        first = 2;
    }
    // XOR keeps only the directions that differ: going from 1 (left-right) to 3 (both) gives
    // change 2, a top-bottom flip only.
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
            // The frame moves to its mirror position: canvas width 100, left 10 and width 30 give
            // left 60.
            f.left = set.canvasWidth - (f.left + f.width);
        }
        if (change & kMirrorTopBottom) {
            // Row y swaps with row height-1-y over the top half; an odd middle row stays in place.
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
    // For example, a 200x100 canvas in a 300x300 control gives rx 1.5 and ry 3.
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
        // Scale 1 is used only when the control is larger on both axes; otherwise the canvas
        // shrinks to fit, as in mode 1.
        if (rx > 1.0 && ry > 1.0)
            scaleX = scaleY = 1.0f;
        else
            scaleX = scaleY = float(std::min(rx, ry));
        break;
    default:
        // Fit by the smaller ratio: 200x100 in 300x300 gives scale 1.5 and a size of 300x150.
        scaleX = scaleY = float(std::min(rx, ry));
        break;
    }
    width = RoundHalfEven(canvasWidth * double(scaleX));
    height = RoundHalfEven(canvasHeight * double(scaleY));
}

} // namespace quorvane::gif
