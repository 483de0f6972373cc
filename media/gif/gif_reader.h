#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Reading of GIF87a/GIF89a files: the frame records, colour tables, loop count and canvas
// size the animated GIF control needs. Every read is bounds-checked; a read past the end
// ends the parse and keeps the frames read completely before it.

namespace quorvane::gif {

// Caps that keep a hostile file from exhausting memory: the parse ends at the first frame
// that would pass one, keeping the frames before it, as at the end of a truncated file.
struct GifLimits
{
    int64_t maxCanvasPixels = int64_t(4096) * 4096;
    // The frame strip holds every frame side by side: sum of widths x largest height.
    int64_t maxStripPixels = int64_t(64) * 1024 * 1024;
    int maxFrames = 4096;
};

// One colour table, 0x00RRGGBB entries, always 256 of them (padded with black); `count` is
// the number of entries the file really had.
struct GifPalette
{
    std::array<uint32_t, 256> colors{};
    int count = 0;
};

// One image of the file, in file order.
struct GifFrame
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t delay = 0;         // milliseconds (hundredths from the file x 10), 0 without extension
    int32_t paletteNumber = 0; // 0 the global table, k the k-th local table
    // File offset of the frame's graphic control extension, or of its image separator when it
    // has none; -1 while a fresh record has neither.
    int64_t position = -1;
    int32_t stripOffset = 0; // x offset of the frame in the frame strip, once built
    uint8_t transparentIndex = 0;
    uint8_t transparentFlag = 0;
    uint8_t disposal = 0; // 0 none, 1 keep, 2 restore to background, 3 restore to previous
    bool interlaced = false;
    // File offset of the image separator and the length through the block terminator (it can
    // claim more bytes than the file has left); offset of the LZW minimum code size byte.
    int64_t start = 0;
    int64_t length = 0;
    int64_t dataOffset = 0;

    bool hasGraphicControl() const { return position != start; }
};

struct GifFile
{
    std::vector<GifFrame> frames;
    std::vector<GifPalette> palettes; // [0] the global table (count 0 when there is none)
    bool hasGlobalTable = false;
    int loops = 0;            // NETSCAPE2.0 loop count, 0 = endless (also without the extension)
    int64_t canvasWidth = 0;  // largest left + width over the frames
    int64_t canvasHeight = 0; // largest top + height
};

// Parses the file into `gif` (replacing what it held). Returns the number of frames, 0 when
// the file is refused: wrong signature, or a frame without any colour table. A frame shorter
// than 3 bytes is dropped; zero-size frames are kept; `limits` end the parse early.
int ParseGIF(std::span<const uint8_t> bytes, GifFile &gif, const GifLimits &limits = {});

// Copies the payloads of the sub-block chain that starts at `offset` into `out` (replacing
// its contents), stopping at the terminator or at the end of the bytes.
void GatherSubBlocks(std::span<const uint8_t> bytes, int64_t offset, std::vector<uint8_t> &out);

} // namespace quorvane::gif
