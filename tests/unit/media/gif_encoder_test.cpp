/*
 * Checks EncodeGif byte for byte on a one-pixel image, round-trips varied frames through the
 * project's decoder and Qt's GIF reader, and checks that FrameToPicture turns one frame of a
 * GifFrameSet into an image plus GIF bytes. ClearsAfterStart walks the LZW code stream the way a
 * decoder reads it, to count the clear codes sent after the first.
 */
#include "media/gif/gif_encoder.h"
#include "media/gif/gif_lzw.h"
#include "media/gif/gif_reader.h"

#include "unit/media/gif_test_util.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace quorvane::gif;
using gif_test::Bytes;

namespace {

// Copies the test colours into the palette's fixed array and records how many are in use.
GifPalette Palette(int count)
{
    GifPalette p;
    const std::vector<uint32_t> colors = gif_test::TestPalette(count);
    std::copy(colors.begin(), colors.end(), p.colors.begin());
    p.count = count;
    return p;
}

// Walks a code stream as a decoder would and counts the clear codes after the first.
int ClearsAfterStart(const std::vector<uint8_t> &data)
{
    // With code size 8, clear is 256 and end 257, codes start 9 bits wide and the first new table
    // entry is 258; clears starts at -1 so the opening clear code is not counted.
    int width = 9, next = 258, prev = -1, clears = -1;
    uint32_t acc = 0;
    int bits = 0;
    size_t in = 0;
    for (;;) {
        // Codes are packed from the lowest bit up, so each new byte goes above the bits still
        // held.
        while (bits < width && in < data.size()) {
            acc |= uint32_t(data[in++]) << bits;
            bits += 8;
        }
        if (bits < width)
            return clears;
        const int code = int(acc & ((1u << width) - 1));
        acc >>= width;
        bits -= width;
        if (code == 256) {
            ++clears;
            width = 9;
            next = 258;
            prev = -1;
            continue;
        }
        if (code == 257)
            return clears;
        // The first code after a clear adds no entry; each later one does, up to 4096 entries, and
        // the width grows by one when the next entry reaches 1 << width, to at most 12 bits.
        // Example: entry 512 moves codes from 9 to 10 bits.
        if (prev >= 0 && next < 4096 && ++next == (1 << width) && width < 12)
            ++width;
        prev = code;
    }
}

} // namespace

TEST(GifEncoder, OnePixelFile)
{
    const uint8_t pixel = 5;
    const QByteArray gif = EncodeGif(&pixel, 1, 1, 1, Palette(16), false, 0);
    // The expected size adds the 13-byte header and screen descriptor, a 768-byte table of 256
    // colours, the 10-byte image descriptor, the code size byte, one sub-block of a length byte
    // and four data bytes, its terminator and the trailer.
    ASSERT_EQ(gif.size(), 13 + 768 + 10 + 1 + 5 + 1 + 1);
    EXPECT_EQ(gif.left(13), QByteArray::fromHex("474946383961"
                                                "0100"
                                                "0100"
                                                "870000"));
    // Sixteen colours, then 240 black entries.
    const std::vector<uint32_t> colors = gif_test::TestPalette(16);
    // The colour table is written with 256 entries even for a 16-colour palette.
    for (int i = 0; i < 256; ++i) {
        const uint32_t want = i < 16 ? colors[size_t(i)] : 0;
        const auto *c = reinterpret_cast<const uint8_t *>(gif.constData()) + 13 + 3 * i;
        EXPECT_EQ(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2], want) << i;
    }
    // No graphic control extension; the descriptor, code size 8, then clear, 5, end in 9-bit
    // codes: one sub-block of four bytes.
    EXPECT_EQ(gif.mid(781), QByteArray::fromHex("2c00000000010001000008"
                                                "04000b0404"
                                                "00"
                                                "3b"));

    // With transparency on, an 8-byte graphic control extension naming index 9 comes right after
    // the colour table, at offset 781, and nothing else changes size.
    const QByteArray transparent = EncodeGif(&pixel, 1, 1, 1, Palette(16), true, 9);
    EXPECT_EQ(transparent.mid(781, 8), QByteArray::fromHex("21f9040100000900"));
    EXPECT_EQ(transparent.size(), gif.size() + 8);
}

