/*
 * Checks that ParseGIF returns the number of frames it kept and fills a GifFile with palettes,
 * byte offsets and timing for each frame. Most files come from WriteGif and some are then edited
 * byte by byte. Edits find their place from the layout: 13 bytes of header and screen descriptor,
 * a 12-byte global table for four colours, then the 0x2C image descriptor. Limits, truncation and
 * malformed blocks either end the parse while keeping the earlier frames or refuse the whole file.
 * The last test passes a parsed file to GifFrameSet to check where each frame sits in the strip.
 */
#include "media/gif/gif_reader.h"

#include "media/gif/gif_frames.h"

#include "unit/media/gif_test_util.h"

#include <gtest/gtest.h>

using namespace quorvane::gif;
using gif_test::Bytes;
using gif_test::Solid;

namespace {

// The writer rounds three colours up to a 4-entry table, which SignatureAndGlobalTable checks.
GifWriterSpec TwoColourSpec(int w, int h)
{
    GifWriterSpec spec;
    spec.width = w;
    spec.height = h;
    spec.globalPalette = {0xFF0000, 0x00FF00, 0x0000FF};
    return spec;
}

int Parse(const QByteArray &file, GifFile &gif, const GifLimits &limits = {})
{
    return ParseGIF(Bytes(file), gif, limits);
}

} // namespace

TEST(GifReader, SignatureAndGlobalTable)
{
    GifWriterSpec spec = TwoColourSpec(4, 3);
    spec.frames.push_back(Solid(0, 0, 4, 3, 1));
    spec.frames[0].graphicControl = false;
    const QByteArray good = WriteGif(spec);

    struct Case
    {
        const char *signature;
        int frames;
    } cases[] = {{"GIF89a", 1}, {"GIF87a", 1}, {"gif89a", 1}, {"GiF87A", 1},
                 {"GIF88a", 0}, {"PNG89a", 0}, {"GIF89", 0}};
    for (const Case &c : cases) {
        QByteArray file = good;
        // Pads or cuts the signature to exactly 6 bytes, so the file keeps its length and its
        // later offsets.
        file.replace(0, 6, QByteArray(c.signature).leftJustified(6, '\0', true));
        if (QByteArray(c.signature).size() < 6)
            file.truncate(5);
        GifFile gif;
        EXPECT_EQ(Parse(file, gif), c.frames) << c.signature;
    }

    GifFile gif;
    ASSERT_EQ(Parse(good, gif), 1);
    // Three colours make a 4-entry table; the rest of the 256 is black.
    ASSERT_TRUE(gif.hasGlobalTable);
    EXPECT_EQ(gif.palettes[0].count, 4);
    EXPECT_EQ(gif.palettes[0].colors[0], 0xFF0000u);
    EXPECT_EQ(gif.palettes[0].colors[2], 0x0000FFu);
    EXPECT_EQ(gif.palettes[0].colors[3], 0u);
    EXPECT_EQ(gif.palettes[0].colors[255], 0u);
    EXPECT_EQ(gif.loops, 0);
    const GifFrame &f = gif.frames[0];
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.height, 3);
    EXPECT_EQ(f.paletteNumber, 0);
    EXPECT_EQ(f.delay, 0);
    EXPECT_FALSE(f.hasGraphicControl());
    // There is no graphic control extension, so the frame starts right at the image descriptor: 13
    // bytes of header and screen descriptor plus 4 colours x 3 bytes.
    EXPECT_EQ(f.start, 13 + 12);
    // Only the one-byte trailer comes after the frame's block terminator.
    EXPECT_EQ(f.start + f.length, good.size() - 1); // through the block terminator
}

