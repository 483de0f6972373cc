#include "platform/timer_control.h"

#include <QThread>

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using quorvane::platform::TimerControl;

namespace {

struct TickLog
{
    explicit TickLog(TimerControl &timer)
    {
        clock.start();
        QObject::connect(&timer, &TimerControl::Timer, [this] { at.push_back(clock.elapsed()); });
    }
    QElapsedTimer clock;
    std::vector<qint64> at;
};

} // namespace

TEST(TimerControl, TicksOnlyWhenEnabledWithAPositiveInterval)
{
    struct Case
    {
        int interval;
        bool enabled;
        bool ticks;
    };
    const Case cases[] = {
        {20, true, true}, {20, false, false}, {0, true, false}, {-5, true, false}};
    for (const Case &c : cases) {
        TimerControl timer(c.interval, c.enabled);
        TickLog log(timer);
        if (c.ticks)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !log.at.empty(); }, 2000)) << c.interval;
        else {
            QTest::qWait(120);
            EXPECT_TRUE(log.at.empty()) << c.interval << " " << c.enabled;
        }
        EXPECT_GE(timer.Interval(), 0);
    }
}

TEST(TimerControl, IntervalZeroStopsAndAPositiveOneStartsAgain)
{
    TimerControl timer(20, true);
    TickLog log(timer);
    timer.setInterval(0);
    EXPECT_TRUE(timer.Enabled());
    QTest::qWait(100);
    EXPECT_TRUE(log.at.empty());
    timer.setInterval(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.at.empty(); }, 2000));

    // A new timer is enabled with interval 0: quiet until an interval is set.
    TimerControl fresh;
    TickLog freshLog(fresh);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_EQ(fresh.Interval(), 0);
    QTest::qWait(50);
    EXPECT_TRUE(freshLog.at.empty());
    fresh.setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !freshLog.at.empty(); }, 2000));
}

TEST(TimerControl, EnablingRestartsThePeriod)
{
    TimerControl timer(150, true);
    TickLog log(timer);
    QTest::qWait(100);
    // Off and on again, as the main tick does on every run: the next tick is a whole
    // period later, not 50 ms later.
    timer.setEnabled(false);
    timer.setEnabled(true);
    const qint64 enabledAt = log.clock.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.at.empty(); }, 2000));
    EXPECT_GE(log.at.front() - enabledAt, 140);
}

TEST(TimerControl, SettingTheIntervalRestartsThePeriod)
{
    TimerControl timer(150, true);
    TickLog log(timer);
    QTest::qWait(100);
    timer.setInterval(150);
    const qint64 setAt = log.clock.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.at.empty(); }, 2000));
    EXPECT_GE(log.at.front() - setAt, 140);
}

TEST(TimerControl, ALateTickIsOneTick)
{
    TimerControl timer(50, true);
    TickLog log(timer);
    // The thread is busy for many periods: one tick follows, not a burst of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.at.empty(); }, 2000));
    QThread::msleep(400);
    const size_t before = log.at.size();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_LE(log.at.size() - before, 1u);
}

TEST(TimerControl, AHandlerThatPumpsEventsIsNotReentered)
{
    TimerControl timer(5, true);
    int depth = 0;
    int maxDepth = 0;
    int ticks = 0;
    QObject::connect(&timer, &TimerControl::Timer, [&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        EXPECT_TRUE(timer.inTick());
        QTest::qWait(40); // several periods of pumping
        --depth;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 3000));
    EXPECT_EQ(maxDepth, 1);
    EXPECT_FALSE(timer.inTick());
}

TEST(TimerControl, AHandlerMayDeleteItsTimer)
{
    auto *timer = new TimerControl(5, true);
    bool fired = false;
    QObject::connect(timer, &TimerControl::Timer, [&] {
        fired = true;
        delete timer;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 2000));
}

TEST(TimerControl, TheMainTicksOffAndOnLeavesTheSystemTimerRunning)
{
    TimerControl timer(10, false);
    timer.setEnabled(true);
    const int armed = timer.armings();
    int ticks = 0;
    bool offInside = true;
    QObject::connect(&timer, &TimerControl::Timer, [&] {
        timer.setEnabled(false);
        offInside = offInside && !timer.Enabled();
        ++ticks;
        timer.setEnabled(true);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, 3000));
    EXPECT_TRUE(offInside);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.armings(), armed);
}

TEST(TimerControl, WhatATickLeavesIsSettledWhenItEnds)
{
    struct Case
    {
        const char *name;
        std::function<void(TimerControl &)> firstTick;
        bool ticksOn;
        bool enabledAfter;
    };
    const Case cases[] = {
        {"off", [](TimerControl &t) { t.setEnabled(false); }, false, false},
        {"off and on", [](TimerControl &t) { t.setEnabled(false), t.setEnabled(true); }, true,
         true},
        {"interval 0", [](TimerControl &t) { t.setInterval(0); }, false, true},
        {"off, new interval, on",
         [](TimerControl &t) { t.setEnabled(false), t.setInterval(15), t.setEnabled(true); }, true,
         true},
    };
    for (const Case &c : cases) {
        TimerControl timer(10, true);
        int ticks = 0;
        QObject::connect(&timer, &TimerControl::Timer, [&] {
            if (ticks++ == 0)
                c.firstTick(timer);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 2000)) << c.name;
        if (c.ticksOn) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000)) << c.name;
        } else {
            QTest::qWait(100);
            EXPECT_EQ(ticks, 1) << c.name;
        }
        EXPECT_EQ(timer.Enabled(), c.enabledAfter) << c.name;

        // Whatever the tick left, turning the timer on with an interval ticks again.
        timer.setInterval(10);
        timer.setEnabled(true);
        const int before = ticks;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before; }, 2000)) << c.name;
    }
}

TEST(TimerControl, ATickThatRunsPastItsPeriodIsFollowedByAWholePeriod)
{
    TimerControl timer(20, true);
    TickLog log(timer);
    qint64 firstEnded = -1;
    QObject::connect(&timer, &TimerControl::Timer, [&] {
        if (log.at.size() == 1) {
            QTest::qWait(70); // pumps past three periods
            firstEnded = log.clock.elapsed();
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.at.size() >= 2; }, 3000));
    EXPECT_GE(log.at[1] - firstEnded, 15);
}
