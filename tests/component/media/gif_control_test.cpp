/*
 * Tests the animated GIF control ucAniGIF with a ManualTimer injected through setFrameTimer, so
 * each build and frame tick happens only when the test calls Fire. A load shows frame 1 at once
 * and, unless told otherwise, arms a 20 ms build timer for frames 2..N. The same timer then
 * advances frames at the larger of each frame's delay and the minimum delay. The cases cover
 * delayed-build flags, the actions, loop counts, stretch and mirror modes, and loads from bytes,
 * files, pictures and HTTP. They also cover mouse signals, stored properties and the platform
 * timer QtGifTimer. Every GIF is written in memory by WriteGif.
 */
#include "media/gif/uc_ani_gif.h"

#include "unit/media/gif_test_util.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace quorvane;
using namespace quorvane::gif;
using gif_test::Solid;

namespace {

// These four colours make up the palette, in index order 0 to 3, so a solid frame of index k shows
// the k-th colour.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// A frame timer the test fires by hand; it records every arm.
class ManualTimer : public GifTimer
{
public:
    // The state is shared through a shared_ptr, so the fixture can still read and fire the timer
    // after the control owns the ManualTimer.
    struct State
    {
        bool armed = false;
        Callback callback;
        // Every interval passed to Set is recorded, refused ones included, in call order; tests
        // compare this list to the expected arm sequence.
        std::vector<int> intervals; // every Set, refused ones included
    };

    explicit ManualTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // An interval of 0 or less is refused: the timer is left unarmed, the callback is dropped and
    // Set returns false.
    bool Set(int intervalMs, Callback callback) override
    {
        state_->intervals.push_back(intervalMs);
        state_->armed = intervalMs > 0;
        state_->callback = state_->armed ? std::move(callback) : nullptr;
        return state_->armed;
    }
    // Kill disarms but keeps the recorded intervals, so a later check can still see what was armed
    // before.
    void Kill() override { state_->armed = false; }

private:
    std::shared_ptr<State> state_;
};

// Frames of 8 x 8: frame k is solid palette index k - 1 unless the test says otherwise.
GifWriterSpec Animation(int frames, std::vector<int> delays = {}, int loops = -1)
{
    GifWriterSpec spec;
    spec.width = spec.height = 8;
    spec.globalPalette = {kRed, kGreen, kBlue, kWhite};
    spec.loops = loops;
    for (int k = 0; k < frames; ++k) {
        // Frame k uses palette index k % 4, so frames 1, 2, 3 of an animation show red, green and
        // blue.
        GifWriterFrame f = Solid(0, 0, 8, 8, uint8_t(k % 4));
        // Frames past the end of delays get a delay of 0.
        f.delayMs = k < int(delays.size()) ? delays[size_t(k)] : 0;
        // Disposal 1 leaves each frame in place under the next one.
        f.disposal = 1;
        spec.frames.push_back(f);
    }
    return spec;
}

class GifControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gif = std::make_unique<ucAniGIF>();
        gif->resize(8, 8);
        // All the state is shared with the fixture's timer, so Fire below reaches whatever the
        // control last armed.
        gif->setFrameTimer(std::make_unique<ManualTimer>(timer));
    }

    bool Load(const GifWriterSpec &spec) { return gif->LoadAnimatedGIF_Array(WriteGif(spec)); }

    // Fires the armed timer once; false when nothing is armed.
    bool Fire()
    {
        if (!timer->armed)
            return false;
        // The callback is copied before the call because the control may call Set from inside it,
        // which replaces the stored callback while it runs.
        const GifTimer::Callback callback = timer->callback;
        callback();
        return true;
    }

    // Returns the composed pixel as ARGB, so an opaque red reads 0xFF000000 | kRed and an empty
    // control reads 0.
    uint32_t Shown(int x = 0, int y = 0) const { return gif->composedImage().pixel(x, y); }

    std::shared_ptr<ManualTimer::State> timer = std::make_shared<ManualTimer::State>();
    std::unique_ptr<ucAniGIF> gif;
};

} // namespace

