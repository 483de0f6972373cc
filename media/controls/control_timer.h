#pragma once

#include "platform/timer_control.h"

#include <QObject>

namespace quorvane::media {

// The timer a control runs on: the platform's classic timer control (ticks only while
// Enabled with an Interval above 0; enabling it or setting the interval starts the period
// afresh; a tick never starts inside another), created disabled with interval 0. Tests switch
// every control timer to manual ticking with ScopedManualControlTimers and fire the ticks
// themselves, under the same rules.
class ControlTimer : public QObject
{
    Q_OBJECT

public:
    explicit ControlTimer(QObject *parent = nullptr);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    int Interval() const { return interval_; }
    // Milliseconds; a negative value counts as 0.
    void setInterval(int ms);
    // True when the timer would tick: enabled with an interval above 0.
    bool running() const { return enabled_ && interval_ > 0; }
    // True when a real timer is counting towards the next tick (false while manual).
    bool counting() const { return platform_.Enabled() && platform_.Interval() > 0; }

    // One tick now, as the timer would give it: nothing when it is not running or a tick is
    // already being handled. Returns whether the tick was given.
    bool fire();

Q_SIGNALS:
    // The Timer event.
    void Timer();

private:
    platform::TimerControl platform_;
    int interval_ = 0;
    bool enabled_ = false;
    bool inTick_ = false;
};

// While one of these lives, control timers made or set meanwhile run no real timer: ticks
// come only from fire().
class ScopedManualControlTimers
{
public:
    ScopedManualControlTimers();
    ~ScopedManualControlTimers();
    ScopedManualControlTimers(const ScopedManualControlTimers &) = delete;
    ScopedManualControlTimers &operator=(const ScopedManualControlTimers &) = delete;
};

} // namespace quorvane::media
