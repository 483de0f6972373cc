/*
 * Drives Animation through its public calls against real widgets and a ControlTimer that ticks
 * only when the test fires it, checking which of three stacked pictures is visible and what each
 * Render returns. SetControl places and hides the pictures, Play starts or stops the linked timer,
 * and each tick calls Render, which shows the next picture and returns 1 while frames remain and 2
 * once the animation is over. TableAnimation keeps one Animation per Client, made on first use,
 * and PlayTableCountdown sets it up on three labels.
 */
#include "media/controls/animation.h"
#include "media/controls/control_timer.h"

#include "core/client.h"
#include "platform/timer_control.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace quorvane;
using namespace quorvane::media;

namespace {

// Three pictures (and any extra ones) on a host, a manual timer whose ticks call Render.
class FrameFlip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The labels are children of host, which deletes them; pictures only holds plain pointers,
        // so a test that deletes one must also erase it from the list.
        for (int i = 0; i < 3; ++i)
            pictures.push_back(new QLabel(&host));
        connect();
    }

    void connect()
    {
        // Each tick records Render's result, so results holds one entry per fired tick, in order.
        QObject::connect(&timer, &ControlTimer::Timer,
                         [this] { results.push_back(anim.Render()); });
    }

    // Builds fresh controls from the current list, so pictures a test adds or removes before
    // SetControl are what Animation sees.
    AnimationControls Controls()
    {
        AnimationControls controls;
        controls.timer = TimerLink::To(&timer);
        for (QWidget *p : pictures)
            controls.pictures.emplace_back(p);
        return controls;
    }

    // 1-based number of the one visible picture, 0 for none, -1 for several.
    int Shown() const
    {
        int shown = 0;
        // Example: with only the second picture visible, shown goes 0, 2, 2 and the result is 2;
        // any second visible picture turns it into -1.
        for (size_t i = 0; i < pictures.size(); ++i) {
            if (!pictures[i]->isHidden())
                shown = shown == 0 ? int(i) + 1 : -1;
        }
        return shown;
    }

    // Declared first so it is constructed before timer and destroyed after it; while it is alive
    // the timer runs no real countdown and ticks only through fire().
    ScopedManualControlTimers manual;
    QWidget host;
    std::vector<QWidget *> pictures;
    ControlTimer timer;
    Animation anim;
    std::vector<int> results;
};

} // namespace

TEST_F(FrameFlip, SetControlStacksThePicturesHiddenOnOneRectangle)
{
    for (QWidget *p : pictures)
        p->show();
    // The arguments run top, left, width, height: 20 and 10 come out as x 10, y 20, and the last
    // one true makes each label scale its contents.
    anim.SetControl(Controls(), 20, 10, 30, 40, true);
    for (QWidget *p : pictures) {
        EXPECT_EQ(p->geometry(), QRect(10, 20, 30, 40));
        EXPECT_TRUE(p->isHidden());
        EXPECT_TRUE(static_cast<QLabel *>(p)->hasScaledContents());
    }
    EXPECT_EQ(anim.frame(), 0);
    // The timer is not touched by SetControl.
    EXPECT_FALSE(timer.Enabled());
}

TEST_F(FrameFlip, OnceShowsOneTwoThreeThenReportsTheEndAndKeepsTheLastPicture)
{
    anim.SetControl(Controls(), 0, 0, 10, 10, false);
    // Play with true enables the linked timer with the given interval; the last argument false
    // means play once.
    anim.Play(true, 1500, false);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1500);

    std::vector<int> shown;
    for (int tick = 0; tick < 6; ++tick) { // one tick each 1.5 s: 1.5 s ... 9 s
        ASSERT_TRUE(timer.fire());
        shown.push_back(Shown());
    }
    // Render shows pictures 1, 2, 3 and returns 1 for each; from the fourth tick it returns 2 and
    // leaves picture 3 showing.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 3, 3, 3}));
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    // Nothing stops the timer when the animation is over.
    EXPECT_TRUE(timer.Enabled());
}

TEST_F(FrameFlip, LoopingCyclesAndAlwaysRuns)
{
    anim.SetControl(Controls(), 0, 0, 10, 10, false);
    anim.Play(true, 100, true);
    std::vector<int> shown;
    for (int tick = 0; tick < 7; ++tick) {
        timer.fire();
        shown.push_back(Shown());
    }
    // With looping, the fourth tick goes back to picture 1 and Render never returns 2.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(results, std::vector<int>(7, 1));
}

TEST_F(FrameFlip, StoppingHidesAllThreeAndKeepsTheCount)
{
    anim.SetControl(Controls(), 0, 0, 10, 10, false);
    pictures[2]->show(); // shown by someone else: hidden all the same
    // Stopping hides all three pictures, whoever showed them, disables the timer and still stores
    // the interval.
    anim.Play(false, 1000, false);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);

    // Five ticks: pictures 1, 2, 3, then two end-of-animation renders, so the count is already
    // past the last picture.
    anim.Play(true, 10, false);
    for (int i = 0; i < 5; ++i)
        timer.fire();
    anim.Play(false, 10, false);
    EXPECT_EQ(Shown(), 0);
    // Starting again without SetControl goes on from the count: a finished animation shows
    // nothing new.
    anim.Play(true, 10, false);
    ASSERT_TRUE(timer.fire());
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(results.back(), 2);
}

TEST_F(FrameFlip, IntervalZeroNeverTicks)
{
    anim.SetControl(Controls(), 0, 0, 10, 10, false);
    // An enabled timer with interval 0 never fires, so Render is never called.
    anim.Play(true, 0, false);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.fire());
    EXPECT_TRUE(results.empty());
}

