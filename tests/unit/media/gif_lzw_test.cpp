#include "media/gif/gif_encoder.h"
#include "media/gif/gif_lzw.h"
#include "media/gif/gif_reader.h"

#include "unit/media/gif_test_util.h"

#include <gtest/gtest.h>
#include <random>

using namespace quorvane::gif;
using gif_test::Bytes;
using gif_test::PlainLzw;

namespace {

// The LZW data of a GIF made by our encoder (sub-block payloads joined).
std::vector<uint8_t> EncodedData(const std::vector<uint8_t> &pixels, int w, int h)
{
    const QByteArray image = CompressImage(pixels.data(), size_t(w), w, h);
    std::vector<uint8_t> data;
    GatherSubBlocks(Bytes(image), 1, data);
    return data;
}

std::vector<uint8_t> Noise(size_t n, int mod, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (uint8_t &b : v)
        b = uint8_t(rng() % unsigned(mod));
    return v;
}

} // namespace

// Our decoder reads a stream it did not write, for every minimum code size.
TEST(GifLzw, DecodesRootCodeStreams)
{
    for (int minCode = 2; minCode <= 8; ++minCode) {
        const std::vector<uint8_t> pixels = Noise(997, 1 << minCode, unsigned(minCode));
        std::vector<uint8_t> out(pixels.size(), 0xEE);
        EXPECT_EQ(DecodeLzw(minCode, PlainLzw(pixels, minCode), out.data(), out.size()),
                  pixels.size());
        EXPECT_EQ(out, pixels) << "minimum code size " << minCode;
    }
}

// Round trips through our encoder: runs (long strings, the code == next case), noise (code
// widths up to 12 and clear codes), and sizes around the sub-block boundary.
TEST(GifLzw, RoundTripsOurEncoder)
{
    struct Case
    {
        int w, h, mod;
    } cases[] = {{1, 1, 256}, {3, 1, 2},       {254, 1, 256}, {255, 3, 4},
                 {64, 64, 1}, {300, 200, 256}, {97, 31, 16},  {1000, 1, 2}};
    unsigned seed = 1;
    for (const Case &c : cases) {
        const std::vector<uint8_t> pixels = Noise(size_t(c.w) * size_t(c.h), c.mod, seed++);
        std::vector<uint8_t> out(pixels.size() + 16, 0xEE);
        EXPECT_EQ(DecodeLzw(8, EncodedData(pixels, c.w, c.h), out.data(), pixels.size()),
                  pixels.size());
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), out.begin()))
            << c.w << "x" << c.h << " mod " << c.mod;
        // Nothing beyond the count is touched.
        EXPECT_EQ(out[pixels.size()], 0xEE);
    }
}

TEST(GifLzw, StopsSafely)
{
    const std::vector<uint8_t> pixels = Noise(500, 4, 7);
    const std::vector<uint8_t> data = PlainLzw(pixels, 2);

    // More data than pixels: writing stops at the count.
    std::vector<uint8_t> out(120, 0xEE);
    EXPECT_EQ(DecodeLzw(2, data, out.data(), 100), 100u);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 100, out.begin()));
    EXPECT_EQ(out[100], 0xEE);

    // Minimum code sizes a GIF cannot have decode nothing.
    for (int bad : {0, 9, 12, -1}) {
        std::vector<uint8_t> none(10, 0);
        EXPECT_EQ(DecodeLzw(bad, data, none.data(), none.size()), 0u) << bad;
        EXPECT_EQ(none, std::vector<uint8_t>(10, 0));
    }

    // Truncated data gives what it holds.
    const std::vector<uint8_t> half(data.begin(), data.begin() + ptrdiff_t(data.size() / 2));
    std::vector<uint8_t> part(pixels.size(), 0);
    const size_t got = DecodeLzw(2, half, part.data(), part.size());
    EXPECT_GT(got, 0u);
    EXPECT_LT(got, pixels.size());
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + ptrdiff_t(got), pixels.begin()));

    // Codes the encoder cannot have sent: a table code right after the clear, a code beyond
    // the next free one. Decoding stops there; what came before stays.
    // min code 2: clear 4, end 5, first free 6; 3-bit codes packed LSB first.
    auto pack = [](std::initializer_list<int> codes) {
        std::vector<uint8_t> v;
        uint32_t acc = 0;
        int bits = 0;
        for (int c : codes) {
            acc |= uint32_t(c) << bits;
            bits += 3;
            while (bits >= 8) {
                v.push_back(uint8_t(acc));
                acc >>= 8;
                bits -= 8;
            }
        }
        v.push_back(uint8_t(acc));
        return v;
    };
    std::vector<uint8_t> o(8, 0);
    EXPECT_EQ(DecodeLzw(2, pack({4, 6, 1, 1}), o.data(), o.size()), 0u);
    EXPECT_EQ(DecodeLzw(2, pack({4, 1, 7, 3}), o.data(), o.size()), 1u);
    // code == next is the previous string plus its own first index: 1, then 6 = "1 1".
    std::fill(o.begin(), o.end(), 0);
    EXPECT_EQ(DecodeLzw(2, pack({4, 1, 6, 5}), o.data(), o.size()), 3u);
    EXPECT_EQ(o, (std::vector<uint8_t>{1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST(GifLzw, DecodeImageDeinterlacesAndPadsWithZero)
{
    // Rows 0..9 of a 3-wide image, each row filled with its own number.
    const int w = 3, h = 10;
    std::vector<uint8_t> rows;
    for (int y : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9})
        rows.insert(rows.end(), size_t(w), uint8_t(y));
    QByteArray file(1, char(4)); // minimum code size
    file += gif_test::SubBlocks(PlainLzw(rows, 4));
    // Placed in a wider strip at an offset: stride 8, columns 2 to 4.
    std::vector<uint8_t> strip(size_t(8) * h, 0xEE), scratch, linear;
    DecodeImage(Bytes(file), 0, w, h, true, strip.data() + 2, 8, scratch, linear);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint8_t want = (x >= 2 && x < 5) ? uint8_t(y) : 0xEE;
            EXPECT_EQ(strip[size_t(y) * 8 + size_t(x)], want) << x << "," << y;
        }
    }

    // Only half the pixels are in the data: the rest stay 0.
    const std::vector<uint8_t> few(15, 3);
    QByteArray shortFile(1, char(4));
    shortFile += gif_test::SubBlocks(PlainLzw(few, 4));
    std::vector<uint8_t> img(30, 0xEE);
    DecodeImage(Bytes(shortFile), 0, 5, 6, false, img.data(), 5, scratch, linear);
    EXPECT_TRUE(std::all_of(img.begin(), img.begin() + 15, [](uint8_t v) { return v == 3; }));
    EXPECT_TRUE(std::all_of(img.begin() + 15, img.end(), [](uint8_t v) { return v == 0; }));
}
