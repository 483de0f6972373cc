#include "platform/timer_control.h"

#include <QElapsedTimer>
#include <QPointer>

namespace quorvane::platform {

TimerControl::TimerControl(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TimerControl::tick);
}

TimerControl::TimerControl(int interval, bool enabled, QObject *parent) : TimerControl(parent)
{
    interval_ = interval < 0 ? 0 : interval;
    enabled_ = enabled;
    restart();
}

void TimerControl::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    // Inside its own tick the timer is only marked; the tick's end settles it.
    if (!inTick_)
        restart();
}

void TimerControl::setInterval(int ms)
{
    interval_ = ms < 0 ? 0 : ms;
    if (inTick_)
        restartAfterTick_ = true;
    else
        restart();
}

void TimerControl::restart()
{
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
        ++armings_;
    } else {
        timer_.stop();
    }
}

void TimerControl::tick()
{
    if (inTick_)
        return; // merged into the tick that is still running
    QPointer<TimerControl> self(this);
    QElapsedTimer ran;
    ran.start();
    inTick_ = true;
    Q_EMIT Timer();
    if (!self)
        return;
    inTick_ = false;
    // A tick that ran a whole period or more is followed by a whole period, not by an
    // overdue tick at once.
    if (ran.elapsed() >= interval_)
        restartAfterTick_ = true;
    settleAfterTick();
}

void TimerControl::settleAfterTick()
{
    const bool restartPeriod = restartAfterTick_;
    restartAfterTick_ = false;
    if (!enabled_ || interval_ == 0)
        timer_.stop();
    else if (restartPeriod || !timer_.isActive())
        restart();
}

} // namespace quorvane::platform
