/*
 * Handles two server notices about the table. QuitInCountdown reads the quitting account name with
 * QuitName. If the name is the own player's, the program ends. Otherwise it empties every seat
 * from 1 to 3 that holds that name, restarts the ready countdown once per hand played and stops
 * the start animation. ReconnectState either ends the program after a message or marks the client
 * back in the game and shows the waiting messages.
 */
#include "net/quit_notice.h"

#include "core/codes.h"
#include "net/record_text.h"
#include "net/user_detail.h"
#include "net/user_list.h"
#include "platform/clock.h"
#include "platform/ending.h"
#include "platform/message_box.h"

namespace quorvane::net {

namespace {

constexpr size_t kNameFirst = 16;
constexpr size_t kNameLast = 31;
constexpr size_t kNameShifted = 8;  // 1: byte 16 holds the first code plus 1
constexpr size_t kShortCount = 11;  // 1: the countdown restarts from 10 seconds
constexpr size_t kReconnected = 15; // 1: back at the table

// The countdown length in seconds, chosen by byte 11 of the quit notice.
constexpr int16_t kShortCountdown = 10;
constexpr int16_t kLongCountdown = 15;

// Wipes seat i from the table view, the plug-in and the player card, and posts a timestamped quit
// line to system message box 0.
void EmptySeat(NetContext &ctx, int i)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    TableView &view = ctx.hooks.view();
    UserDetail &d = net.Detail[size_t(i)];

    table.BackToIdle = false;
    // A quit after a hand result (which zeroes the count) must not push it below 0, or the
    // full-table step would never run again.
    if (net.TableUserCount > 0)
        --net.TableUserCount;
    view.setVisible(Ctl::OK, i, false);
    view.setPicture(Ctl::Tou, i, Picture::none());
    view.setCaption(Ctl::Nid, i, QString());
    view.setCaption(Ctl::Cash, i, QString());
    view.setCaption(Ctl::Level, i, QString());

    // The time fields are formatted without width, so 9:05:03 shows as 9:5:3.
    const QTime now = platform::clock().now().time();
    view.sysmsgClear(0);
    view.sysmsgAdd(
        0, d.username + QStringLiteral("退出了游戏 ") +
               QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second()));
    view.setCaption(Ctl::lbl_score, i, QString());
    view.setCaption(Ctl::lbl_sort, i, QString());
    d.vip = 0;
    ctx.hooks.HideVipIcon(i);
    table.VipAniTick[size_t(i)] = 0;
    table.VipAniFrame[size_t(i)] = 0;
    view.sysmsgClear(1);
    ctx.client.hand.custom[size_t(i)].name.clear();
    ClearPlayerCard(d);

    view.setPicture(Ctl::HeroTou, i, Picture::none());
    view.setCaption(Ctl::HeroID, i, QString());
    view.setPicture(Ctl::ScoreTou, i, Picture::none());
    view.setCaption(Ctl::ScoreID, i, QString());
    // The plug-in seat is cleared only when the plug-in is loaded.
    if (PropLoaded(ctx))
        ctx.PropObj->ClearUser(int16_t(i));

    // With wealth multiples on, the seat's multiple is zeroed and the wealth display redrawn; with
    // them off, the wealth image and label are hidden.
    if (net.isWealthMutiple != 0) {
        net.SeatWealthMutiple[size_t(i)] = 0;
        ShowWealth(ctx);
    } else {
        view.setVisible(Ctl::Imgwealth, 0, false);
        view.setVisible(Ctl::lbwealth, 0, false);
    }
}

void RestartReadyCountdown(NetContext &ctx, const GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableView &view = ctx.hooks.view();
    net.ReadyCountdownOn = true;
    // Its seconds count from now, not from whatever step ran last.
    ctx.client.table.ReadyStepTime = platform::clock().secondsSinceMidnight();
    // Byte 11 = 1 gives 10 seconds; any other value gives 15.
    net.CountdownSeconds = msg.b[kShortCount] == 1 ? kShortCountdown : kLongCountdown;
    // While hidden by the boss key the countdown is cut to 1 second.
    if (net.BossKeyHidden)
        net.CountdownSeconds = 1;
    view.setCaption(Ctl::Number, 0, QString::number(net.CountdownSeconds));
    view.setTextColour(Ctl::Number, 0, QColor(Qt::black));
    view.setVisible(Ctl::Number, 0, true);
    view.setVisible(Ctl::Time_Img, 0, true);
    // The image is raised first and the number after it, so the number ends up above the image.
    view.bringToFront(Ctl::Time_Img, 0);
    view.bringToFront(Ctl::Number, 0);
    view.setVisible(Ctl::lblBeishu, 0, false);
}

