#include "media/gif/gif_lzw.h"

#include "media/gif/gif_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quorvane::gif {

size_t DecodeLzw(int minCodeSize, std::span<const uint8_t> data, uint8_t *out, size_t count)
{
    if (minCodeSize < 1 || minCodeSize > 8 || count == 0)
        return 0;
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    constexpr int kMaxCodes = 4096;

    // Every string in the table is a copy of output already written: a table code keeps the
    // place where its string first appeared and its length, so decoding it is one copy.
    uint32_t offset[kMaxCodes];
    uint16_t length[kMaxCodes];

    int width = minCodeSize + 1;
    int mask = (1 << width) - 1;
    int next = clearCode + 2;
    int prev = -1; // no previous code right after a clear
    size_t prevPos = 0;
    size_t prevLen = 0;

    uint64_t acc = 0;
    int bits = 0;
    const uint8_t *in = data.data();
    const uint8_t *inEnd = in + data.size();
    size_t pos = 0;

    while (pos < count) {
        if (bits < width) {
            if (inEnd - in >= 8) {
                uint64_t chunk;
                std::memcpy(&chunk, in, 8);
                // Take whole bytes only, as many as fit above the bits already held.
                const int take = (63 - bits) >> 3;
                if constexpr (std::endian::native == std::endian::little) {
                    acc |= (chunk & ((uint64_t(1) << (take * 8)) - 1)) << bits;
                } else {
                    for (int i = 0; i < take; ++i)
                        acc |= uint64_t(in[i]) << (bits + 8 * i);
                }
                in += take;
                bits += take * 8;
            } else {
                while (bits < width && in < inEnd) {
                    acc |= uint64_t(*in++) << bits;
                    bits += 8;
                }
                if (bits < width)
                    break; // out of data
            }
        }
        const int code = int(acc & uint64_t(mask));
        acc >>= width;
        bits -= width;

        if (code == clearCode) {
            width = minCodeSize + 1;
            mask = (1 << width) - 1;
            next = clearCode + 2;
            prev = -1;
            continue;
        }
        if (code == endCode)
            break;

        const size_t room = count - pos;
        size_t len;
        if (code < clearCode) {
            out[pos] = uint8_t(code);
            len = 1;
        } else if (prev < 0 || code > next) {
            break; // a code the encoder cannot have sent
        } else if (code < next) {
            len = length[code];
            const uint8_t *src = out + offset[code];
            uint8_t *dst = out + pos;
            if (len <= 16 && room >= 16) {
                // Short strings move as one 16-byte block (loaded whole before it is stored);
                // the bytes past the string are overwritten by the strings that follow.
                uint64_t a, b;
                std::memcpy(&a, src, 8);
                std::memcpy(&b, src + 8, 8);
                std::memcpy(dst, &a, 8);
                std::memcpy(dst + 8, &b, 8);
            } else {
                // The string lies wholly before pos, so the ranges never overlap.
                std::memcpy(dst, src, std::min(len, room));
            }
        } else {
            // code == next: the previous string followed by its own first index.
            len = prevLen + 1;
            const size_t n = std::min(prevLen, room);
            std::memcpy(out + pos, out + prevPos, n);
            if (prevLen < room)
                out[pos + prevLen] = out[prevPos];
        }

        if (prev >= 0 && next < kMaxCodes) {
            offset[next] = uint32_t(prevPos);
            length[next] = uint16_t(prevLen + 1);
            ++next;
            if (next == (1 << width) && width < 12) {
                ++width;
                mask = (1 << width) - 1;
            }
        }
        prev = code;
        prevPos = pos;
        prevLen = len;
        pos += std::min(len, room);
    }
    return pos;
}

void DecodeImage(std::span<const uint8_t> bytes, int64_t dataOffset, int width, int height,
                 bool interlaced, uint8_t *out, size_t outStride, std::vector<uint8_t> &scratch,
                 std::vector<uint8_t> &linear)
{
    if (width <= 0 || height <= 0 || dataOffset < 0 || dataOffset >= int64_t(bytes.size()))
        return;
    const int minCodeSize = bytes[size_t(dataOffset)];
    GatherSubBlocks(bytes, dataOffset + 1, scratch);
    const size_t w = size_t(width);
    const size_t count = w * size_t(height);

    // Decode straight into place when the rows are contiguous, else through a linear buffer.
    const bool direct = !interlaced && outStride == w;
    if (!direct)
        linear.resize(count);
    uint8_t *target = direct ? out : linear.data();
    const size_t n = DecodeLzw(minCodeSize, scratch, target, count);
    std::memset(target + n, 0, count - n);
    if (direct)
        return;

    // Interlaced rows arrive in four passes: every 8th row from 0, every 8th from 4, every
    // 4th from 2, every 2nd from 1.
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    size_t src = 0;
    if (!interlaced) {
        for (int y = 0; y < height; ++y, src += w)
            std::memcpy(out + size_t(y) * outStride, linear.data() + src, w);
        return;
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass], src += w)
            std::memcpy(out + size_t(y) * outStride, linear.data() + src, w);
    }
}

} // namespace quorvane::gif
