/*
 * Writes small GIFs with WriteGif, parses them and builds a GifFrameSet, then checks how the set
 * lays frames out and how PaintCurrentFrame composes them onto QImage targets. Build parses the
 * bytes, hands the parsed file to Begin and then calls BuildFrame for every 1-based frame from the
 * same bytes. Decoded frames sit side by side in one strip of palette indexes, and frames that
 * must be composed go through a canvas, with a mask when background pixels must stay see-through.
 * Further tests cover disposal methods, mirroring, stretch sizes and scaled drawing.
 */
#include "media/gif/gif_composer.h"
#include "media/gif/gif_frames.h"

#include "unit/media/gif_test_util.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace quorvane::gif;
using gif_test::Bytes;
using gif_test::Solid;

namespace {

// Entries 0 to 3 of the global palette Spec sets, so a frame filled with index 2 draws kBlue.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// ParseGIF returns the number of frames it found; Begin takes the parsed file by move.
GifFrameSet Build(const GifWriterSpec &spec)
{
    const QByteArray file = WriteGif(spec);
    GifFile gif;
    EXPECT_GT(ParseGIF(Bytes(file), gif), 0);
    GifFrameSet set;
    EXPECT_TRUE(set.Begin(std::move(gif)));
    for (int k = 1; k <= set.frameCount(); ++k)
        set.BuildFrame(k, Bytes(file));
    return set;
}

GifWriterSpec Spec(int w, int h)
{
    GifWriterSpec spec;
    spec.width = w;
    spec.height = h;
    spec.globalPalette = {kRed, kGreen, kBlue, kWhite};
    return spec;
}

// A zero fill leaves every pixel fully transparent, which is what the tests expect wherever
// nothing is drawn.
QImage Target(int w, int h, uint32_t argb = 0)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(argb);
    return image;
}

uint32_t At(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

// Paints frames 1..n in order and returns the target after each.
std::vector<QImage> Play(GifFrameSet &set, int w, int h)
{
    std::vector<QImage> shown;
    // Each frame is painted on a fresh empty target, so each image shows only what the set
    // composes for that frame.
    for (int k = 1; k <= set.frameCount(); ++k) {
        QImage target = Target(w, h);
        EXPECT_TRUE(PaintCurrentFrame(set, k, target, 1.0f, 1.0f));
        shown.push_back(target);
    }
    return shown;
}

} // namespace

TEST(GifFrames, StripLayoutAndCanvasChoice)
{
    GifWriterSpec spec = Spec(30, 15);
    spec.frames = {Solid(0, 0, 10, 5, 1), Solid(0, 0, 20, 15, 2), Solid(0, 0, 30, 8, 3)};
    GifFrameSet set = Build(spec);
    // Frames 10, 20 and 30 wide sit side by side: the strip is 60 wide, as tall as the tallest
    // frame, 15, and each offset is the sum of the widths before it.
    EXPECT_EQ(set.stripWidth, 60);
    EXPECT_EQ(set.stripHeight, 15);
    EXPECT_EQ(set.frame(1).stripOffset, 0);
    EXPECT_EQ(set.frame(2).stripOffset, 10);
    EXPECT_EQ(set.frame(3).stripOffset, 30);
    EXPECT_EQ(set.stripRow(2, 14)[19], 2);
    EXPECT_EQ(set.stripRow(3, 7)[0], 3);
    // Strip cells no frame covers, here rows 5 to 14 under the 5-row frame 1, stay 0.
    EXPECT_EQ(set.strip[size_t(14) * 60 + 5], 0); // below frame 1

    struct Case
    {
        const char *what;
        int disposal1, disposal2;
        bool transparent1, transparent2;
        int left2;
        bool canvas, mask;
    } cases[] = {
        {"all disposal 2", 2, 2, true, true, 0, false, false},
        {"keep, opaque", 1, 1, false, false, 0, true, false},
        {"disposal 3", 0, 3, false, false, 0, true, true},
        {"frame 1 transparent", 1, 1, true, false, 0, true, true},
        {"transparent, frame 1 full size", 1, 1, false, true, 0, true, false},
        {"transparent, frame 1 smaller", 1, 1, false, true, 4, true, true},
    };
    // Each case puts frame 1 at the origin and frame 2 as a 4 x 4 block; the expected flags say
    // when composing needs a canvas and when that canvas needs a mask.
    for (const Case &c : cases) {
        GifWriterSpec s = Spec(8, 8);
        // With frame 2 at x 4, frame 1 (4 x 4) is smaller than the canvas (8 x 4).
        const int size1 = c.left2 > 0 ? 4 : 8;
        GifWriterFrame a = Solid(0, 0, size1, size1, 1), b = Solid(c.left2, 0, 4, 4, 2);
        a.disposal = c.disposal1;
        b.disposal = c.disposal2;
        a.transparentIndex = c.transparent1 ? 0 : -1;
        b.transparentIndex = c.transparent2 ? 0 : -1;
        s.frames = {a, b};
        GifFrameSet set2 = Build(s);
        EXPECT_EQ(set2.hasCanvas, c.canvas) << c.what;
        EXPECT_EQ(set2.hasMask, c.mask) << c.what;
    }

    GifWriterSpec single = Spec(5, 5);
    single.frames = {Solid(0, 0, 5, 5, 1)};
    // A single frame is drawn without a canvas.
    EXPECT_FALSE(Build(single).hasCanvas);
}

