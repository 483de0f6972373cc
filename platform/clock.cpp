/*
 * Provides the process clocks: the tick count and the monotonic time both come from one timer that
 * starts on first use. clock() returns a clock installed through setClock, or else a static
 * SystemClock.
 */
#include "platform/clock.h"

#include <QElapsedTimer>

namespace quorvane::platform {

namespace {
Clock *installedClock = nullptr;

const QElapsedTimer &processTimer()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

double Clock::secondsSinceMidnight() const
{
    return now().time().msecsSinceStartOfDay() / 1000.0;
}

uint32_t SystemClock::GetTickCount() const
{
    // Truncated to 32 bits, so the value wraps after 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(monotonicMs());
}

int64_t SystemClock::monotonicMs() const
{
    return processTimer().elapsed();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock &clock()
{
    static SystemClock system;
    return installedClock ? *installedClock : system;
}

void setClock(Clock *clock)
{
    installedClock = clock;
}

} // namespace quorvane::platform