TEST_F(GifControl, LoadShowsFrameOneThenBuildsTheRestAndPlays)
{
    // Frame numbers are 1-based. The first frame is composed at load while the other two wait.
    ASSERT_TRUE(Load(Animation(3, {0, 30, 100})));
    EXPECT_EQ(gif->currentFrame(), 1);
    EXPECT_EQ(gif->FrameCount(), 3);
    EXPECT_EQ(Shown(), 0xFF000000u | kRed);
    // Frames 2 and 3 wait for the 20 ms build timer.
    EXPECT_TRUE(gif->buildPending());
    EXPECT_EQ(timer->intervals, std::vector<int>{20});
    EXPECT_EQ(gif->Action(), ucAniGIF::Playing);
    // stripRow(frame, row)[column] gives a built palette index. Frame 2 still holds 0 before the
    // build, then 1 after it.
    EXPECT_EQ(gif->frameSet().stripRow(2, 0)[0], 0);
    ASSERT_TRUE(Fire());
    EXPECT_FALSE(gif->buildPending());
    EXPECT_EQ(gif->frameSet().stripRow(2, 0)[0], 1);
    EXPECT_EQ(gif->frameSet().stripRow(3, 7)[7], 2);

    // Delays 0, 30 and 100 ms run at 50, 50 and 100 ms (the minimum frame delay is 50).
    ASSERT_TRUE(Fire());
    EXPECT_EQ(gif->currentFrame(), 2);
    EXPECT_EQ(Shown(), 0xFF000000u | kGreen);
    ASSERT_TRUE(Fire());
    EXPECT_EQ(gif->currentFrame(), 3);
    EXPECT_EQ(Shown(), 0xFF000000u | kBlue);
    ASSERT_TRUE(Fire());
    EXPECT_EQ(gif->currentFrame(), 1);
    // Each arm uses the delay of the frame just shown, raised to at least 50: 20 for the build,
    // then 50 for frame 1 (0), 50 for frame 2 (30), 100 for frame 3, and 50 for frame 1 again.
    EXPECT_EQ(timer->intervals, (std::vector<int>{20, 50, 50, 100, 50}));

    // A longer minimum delay holds from the next frame on.
    gif->setMinFrameDelay(200);
    ASSERT_TRUE(Fire());
    // Frame 2's 30 ms delay is now raised to 200 on the very next arm.
    EXPECT_EQ(timer->intervals.back(), 200);
}

TEST_F(GifControl, DelayLoadFlags)
{
    // The cases set, for each flag value, whether the build waits for a timer tick and the state
    // once every frame is built. Values 0 and 1 play, and values 2 and 3 leave the control stopped
    // after the build.
    struct Case
    {
        int flags;
        bool pending;
        int stateAfterBuild;
    } cases[] = {{0, false, ucAniGIF::Playing},
                 {1, true, ucAniGIF::Playing},
                 {2, true, ucAniGIF::Stopped},
                 {3, true, ucAniGIF::Stopped}};
    for (const Case &c : cases) {
        gif->setDelayAnimation(c.flags);
        ASSERT_TRUE(Load(Animation(3)));
        EXPECT_EQ(gif->buildPending(), c.pending) << c.flags;
        if (c.pending) {
            ASSERT_TRUE(Fire());
        }
        // Whatever the flag, frame 3 ends up built with index 2.
        EXPECT_EQ(gif->frameSet().stripRow(3, 0)[0], 2) << c.flags;
        EXPECT_EQ(gif->Action(), c.stateAfterBuild) << c.flags;
    }
    gif->setDelayAnimation(7); // ignored
    // The out-of-range 7 leaves the flags at 3, the last valid value set above.
    EXPECT_EQ(gif->DelayAnimation(), 3);
}

