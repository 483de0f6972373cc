#include "platform/timer_control.h"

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
    restart();
}

void TimerControl::setInterval(int ms)
{
    interval_ = ms < 0 ? 0 : ms;
    restart();
}

void TimerControl::restart()
{
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void TimerControl::tick()
{
    if (inTick_)
        return; // merged into the tick that is still running
    QPointer<TimerControl> self(this);
    inTick_ = true;
    Q_EMIT Timer();
    if (self)
        inTick_ = false;
}

} // namespace quorvane::platform
