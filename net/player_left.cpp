#include "net/player_left.h"

#include "core/waits.h"
#include "net/record_text.h"
#include "net/send_queue.h"
#include "net/user_detail.h"

namespace quorvane::net {

namespace {

constexpr size_t kTextFirst = 16;
constexpr size_t kTextLast = 215; // a lead byte here takes byte 216 as its trail
constexpr float kCleanupPause = 2.0f;

} // namespace

void StopPluginOnLeave(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    if (net.EndShowState == 1)
        net.PropExitDeferred = true;
    else if (ctx.client.table.Prop_GameDllState > 0)
        ctx.hooks.PropExit(0);
}

void UserLeft(NetContext &ctx, RecvHeader &, GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;

    QString text = ScannedText(msg, kTextFirst, kTextLast, true);
    if (text.isEmpty())
        text = QStringLiteral("有用户退出，请退出重新开始游戏!");
    ctx.hooks.view().setCaption(Ctl::OtherExitLabel, 0, text);
    StopPluginOnLeave(ctx);
    net.ReadyCountdownOn = false;
    // Not logged in: the main tick must not start a reconnection when it finds the socket
    // closed.
    net.LoggedIn = false;
    net.ReconnectTick = 0;
    table.Start_Game = false;
    table.BackToIdle = false;
    // The socket is still connected here, so the leave record goes out.
    ctx.hooks.LeaveTable();
    LeaveTableCleanup(ctx);
}

void LeaveTableCleanup(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    TableView &view = ctx.hooks.view();
    for (int k = 1; k <= 3; ++k) {
        view.setVisible(Ctl::OK, k, false);
        view.setPicture(Ctl::Tou, k, Picture::none());
        view.sysmsgClear(0);
        ctx.client.hand.custom[size_t(k)].name.clear();
        ClearPlayerCard(net.Detail[size_t(k)]);
    }
    ctx.Winsock1->Close();
    Delay(kCleanupPause);
    ResetRingBuffers(net);
    net.TableUserCount = 0;
    view.showOtherExit();
}

} // namespace quorvane::net