// Pausing, stopping, stepping or hiding while frames 2..N wait for their build timer builds
// them at once instead of leaving them empty.
TEST_F(GifControl, StopOrPauseDuringTheDelayedBuildBuildsEveryFrame)
{
    // Each action runs while the build is pending and must first finish building frame 3. Stop
    // leaves frame 0, step pauses on frame 2, and restart, stretch and mirror keep playing frame
    // 1.
    struct Case
    {
        const char *what;
        std::function<void(ucAniGIF &)> act;
        int state;
        int frame;
    } cases[] = {
        {"pause", [](ucAniGIF &g) { g.setAction(2); }, ucAniGIF::Paused, 1},
        {"stop", [](ucAniGIF &g) { g.setAction(0); }, ucAniGIF::Stopped, 0},
        {"step", [](ucAniGIF &g) { g.setAction(3); }, ucAniGIF::Paused, 2},
        {"restart", [](ucAniGIF &g) { g.setAction(4); }, ucAniGIF::Playing, 1},
        {"stretch", [](ucAniGIF &g) { g.setStretch(2); }, ucAniGIF::Playing, 1},
        {"mirror", [](ucAniGIF &g) { g.setMirrored(1); }, ucAniGIF::Playing, 1},
    };
    for (const Case &c : cases) {
        // Stretch and mirror are reset each round, so the stretch 2 and mirror 1 cases change a
        // value rather than repeat it.
        gif->setStretch(1);
        gif->setMirrored(0);
        ASSERT_TRUE(Load(Animation(3)));
        ASSERT_TRUE(gif->buildPending());
        c.act(*gif);
        EXPECT_FALSE(gif->buildPending()) << c.what;
        EXPECT_EQ(gif->frameSet().stripRow(3, 0)[0], 2) << c.what;
        EXPECT_EQ(gif->Action(), c.state) << c.what;
        EXPECT_EQ(gif->currentFrame(), c.frame) << c.what;
    }
    // After a pause, playing goes on with frame 2.
    ASSERT_TRUE(Load(Animation(3)));
    gif->setAction(2);
    // Play after a pause keeps the paused position, so the next tick shows frame 2 in green.
    gif->setAction(1);
    ASSERT_TRUE(Fire());
    EXPECT_EQ(gif->currentFrame(), 2);
    EXPECT_EQ(Shown(), 0xFF000000u | kGreen);
}

TEST_F(GifControl, LoopsPlayThroughThenBlank)
{
    // The GIF asks for 2 loops. LoopsRemaining counts them down from 2 to 1 across the pass
    // through frames 1..3.
    ASSERT_TRUE(Load(Animation(3, {}, 2)));
    EXPECT_EQ(gif->loops(), 2);
    QSignalSpy ended(gif.get(), &ucAniGIF::LoopsEnded);
    ASSERT_TRUE(Fire()); // the build
    std::vector<int> frames{gif->currentFrame()};
    std::vector<int> remaining{gif->LoopsRemaining()};
    while (Fire()) {
        frames.push_back(gif->currentFrame());
        remaining.push_back(gif->LoopsRemaining());
    }
    // After the last frame of the last loop the control drops to frame 0, sets LoopsRemaining to
    // -1, emits LoopsEnded once, stops and composes a fully transparent image.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2, 3, 0}));
    EXPECT_EQ(remaining, (std::vector<int>{2, 2, 2, 1, 1, 1, -1}));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(gif->Action(), ucAniGIF::Stopped);
    EXPECT_EQ(Shown(), 0u);

    // Nothing plays again until the next load.
    gif->setAction(1);
    gif->setAction(4);
    // Neither play nor restart brings frames back after the loops end; the timer stays unarmed.
    EXPECT_EQ(gif->currentFrame(), 0);
    EXPECT_FALSE(timer->armed);

    // A load starts its own count, endless without a loop extension.
    ASSERT_TRUE(Load(Animation(2)));
    // A GIF written with the default loops of -1 loads as 0, which plays without end.
    EXPECT_EQ(gif->loops(), 0);
    EXPECT_EQ(gif->LoopsRemaining(), 0);
}

