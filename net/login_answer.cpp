/*
 * Handles the server's answer to the login. LoginAnswer first arms the keep-alive and resets the
 * held prop records and the hand and connection flags, then reads the result byte. A result of 1
 * goes to Admit, which greets the player, tells the lobby and may open the web panel; every other
 * value goes to Refuse, which ends the program.
 */
#include "net/login_answer.h"

#include "net/record_text.h"
#include "platform/ending.h"

#include <cstdio>

namespace quorvane::net {

namespace {

constexpr size_t kResult = 15;
constexpr size_t kUrlFirst = 16;
constexpr size_t kUrlLast = 115;

void Refuse(NetContext &ctx, const QString &reason)
{
    TableView &view = ctx.hooks.view();
    ctx.hooks.PostToLobby(kLobbyMsgConnect);
    view.sysmsgClear(0);
    view.sysmsgClear(1);
    view.sysmsgAdd(0, reason);
    // The window goes with the program, so the reason also goes where a log keeps it.
    std::fprintf(stderr, "quorvane: login refused: %s\n", reason.toUtf8().constData());
    std::fflush(stderr);
    ctx.hooks.RestoreLobbyWindow();
    platform::EndProgram(1);
}

void Admit(NetContext &ctx, const GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableView &view = ctx.hooks.view();
    ctx.client.table.InGame = true;
    view.sysmsgClear(0);
    view.sysmsgClear(1);
    view.sysmsgAdd(0, QStringLiteral("连接服务器成功！"));
    view.sysmsgAdd(1, QStringLiteral("欢迎进入Quorvane ") + net.SiteHostName);
    net.zongFen.fill(0);
    net.ReconnectAllowed = true;
    ctx.hooks.PostToLobby(kLobbyMsgConnected);
    net.TimeoutLimit = 2;
    if (net.BossKeyPressed)
        net.NextTurnSeconds = 1;

    // Only a web page may reach the panels; any other address counts as none.
    const QString url = SingleByteText(msg, kUrlFirst, kUrlLast);
    net.WebPanelUrl = IsWebAddress(url) ? url : QString();
    if (net.WebPanelUrl.isEmpty())
        return;
    ctx.client.media.GameAdUrl = net.WebPanelUrl + QStringLiteral(".gamead");
    view.navigate(Ctl::WebBrowser1, net.WebPanelUrl);
    view.bringToFront(Ctl::WebBrowser1, 0);
    view.setVisible(Ctl::WebBrowser1, 0, true);
}

} // namespace

void LoginAnswer(NetContext &ctx, RecvHeader &, GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;

    ctx.hooks.SetKeepAliveEnabled(true);
    ctx.hooks.SetKeepAliveInterval(kKeepAliveMs);
    table.HoldSmokeMsg = false;
    table.HoldSmokeShowMsg = false;
    net.ExitingFlag = false;
    table.HeldPropMsg[0] = GameMsg{};
    table.HeldPropMsg[1] = GameMsg{};
    table.HandBegun = false;
    // These resets happen before the result is read, so an admit and a refusal leave the same
    // flags behind.
    table.HandPlayed = true;
    net.Connecting = false;
    net.StartButtonActive = true;

    switch (msg.b[kResult]) {
    case 1:
        Admit(ctx, msg);
        return;
    case 2:
        Refuse(ctx, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！"));
        return;
    default:
        Refuse(ctx, QStringLiteral("验证错误，请重新登陆游戏！"));
        return;
    }
}

} // namespace quorvane::net
