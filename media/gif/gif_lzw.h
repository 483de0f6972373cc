#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane::gif {

// Decodes GIF LZW data (the payloads of an image's sub-blocks, joined) into colour indexes.
// Writes at most `count` indexes to `out` and returns how many it wrote. It stops at the end
// code, at a code beyond the next free code, at the end of the data or when `count` indexes
// are written; a minimum code size outside 1 to 8 decodes nothing. Nothing at or past
// out[count] is touched, but indexes past the returned number may have been overwritten.
size_t DecodeLzw(int minCodeSize, std::span<const uint8_t> data, uint8_t *out, size_t count);

// Decodes one image's indexes into `out` (width x height, rows top-down, interlaced images
// put back into row order). `bytes` is the whole file, `dataOffset` the offset of the image's
// LZW minimum code size byte. Pixels that cannot be decoded stay 0. `scratch` is reused
// between calls to save allocations.
void DecodeImage(std::span<const uint8_t> bytes, int64_t dataOffset, int width, int height,
                 bool interlaced, uint8_t *out, size_t outStride, std::vector<uint8_t> &scratch,
                 std::vector<uint8_t> &linear);

} // namespace quorvane::gif