TEST(GifFrames, StripLimitFailsTheBuild)
{
    GifWriterSpec spec = Spec(10, 10);
    spec.frames = {Solid(0, 0, 10, 10, 1), Solid(0, 0, 10, 10, 2)};
    const QByteArray file = WriteGif(spec);
    GifFile gif;
    ASSERT_EQ(ParseGIF(Bytes(file), gif), 2);
    GifFrameSet set;
    // Two 10 x 10 frames need a 20 x 10 strip of 200 pixels: a limit of 199 refuses the file and
    // leaves no frames, 200 accepts it. GifFile(gif) makes a copy, so one parse serves both calls.
    EXPECT_FALSE(set.Begin(GifFile(gif), GifLimits{.maxStripPixels = 199}));
    EXPECT_EQ(set.frameCount(), 0);
    EXPECT_TRUE(set.Begin(GifFile(gif), GifLimits{.maxStripPixels = 200}));
}

TEST(GifComposer, TransparencyShowsTheTarget)
{
    GifWriterSpec spec = Spec(4, 1);
    GifWriterFrame f = Solid(0, 0, 4, 1, 2);
    // Pixels 0 and 2 use transparent index 2 and keep the target's red; pixels 1 and 3 draw green
    // and white.
    f.indexes = {2, 1, 2, 3};
    f.transparentIndex = 2;
    spec.frames = {f};
    GifFrameSet set = Build(spec);
    QImage target = Target(4, 1, 0xFF000000u | kRed);
    ASSERT_TRUE(PaintCurrentFrame(set, 1, target, 1.0f, 1.0f));
    EXPECT_EQ(At(target, 0, 0), 0xFF000000u | kRed);
    EXPECT_EQ(At(target, 1, 0), 0xFF000000u | kGreen);
    EXPECT_EQ(At(target, 2, 0), 0xFF000000u | kRed);
    EXPECT_EQ(At(target, 3, 0), 0xFF000000u | kWhite);

    // Frame 0 draws nothing.
    QImage untouched = Target(4, 1, 0xFF123456u);
    // Frames are numbered from 1; frame 0 returns false and leaves the target as it was.
    EXPECT_FALSE(PaintCurrentFrame(set, 0, untouched, 1.0f, 1.0f));
    EXPECT_EQ(At(untouched, 3, 0), 0xFF123456u);
}