TEST_F(FrameFlip, TimerAloneMakesRenderAndPlayDoNothing)
{
    AnimationControls only;
    only.timer = TimerLink::To(&timer);
    // With no pictures, Render returns 1 without moving the frame count, and Play leaves the timer
    // and the loop flag unchanged.
    anim.SetControl(only, 0, 0, 10, 10, false);
    EXPECT_EQ(anim.Render(), 1);
    EXPECT_EQ(anim.frame(), 0);
    anim.Play(true, 500, true);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(anim.loop()); // not stored either
}

TEST_F(FrameFlip, ExtraPicturesAreOnlyHiddenByRender)
{
    auto *extra = new QLabel(&host);
    extra->setGeometry(1, 2, 3, 4);
    extra->show();
    pictures.push_back(extra);
    // SetControl positions and hides only the first three pictures; the fourth keeps its geometry
    // and visibility, and Play(false) leaves it showing too.
    anim.SetControl(Controls(), 50, 50, 10, 10, false);
    EXPECT_EQ(extra->geometry(), QRect(1, 2, 3, 4));
    EXPECT_FALSE(extra->isHidden());
    anim.Play(false, 10, false);
    EXPECT_FALSE(extra->isHidden());
    // Render hides the picture beyond the first three while it shows picture 1.
    anim.Render();
    EXPECT_TRUE(extra->isHidden());
    EXPECT_EQ(Shown(), 1);
}

TEST_F(FrameFlip, TheCountStopsOnceTheAnimationIsOver)
{
    anim.SetControl(Controls(), 0, 0, 10, 10, false);
    // Renders 1 to 3 show the pictures and return 1; every later one returns 2 and the count stays
    // at 4, one past the last picture, however many renders follow.
    for (int i = 0; i < 40000; ++i)
        ASSERT_EQ(anim.Render(), i < 3 ? 1 : 2);
    EXPECT_EQ(anim.frame(), 4);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(FrameFlip, APictureThatIsGoneIsSkipped)
{
    anim.SetControl(Controls(), 0, 0, 10, 10, false);
    // A picture deleted after SetControl is skipped by Render, not replaced by the next one, and
    // Play(false) still hides the rest.
    delete pictures[0];
    pictures.erase(pictures.begin());
    EXPECT_EQ(anim.Render(), 1); // picture 1 is gone: nothing to show
    EXPECT_EQ(anim.Render(), 1);
    EXPECT_EQ(Shown(), 1); // the old picture 2, now first in the test's list
    anim.Play(false, 10, false);
    EXPECT_EQ(Shown(), 0);
}

TEST(TableAnimation, MadeOnFirstUseAndKeptPerClient)
{
    auto client = std::make_unique<Client>();
    // No Animation exists for a new client until TableAnimation is first called.
    EXPECT_FALSE(client->media.TableAnimation);
    Animation &first = TableAnimation(*client);
    EXPECT_EQ(&first, &TableAnimation(*client));
    EXPECT_EQ(first.frame(), 0);
    EXPECT_FALSE(first.loop());

    auto other = std::make_unique<Client>();
    EXPECT_NE(&first, &TableAnimation(*other));
}

TEST(TableAnimation, CountdownStacksOnTheFirstPictureAndPlaysOnceAtOneAndAHalfSeconds)
{
    ScopedManualControlTimers manual;
    auto client = std::make_unique<Client>();
    QWidget host;
    QLabel p1(&host), p2(&host), p3(&host);
    p1.setGeometry(100, 80, 64, 48);
    p2.setGeometry(0, 0, 5, 5);
    p3.show();
    ControlTimer timer;
    QObject::connect(&timer, &ControlTimer::Timer, [&] { TableAnimation(*client).Render(); });

    // All three labels take p1's geometry, are hidden and scale their contents, and the timer
    // starts at 1500 ms playing once.
    PlayTableCountdown(*client, TimerLink::To(&timer), &p1, &p2, &p3);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1500);
    for (QLabel *p : {&p1, &p2, &p3}) {
        EXPECT_EQ(p->geometry(), QRect(100, 80, 64, 48));
        EXPECT_TRUE(p->isHidden());
        EXPECT_TRUE(p->hasScaledContents());
    }
    timer.fire();
    timer.fire();
    EXPECT_TRUE(p1.isHidden());
    EXPECT_FALSE(p2.isHidden());
    // The quit notice stops it through Play.
    TableAnimation(*client).Play(false, 1000, false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_TRUE(p2.isHidden());
}

TEST(PictureStretch, GoesToALabelOrAStretchProperty)
{
    QLabel label;
    SetPictureStretch(&label, true);
    EXPECT_TRUE(label.hasScaledContents());
    QWidget plain;
    SetPictureStretch(&plain, true);
    EXPECT_TRUE(plain.property("Stretch").toBool());
}

TEST(TableAnimation, DrivesThePlatformTimerControl)
{
    platform::TimerControl timer; // as the table window places it: enabled, interval 0
    QWidget host;
    QLabel p1(&host), p2(&host), p3(&host);
    Animation anim;
    AnimationControls controls;
    // TimerLink also wraps the platform timer control, so Play enables, disables and sets the
    // interval on it as on a ControlTimer.
    controls.timer = TimerLink::To(&timer);
    controls.pictures = {&p1, &p2, &p3};
    anim.SetControl(controls, 0, 0, 10, 10, true);
    anim.Play(false, 1000, false);
    EXPECT_FALSE(timer.Enabled());
    anim.Play(true, 1500, false);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1500);
}
