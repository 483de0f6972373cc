#include "media/controls/control_timer.h"

#include <QPointer>

namespace quorvane::media {

namespace {
int manualGuards = 0;
}

ControlTimer::ControlTimer(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (manualGuards == 0)
            fire();
    });
}

void ControlTimer::setEnabled(bool on)
{
    enabled_ = on;
    restart();
}

void ControlTimer::setInterval(int ms)
{
    interval_ = ms < 0 ? 0 : ms;
    restart();
}

void ControlTimer::restart()
{
    if (running() && manualGuards == 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

bool ControlTimer::fire()
{
    if (!running() || inTick_)
        return false;
    QPointer<ControlTimer> self(this);
    inTick_ = true;
    Q_EMIT Timer();
    if (self)
        inTick_ = false;
    return true;
}

ScopedManualControlTimers::ScopedManualControlTimers()
{
    ++manualGuards;
}

ScopedManualControlTimers::~ScopedManualControlTimers()
{
    --manualGuards;
}

} // namespace quorvane::media