TEST_F(GifControl, ActionsAndSettings)
{
    ASSERT_TRUE(Load(Animation(4)));
    ASSERT_TRUE(Fire());
    const size_t arms = timer->intervals.size();
    // The first Fire was the build, so the control is already playing and its next frame tick is
    // armed.
    gif->setAction(1); // already playing: the interval is not restarted
    EXPECT_EQ(timer->intervals.size(), arms);

    // Step moves one frame on, pauses and disarms the timer.
    gif->setAction(3); // step
    EXPECT_EQ(gif->currentFrame(), 2);
    EXPECT_EQ(gif->Action(), ucAniGIF::Paused);
    EXPECT_FALSE(timer->armed);
    gif->setAction(3);
    gif->setAction(3);
    // With 4 frames, steps from frame 2 go to 3, then 4, then wrap to 1.
    gif->setAction(3); // from the last frame back to frame 1
    EXPECT_EQ(gif->currentFrame(), 1);
    // The unknown action 9 leaves the control paused.
    gif->setAction(9);
    EXPECT_EQ(gif->Action(), ucAniGIF::Paused);
    gif->setAction(4);
    EXPECT_EQ(gif->Action(), ucAniGIF::Playing);
    gif->setAction(0);
    EXPECT_EQ(gif->currentFrame(), 0);
    // Stop drops the frames: the count reads 0 and LoopsRemaining -1, so play afterwards has
    // nothing to play and the control stays stopped.
    EXPECT_EQ(gif->FrameCount(), 0);
    EXPECT_EQ(gif->LoopsRemaining(), -1);
    gif->setAction(1);
    EXPECT_EQ(gif->Action(), ucAniGIF::Stopped);

    // The minimum delay is clamped to 10..32700, so 5 becomes 10 and 40000 becomes 32700.
    const std::pair<int, int> delays[] = {{5, 10}, {40000, 32700}, {10, 10}, {123, 123}};
    for (auto [in, out] : delays) {
        gif->setMinFrameDelay(in);
        EXPECT_EQ(gif->MinFrameDelay(), out) << in;
    }
    // Negative loop counts are stored as their absolute value; INT32_MIN has no positive
    // counterpart, so it becomes INT32_MAX.
    gif->setLoops(-3);
    EXPECT_EQ(gif->loops(), 3);
    gif->setLoops(INT32_MIN);
    EXPECT_EQ(gif->loops(), INT32_MAX);
    // The value 4 leaves Mirrored at 0.
    gif->setMirrored(4);
    EXPECT_EQ(gif->Mirrored(), 0);
}

TEST_F(GifControl, SingleFrameNeverGetsATimer)
{
    // A single frame never arms a timer; the control stops at load and play leaves it stopped.
    ASSERT_TRUE(Load(Animation(1)));
    EXPECT_EQ(gif->Action(), ucAniGIF::Stopped);
    EXPECT_TRUE(timer->intervals.empty());
    gif->setAction(1);
    EXPECT_EQ(gif->Action(), ucAniGIF::Stopped);
    EXPECT_TRUE(timer->intervals.empty());
    EXPECT_EQ(Shown(), 0xFF000000u | kRed);
    // A new stretch mode stops the stopped control again, which blanks it until a load.
    gif->setStretch(2);
    EXPECT_EQ(gif->Stretch(), 2);
    EXPECT_EQ(gif->currentFrame(), 0);
    EXPECT_EQ(gif->FrameCount(), 0);
    EXPECT_EQ(Shown(), 0u);
    ASSERT_TRUE(Load(Animation(1)));
    EXPECT_EQ(Shown(), 0xFF000000u | kRed);
}