TEST(GifReader, GraphicControlExtension)
{
    GifWriterSpec spec = TwoColourSpec(8, 8);
    struct Case
    {
        int disposal, delayMs, transparent;
        int wantDisposal;
    } cases[] = {{1, 70, -1, 1}, {2, 0, 2, 2}, {3, 100, 0, 3}, {5, 10, -1, 0}, {7, 10, 1, 0}};
    // Frame 0 carries disposal 3, which counts as 0 on the first frame.
    GifWriterFrame first = Solid(0, 0, 8, 8, 0);
    first.disposal = 3;
    spec.frames.push_back(first);
    for (const Case &c : cases) {
        GifWriterFrame f = Solid(0, 0, 8, 8, 1);
        f.disposal = c.disposal;
        f.delayMs = c.delayMs;
        f.transparentIndex = c.transparent;
        spec.frames.push_back(f);
    }
    // An image without its own extension gets none of the previous one's values.
    GifWriterFrame bare = Solid(0, 0, 8, 8, 1);
    bare.graphicControl = false;
    spec.frames.push_back(bare);

    GifFile gif;
    // The first frame, five cases and the frame without an extension make 7.
    ASSERT_EQ(Parse(WriteGif(spec), gif), 7);
    EXPECT_EQ(gif.frames[0].disposal, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const GifFrame &f = gif.frames[i + 1];
        EXPECT_EQ(f.disposal, cases[i].wantDisposal) << i;
        EXPECT_EQ(f.delay, cases[i].delayMs) << i;
        EXPECT_EQ(f.transparentFlag, cases[i].transparent >= 0 ? 1 : 0) << i;
        if (cases[i].transparent >= 0) {
            EXPECT_EQ(f.transparentIndex, cases[i].transparent) << i;
        }
        EXPECT_TRUE(f.hasGraphicControl());
        // The extension before each image is 8 bytes: 0x21, 0xF9, size 4, four data bytes and a
        // terminator.
        EXPECT_EQ(f.position, f.start - 8);
    }
    const GifFrame &last = gif.frames[6];
    EXPECT_FALSE(last.hasGraphicControl());
    EXPECT_EQ(last.delay, 0);
    EXPECT_EQ(last.transparentFlag, 0);
    EXPECT_EQ(last.disposal, 0);
}

TEST(GifReader, ExtensionThenCommentStillAppliesToTheImage)
{
    GifWriterSpec spec = TwoColourSpec(2, 2);
    GifWriterFrame f = Solid(0, 0, 2, 2, 1);
    f.delayMs = 250;
    f.transparentIndex = 2;
    spec.frames.push_back(f);
    QByteArray file = WriteGif(spec);
    // Put a comment extension between the graphic control extension and the image.
    const qsizetype image = file.indexOf('\x2C', 13 + 12);
    // Comment label 0xFE, one 3-byte sub-block and the terminator; the length 7 is given because
    // the data ends in a zero byte.
    file.insert(image, QByteArray("\x21\xFE\x03"
                                  "abc\x00",
                                  7));
    GifFile gif;
    ASSERT_EQ(Parse(file, gif), 1);
    EXPECT_EQ(gif.frames[0].delay, 250);
    EXPECT_EQ(gif.frames[0].transparentIndex, 2);
}

TEST(GifReader, LoopExtension)
{
    struct Case
    {
        const char *id;
        int loops;
        int want;
    } cases[] = {{"NETSCAPE2.0", 3, 3},
                 {"netscape2.0", 7, 7},
                 {"NETSCAPE2.0", 65535, 65535},
                 {"ANIMEXTS1.0", 3, 0},
                 {"NETSCAPE2.1", 3, 0}};
    for (const Case &c : cases) {
        GifWriterSpec spec = TwoColourSpec(2, 2);
        spec.loops = c.loops;
        spec.comment = "made here";
        spec.frames.push_back(Solid(0, 0, 2, 2, 0));
        spec.frames.push_back(Solid(0, 0, 2, 2, 1));
        QByteArray file = WriteGif(spec);
        // Replaces the 11 bytes of identifier and code with 11 bytes, so the block size byte stays
        // correct.
        file.replace(file.indexOf("NETSCAPE2.0"), 11, c.id);
        GifFile gif;
        ASSERT_EQ(Parse(file, gif), 2) << c.id;
        EXPECT_EQ(gif.loops, c.want) << c.id;
    }
}

