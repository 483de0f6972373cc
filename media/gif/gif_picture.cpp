/*
 * Decodes the first image of a GIF file into a QImage for use as a still picture. ParseGIF checks
 * the file and finds its frames, DecodeImage turns the first frame's LZW data into one colour
 * index per pixel, and each index is then looked up in a 256-entry table built from the frame's
 * palette. The picture is refused unless that frame covers the whole logical screen from the top
 * left corner and names a palette the parse produced.
 */
#include "media/gif/gif_picture.h"

#include "media/gif/gif_lzw.h"
#include "media/gif/gif_reader.h"

#include <vector>

namespace quorvane::gif {

QImage DecodeGifPicture(std::span<const uint8_t> bytes)
{
    constexpr size_t kScreenAt = 6; // the logical screen's width and height, little-endian
    // The 6 signature bytes come first, then the two 16-bit screen sizes; bytes 0x40 0x01 at
    // offsets 6 and 7, for example, give a width of 320.
    if (bytes.size() < kScreenAt + 4)
        return {};
    const int screenWidth = bytes[kScreenAt] | bytes[kScreenAt + 1] << 8;
    const int screenHeight = bytes[kScreenAt + 2] | bytes[kScreenAt + 3] << 8;
    GifFile gif;
    // ParseGIF returns the frame count, so from here frames.front() has an element.
    if (ParseGIF(bytes, gif) < 1)
        return {};
    const GifFrame &f = gif.frames.front();
    if (f.left != 0 || f.top != 0 || f.width != screenWidth || f.height != screenHeight ||
        f.paletteNumber < 0 || f.paletteNumber >= int(gif.palettes.size()))
        return {};

    const bool transparent = f.transparentFlag != 0;
    QImage image(f.width, f.height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // The buffer starts zeroed, so a pixel DecodeImage cannot decode maps to colour 0.
    std::vector<uint8_t> indexes(size_t(f.width) * size_t(f.height));
    std::vector<uint8_t> scratch, linear;
    DecodeImage(bytes, f.dataOffset, f.width, f.height, f.interlaced, indexes.data(),
                size_t(f.width), scratch, linear);

    std::array<uint32_t, 256> colours;
    const GifPalette &pal = gif.palettes[size_t(f.paletteNumber)];
    // Palette entries are 0x00RRGGBB and always 256 long, so every index byte finds an entry; the
    // alpha byte makes each entry opaque.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = 0xFF000000u | pal.colors[i];
    // A zero entry is fully transparent black in ARGB32.
    if (transparent)
        colours[f.transparentIndex] = 0;
    const uint8_t *src = indexes.data();
    // The source moves on by the width because DecodeImage was given that as its row stride.
    for (int y = 0; y < f.height; ++y, src += f.width) {
        auto *dst = reinterpret_cast<uint32_t *>(image.scanLine(y));
        for (int x = 0; x < f.width; ++x)
            dst[x] = colours[src[x]];
    }
    return image;
}

} // namespace quorvane::gif