TEST_F(GifControl, EmptyingAndFailedLoads)
{
    ASSERT_TRUE(Load(Animation(2)));
    // An empty GifPicture empties the control: no frames, no timer, a transparent image and a null
    // picture read back.
    gif->setAnimatedGIF(GifPicture{});
    EXPECT_EQ(gif->FrameCount(), 0);
    EXPECT_EQ(gif->LoopsRemaining(), -1);
    EXPECT_EQ(gif->Action(), ucAniGIF::Stopped);
    EXPECT_FALSE(timer->armed);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_TRUE(gif->AnimatedGIF().isNull());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("two.gif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteGif(Animation(2)));
    file.close();
    EXPECT_TRUE(gif->LoadAnimatedGIF_File(path));
    EXPECT_EQ(gif->FrameCount(), 2);
    ASSERT_TRUE(Fire()); // the build completes
    // A completed load has let go of its bytes: a missing file leaves the control empty.
    EXPECT_FALSE(gif->LoadAnimatedGIF_File(dir.filePath("missing.gif")));
    EXPECT_EQ(gif->FrameCount(), 0);
    // A directory path loads nothing and returns false.
    EXPECT_FALSE(gif->LoadAnimatedGIF_File(dir.path()));

    ASSERT_TRUE(Load(Animation(2)));
    // Bytes that start like a GIF but do not decode fail and leave the control empty; an empty
    // array fails too.
    EXPECT_FALSE(gif->LoadAnimatedGIF_Array(QByteArray("GIF89a not really a gif")));
    EXPECT_EQ(gif->FrameCount(), 0);
    EXPECT_FALSE(gif->LoadAnimatedGIF_Array(QByteArray()));
}

TEST_F(GifControl, PictureRoundTrip)
{
    GifWriterSpec spec = Animation(2);
    // Frame 2 is solid green except pixel (3,0), which is set to white.
    spec.frames[1].indexes[3] = 3;
    ASSERT_TRUE(Load(spec));
    gif->setAction(3); // frame 2
    // AnimatedGIF returns the frame on show, here frame 2, as an 8 x 8 image.
    const GifPicture picture = gif->AnimatedGIF();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.image.size(), QSize(8, 8));
    EXPECT_EQ(picture.image.pixel(3, 0), 0xFF000000u | kWhite);
    EXPECT_EQ(picture.image.pixel(4, 0), 0xFF000000u | kGreen);

    // The picture loads into another control as a one-frame GIF.
    ucAniGIF other;
    other.resize(8, 8);
    other.setAnimatedGIF(picture);
    EXPECT_EQ(other.FrameCount(), 1);
    EXPECT_EQ(other.composedImage().pixel(3, 0), 0xFF000000u | kWhite);
}

TEST_F(GifControl, StretchResizesTheControl)
{
    GifWriterSpec spec;
    spec.width = 20;
    spec.height = 10;
    spec.globalPalette = {kRed, kGreen};
    GifWriterFrame f = Solid(0, 0, 20, 10, 0);
    f.indexes[19] = 1;    // top-right pixel green
    spec.frames = {f, f}; // playing: a new stretch mode keeps the frame shown
    gif->show();          // a hidden widget gets its resize events only when shown
    gif->resize(60, 60);
    ASSERT_TRUE(Load(spec));
    // Stretch 1, the default, keeps the aspect ratio: a 20 x 10 GIF in a 60 x 60 control resizes
    // it to 60 x 30, a scale of 3. The green pixel (19,0) then covers up to column 59.
    EXPECT_EQ(gif->size(), QSize(60, 30));
    EXPECT_FLOAT_EQ(gif->scaleX(), 3.0f);
    EXPECT_EQ(Shown(59, 0), 0xFF000000u | kGreen);
    EXPECT_EQ(Shown(0, 29), 0xFF000000u | kRed);

    // Stretch 4 gives the control the GIF's own size, so pixel (19,0) is green at scale 1.
    gif->setStretch(4); // the control takes the GIF's size
    EXPECT_EQ(gif->size(), QSize(20, 10));
    EXPECT_EQ(Shown(19, 0), 0xFF000000u | kGreen);
    gif->setStretch(5); // ignored
    EXPECT_EQ(gif->Stretch(), 4);
    gif->setStretch(2);
    gif->resize(40, 40); // the host sizes it: stretched freely
    EXPECT_EQ(gif->size(), QSize(40, 40));
    // Stretch 2 scales each axis on its own: 40 / 10 gives scaleY 4, and green fills the top-right
    // corner up to (39,0).
    EXPECT_FLOAT_EQ(gif->scaleY(), 4.0f);
    EXPECT_EQ(Shown(39, 0), 0xFF000000u | kGreen);
    EXPECT_EQ(Shown(39, 39), 0xFF000000u | kRed);
}

