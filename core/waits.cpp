/*
 * Wait and Delay run the pauses a test installed, or the real ones when none is installed;
 * ScopedPauses swaps the installed set and puts the previous one back when it is destroyed, so
 * guards must end in the reverse order they began.
 */
#include "core/waits.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <cmath>

namespace quorvane {

namespace {

// Empty until a guard installs functions, so the real pauses run by default.
Pauses installed;

void realWait(float seconds)
{
    auto &clock = platform::clock();
    const int64_t start = clock.monotonicMs();
    const double limitMs = static_cast<double>(seconds) * 1000.0;
    for (;;) {
        const double elapsed = static_cast<double>(clock.monotonicMs() - start);
        if (elapsed > limitMs)
            return;
        // Sleep in the event loop until the time is up, so the wait never spins a core.
        const int remaining = static_cast<int>(std::ceil(limitMs - elapsed)) + 1;
        // Without an application there is no event loop to pump, so the wait falls back to
        // sleeping.
        if (!QCoreApplication::instance()) {
            QThread::msleep(static_cast<unsigned long>(remaining));
            continue;
        }
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // The cap makes the loop recheck the clock at least every 50 ms.
        wake.start(std::min(remaining, 50));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void realDelay(float seconds)
{
    const long ms = std::lrint(static_cast<double>(seconds) * 1000.0);
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace

void Wait(float seconds)
{
    installed.wait ? installed.wait(seconds) : realWait(seconds);
}

void Delay(float seconds)
{
    installed.delay ? installed.delay(seconds) : realDelay(seconds);
}

// The current set is copied first so the destructor can restore it.
ScopedPauses::ScopedPauses(Pauses pauses) : previous_(installed)
{
    installed = std::move(pauses);
}

ScopedPauses::~ScopedPauses()
{
    installed = previous_;
}

} // namespace quorvane