TEST(GifReader, LocalTablesAndCanvas)
{
    GifWriterSpec spec = TwoColourSpec(40, 40);
    GifWriterFrame a = Solid(0, 0, 40, 40, 0);
    // Frame b at (10, 10), 50 wide, reaches 60 in each direction, past the 40 x 40 screen.
    GifWriterFrame b = Solid(10, 10, 50, 50, 1);
    // Five colours round up to an 8-entry table; two colours stay at 2.
    b.localPalette = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
    GifWriterFrame c = Solid(0, 0, 5, 5, 1);
    c.localPalette = {0xABCDEF, 0x123456};
    spec.frames = {a, b, c};
    GifFile gif;
    ASSERT_EQ(Parse(WriteGif(spec), gif), 3);
    // Number 0 is the global table, and each local table gets the next number in file order.
    EXPECT_EQ(gif.frames[0].paletteNumber, 0);
    EXPECT_EQ(gif.frames[1].paletteNumber, 1);
    EXPECT_EQ(gif.frames[2].paletteNumber, 2);
    ASSERT_EQ(gif.palettes.size(), 3u);
    EXPECT_EQ(gif.palettes[1].count, 8);
    EXPECT_EQ(gif.palettes[1].colors[4], 0x555555u);
    EXPECT_EQ(gif.palettes[2].count, 2);
    EXPECT_EQ(gif.palettes[2].colors[1], 0x123456u);
    // The screen size in the header is not used: the canvas covers every frame.
    EXPECT_EQ(gif.canvasWidth, 60);
    EXPECT_EQ(gif.canvasHeight, 60);
}

TEST(GifReader, NoColourTableRefusesTheFile)
{
    GifWriterSpec spec;
    spec.width = spec.height = 2;
    GifWriterFrame local = Solid(0, 0, 2, 2, 0);
    local.localPalette = {0x000000, 0xFFFFFF};
    spec.frames = {local, Solid(0, 0, 2, 2, 0)};
    GifFile gif;
    // The first frame is fine, the second has no table at all: the whole file is refused.
    EXPECT_EQ(Parse(WriteGif(spec), gif), 0);
    spec.frames = {Solid(0, 0, 2, 2, 0)};
    EXPECT_EQ(Parse(WriteGif(spec), gif), 0);
    spec.frames = {local};
    EXPECT_EQ(Parse(WriteGif(spec), gif), 1);
}

// Cutting a three-frame file anywhere never reads past the cut; frames wholly before it stay.
TEST(GifReader, TruncationKeepsCompleteFrames)
{
    GifWriterSpec spec = TwoColourSpec(16, 16);
    spec.loops = 0;
    for (int i = 0; i < 3; ++i) {
        GifWriterFrame f = gif_test::Pattern(16, 16, i, 3);
        f.delayMs = 50;
        spec.frames.push_back(f);
    }
    const QByteArray file = WriteGif(spec);
    GifFile whole;
    ASSERT_EQ(Parse(file, whole), 3);
    // Tries every cut, from the empty file up to one byte short of the whole.
    for (qsizetype cut = 0; cut < file.size(); ++cut) {
        // A copy of exactly `cut` bytes, so the sanitizers see any read past it.
        const QByteArray part(file.constData(), cut);
        GifFile gif;
        const int n = Parse(part, gif);
        int complete = 0;
        for (const GifFrame &f : whole.frames)
            complete += f.dataOffset < cut ? 1 : 0;
        // A frame whose data began before the cut is kept (its missing pixels decode as 0).
        EXPECT_EQ(n, complete) << "cut at " << cut;
    }
}