TEST_F(GifControl, StretchWhilePlayingKeepsPlaying)
{
    ASSERT_TRUE(Load(Animation(3)));
    ASSERT_TRUE(Fire());
    // A stretch change on a playing control does not stop it; the frame timer stays armed.
    gif->setStretch(0);
    EXPECT_EQ(gif->Action(), ucAniGIF::Playing);
    EXPECT_TRUE(timer->armed);
}

TEST_F(GifControl, Mirroring)
{
    GifWriterSpec spec = Animation(2);
    spec.frames[0].indexes[0] = 3; // top-left white
    spec.frames[1].indexes[0] = 3;
    // A style set while empty applies to the next GIF, frames built later included.
    gif->setMirrored(1);
    ASSERT_TRUE(Load(spec));
    EXPECT_EQ(Shown(7, 0), 0xFF000000u | kWhite);
    EXPECT_EQ(Shown(0, 0), 0xFF000000u | kRed);
    ASSERT_TRUE(Fire());
    ASSERT_TRUE(Fire());
    // After the build and one frame tick, frame 2 shows green at (0,0) with its white corner moved
    // to (7,0).
    EXPECT_EQ(Shown(7, 0), 0xFF000000u | kWhite);
    EXPECT_EQ(Shown(0, 0), 0xFF000000u | kGreen);

    gif->setMirrored(2); // from left-right to top-bottom: flips both ways
    EXPECT_EQ(gif->Mirrored(), 2);
    EXPECT_EQ(gif->Action(), ucAniGIF::Playing);
    // The white pixel that was at (7,0) now shows at (0,7), with the control still playing.
    EXPECT_EQ(Shown(0, 7), 0xFF000000u | kWhite);
    ASSERT_TRUE(Fire());
    EXPECT_EQ(gif->currentFrame(), 1);
    EXPECT_EQ(Shown(0, 7), 0xFF000000u | kWhite);
}

// Each tick composes its frame, so frames that only add a patch all show even when several
// ticks pass before a paint.
TEST_F(GifControl, EveryTickIsComposed)
{
    GifWriterSpec spec = Animation(1);
    // Frame 2 paints a green 2 x 2 patch at (0,0) and frame 3 a blue one at (6,6), over frame 1's
    // full red.
    spec.frames.push_back(Solid(0, 0, 2, 2, 1));
    spec.frames.push_back(Solid(6, 6, 2, 2, 2));
    for (GifWriterFrame &f : spec.frames)
        f.disposal = 1;
    // Flag 0 builds every frame at load, so both Fire calls advance frames with no build tick in
    // between.
    gif->setDelayAnimation(0);
    ASSERT_TRUE(Load(spec));
    ASSERT_TRUE(Fire());
    ASSERT_TRUE(Fire());
    EXPECT_EQ(Shown(0, 0), 0xFF000000u | kGreen);
    EXPECT_EQ(Shown(7, 7), 0xFF000000u | kBlue);
    // Both patches survive in the composed image and the red between them stays.
    EXPECT_EQ(Shown(4, 4), 0xFF000000u | kRed);
}

TEST_F(GifControl, PaintingTheLastFrameReportsOver)
{
    QWidget host;
    host.resize(20, 20);
    gif->setParent(&host);
    ASSERT_TRUE(Load(Animation(4)));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // reportOver is emitted on each paint while the last frame is on show, carrying its frame
    // number, 4.
    QSignalSpy over(gif.get(), &ucAniGIF::reportOver);
    for (int i = 0; i < 3; ++i)
        gif->setAction(3);
    ASSERT_EQ(gif->currentFrame(), 4);
    gif->repaint();
    gif->repaint();
    ASSERT_EQ(over.count(), 2);
    EXPECT_EQ(over[0][0].toInt(), 4);
    gif->setAction(3);
    gif->repaint();
    // Once stepped back to frame 1, painting reports nothing more.
    EXPECT_EQ(over.count(), 2);
    // The control is detached because Qt deletes a widget's children when the parent is destroyed,
    // and here the unique_ptr deletes it as well.
    gif->setParent(nullptr);
}

