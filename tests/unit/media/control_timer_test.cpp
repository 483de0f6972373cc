/*
 * Checks when a ControlTimer emits Timer from fire(): only while enabled with a positive interval,
 * not from inside its own handler, and under ScopedManualControlTimers without a real countdown.
 */
#include "media/controls/control_timer.h"

#include <gtest/gtest.h>

using namespace quorvane::media;

TEST(ControlTimer, TicksOnlyWhileEnabledWithAnInterval)
{
    ScopedManualControlTimers manual;
    ControlTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &ControlTimer::Timer, [&] { ++ticks; });
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.fire());

    timer.setEnabled(true);
    EXPECT_FALSE(timer.fire()); // interval 0 never ticks
    // A negative interval is stored as 0, so it does not tick either.
    timer.setInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.fire());

    timer.setInterval(50);
    EXPECT_TRUE(timer.fire());
    timer.setEnabled(false);
    EXPECT_FALSE(timer.fire());
    EXPECT_EQ(ticks, 1);
}

TEST(ControlTimer, ATickIsNeverHandledInsideAnother)
{
    ScopedManualControlTimers manual;
    ControlTimer timer;
    timer.setInterval(10);
    timer.setEnabled(true);
    int ticks = 0;
    bool nested = true;
    QObject::connect(&timer, &ControlTimer::Timer, [&] {
        ++ticks;
        // A fire() from inside the Timer handler returns false and emits nothing, so ticks stays
        // 1.
        nested = timer.fire();
    });
    EXPECT_TRUE(timer.fire());
    EXPECT_FALSE(nested);
    EXPECT_EQ(ticks, 1);
}

TEST(ControlTimer, ManualTimersRunNoRealTimer)
{
    {
        ScopedManualControlTimers manual;
        ControlTimer timer;
        timer.setInterval(10);
        timer.setEnabled(true);
        EXPECT_TRUE(timer.running());
        EXPECT_FALSE(timer.counting());
    }
    // Outside the manual scope the enabled timer counts for real until its interval is set to 0.
    ControlTimer timer;
    timer.setInterval(10);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.counting());
    timer.setInterval(0);
    EXPECT_FALSE(timer.counting());
}