TEST(GifComposer, OpaqueFrameAfterTransparentOneShowsTheRealColour)
{
    GifWriterSpec spec = Spec(2, 1);
    GifWriterFrame a = Solid(0, 0, 2, 1, 1), b = Solid(0, 0, 2, 1, 1);
    a.transparentIndex = 1;
    a.disposal = 2;
    b.disposal = 2;
    spec.frames = {a, b};
    GifFrameSet set = Build(spec); // every frame disposal 2: no canvas, drawn directly
    ASSERT_FALSE(set.hasCanvas);
    const std::vector<QImage> shown = Play(set, 2, 1);
    // Frame 1 makes index 1 transparent, so the empty target shows through; frame 2 uses the same
    // index opaque and gets green.
    EXPECT_EQ(At(shown[0], 0, 0), 0u);
    EXPECT_EQ(At(shown[1], 0, 0), 0xFF000000u | kGreen);
}

// Disposals on a 6 x 1 canvas: frame 1 fills it red; frame 2 (green) covers x 2..3; frame 3
// (blue) covers x 4, transparent, so what frame 2 left shows beside it.
TEST(GifComposer, DisposalMethods)
{
    struct Case
    {
        int disposal2;
        uint32_t at2; // canvas at x = 2 while frame 3 shows
    } cases[] = {{0, kGreen}, {1, kGreen}, {2, 0}, {3, kRed}};
    for (const Case &c : cases) {
        GifWriterSpec spec = Spec(6, 1);
        GifWriterFrame a = Solid(0, 0, 6, 1, 0), b = Solid(2, 0, 2, 1, 1);
        GifWriterFrame d = Solid(4, 0, 2, 1, 3);
        d.indexes = {2, 3};
        d.transparentIndex = 3;
        a.disposal = c.disposal2 == 2 ? 1 : 0;
        b.disposal = c.disposal2;
        spec.frames = {a, b, d};
        // Disposal 2 needs the background to show: frame 1 leaves x 0 uncovered.
        if (c.disposal2 == 2)
            spec.frames[0] = Solid(1, 0, 5, 1, 0);
        GifFrameSet set = Build(spec);
        ASSERT_TRUE(set.hasCanvas);
        const std::vector<QImage> shown = Play(set, 6, 1);
        // A zero colour in the table stands for the cleared, fully transparent pixel.
        const uint32_t want = c.at2 ? 0xFF000000u | c.at2 : 0u;
        EXPECT_EQ(At(shown[1], 2, 0), 0xFF000000u | kGreen) << c.disposal2;
        EXPECT_EQ(At(shown[2], 2, 0), want) << "disposal " << c.disposal2;
        EXPECT_EQ(At(shown[2], 4, 0), 0xFF000000u | kBlue) << c.disposal2;
        // Frame 3's transparent pixel shows the canvas below it (frame 1's red).
        EXPECT_EQ(At(shown[2], 5, 0), 0xFF000000u | kRed) << c.disposal2;
        // Showing frame 1 again starts from an empty canvas.
        QImage again = Target(6, 1);
        PaintCurrentFrame(set, 1, again, 1.0f, 1.0f);
        EXPECT_EQ(again, shown[0]) << c.disposal2;
    }
}

