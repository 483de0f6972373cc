#pragma once

#include <QObject>
#include <QTimer>

namespace quorvane::media {

// The timer a control runs on, with the classic timer control's rules:
// - it ticks only while Enabled and Interval > 0 (an interval of 0 never ticks);
// - enabling it, or setting Interval while it is enabled, starts the period afresh;
// - a tick never starts while the previous tick's handler still runs.
// Created disabled with interval 0. Tests switch every control timer to manual ticking with
// ScopedManualControlTimers and fire ticks themselves.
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
    bool counting() const { return timer_.isActive(); }

    // One tick now, as the timer would give it: nothing when it is not running or a tick is
    // already being handled. Returns whether the tick was given.
    bool fire();

Q_SIGNALS:
    // The Timer event.
    void Timer();

private:
    void restart();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool inTick_ = false;
};

// While one of these lives, control timers run no real timer: ticks come only from fire().
class ScopedManualControlTimers
{
public:
    ScopedManualControlTimers();
    ~ScopedManualControlTimers();
    ScopedManualControlTimers(const ScopedManualControlTimers &) = delete;
    ScopedManualControlTimers &operator=(const ScopedManualControlTimers &) = delete;
};

} // namespace quorvane::media
