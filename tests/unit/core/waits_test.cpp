/*
 * Checks Wait and Delay. Wait handles events while a replaceable clock runs, and ScopedPauses
 * swaps both for callbacks until it goes out of scope.
 */
#include "core/waits.h"

#include "platform/clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorvane;

TEST(Wait, HandlesEventsUntilStrictlyMoreThanTheTimeHasPassed)
{
    platform::ManualClock clock;
    platform::ScopedClock use(clock);
    int ticks = 0;
    QTimer timer;
    // Wait handles events, so this timer fires during it, and each firing moves the manual clock
    // on by 50 ms.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        clock.advance(50);
    });
    timer.start(1);
    Wait(0.25f);
    // 250 ms is not yet "more than" 0.25 s: a sixth advance is needed.
    EXPECT_EQ(ticks, 6);
    // The clock stops at six advances of 50 ms.
    EXPECT_EQ(clock.monotonicMs(), 300);
}

TEST(Wait, ZeroReturnsOnceTheClockMoves)
{
    QElapsedTimer elapsed;
    elapsed.start();
    Wait(0);
    EXPECT_LT(elapsed.elapsed(), 1000);
}

TEST(Wait, KeepsCountingAcrossMidnight)
{
    platform::ManualClock clock;
    clock.setNow(QDateTime(QDate(2026, 1, 1), QTime(23, 59, 59, 900)));
    platform::ScopedClock use(clock);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { clock.advance(10); });
    timer.start(1);
    Wait(0.25f);
    // Starting 100 ms before midnight, 26 advances of 10 ms make 260 ms, the first total more than
    // 250. They end 160 ms after midnight.
    EXPECT_EQ(clock.now().time(), QTime(0, 0, 0, 160));
}

TEST(Pauses, CanBeReplacedAndRestored)
{
    std::vector<float> waits, delays;
    {
        ScopedPauses skip({[&](float s) { waits.push_back(s); },
                           [&](float s) {
                               delays.push_back(s);
                           }});
        Wait(30);
        Delay(20);
    }
    EXPECT_EQ(waits, std::vector<float>{30});
    EXPECT_EQ(delays, std::vector<float>{20});
    QElapsedTimer elapsed;
    elapsed.start();
    // Once the scope is left, Delay waits in real time again.
    Delay(0.05f);
    EXPECT_GE(elapsed.elapsed(), 45);
}