// The composed canvas lands on targets of other sizes and formats exactly as QPainter draws
// it: background pixels of a masked canvas keep what the target held, the rest is clipped.
TEST(GifComposer, CanvasDrawMatchesQPainter)
{
    struct Case
    {
        bool masked;
        int w, h;
        QImage::Format format;
    } cases[] = {{true, 5, 3, QImage::Format_ARGB32_Premultiplied},
                 {true, 3, 2, QImage::Format_ARGB32_Premultiplied},
                 {true, 8, 4, QImage::Format_ARGB32_Premultiplied},
                 {true, 5, 3, QImage::Format_RGB32},
                 {false, 3, 2, QImage::Format_ARGB32_Premultiplied},
                 {false, 8, 4, QImage::Format_RGB32}};
    for (const Case &c : cases) {
        GifWriterSpec spec = Spec(5, 3);
        // In the masked cases frame 1 covers x 1 to 3 and its second pixel uses transparent index
        // 1; otherwise it fills the 5 x 3 canvas and that pixel is green. Frame 2 is all
        // transparent index 2 except one white pixel.
        GifWriterFrame a = Solid(1, 0, 3, 3, 0), b = Solid(2, 1, 2, 2, 2);
        if (c.masked)
            a.transparentIndex = 1; // a transparent first frame gives the canvas a mask
        else
            a = Solid(0, 0, 5, 3, 0);
        a.indexes[1] = 1;
        b.indexes[0] = 3;
        b.transparentIndex = 2;
        spec.frames = {a, b};
        GifFrameSet set = Build(spec);
        ASSERT_TRUE(set.hasCanvas);
        ASSERT_EQ(set.hasMask, c.masked);
        for (int k = 1; k <= 2; ++k) {
            QImage target(c.w, c.h, c.format);
            target.fill(0xFF336699u);
            // want starts as a copy of the filled target and gets the canvas drawn with QPainter's
            // default source-over, so smaller targets clip the canvas and larger ones keep their
            // fill outside it.
            QImage want = target;
            ASSERT_TRUE(PaintCurrentFrame(set, k, target, 1.0f, 1.0f));
            QPainter p(&want);
            p.drawImage(0, 0, set.canvas);
            p.end();
            EXPECT_EQ(target, want) << c.masked << " " << c.w << "x" << c.h << " frame " << k;
        }
    }
}

TEST(GifComposer, RepaintingAFrameChangesNothing)
{
    GifWriterSpec spec = Spec(4, 4);
    GifWriterFrame a = Solid(0, 0, 4, 4, 0), b = Solid(1, 1, 2, 2, 1);
    b.disposal = 3;
    GifWriterFrame d = Solid(0, 0, 1, 1, 2);
    d.disposal = 2;
    spec.frames = {a, b, d};
    GifFrameSet set = Build(spec);
    // Frame 2 uses disposal 3 and frame 3 disposal 2; a second paint of each frame must match the
    // first exactly.
    for (int k = 1; k <= 3; ++k) {
        QImage first = Target(4, 4), second = Target(4, 4);
        PaintCurrentFrame(set, k, first, 1.0f, 1.0f);
        PaintCurrentFrame(set, k, second, 1.0f, 1.0f);
        EXPECT_EQ(first, second) << k;
    }
}

TEST(GifComposer, MirrorMovesAndFlipsFrames)
{
    GifWriterSpec spec = Spec(40, 30);
    GifWriterFrame a = Solid(0, 0, 40, 30, 0), b = Solid(5, 5, 10, 10, 1);
    a.indexes[0] = 3; // top-left pixel white
    b.indexes[0] = 2; // top-left pixel blue
    b.indexes[9] = 3; // top-right white
    spec.frames = {a, b};
    GifFrameSet set = Build(spec);
    int style = 0;
    // Style 3 mirrors both ways: frame 2, 10 x 10 at (5, 5) on a 40 x 30 image, moves to left 40 -
    // 5 - 10 = 25 and top 30 - 5 - 10 = 15, and its strip pixels flip in both directions.
    MirrorFrame(set, style, 3, false, true);
    EXPECT_EQ(set.frame(2).left, 25);
    EXPECT_EQ(set.frame(2).top, 15);
    // Both ways: the old top-left is now the bottom-right, the old top-right the bottom-left.
    EXPECT_EQ(set.stripRow(2, 9)[9], 2);
    EXPECT_EQ(set.stripRow(2, 9)[0], 3);
    EXPECT_EQ(set.stripRow(2, 0)[0], 1);
    // Frame 1's white top-left pixel is now its bottom-right one, at (39, 29).
    EXPECT_EQ(set.stripRow(1, 29)[39], 3);

    // From the stored style to the same style changes nothing; the first-frame mark skips
    // frame 1 and is cleared.
    style = 3;
    MirrorFrame(set, style, 3, false, true);
    EXPECT_EQ(set.frame(2).left, 25);
    style = 1 | kMirrorFirstDone;
    // Going from style 1 with the mark to 0 clears the mark, leaves frame 1 as it is and undoes
    // only the horizontal flip of frame 2: left back to 40 - 25 - 10 = 5, top still 15.
    MirrorFrame(set, style, 0, false, false);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(set.stripRow(1, 29)[39], 3);
    EXPECT_EQ(set.frame(2).left, 5);
    EXPECT_EQ(set.frame(2).top, 15);
}

