#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace quorvane::gif {

// The per-control timer the animated GIF control runs on: one timer per control, replaced on
// every arm, ticking every interval until killed. An interval of 0 or less gives no ticks and
// the arm is refused, as the platform timer does. Tests install their own to fire ticks.
class GifTimer
{
public:
    using Callback = std::function<void()>;
    virtual ~GifTimer() = default;
    // Arms the timer with `callback`, replacing any armed one; false when refused.
    virtual bool Set(int intervalMs, Callback callback) = 0;
    virtual void Kill() = 0;
};

// The timer of the running client, on a QTimer of the user-interface thread.
class QtGifTimer : public GifTimer
{
public:
    QtGifTimer();
    bool Set(int intervalMs, Callback callback) override;
    void Kill() override;

private:
    QTimer timer_;
    Callback callback_;
};

} // namespace quorvane::gif
