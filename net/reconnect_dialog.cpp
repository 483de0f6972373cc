/*
 * Drives reconnection with two timers sharing ReconnCountdown and ReconnAttempts in the net state.
 * TimerReconnect counts down and then hands over to TimerCount, which sends a reconnect request
 * with LoginMsg on each tick while a hand runs. A connected socket unloads the dialog.
 */
#include "net/reconnect_dialog.h"

#include "net/lobby_link.h"
#include "net/login.h"
#include "platform/ending.h"
#include "platform/message_box.h"

namespace quorvane::net {

FrmReconnect::FrmReconnect(NetContext &net)
    : TimerReconnect(kCountdownInterval, false), TimerCount(kAttemptInterval, false), net_(net)
{
    connect(&TimerReconnect, &platform::TimerControl::Timer, this,
            [this] { TimerReconnect_Timer(); });
    connect(&TimerCount, &platform::TimerControl::Timer, this, [this] { TimerCount_Timer(); });
}

void FrmReconnect::Load()
{
    // A second Load while either timer still runs leaves the current series alone.
    if (loaded_ && (TimerReconnect.Enabled() || TimerCount.Enabled()))
        return;
    loaded_ = true;
    net_.client.net.ReconnCountdown = 0;
    net_.client.net.ReconnAttempts = 0;
    TimerReconnect.setEnabled(true);
    TimerCount.setEnabled(false);
}

void FrmReconnect::Unload()
{
    loaded_ = false;
    TimerReconnect.setEnabled(false);
    TimerCount.setEnabled(false);
}

// Load sets the countdown to 0, so the first tick takes it to -1 and switches to the attempt timer
// at once.
void FrmReconnect::TimerReconnect_Timer()
{
    NetState &net = net_.client.net;
    --net.ReconnCountdown;
    if (net.ReconnCountdown < 1) {
        TimerReconnect.setEnabled(false);
        net.ReconnCountdown = 0;
        TimerCount.setEnabled(true);
    }
}

void FrmReconnect::TimerCount_Timer()
{
    NetState &net = net_.client.net;
    if (net_.Winsock1->State() == platform::sckConnected) {
        TimerCount.setEnabled(false);
        Unload();
        return;
    }
    // Requests are sent while the count is 300 or less, so the 301st is the last before giving up.
    if (net.ReconnAttempts > kMaxAttempts) {
        platform::MessageBox(QStringLiteral("重连失败，请检查您的网络！"));
        // The program ends only when the lobby window could be restored.
        if (!RestoreLobbyWindow(net_))
            return;
        platform::EndProgram(0);
        return;
    }
    // With no hand in progress the attempts stop; a later Load starts a new series from 0.
    if (!net_.client.table.Start_Game) {
        TimerCount.setEnabled(false);
        return;
    }
    ++net.ReconnAttempts;
    SendReconnectRequest(net_, net.LoginMsg);
}

void LoadReconnectDialog(NetContext &net)
{
    if (!net.frmReconnect)
        net.frmReconnect = std::make_unique<FrmReconnect>(net);
    net.frmReconnect->Load();
}

} // namespace quorvane::net