TEST_F(GifControl, ShowPlaysAndHidePauses)
{
    QWidget host;
    host.resize(20, 20);
    gif->setParent(&host);
    ASSERT_TRUE(Load(Animation(3)));
    // Showing the host shows the control, and the pending build still waits for its tick.
    host.show(); // shows the control: its build goes on
    EXPECT_TRUE(gif->buildPending());
    ASSERT_TRUE(Fire());
    EXPECT_EQ(gif->Action(), ucAniGIF::Playing);
    // Hiding pauses and disarms the timer; showing again resumes play.
    gif->hide();
    EXPECT_EQ(gif->Action(), ucAniGIF::Paused);
    EXPECT_FALSE(timer->armed);
    gif->show();
    EXPECT_EQ(gif->Action(), ucAniGIF::Playing);
    // The host would delete its child on destruction while the unique_ptr also deletes it, so the
    // control is detached first.
    gif->setParent(nullptr);
}

TEST_F(GifControl, MouseEvents)
{
    gif->resize(20, 20);
    gif->show();
    std::vector<std::tuple<char, short, short, float, float>> seen;
    auto record = [&](char kind) {
        // MouseDown and MouseUp pass button and shift by reference, followed by the local x and y.
        return [&seen, kind](short &button, short &shift, float x, float y) {
            seen.emplace_back(kind, button, shift, x, y);
        };
    };
    QObject::connect(gif.get(), &ucAniGIF::MouseDown, record('d'));
    QObject::connect(gif.get(), &ucAniGIF::MouseUp, record('u'));
    QSignalSpy clicks(gif.get(), &ucAniGIF::Click);
    QTest::mouseClick(gif.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 7));
    QTest::mouseClick(gif.get(), Qt::RightButton, Qt::ControlModifier, QPoint(2, 3));
    // Only the left-button click emits Click; the right-button one does not.
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(seen.size(), 4u);
    // Left button reads 1 and Shift 1; right button reads 2 and Control 2, each with the local
    // point of the click.
    EXPECT_EQ(seen[0], std::make_tuple('d', short(1), short(1), 5.0f, 7.0f));
    EXPECT_EQ(seen[1], std::make_tuple('u', short(1), short(1), 5.0f, 7.0f));
    EXPECT_EQ(seen[2], std::make_tuple('d', short(2), short(2), 2.0f, 3.0f));
}

TEST_F(GifControl, DownloadedBytes)
{
    QSignalSpy failures(gif.get(), &ucAniGIF::RemoteLoadFailure);
    std::vector<std::pair<float, float>> sizes;
    bool cancel = false;
    QObject::connect(gif.get(), &ucAniGIF::RemoteLoadComplete, [&](float w, float h, bool &c) {
        sizes.emplace_back(w, h);
        c = cancel;
    });
    QByteArray file = WriteGif(Animation(2));
    // A 14-byte head alone fails, and so does a full file whose signature is changed. Neither
    // reaches RemoteLoadComplete.
    gif->RemoteDataArrived(file.left(14));
    gif->RemoteDataArrived(QByteArray("PNG89a") + file.mid(6));
    EXPECT_EQ(failures.count(), 2);
    EXPECT_TRUE(sizes.empty());

    file.replace(0, 6, "GIF89A"); // compared in lower case
    gif->RemoteDataArrived(file);
    EXPECT_EQ(failures.count(), 2);
    ASSERT_EQ(sizes.size(), 1u);
    // RemoteLoadComplete reports the GIF's 8 x 8 size and lets the handler cancel through its bool
    // reference.
    EXPECT_EQ(sizes[0], std::make_pair(8.0f, 8.0f));
    EXPECT_EQ(gif->FrameCount(), 2);

    // The host cancels: the GIF on show stays.
    cancel = true;
    gif->RemoteDataArrived(WriteGif(Animation(3)));
    EXPECT_EQ(gif->FrameCount(), 2);

    // URLs with a file or ftp scheme each fail at once, adding two failures.
    gif->LoadAnimatedGIF_Remote("file:///etc/passwd");
    gif->LoadAnimatedGIF_Remote("ftp://127.0.0.1/a.gif");
    EXPECT_EQ(failures.count(), 4);
    // An empty URL emits neither signal.
    gif->LoadAnimatedGIF_Remote(QString()); // nothing at all
    EXPECT_EQ(failures.count(), 4);
}

