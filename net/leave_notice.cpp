/*
 * Handles the server's leave notice (command 16). LeaveNotice stops the table animation, resets
 * the exit dialog, then switches on byte 15. Reason 0 goes to SeatChangeAndWealth, which places
 * the seat-change controls through PlaceSeatChange once per played hand and shows or hides the
 * wealth multiplier. Reasons above 2 go to OutOfGold, which names each flagged seat and, for the
 * own seat, runs OwnLeave to empty the other seats and leave the table. HandPlayed limits the
 * seat-change setup to one per hand; ShufflePlaced and ShuffleRunning are set here and cleared by
 * OutOfGold and LeaveTable.
 */
#include "net/leave_notice.h"

#include "core/codes.h"
#include "net/player_left.h"
#include "net/record_text.h"
#include "net/user_detail.h"
#include "net/user_list.h"
#include "platform/clock.h"
#include "platform/ending.h"
#include "platform/message_box.h"

#include <cmath>

namespace quorvane::net {

namespace {

constexpr size_t kSeatChange = 11; // reason 0: a seat change is pending; else a seat mask
constexpr size_t kStartNow = 13;   // reason 0: 1 starts the seat-change display now
// Byte 15 picks the branch in LeaveNotice: 0, then 1 or 2, then anything else.
constexpr size_t kReason = 15;
constexpr size_t kWealth = 16; // to 19

// Rounds half away from zero: Scaled(50, 1.25) is 62.5, which gives 63, and Scaled(5, 0.5) is 2.5,
// which gives 3.
int Scaled(double units, double factor)
{
    return int(std::lround(units * factor));
}

void PrepareSeatChange(NetContext &ctx, const GameMsg &msg)
{
    NetState &net = ctx.client.net;
    const TableState &table = ctx.client.table;
    TableView &view = ctx.hooks.view();

    // Only a byte 11 of exactly 1 sets SeatChangePending; nothing here clears it.
    if (msg.b[kSeatChange] == 1)
        net.SeatChangePending = true;
    // The layout is computed from the controls' current rectangles and the table's two layout
    // factors, then written back one control at a time.
    const SeatChangeLayout at =
        PlaceSeatChange(view.geometry(Ctl::Imgwealth, 0), view.geometry(Ctl::Time_Img, 0),
                        view.geometry(Ctl::Number, 0), view.geometry(Ctl::ImgShuffle, 0),
                        view.geometry(Ctl::LblShuffle, 0), table.ScaleX, table.ScaleY);
    view.setGeometry(Ctl::Time_Img, 0, at.Time_Img);
    view.setGeometry(Ctl::Number, 0, at.Number);
    view.setGeometry(Ctl::ImgShuffle, 0, at.ImgShuffle);
    view.setGeometry(Ctl::LblShuffle, 0, at.LblShuffle);
    net.ShufflePlaced = true;
    view.setGeometry(Ctl::WebBrowser2, 0, at.WebBrowser2);

    // When byte 13 is 1, the shuffle controls are shown, raised and their timer started; otherwise
    // they are only placed. The web panel opens only when GameAdUrl passes IsWebAddress.
    if (msg.b[kStartNow] == 1) {
        view.setVisible(Ctl::ImgShuffle, 0, true);
        view.bringToFront(Ctl::ImgShuffle, 0);
        view.setVisible(Ctl::LblShuffle, 0, true);
        view.bringToFront(Ctl::LblShuffle, 0);
        if (IsWebAddress(ctx.client.media.GameAdUrl)) {
            view.navigate(Ctl::WebBrowser2, ctx.client.media.GameAdUrl);
            view.bringToFront(Ctl::WebBrowser2, 0);
            view.setVisible(Ctl::WebBrowser2, 0, true);
        }
        view.startShuffleTimer();
        net.ShuffleRunning = true;
    }
    view.setVisible(Ctl::lblBeishu, 0, false);
}

void SeatChangeAndWealth(NetContext &ctx, const GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    TableView &view = ctx.hooks.view();
    // HandPlayed is cleared before the setup, so a second reason-0 notice in the same hand skips
    // it. A watching client clears the flag but places nothing.
    if (table.HandPlayed) {
        table.HandPlayed = false;
        net.g_buy_smoke_defer = false;
        if (!table.WatchMode)
            PrepareSeatChange(ctx, msg);
    }

    // The multiplier is shown only when byte 13 is not 1 and a nonzero multiple is already held.
    // Bytes 16 to 19 are read little-endian, so 05 00 00 00 gives 5. Once a 0 is stored, later
    // notices keep the multiplier hidden. The early return leaves both controls as they were.
    if (msg.b[kStartNow] != 1 && net.isWealthMutiple != 0) {
        // The multiple is signed; one with the top bit set is out of range and ignored.
        const uint32_t wealth = msg.le32(kWealth);
        if (wealth > uint32_t(INT32_MAX))
            return;
        net.isWealthMutiple = int32_t(wealth);
        view.setCaption(Ctl::lbwealth, 0, QString::number(net.isWealthMutiple));
        view.setFontSize(Ctl::lbwealth, 0, WealthFontSize(net.isWealthMutiple));
        view.setVisible(Ctl::Imgwealth, 0, true);
        view.setVisible(Ctl::lbwealth, 0, true);
    } else {
        view.setVisible(Ctl::Imgwealth, 0, false);
        view.setVisible(Ctl::lbwealth, 0, false);
    }
}

// The own player lacks gold: the other seats are emptied and the table is left; the
// other-exit dialog says why.
void OwnLeave(NetContext &ctx, const GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    TableView &view = ctx.hooks.view();
    auto &custom = ctx.client.hand.custom;

    view.centreScoreDialog();
    // Sets PrizeEndFlag and its start tick; the end-prize step runs every tick but acts only while
    // this flag is set.
    net.PrizeEndFlag = true;
    net.PrizeEndTime = platform::clock().GetTickCount();
    // The caption is set even when the window is minimised; only the dialog's showing depends on
    // the window state.
    view.setCaption(Ctl::OtherExitLabel, 0, OutOfGoldText(msg.b[kSeatChange], custom[0].seat));
    if (view.windowState() != WindowState::Minimised)
        view.showOtherExit();

    // Only seats 1 to 3 that hold a name are emptied; the own seat's card and name stay.
    for (int j = 1; j <= 3; ++j) {
        if (custom[size_t(j)].name.isEmpty())
            continue;
        UserDetail &d = net.Detail[size_t(j)];
        ClearPlayerCard(d);
        d.gold = 0;
        d.voiceText2.clear();
        d.vip = 0;
        table.BackToIdle = false;
        view.setVisible(Ctl::OK, j, false);
        view.setPicture(Ctl::Tou, j, Picture::none());
        view.setCaption(Ctl::Nid, j, QString());
        view.setCaption(Ctl::Cash, j, QString());
        view.setCaption(Ctl::Level, j, QString());
        view.sysmsgClear(0);
        view.setCaption(Ctl::lbl_score, j, QString());
        view.setCaption(Ctl::lbl_sort, j, QString());
        custom[size_t(j)].name.clear();
        ctx.hooks.HideVipIcon(j);
        table.VipAniTick[size_t(j)] = 0;
        table.VipAniFrame[size_t(j)] = 0;
        view.setPicture(Ctl::HeroTou, j, Picture::none());
        view.setCaption(Ctl::HeroID, j, QString());
        view.setPicture(Ctl::ScoreTou, j, Picture::none());
        view.setCaption(Ctl::ScoreID, j, QString());
        // The prop module's user is cleared only when PropLoaded holds.
        if (PropLoaded(ctx))
            ctx.PropObj->ClearUser(int16_t(j));
    }

    // Keep-alive is stopped through the hook before the cleanup and the leave.
    if (ctx.hooks.KeepAliveEnabled())
        ctx.hooks.SetKeepAliveEnabled(false);
    LeaveTableCleanup(ctx);
    // The socket is closed by now, so no leave record goes out.
    ctx.hooks.LeaveTable();
    StopPluginOnLeave(ctx);
}

void OutOfGold(NetContext &ctx, const GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    TableView &view = ctx.hooks.view();

    view.setVisible(Ctl::LblShuffle, 0, false);
    view.setVisible(Ctl::ImgShuffle, 0, false);
    net.ShufflePlaced = false;
    net.ShuffleRunning = false;
    view.setVisible(Ctl::WebBrowser2, 0, false);

    // Only the low four bits of the seat byte count. A seat i is named only when every bit of
    // IndexToBit(i) is set in them.
    const uint8_t seats = msg.b[msg::kSeat] & 0x0F;
    for (int16_t i = 0; i <= 3; ++i) {
        const uint8_t bit = uint8_t(IndexToBit(i));
        if ((seats & bit) != bit)
            continue;
        const int rel = RelativeSeat(bit, ctx.client.hand.custom[0].seat);
        view.sysmsgClear(0);
        view.sysmsgAdd(0, QStringLiteral("玩家") + net.Detail[size_t(rel)].username +
                              QStringLiteral("金币不够，退出游戏！"));
        table.BackToIdle = false;
        table.Start_Game = false;
        if (rel == 0)
            OwnLeave(ctx, msg);
    }

    // A watching client ends after the loop, whatever seats were named, even when none were.
    if (table.WatchMode) {
        platform::MessageBox(QStringLiteral("有用户退出，旁观结束！"));
        platform::EndProgram(0);
    }
}

} // namespace

SeatChangeLayout PlaceSeatChange(const QRect &imgwealth, const QRect &timeImg, const QRect &number,
                                 const QRect &imgShuffle, const QRect &lblShuffle, double sx,
                                 double sy)
{
    // The rectangles are copied and only moved, so each keeps its size; WebBrowser2 is built
    // below.
    SeatChangeLayout at{timeImg, number, imgShuffle, lblShuffle, {}};
    // With both factors 1, an imgwealth at (100,300) of width 80 puts Time_Img at (130,180) and
    // Number at (170,185). A Time_Img width of 40 then puts ImgShuffle at (176,187) and LblShuffle
    // at (176,193).
    at.Time_Img.moveTo(imgwealth.left() + imgwealth.width() - Scaled(50, sy),
                       imgwealth.top() - Scaled(120, sy));
    at.Number.moveTo(at.Time_Img.left() + Scaled(40, sx), at.Time_Img.top() + Scaled(5, sy));
    at.ImgShuffle.moveTo(at.Time_Img.left() + at.Time_Img.width() + Scaled(6, sy),
                         at.Number.top() + Scaled(2, sy));
    at.LblShuffle.moveTo(at.ImgShuffle.left(), at.ImgShuffle.top() + Scaled(6, sy));
    at.WebBrowser2 = QRect(at.ImgShuffle.left(), at.ImgShuffle.top() + at.ImgShuffle.height(),
                           at.ImgShuffle.width(), 2 * at.ImgShuffle.height());
    return at;
}

QString OutOfGoldText(uint8_t byte11, uint8_t ownFlag)
{
    // Any shared bit counts: 0x06 with own flag 0x02 gives the change-rooms text. An own flag of 0
    // always gives the allowance text.
    if ((byte11 & ownFlag) != 0)
        return QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！");
    return QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！");
}

void LeaveNotice(NetContext &ctx, RecvHeader &, GameMsg &msg)
{
    TableView &view = ctx.hooks.view();
    // Every reason, even 1 and 2, first stops the table animation, clears animation_flag and
    // resets the exit dialog.
    view.stopTableAnimation();
    ctx.client.net.animation_flag = false;
    view.resetExitDialog();

    switch (msg.b[kReason]) {
    case 0:
        SeatChangeAndWealth(ctx, msg);
        return;
    case 1:
    case 2:
        return;
    default:
        OutOfGold(ctx, msg);
        return;
    }
}

} // namespace quorvane::net
