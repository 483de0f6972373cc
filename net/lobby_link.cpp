#include "net/lobby_link.h"

#include "net/leave.h"
#include "net/login.h"
#include "net/proxy.h"
#include "net/reconnect_dialog.h"
#include "net/send_queue.h"
#include "platform/ending.h"

namespace quorvane::net {

namespace {

// Entry 4 of the start button's pictures: the first of its two normal faces.
constexpr int kStartButton = 2;
constexpr int kStartButtonFirstFace = 4;

bool SendSysCommand(NetContext &ctx, int32_t command)
{
    if (ctx.client.net.LobbyTitle.trimmed().isEmpty())
        return true;
    const platform::WindowHandle lobby = FindLobbyWindow(ctx);
    if (lobby.isNull()) {
        platform::EndProgram(0);
        return false;
    }
    platform::SendMessage(lobby, platform::WM_SYSCOMMAND, command, 0);
    return true;
}

// The lobby's request to leave (0x303, refused while connecting or in a hand) and its
// forced leave (0x400): the leave record goes out only while connected, then the full
// reset, so a hand left midway leaves no tiles, clock or play buttons on the table.
void Leave(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    if (ctx.Winsock1->State() == platform::sckConnected) {
        net.LoggedIn = false;
        net.ReconnectTick = 0;
        LeaveTable(ctx);
    }
    ResetClient(ctx);
    ResetHandData2(ctx);
    ctx.hooks.ClearTable();
}

// The lobby asks the client to connect and log in again, in this process.
void Reconnect(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    net.ProxyRaw = true;
    net.Connecting = true;
    // A fresh login, whatever the last record sent was (a reconnect request leaves 28).
    net.LoginMsg.setCmd(cmd::CMD_LOGIN);
    if (net.ProxyType == 0) {
        // A direct connection starts from empty rings and a closed socket; the proxy path
        // does both itself.
        ResetRingBuffers(net);
        if (ctx.Winsock1->State() != platform::sckClosed)
            ctx.Winsock1->Close();
    }
    StartupConnect(ctx);
    ctx.client.table.TableFlags[2] = false;
    ctx.hooks.ShowAnNiuPicture(kStartButton, kStartButtonFirstFace);
    ctx.hooks.view().setVisible(Ctl::Time_Img, 0, false);
    ctx.hooks.view().setVisible(Ctl::Number, 0, false);
}

} // namespace

platform::WindowHandle FindLobbyWindow(const NetContext &ctx)
{
    return platform::FindWindow(ctx.client.net.LobbyTitle);
}

void PostToLobby(NetContext &ctx, uint32_t msg)
{
    const platform::WindowHandle lobby = FindLobbyWindow(ctx);
    if (!lobby.isNull())
        platform::PostMessage(lobby, msg, 0, 0);
}

bool RestoreLobbyWindow(NetContext &ctx)
{
    return SendSysCommand(ctx, platform::SC_RESTORE);
}

bool MinimizeLobbyWindow(NetContext &ctx)
{
    return SendSysCommand(ctx, platform::SC_MINIMIZE);
}

int32_t WindowProc(NetContext &ctx, const platform::WindowProc &previous,
                   const platform::WindowHandle &hwnd, uint32_t msg, int32_t wParam, int32_t lParam)
{
    NetState &net = ctx.client.net;
    switch (msg) {
    case LOBBY_MSG_IN_HAND: {
        const platform::WindowHandle lobby = FindLobbyWindow(ctx);
        if (!lobby.isNull())
            platform::PostMessage(
                lobby, ctx.client.table.Start_Game ? LOBBY_MSG_IN_HAND : LOBBY_MSG_IDLE, 0, 0);
        return 0;
    }
    case LOBBY_MSG_CONNECTED: {
        const bool connecting = net.Connecting;
        const bool inHand = ctx.client.table.Start_Game;
        const platform::WindowHandle lobby = FindLobbyWindow(ctx);
        if (lobby.isNull())
            return 0;
        if (connecting) {
            platform::PostMessage(lobby, LOBBY_MSG_CONNECTING, 0, 0);
            return 0;
        }
        if (inHand) {
            platform::PostMessage(lobby, LOBBY_MSG_IN_HAND, 0, 0);
            return 0;
        }
        Leave(ctx);
        platform::PostMessage(lobby, LOBBY_MSG_IDLE, 0, 0);
        return 0;
    }
    case LOBBY_MSG_IDLE:
        Leave(ctx);
        PostToLobby(ctx, LOBBY_MSG_IDLE);
        return 0;
    case LOBBY_MSG_CONNECT:
        Reconnect(ctx);
        return 0;
    default:
        return platform::CallWindowProc(previous, hwnd, msg, wParam, lParam);
    }
}

void InstallLinkHooks(NetContext &ctx)
{
    NetHooks &h = ctx.hooks;
    h.LoginStep = [&ctx] {
        LoginStep(ctx);
    };
    h.ProxyDataArrival = [&ctx] {
        ProxyDataArrival(ctx);
    };
    h.RestoreLobbyWindow = [&ctx] {
        RestoreLobbyWindow(ctx);
    };
    h.PostToLobby = [&ctx](uint32_t msg) {
        PostToLobby(ctx, msg);
    };
    h.ResetClient = [&ctx] {
        ResetClient(ctx);
    };
    h.ResetHandData2 = [&ctx] {
        ResetHandData2(ctx);
    };
    h.LoadReconnectDialog = [&ctx] {
        LoadReconnectDialog(ctx);
    };
    h.MinimizeLobbyWindow = [&ctx] {
        MinimizeLobbyWindow(ctx);
    };
    h.LeaveTable = [&ctx] {
        LeaveTable(ctx);
    };
    h.KeepAliveEnabled = [&ctx] {
        return ctx.TimerKeepAlive.Enabled();
    };
    h.SetKeepAliveEnabled = [&ctx](bool on) {
        ctx.TimerKeepAlive.setEnabled(on);
    };
    h.SetKeepAliveInterval = [&ctx](int ms) {
        ctx.TimerKeepAlive.setInterval(ms);
    };
}

} // namespace quorvane::net
