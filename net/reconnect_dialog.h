#pragma once

#include "net/net_context.h"
#include "platform/timer_control.h"

#include <QObject>

namespace quorvane::net {

// The silent reconnection. Loaded (never shown) when the main tick finds a logged-in client
// disconnected and reconnection is allowed; while a hand is in progress it tries again
// every 3 s, gives up after 301 attempts and unloads itself once the socket is connected.
class FrmReconnect : public QObject
{
    Q_OBJECT
public:
    explicit FrmReconnect(NetContext &net);

    static constexpr int kCountdownInterval = 1;
    static constexpr int kAttemptInterval = 3000;
    static constexpr int16_t kMaxAttempts = 300; // one more is made before giving up

    platform::TimerControl TimerReconnect;
    platform::TimerControl TimerCount;

    // Loading: the countdown starts (its first tick starts the attempt timer). Loading a
    // window that is loaded and still trying does nothing; one that stopped trying because
    // no hand was on starts a new series.
    void Load();
    void Unload();
    bool isLoaded() const { return loaded_; }

    void TimerReconnect_Timer();
    void TimerCount_Timer();

private:
    NetContext &net_;
    bool loaded_ = false;
};

// Loads the reconnection dialog, creating it on first use.
void LoadReconnectDialog(NetContext &net);

} // namespace quorvane::net
