/*
 * Builds the leave record and performs the three teardown steps that the lobby link calls, in the
 * order LeaveTable, ResetClient and ResetHandData2. LeaveTable sends the record while the socket
 * is connected and clears the displays that depend on leaving. ResetClient closes the socket and
 * returns every seat, label, flag and timer to idle. ResetHandData2 clears the per-hand seat data.
 * ClearLinkValues and ClearEmoticonState are shared by the first two, so both paths drop the same
 * link, tick and emoticon values.
 */
#include "net/leave.h"

#include "core/waits.h"
#include "net/login_answer.h"
#include "net/user_detail.h"
#include "platform/app_env.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

namespace quorvane::net {

namespace {

constexpr int kSeats = 4;
// Only the first 18 entries of each seat's slots have their ind set to -1 by ResetHandData2.
constexpr int kResetHandSlots = 18;

// The link and tick values both leave paths clear.
void ClearLinkValues(Client &client)
{
    NetState &net = client.net;
    TableState &table = client.table;
    net.SendPending = false;
    net.DataPending = false;
    net.NeedLogin = false;
    table.BlinkOn = false;
    net.LoggedIn = false;
    net.ReconnectTick = 0;
    table.TurnTick = false;
    net.ReadyCountdownOn = false;
    table.BubbleShown = false;
}

void ClearEmoticonState(Client &client)
{
    client.table.DBQS_flag = false;
    client.net.DBQS_Tick = 0;
    client.chat.DBQ_click_time = 0;
}

// ResetClient uses this for all four seats; OwnLeave in leave_notice clears the same fields by
// hand for seats 1 to 3, and also voiceText2.
void ClearDetail(UserDetail &d)
{
    // The account name, the bracket title, the voice texts and value226 stay.
    ClearPlayerCard(d);
    d.gold = 0;
    d.vip = 0;
}

} // namespace

// Only the command and the seat byte are set. The seat flag is read from custom[0].seat, which
// ResetClient sets to 0, so a record built after a reset carries no own seat flag.
GameMsg LeaveRecord(const Client &client)
{
    GameMsg leave;
    leave.setCmd(cmd::CMD_LEAVE);
    leave.b[msg::kSeat] = client.hand.custom[0].seat;
    return leave;
}

void LeaveTable(NetContext &ctx)
{
    Client &client = ctx.client;
    TableView &view = ctx.hooks.view();
    // The record is built first, while custom[0] still holds the own seat flag.
    const GameMsg leave = LeaveRecord(client);
    ctx.hooks.UnloadSpeakBoxes();
    ClearLinkValues(client);
    // Both timers stop before the record goes out and before the pause below, so neither fires
    // while Wait handles events.
    ctx.TimerBong.setEnabled(false);
    ctx.TimerKeepAlive.setEnabled(false);
    // Only a connected socket gets the record. The socket stays open here; ResetClient closes it.
    if (ctx.Winsock1->State() == platform::sckConnected) {
        ctx.Winsock1->SendData(
            QByteArray(reinterpret_cast<const char *>(leave.data()), qsizetype(leave.size())));
        if (ctx.traceRecord)
            ctx.traceRecord(RecordFrom::Client, leave);
    }
    ClearEmoticonState(client);
    for (int s = 0; s < kSeats; ++s)
        view.setVisible(Ctl::ucAni_BBQS, s, false);
    // The pause is 0.4 s, or 0.8 s when ReconnectNoticed is set. Events are handled meanwhile, so
    // other handlers may run before the lines below.
    Wait(client.net.ReconnectNoticed ? kLeavePauseAfterReconnect : kLeavePause);
    client.net.ReconnectAllowed = false;
    view.setVisible(Ctl::LblShuffle, 0, false);
    view.setVisible(Ctl::ImgShuffle, 0, false);
    // The shuffle controls, their timer and both flags are cleared together; PrepareSeatChange in
    // leave_notice sets the two flags when it places and starts them.
    view.stopShuffleTimer();
    client.net.ShufflePlaced = false;
    client.net.ShuffleRunning = false;
    view.setVisible(Ctl::WebBrowser1, 0, false);
    view.setVisible(Ctl::WebBrowser2, 0, false);
}

void ResetClient(NetContext &ctx)
{
    Client &client = ctx.client;
    NetState &net = client.net;
    TableState &table = client.table;
    NetHooks &h = ctx.hooks;
    TableView &view = h.view();

    // TableFlags[2] goes to true here; Reconnect in lobby_link sets it back to false.
    table.Start_Game = false;
    table.TableFlags[2] = true;
    net.StartButtonActive = true;
    ClearLinkValues(client);
    ctx.TimerBong.setEnabled(false);
    ctx.TimerKeepAlive.setEnabled(false);
    ClearEmoticonState(client);
    // This restores the default interval, undoing any SetKeepAliveInterval call.
    ctx.TimerKeepAlive.setInterval(kKeepAliveMs);
    view.sysmsgClear(0);
    view.sysmsgClear(1);

    // The wait below is bounded: at most 100 passes of processEvents of up to 10 ms each, so about
    // one second.
    ctx.Winsock1->Close();
    net.Connecting = false;
    // Close drops the connection at once; a socket that still reported it would be waited
    // for here, with a bound.
    for (int i = 0; i < 100 && ctx.Winsock1->State() == platform::sckConnected; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // Seat 0 is cleared as well, which leaves custom[0].seat at 0.
    for (int s = 0; s < kSeats; ++s) {
        view.setPicture(Ctl::Tou, s, Picture::none());
        for (Ctl label : {Ctl::Nid, Ctl::Cash, Ctl::Level, Ctl::lbl_score, Ctl::lbl_sort})
            view.setCaption(label, s, QString());
        client.hand.custom[size_t(s)].name.clear();
        client.hand.custom[size_t(s)].seat = 0;
        ClearDetail(net.Detail[size_t(s)]);
        h.HideVipIcon(s);
        table.VipAniTick[size_t(s)] = 0;
        table.VipAniFrame[size_t(s)] = 0;
    }
    table.VipAniFlag = false;
    for (int s = 0; s < kSeats; ++s) {
        view.setPicture(Ctl::HeroTou, s, Picture::none());
        view.setCaption(Ctl::HeroID, s, QString());
        view.setPicture(Ctl::ScoreTou, s, Picture::none());
        view.setCaption(Ctl::ScoreID, s, QString());
        h.ClearResultDialogs(s);
        net.zongFen[size_t(s)] = 0;
        view.setVisible(Ctl::OK, s, false);
    }
    for (int i = 0; i < 3; ++i)
        h.HideSpeak(i);
    view.setVisible(Ctl::Words, 0, false);
    h.ClearChatLog();
    net.TableUserCount = 0;
    table.Start_Game = false;
    view.setVisible(Ctl::DW_Image, 0, false);
    view.setVisible(Ctl::lblBeishu, 0, false);
    view.sysmsgClear(0);
    view.sysmsgClear(1);
    table.BackToIdle = false;
    h.MinimizeMainWindow();
    table.TimeoutCount = 0;
    table.BossKey = false;

    // The hand-record file in the program folder is removed only when present, so a missing file
    // is not an error.
    const QString records =
        platform::ProgramFolder() + QLatin1Char('/') + QLatin1String(kHandRecordFile);
    if (QFile::exists(records))
        QFile::remove(records);

    view.setCaption(Ctl::lbwealth, 0, QStringLiteral("0"));
    view.setVisible(Ctl::lbwealth, 0, false);
    view.setVisible(Ctl::Imgwealth, 0, false);
    net.SeatWealthMutiple.fill(0);
    net.g_buy_smoke_defer = false;
    client.shop.BuyPending = false;
    client.shop.g_buy_smoke_num = 0;
    h.ResetMatchControls();
    h.InitPrizeChipUI();
    h.InitJadeTask();
    // PropExit is called only while Prop_GameDllState is above 0.
    if (table.Prop_GameDllState > 0)
        h.PropExit(0);
    // A result kept for a deferred settlement belongs to the table being left; settling it
    // later would charge the next table's players for it.
    table.ScoreInfoWanted = false;
    table.ScoreInfoOn = false;
}

// Unlike ResetClient, this keeps the names in custom and the player cards; only SeatUserName is
// emptied. DWPCode goes back to -1.
void ResetHandData2(NetContext &ctx)
{
    Client &client = ctx.client;
    for (int s = 0; s < kSeats; ++s) {
        SeatHand &seat = client.hand.custom[size_t(s)];
        seat.score_ju = 0;
        for (int k = 0; k < kResetHandSlots; ++k)
            seat.slots[size_t(k)].ind = -1;
        seat.First = 0;
        seat.sum = 0;
        seat.wildNum = 0;
        client.hand.defen[size_t(s)] = 0;
        client.net.SeatUserName[size_t(s)].clear();
    }
    client.hand.DWPCode = -1;
    client.table.Start_Game = false;
    ctx.hooks.HideJadeTask();
}

} // namespace quorvane::net
