#pragma once

#include "media/gif/gif_writer.h"

#include <QByteArray>
#include <cstdint>
#include <span>
#include <vector>

// Helpers shared by the GIF tests: byte views, a second LZW encoder that owes nothing to
// ours, and small animated files.
namespace gif_test {

inline std::span<const uint8_t> Bytes(const QByteArray &a)
{
    return {reinterpret_cast<const uint8_t *>(a.constData()), size_t(a.size())};
}

// LZW data that sends every pixel as a root code, with a clear code before the table would
// widen the codes: valid GIF LZW a decoder must read, written without our encoder.
inline std::vector<uint8_t> PlainLzw(const std::vector<uint8_t> &pixels, int minCodeSize)
{
    const int clear = 1 << minCodeSize;
    const int width = minCodeSize + 1;
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&](int code) {
        acc |= uint32_t(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(uint8_t(acc));
            acc >>= 8;
            bits -= 8;
        }
    };
    int sinceClear = 0;
    put(clear);
    for (uint8_t p : pixels) {
        if (sinceClear == clear - 2) {
            put(clear);
            sinceClear = 0;
        }
        put(p);
        ++sinceClear;
    }
    put(clear + 1);
    if (bits > 0)
        out.push_back(uint8_t(acc));
    return out;
}

// Wraps data into sub-blocks with the terminator.
inline QByteArray SubBlocks(const std::vector<uint8_t> &data)
{
    QByteArray out;
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.append(char(n));
        out.append(reinterpret_cast<const char *>(data.data() + i), qsizetype(n));
    }
    out.append(char(0));
    return out;
}

// A frame of one colour index.
inline quorvane::gif::GifWriterFrame Solid(int left, int top, int w, int h, uint8_t index)
{
    quorvane::gif::GifWriterFrame f;
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    f.indexes.assign(size_t(w) * size_t(h), index);
    return f;
}

// A frame whose index at (x, y) is (x * 7 + y * 13 + seed) % mod.
inline quorvane::gif::GifWriterFrame Pattern(int w, int h, int seed, int mod = 256)
{
    quorvane::gif::GifWriterFrame f = Solid(0, 0, w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f.indexes[size_t(y) * size_t(w) + size_t(x)] = uint8_t((x * 7 + y * 13 + seed) % mod);
    return f;
}

// Colours that tell indexes apart: index i is 0x00iiXXYY with distinct bytes.
inline std::vector<uint32_t> TestPalette(int n = 256)
{
    std::vector<uint32_t> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        p[size_t(i)] = uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t((i * 37) & 0xFF);
    return p;
}

} // namespace gif_test