TEST(GifReader, MalformedInputsFailCleanly)
{
    GifWriterSpec spec = TwoColourSpec(4, 4);
    spec.frames.push_back(Solid(0, 0, 4, 4, 1));
    const QByteArray good = WriteGif(spec);
    // From the image descriptor: left at +1, top at +3, width at +5 and height at +7, each 16-bit
    // little-endian.
    const qsizetype image = good.indexOf('\x2C', 13 + 12);

    // Takes the file by value, so each case edits its own copy of good.
    auto withWord = [](QByteArray f, qsizetype at, int value) {
        f[at] = char(value & 0xFF);
        f[at + 1] = char(value >> 8);
        return f;
    };
    struct Case
    {
        const char *what;
        QByteArray file;
        int frames;
    } cases[] = {
        {"empty", QByteArray(), 0},
        {"header only", good.left(6), 0},
        {"no packed byte", good.left(10), 0},
        {"global table cut", good.left(20), 0},
        {"zero width", withWord(good, image + 5, 0), 1},
        {"zero height", withWord(good, image + 7, 0), 1},
        {"canvas beyond the cap", withWord(withWord(good, image + 1, 65535), image + 3, 65535), 0},
        {"sub-block claims more than is left",
         good.left(image + 10) + QByteArray("\x02\xFF\x00\x00", 4), 1},
        {"extension runs off the end", good.left(image) + QByteArray("\x21\xFF\x0BNETSC", 8), 0},
        {"application extension of size 0",
         good.left(image) + QByteArray("\x21\xFF\x00\x00", 4) + good.mid(image), 1},
        {"unknown block ends the file", good.left(image) + QByteArray("\x99", 1) + good.mid(image),
         0},
    };
    // Zero-size frames, a sub-block claiming 255 bytes when fewer are left, and an empty
    // application extension keep the frame. An extension or unknown block that cuts off the file
    // refuses it, and so does a position of 65535, 65535, which pushes the canvas far past 1 << 20
    // pixels.
    for (const Case &c : cases) {
        GifFile gif;
        EXPECT_EQ(ParseGIF(Bytes(c.file), gif, GifLimits{.maxCanvasPixels = 1 << 20}), c.frames)
            << c.what;
    }
}

TEST(GifReader, LimitsEndTheParseKeepingTheFramesBefore)
{
    GifWriterSpec spec = TwoColourSpec(4, 4);
    for (int i = 0; i < 5; ++i)
        spec.frames.push_back(Solid(i, 0, 4, 4, 1));
    const QByteArray file = WriteGif(spec);
    struct Case
    {
        const char *what;
        GifLimits limits;
        int frames;
    } cases[] = {
        {"five frames allowed", GifLimits{.maxFrames = 5}, 5},
        {"four frames allowed", GifLimits{.maxFrames = 4}, 4},
        // The canvas grows by one column a frame: 4 x 4, then 5 x 4 ... 8 x 4 = 32 pixels.
        {"canvas of 32", GifLimits{.maxCanvasPixels = 32}, 5},
        {"canvas of 31", GifLimits{.maxCanvasPixels = 31}, 4},
        {"canvas below the first frame", GifLimits{.maxCanvasPixels = 15}, 0},
        // The strip holds the frames side by side, 4 x 4 each.
        {"strip of three frames", GifLimits{.maxStripPixels = 3 * 16}, 3},
    };
    for (const Case &c : cases) {
        GifFile gif;
        EXPECT_EQ(ParseGIF(Bytes(file), gif, c.limits), c.frames) << c.what;
        // The kept frames match the count, so frames past a limit are dropped from the GifFile,
        // not left in it.
        EXPECT_EQ(int(gif.frames.size()), c.frames) << c.what;
    }
}

TEST(GifReader, AZeroSizeFrameIsKeptAndTheOthersShow)
{
    GifWriterSpec spec = TwoColourSpec(4, 4);
    spec.frames = {Solid(0, 0, 4, 4, 1), Solid(0, 0, 4, 4, 0), Solid(0, 0, 4, 4, 1)};
    QByteArray file = WriteGif(spec);
    GifFile gif;
    ASSERT_EQ(ParseGIF(Bytes(file), gif), 3);
    // The second image descriptor gets width 0.
    const qsizetype second = qsizetype(gif.frames[1].start);
    ASSERT_EQ(uint8_t(file[second]), 0x2C);
    file[second + 5] = 0;
    file[second + 6] = 0;
    ASSERT_EQ(ParseGIF(Bytes(file), gif), 3);
    EXPECT_EQ(gif.frames[1].width, 0);
    // The zero-width frame adds nothing, so the canvas is still as wide as the other frames.
    EXPECT_EQ(gif.canvasWidth, 4);
    GifFrameSet set;
    // Begin takes the parsed file by move, so gif is not used after this.
    ASSERT_TRUE(set.Begin(std::move(gif)));
    EXPECT_EQ(set.stripWidth, 8);
    EXPECT_EQ(set.frame(3).stripOffset, 4);
}
