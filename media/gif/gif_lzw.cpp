#include "media/gif/gif_lzw.h"

#include "media/gif/gif_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quorvane::gif {

namespace {

// The one-index strings, for literal codes to copy from like any other table string.
struct Identity
{
    uint8_t bytes[256 + 16];
    constexpr Identity() : bytes{}
    {
        for (int i = 0; i < 256; ++i)
            bytes[i] = uint8_t(i);
    }
};
constexpr Identity kIdentity;

// Moves 16 bytes as one block: both halves are loaded before either is stored, so the two
// ranges may overlap.
inline void Move16(uint8_t *dst, const uint8_t *src)
{
    uint64_t a, b;
    std::memcpy(&a, src, 8);
    std::memcpy(&b, src + 8, 8);
    std::memcpy(dst, &a, 8);
    std::memcpy(dst + 8, &b, 8);
}

} // namespace

size_t DecodeLzw(int minCodeSize, std::span<const uint8_t> data, uint8_t *out, size_t count)
{
    if (minCodeSize < 1 || minCodeSize > 8 || count == 0)
        return 0;
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    constexpr int kMaxCodes = 4096;

    // Every string in the table is a copy of bytes already there: a literal's is its own
    // index, a later string's is the place in the output where it first appeared. Decoding a
    // code is one copy, the same for literals and longer strings.
    const uint8_t *start[kMaxCodes];
    uint16_t length[kMaxCodes];
    for (int c = 0; c < clearCode; ++c) {
        start[c] = kIdentity.bytes + c;
        length[c] = 1;
    }

    int width = minCodeSize + 1;
    int mask = (1 << width) - 1;
    int next = clearCode + 2;
    int widthLimit = 1 << width; // the width grows when next reaches it
    bool afterClear = true;      // no previous string right after a clear
    const uint8_t *prevStart = nullptr;
    size_t prevLen = 0;

    uint64_t acc = 0;
    int bits = 0;
    const uint8_t *in = data.data();
    const uint8_t *inEnd = in + data.size();
    uint8_t *o = out;
    uint8_t *const end = out + count;

    int ready = 0; // codes that can be taken before the bits need refilling
    while (o < end) {
        if (ready == 0) {
            if (inEnd - in >= 8) [[likely]] {
                // Whole bytes only, as many as fit above the bits already there: that leaves
                // 56 to 63 bits, four codes of the widest kind.
                uint64_t chunk;
                std::memcpy(&chunk, in, 8);
                if constexpr (std::endian::native == std::endian::big)
                    chunk = __builtin_bswap64(chunk);
                acc |= chunk << bits;
                in += (63 - bits) >> 3;
                bits |= 56;
                ready = 4;
            } else {
                while (bits < width && in < inEnd) {
                    acc |= uint64_t(*in++) << bits;
                    bits += 8;
                }
                if (bits < width)
                    break; // out of data
                ready = 1;
            }
        }
        --ready;
        const int code = int(acc & uint64_t(mask));
        acc >>= width;
        bits -= width;

        if (unsigned(code - clearCode) <= 1u) [[unlikely]] {
            if (code == endCode)
                break;
            width = minCodeSize + 1;
            mask = (1 << width) - 1;
            widthLimit = 1 << width;
            next = clearCode + 2;
            afterClear = true;
            continue;
        }
        if (afterClear) [[unlikely]] {
            // Right after a clear only a literal can come, and it makes no new string.
            if (code >= clearCode)
                break;
            *o = uint8_t(code);
            prevStart = o++;
            prevLen = 1;
            afterClear = false;
            continue;
        }

        const size_t room = size_t(end - o);
        size_t len;
        if (code < next) [[likely]] {
            len = length[code];
            const uint8_t *src = start[code];
            if (room >= 16 && len <= 16) [[likely]] {
                // Short strings move as one 16-byte block; the bytes past the string are
                // overwritten by the strings that follow.
                Move16(o, src);
            } else {
                // The string lies wholly before o, so the ranges never overlap.
                std::memcpy(o, src, std::min(len, room));
            }
        } else if (code == next) {
            // The previous string followed by its own first index.
            len = prevLen + 1;
            if (room >= 16 && len <= 16) [[likely]] {
                // The previous string ends where this one starts, which Move16 allows.
                const uint8_t firstIndex = prevStart[0];
                Move16(o, prevStart);
                o[prevLen] = firstIndex;
            } else {
                std::memcpy(o, prevStart, std::min(prevLen, room));
                if (prevLen < room)
                    o[prevLen] = prevStart[0];
            }
        } else {
            break; // a code the encoder cannot have sent
        }
        if (next < kMaxCodes) [[likely]] {
            start[next] = prevStart;
            length[next] = uint16_t(prevLen + 1);
            if (++next == widthLimit && width < 12) {
                ++width;
                mask = (1 << width) - 1;
                widthLimit = 1 << width;
            }
        }
        prevStart = o;
        prevLen = len;
        o += std::min(len, room);
    }
    return size_t(o - out);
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