void StopStartAnimation(NetContext &ctx)
{
    // The flag makes a second call do nothing until an animation is marked running again.
    if (ctx.client.net.animation_flag) {
        ctx.hooks.view().stopTableAnimation();
        ctx.client.net.animation_flag = false;
    }
}

} // namespace

QString QuitName(const GameMsg &msg)
{
    // Example: byte 16 = 66 with byte 8 = 1 gives first code 65; byte 16 = 1 with byte 8 = 1 gives
    // 0, so no name.
    const int first = msg.b[kNameFirst] - (msg.b[kNameShifted] == 1 ? 1 : 0);
    if (first <= 0)
        return {};
    QString name(SingleByteChar(uint8_t(first)));
    return name + SingleByteText(msg, kNameFirst + 1, kNameLast);
}

void QuitInCountdown(NetContext &ctx, RecvHeader &, GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    TableView &view = ctx.hooks.view();
    auto &custom = ctx.client.hand.custom;

    view.setVisible(Ctl::LblShuffle, 0, false);
    view.setVisible(Ctl::ImgShuffle, 0, false);
    net.ShufflePlaced = false;
    net.ShuffleRunning = false;
    view.setVisible(Ctl::WebBrowser2, 0, false);

    const QString name = QuitName(msg);
    // An empty name never matches, so a notice naming nobody only resets the shuffle display and
    // the countdown.
    if (!name.isEmpty() && name == custom[0].name) {
        // The server has taken the player off the table.
        platform::EndProgram(0);
        return;
    }
    if (!name.isEmpty()) {
        // Every seat holding the name is emptied, so a name held twice empties both seats.
        for (int i = 1; i <= 3; ++i)
            if (custom[size_t(i)].name == name)
                EmptySeat(ctx, i);
    }

    // HandPlayed is cleared at once, so a second quit in the same countdown does not restart it
    // again.
    if (table.HandPlayed) {
        table.HandPlayed = false;
        table.TableFlags[2] = false;
        table.Start_Game = false;
        table.BackToIdle = false;
        // Watchers have no ready countdown to restart.
        if (!table.WatchMode)
            RestartReadyCountdown(ctx, msg);
    }
    // Keep-alive is switched on when it is off, whether or not a seat was emptied.
    if (!ctx.hooks.KeepAliveEnabled())
        ctx.hooks.SetKeepAliveEnabled(true);
    StopStartAnimation(ctx);
}

void ReconnectState(NetContext &ctx, RecvHeader &, GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableView &view = ctx.hooks.view();
    // Any value but 1 counts as failure.
    if (msg.b[kReconnected] != 1) {
        // The plug-in is stopped before the message box blocks, and the lobby is restored before
        // the program ends.
        if (ctx.client.table.Prop_GameDllState > 0)
            ctx.hooks.PropExit(0);
        platform::MessageBox(QStringLiteral("重连服务器失败，退出后请重新入座！"));
        ctx.hooks.RestoreLobbyWindow();
        platform::EndProgram(0);
        return;
    }

    ctx.client.table.InGame = true;
    net.ReconnectNoticed = true;
    view.sysmsgClear(0);
    view.sysmsgClear(1);
    view.sysmsgAdd(0, QStringLiteral("正在重连服务器，请等待...！"));
    if (PropLoaded(ctx))
        ctx.PropObj->rec_state(3, true);
    // A sum of 0 for the own player sets SkipReadyCountdown and replaces the messages with the
    // long-wait pair.
    if (ctx.client.hand.custom[0].sum == 0) {
        net.SkipReadyCountdown = true;
        view.sysmsgClear(0);
        view.sysmsgClear(1);
        view.sysmsgAdd(0, QStringLiteral("本次重连时间较长，请稍等！"));
        view.sysmsgAdd(1, QStringLiteral("如果此时退出不会扣金币,同时所赢金币会加上！"));
    }
    StopStartAnimation(ctx);
}

} // namespace quorvane::net