TEST(GifComposer, StretchSizes)
{
    struct Case
    {
        int mode, controlW, controlH;
        int w, h;
        float sx, sy;
    } cases[] = {
        {1, 300, 300, 300, 150, 3.0f, 3.0f}, {3, 300, 300, 100, 50, 1.0f, 1.0f},
        {2, 300, 300, 300, 300, 3.0f, 6.0f}, {0, 60, 60, 60, 50, 1.0f, 1.0f},
        {0, 300, 20, 100, 20, 1.0f, 1.0f},   {4, 10, 10, 100, 50, 1.0f, 1.0f},
        {3, 50, 300, 50, 25, 0.5f, 0.5f},    {9, 50, 50, 50, 25, 0.5f, 0.5f},
        {1, 65, 65, 65, 32, 0.65f, 0.65f},
    };
    for (const Case &c : cases) {
        int w = c.controlW, h = c.controlH;
        float sx = 0, sy = 0;
        // For a 100 x 50 picture: mode 1 fits the control keeping the aspect (scale 3 gives 300 x
        // 150), mode 2 fills it (3 across, 6 down), mode 3 only shrinks (scale 0.5 for a 50-wide
        // control, 1 for a larger one), mode 9 gives the same 0.5 there, mode 0 clips the picture
        // to the control at scale 1 and mode 4 keeps the picture's size. In the last case 50 ×
        // 0.65 = 32.5 is expected as 32.
        CalcStretchSize(c.mode, 100, 50, w, h, sx, sy);
        EXPECT_EQ(w, c.w) << c.mode << " " << c.controlW << "x" << c.controlH;
        EXPECT_EQ(h, c.h) << c.mode << " " << c.controlW << "x" << c.controlH;
        EXPECT_FLOAT_EQ(sx, c.sx) << c.mode;
        EXPECT_FLOAT_EQ(sy, c.sy) << c.mode;
    }
    // Halves round to the even neighbour: 2.5 to 2, 3.5 to 4, -0.5 to 0.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

TEST(GifComposer, StretchedDrawAndEmptyRectangles)
{
    GifWriterSpec spec = Spec(2, 2);
    GifWriterFrame f = Solid(0, 0, 2, 2, 2);
    spec.frames = {f};
    GifFrameSet set = Build(spec);
    QImage target = Target(6, 6);
    // At scale 3 the 2 x 2 frame covers the whole 6 x 6 target, corner to corner.
    ASSERT_TRUE(PaintCurrentFrame(set, 1, target, 3.0f, 3.0f));
    EXPECT_EQ(At(target, 5, 5), 0xFF000000u | kBlue);
    EXPECT_EQ(At(target, 0, 0), 0xFF000000u | kBlue);

    QImage small = Target(6, 6);
    PaintCurrentFrame(set, 1, small, 0.2f, 0.2f); // 0.4 pixels rounds to 0: nothing drawn
    EXPECT_EQ(small, Target(6, 6));
    QImage none = Target(3, 3);
    // A destination rectangle of zero width draws nothing.
    RenderFrame(set, 1, none, false, QRect(0, 0, 0, 2));
    EXPECT_EQ(none, Target(3, 3));
}
