#pragma once

#include "media/gif/gif_reader.h"

#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane::gif {

// The decoded frames of one GIF: the frame records and colour tables, the frame strip that
// holds every frame's colour indexes side by side, and the composition canvas.
struct GifFrameSet
{
    std::vector<GifFrame> frames;
    std::vector<GifPalette> palettes;
    int loops = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;

    // Frame k occupies columns stripOffset to stripOffset + width - 1, rows 0 to height - 1.
    // Rows are stored top-down, stripWidth bytes each.
    int stripWidth = 0;
    int stripHeight = 0;
    std::vector<uint8_t> strip;

    // The canvas holds the image composed so far. With a background mask, background pixels
    // are transparent black (alpha 0) and image pixels opaque; without one every pixel is
    // opaque and the whole canvas counts as image.
    bool hasCanvas = false;
    bool hasMask = false;
    QImage canvas; // canvasWidth x canvasHeight: ARGB32_Premultiplied with a mask, else RGB32

    int frameCount() const { return int(frames.size()); }
    // Frames are numbered from 1.
    const GifFrame &frame(int k) const { return frames[size_t(k) - 1]; }
    GifFrame &frame(int k) { return frames[size_t(k) - 1]; }
    // A frame's colour table (the global one for palette number 0), black when missing.
    const GifPalette &palette(int k) const;
    uint8_t *stripRow(int k, int y)
    {
        return strip.data() + size_t(y) * size_t(stripWidth) + size_t(frame(k).stripOffset);
    }
    const uint8_t *stripRow(int k, int y) const
    {
        return strip.data() + size_t(y) * size_t(stripWidth) + size_t(frame(k).stripOffset);
    }

    // First part of a build: takes the parsed file, decides on the canvas and mask, and makes
    // the strip (every index 0). False when the strip or canvas would exceed the limits or
    // cannot be made.
    bool Begin(GifFile &&gif, const GifLimits &limits = {});
    // Decodes frame k from the file bytes into its place in the strip.
    void BuildFrame(int k, std::span<const uint8_t> bytes);
    void Clear();

private:
    std::vector<uint8_t> scratch_;
    std::vector<uint8_t> linear_;
};

} // namespace quorvane::gif
