/*
 * Sets up a GifFrameSet from a parsed file and then fills it frame by frame. Begin must come
 * first: it takes the frames and palettes, places the frames side by side in one strip, decides
 * whether a canvas and background mask are needed, and allocates both. BuildFrame then decodes
 * each frame's data into its columns of the strip. Any failure in Begin leaves the set cleared.
 */
#include "media/gif/gif_frames.h"

#include "media/gif/gif_lzw.h"

#include <algorithm>
#include <new>

namespace quorvane::gif {

namespace {
const GifPalette &BlackPalette()
{
    // One shared default palette stands in for any frame whose palette number is out of range.
    static const GifPalette black;
    return black;
}
} // namespace

const GifPalette &GifFrameSet::palette(int k) const
{
    const int number = frame(k).paletteNumber;
    if (number < 0 || number >= int(palettes.size()))
        return BlackPalette();
    return palettes[size_t(number)];
}

void GifFrameSet::Clear()
{
    *this = GifFrameSet{};
}

bool GifFrameSet::Begin(GifFile &&gif, const GifLimits &limits)
{
    Clear();
    if (gif.frames.empty() || gif.canvasWidth <= 0 || gif.canvasHeight <= 0 ||
        gif.canvasWidth * gif.canvasHeight > limits.maxCanvasPixels)
        return false;
    frames = std::move(gif.frames);
    palettes = std::move(gif.palettes);
    loops = gif.loops;
    canvasWidth = int(gif.canvasWidth);
    canvasHeight = int(gif.canvasHeight);

    const int n = frameCount();
    int64_t sumWidth = 0;
    int64_t maxHeight = 0;
    bool anyTransparent = false;
    bool allDispose2 = true;
    bool anyDispose23 = false;
    for (int k = 1; k <= n; ++k) {
        GifFrame &f = frame(k);
        // Frames go left to right: widths 10 and 20 give offsets 0 and 10 and a strip 30 wide, as
        // tall as the tallest frame.
        f.stripOffset = int32_t(sumWidth);
        sumWidth += f.width;
        maxHeight = std::max<int64_t>(maxHeight, f.height);
        anyTransparent = anyTransparent || f.transparentFlag;
        allDispose2 = allDispose2 && f.disposal == 2;
        anyDispose23 = anyDispose23 || f.disposal == 2 || f.disposal == 3;
    }
    if (sumWidth * maxHeight > limits.maxStripPixels) {
        Clear();
        return false;
    }

    // A single frame, or frames that each restore background, need no canvas and are drawn on
    // their own.
    if (n > 1 && !allDispose2) {
        const GifFrame &first = frame(1);
        hasCanvas = true;
        // A mask is needed when background can show: disposal 2 or 3 exposes it, frame 1 is
        // transparent, or a transparent frame follows a frame 1 that does not cover the canvas.
        hasMask = anyDispose23 || first.transparentFlag ||
                  (anyTransparent && (first.width != canvasWidth || first.height != canvasHeight));
    }
    try {
        strip.assign(size_t(sumWidth) * size_t(maxHeight), 0);
    } catch (const std::bad_alloc &) {
        Clear();
        return false;
    }
    stripWidth = int(sumWidth);
    stripHeight = int(maxHeight);
    if (hasCanvas) {
        // Without a mask every canvas pixel is opaque: an opaque format lets drawing copy it
        // instead of blending it.
        canvas = QImage(canvasWidth, canvasHeight,
                        hasMask ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (canvas.isNull()) {
            Clear();
            return false;
        }
        // A fresh canvas is black and all image, until frame 1 clears it.
        canvas.fill(0xFF000000u);
    }
    return true;
}

void GifFrameSet::BuildFrame(int k, std::span<const uint8_t> bytes)
{
    if (k < 1 || k > frameCount())
        return;
    const GifFrame &f = frame(k);
    if (f.width == 0 || f.height == 0)
        return; // a zero-size frame has no place in the strip to decode into
    // Decoding goes straight into place only when the strip is exactly this frame's width and the
    // frame is not interlaced.
    DecodeImage(bytes, f.dataOffset, f.width, f.height, f.interlaced, stripRow(k, 0),
                size_t(stripWidth), scratch_, linear_);
}

} // namespace quorvane::gif