// A large, varied frame fills the code table: the encoder sends a clear code and goes on in
// 9-bit codes, and both our decoder and Qt's GIF reader get every pixel back.
TEST(GifEncoder, RoundTripThroughBothDecoders)
{
    struct Case
    {
        int w, h, mod;
        bool transparent;
    } cases[] = {{1, 1, 256, false}, {7, 3, 2, true}, {300, 200, 256, false}, {640, 8, 251, true}};
    for (const Case &c : cases) {
        gif_test::Pattern(c.w, c.h, 0, c.mod);
        std::vector<uint8_t> pixels(size_t(c.w) * size_t(c.h));
        // A fixed linear congruential sequence gives the same pseudo-random pixels on every run,
        // each below mod.
        uint32_t x = 12345;
        for (uint8_t &p : pixels) {
            x = x * 1103515245u + 12345u;
            p = uint8_t((x >> 16) % unsigned(c.mod));
        }
        const GifPalette palette = Palette(256);
        // The stride equals the width; index 200 is the transparent one when transparency is on.
        const QByteArray file =
            EncodeGif(pixels.data(), size_t(c.w), c.w, c.h, palette, c.transparent, 200);

        GifFile gif;
        ASSERT_EQ(ParseGIF(Bytes(file), gif), 1);
        std::vector<uint8_t> ours(pixels.size()), scratch, linear;
        DecodeImage(Bytes(file), gif.frames[0].dataOffset, c.w, c.h, false, ours.data(),
                    size_t(c.w), scratch, linear);
        EXPECT_EQ(ours, pixels) << c.w << "x" << c.h;
        if (c.w * c.h > 100000) {
            std::vector<uint8_t> data;
            GatherSubBlocks(Bytes(file), gif.frames[0].dataOffset + 1, data);
            EXPECT_GT(ClearsAfterStart(data), 0);
        }

        const QImage qt = QImage::fromData(file, "GIF");
        ASSERT_FALSE(qt.isNull());
        ASSERT_EQ(qt.size(), QSize(c.w, c.h));
        int mismatches = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x0 = 0; x0 < c.w; ++x0) {
                const uint8_t index = pixels[size_t(y) * size_t(c.w) + size_t(x0)];
                const QRgb want =
                    (c.transparent && index == 200) ? 0u : 0xFF000000u | palette.colors[index];
                const QRgb got = qt.pixel(x0, y);
                // Pixels that should be transparent are checked only for zero alpha; their colour
                // is not compared.
                mismatches += (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want) ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.w << "x" << c.h;
    }
}

TEST(GifEncoder, FrameToPictureTakesTheFrameFromTheStrip)
{
    GifWriterSpec spec;
    spec.width = 20;
    spec.height = 15;
    spec.globalPalette = gif_test::TestPalette(16);
    GifWriterFrame a = gif_test::Pattern(10, 5, 1, 16), b = gif_test::Pattern(20, 15, 2, 16);
    b.transparentIndex = 4;
    spec.frames = {a, b};
    const QByteArray file = WriteGif(spec);
    GifFile gif;
    ASSERT_EQ(ParseGIF(Bytes(file), gif), 2);
    GifFrameSet set;
    ASSERT_TRUE(set.Begin(std::move(gif)));
    set.BuildFrame(1, Bytes(file));
    set.BuildFrame(2, Bytes(file));

    // Frame 1 is shorter than the strip: its picture is its own 10 x 5 pixels from its top row.
    const GifPicture one = FrameToPicture(set, 1);
    ASSERT_FALSE(one.isNull());
    ASSERT_EQ(one.image.size(), QSize(10, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(one.image.pixel(x, y) & 0xFFFFFFu,
                      spec.globalPalette[a.indexes[size_t(y) * 10 + size_t(x)]])
                << x << "," << y;
    // The picture's bytes are a GIF our reader takes back, with the frame's transparency.
    const GifPicture two = FrameToPicture(set, 2);
    GifFile back;
    ASSERT_EQ(ParseGIF(Bytes(two.gif), back), 1);
    EXPECT_EQ(back.frames[0].transparentFlag, 1);
    EXPECT_EQ(back.frames[0].transparentIndex, 4);
    // The picture's GIF carries a palette of 256 entries.
    EXPECT_EQ(back.palettes[0].count, 256);

    // Frame numbers outside 1 to frameCount give a null picture.
    EXPECT_TRUE(FrameToPicture(set, 0).isNull());
    EXPECT_TRUE(FrameToPicture(set, 3).isNull());
}
