#pragma once

#include <QObject>
#include <QTimer>

namespace quorvane::platform {

// A timer with the classic timer control's behaviour:
// - it ticks only while Enabled and Interval > 0 (interval 0 never ticks);
// - enabling it, or setting Interval while it is enabled, starts the period afresh;
// - a tick that comes late is one tick, never two queued together, and a tick never
//   starts while the previous tick's handler is still running (a handler that pumps
//   events does not re-enter itself).
// A handler that turns its own timer off on entry and on again on the way out (the main
// tick's pattern) leaves the system timer running: the change is settled when the handler
// returns, so a steady tick never re-arms it. The next tick then comes one period after the
// previous one began, or one whole period after a handler that ran past a period ends.
// Tests drive the handler directly rather than waiting for ticks.
class TimerControl : public QObject
{
    Q_OBJECT
public:
    // Like a freshly placed classic timer: enabled, interval 0, so it starts ticking as
    // soon as an interval is set.
    explicit TimerControl(QObject *parent = nullptr);
    TimerControl(int interval, bool enabled, QObject *parent = nullptr);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    int Interval() const { return interval_; }
    // Milliseconds; a negative value counts as 0.
    void setInterval(int ms);
    // True while a tick's handler runs.
    bool inTick() const { return inTick_; }
    // How many times the system timer has been set going (for tests).
    int armings() const { return armings_; }

Q_SIGNALS:
    // The Timer event.
    void Timer();

private:
    void restart();
    void tick();
    void settleAfterTick();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool inTick_ = false;
    bool restartAfterTick_ = false; // the period starts afresh when the running tick ends
    int armings_ = 0;
};

} // namespace quorvane::platform
