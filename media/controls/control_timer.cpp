/*
 * Forwards a control's Enabled and Interval to a platform timer, except while any
 * ScopedManualControlTimers lives: the shared guard count then keeps newly enabled platform timers
 * off and drops their ticks, so only fire() emits Timer.
 */
#include "media/controls/control_timer.h"

#include <QPointer>

namespace quorvane::media {

namespace {
int manualGuards = 0;
}

ControlTimer::ControlTimer(QObject *parent) : QObject(parent), platform_(0, false)
{
    connect(&platform_, &platform::TimerControl::Timer, this, [this] {
        if (manualGuards == 0)
            fire();
    });
}

// The real timer is enabled only outside manual mode; its own rules give the ticks.
void ControlTimer::setEnabled(bool on)
{
    enabled_ = on;
    platform_.setEnabled(on && manualGuards == 0);
}

void ControlTimer::setInterval(int ms)
{
    interval_ = ms < 0 ? 0 : ms;
    platform_.setInterval(interval_);
}

bool ControlTimer::fire()
{
    if (!running() || inTick_)
        return false;
    // A handler may delete this timer; inTick_, which blocks nested fires, is cleared only if the
    // timer still exists.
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
