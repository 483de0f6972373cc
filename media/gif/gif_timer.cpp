#include "media/gif/gif_timer.h"

namespace quorvane::gif {

QtGifTimer::QtGifTimer()
{
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        // The callback may re-arm or kill the timer (and so replace callback_): run a copy.
        const Callback callback = callback_;
        if (callback)
            callback();
    });
}

bool QtGifTimer::Set(int intervalMs, Callback callback)
{
    timer_.stop();
    if (intervalMs <= 0) {
        callback_ = nullptr;
        return false;
    }
    callback_ = std::move(callback);
    timer_.start(intervalMs);
    return true;
}

void QtGifTimer::Kill()
{
    timer_.stop();
}

} // namespace quorvane::gif