// A download from a server on the loopback: a GIF loads, an error status fails.
TEST_F(GifControl, RemoteLoad)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray body = WriteGif(Animation(3));
    // Each connection is answered once: 200 with the GIF for /smile.gif and 404 otherwise. After
    // the reply the server closes the connection, and the socket is deleted when it disconnects.
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, body] {
            const QByteArray request = socket->readAll();
            const bool found = request.startsWith("GET /smile.gif ");
            const QByteArray content = found ? body : QByteArray("no such file");
            socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                          QByteArray("Content-Type: image/gif\r\nConnection: close\r\n") +
                          "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" +
                          content);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });
    const QString base = QString("http://127.0.0.1:%1/").arg(server.serverPort());

    QSignalSpy complete(gif.get(), &ucAniGIF::RemoteLoadComplete);
    QSignalSpy failures(gif.get(), &ucAniGIF::RemoteLoadFailure);
    gif->LoadAnimatedGIF_Remote(base + "smile.gif");
    ASSERT_TRUE(complete.wait(5000));
    EXPECT_EQ(gif->FrameCount(), 3);
    EXPECT_EQ(failures.count(), 0);

    gif->LoadAnimatedGIF_Remote(base + "missing.gif");
    ASSERT_TRUE(failures.wait(5000));
    EXPECT_EQ(complete.count(), 1);
    // A failed download keeps the three frames already loaded.
    EXPECT_EQ(gif->FrameCount(), 3); // the GIF on show stays
}

TEST_F(GifControl, StoredSettings)
{
    QVariantMap bag;
    gif->WriteProperties(bag);
    // The defaults are a 50 ms minimum delay, stretch 1, loops 0, delayed build flag 1, no mirror
    // and enabled.
    EXPECT_EQ(bag["Delay"].toInt(), 50);
    EXPECT_EQ(bag["Stretch"].toInt(), 1);
    EXPECT_EQ(bag["Loops"].toInt(), 0);
    EXPECT_EQ(bag["DelayLoad"].toInt(), 1);
    EXPECT_EQ(bag["Mirror"].toInt(), 0);
    EXPECT_TRUE(bag["Enabled"].toBool());

    QVariantMap stored{{"GIF", WriteGif(Animation(2, {}, 5))},
                       {"Delay", 70},
                       {"Stretch", 2},
                       {"DelayLoad", -1},
                       {"Mirror", 1},
                       {"Loops", 9}};
    ucAniGIF other;
    // The second control shares the fixture's timer state, so any arm it makes shows in the same
    // records.
    other.setFrameTimer(std::make_unique<ManualTimer>(timer));
    other.ReadProperties(stored);
    EXPECT_EQ(other.MinFrameDelay(), 70);
    EXPECT_EQ(other.Stretch(), 2);
    // The stored DelayLoad of -1 reads back as 1.
    EXPECT_EQ(other.DelayAnimation(), 1);
    EXPECT_EQ(other.Mirrored(), 1);
    EXPECT_EQ(other.FrameCount(), 2);
    // The GIF asks for 5 loops, but the stored 9 wins.
    EXPECT_EQ(other.loops(), 9); // the stored count overrides the GIF's own
}

// The platform's timer: an interval of 0 never ticks; others do.
TEST(GifTimerTest, ZeroIntervalNeverTicks)
{
    QtGifTimer timer;
    int ticks = 0;
    // Set(0) refuses and returns false, and the wait that follows shows no tick ever arrives.
    EXPECT_FALSE(timer.Set(0, [&] { ++ticks; }));
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);
    // A 1 ms timer ticks, and Kill inside the first tick keeps the count at exactly one.
    EXPECT_TRUE(timer.Set(1, [&] {
        ++ticks;
        timer.Kill();
    }));
    QTest::qWait(30);
    EXPECT_EQ(ticks, 1);
}
