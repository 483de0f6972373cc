/*
 * Runs the network layer's 50 ms main tick. RunTick raises the per-step counters; each step acts
 * only when its counter reaches its threshold and then resets it. SendStep moves one record from
 * the send ring to the socket and ReceiveStep decodes and dispatches one received record. The
 * login, link, bubble, emoticon and VIP steps keep their own periods, and PluginPump drains the
 * prop plug-in and settles the hand's score. A step returning EndTick means the program is ending,
 * and the rest of the tick is skipped.
 */
#include "net/main_tick.h"

#include "net/dispatch.h"
#include "net/receive.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "platform/message_box.h"
#include "platform/random.h"

#include <cmath>
#include <limits>
#include <optional>

namespace quorvane::net {

namespace {

// Record kinds the send step holds back after a hand result: bytes 8-9 (big-endian) / 8.
constexpr int kHeldPlainKind = 129; // 1032 to 1039
constexpr int kHeldShowKind = 386;  // 3088 to 3095

// Rounds to the nearest whole number, halves to even, and keeps it only when it fits in
// 16 bits.
std::optional<int16_t> PluginNumber(const QString &text)
{
    // The default rounding mode gives "2.5" as 2 and "3.7x" as 4; the negated range test also
    // turns away NaN.
    const double r = std::nearbyint(LeadingNumber(text));
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return int16_t(r);
}

TickFlow SendStep(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    if (net.SendIdleTick >= 1 && net.SendPending) {
        // With less than a whole record waiting, SendPending is cleared and nothing is taken;
        // while the socket is not connected the record stays in the ring.
        if (SendBytesWaiting(net) < int32_t(kGameMsgSize)) {
            net.SendPending = false;
        } else if (ctx.Winsock1->State() == platform::sckConnected) {
            GameMsg out;
            for (size_t i = 0; i < kGameMsgSize; ++i) {
                out.b[i] = net.SendBuf[size_t(net.SendRead)];
                net.SendRead = (net.SendRead + 1) % kRingSize;
            }
            // The kind is bytes 8-9 divided by 8: a header of 1032 gives 129, the held plain kind.
            const int kind = out.be16(msg::kHeader) / 8;
            const bool prop = out.cmd() == cmd::CMD_PROP;
            // Each flag holds back only the first matching prop record and then clears, so later
            // ones are sent.
            if (prop && table.HoldSmokeMsg && kind == kHeldPlainKind) {
                table.HoldSmokeMsg = false;
                table.HeldPropMsg[0] = out;
            } else if (prop && table.HoldSmokeShowMsg && kind == kHeldShowKind) {
                table.HoldSmokeShowMsg = false;
                table.HeldPropMsg[1] = out;
            } else {
                ctx.Winsock1->SendData(
                    QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())));
                if (ctx.traceRecord)
                    ctx.traceRecord(RecordFrom::Client, out);
                // A leave record with byte 15 at 0 ends the program when no lobby window is found;
                // otherwise it hands over to the lobby.
                if (out.cmd() == cmd::CMD_LEAVE && out.b[15] == 0) {
                    // The player has left the table: back to the lobby.
                    if (!LobbyWindowFound(ctx)) {
                        net.SendIdleTick = 0;
                        platform::EndProgram(0);
                        return TickFlow::EndTick;
                    }
                    ctx.hooks.MinimizeMainWindow();
                    ctx.hooks.RestoreLobbyWindow();
                }
            }
        }
        net.SendIdleTick = 0;
    }
    if (net.SendIdleTick >= 1)
        net.SendIdleTick = 0;
    return TickFlow::Continue;
}

TickFlow ReceiveStep(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    // An arrival with no whole record already waiting resets RecvTick, so the next record is taken
    // two ticks later.
    if (net.RecvTick >= 2 && net.DataPending) {
        if (table.Start_Game) {
            // The watchdog counts receive steps during a hand and drops back to 0 whenever a
            // record is dispatched in game; at kRecvWatchdogLimit the client returns to the lobby
            // and clears the table.
            ++net.RecvWatchdog;
            if (net.RecvWatchdog >= kRecvWatchdogLimit) {
                net.RecvWatchdog = 0;
                if (!LobbyWindowFound(ctx)) {
                    platform::MessageBox(QStringLiteral("haha"));
                    platform::EndProgram(0);
                    return TickFlow::EndTick;
                }
                ctx.hooks.MinimizeMainWindow();
                ctx.hooks.RestoreLobbyWindow();
                table.BackToIdle = false;
                ctx.hooks.ResetClient();
                ctx.hooks.ResetHandData2();
                ctx.hooks.ClearTable();
            }
        }
        if (RecvBytesWaiting(net) >= int32_t(kGameMsgSize)) {
            ReadRecvMsg(ctx);
            DispatchRecvMsg(ctx, net.Rinfo, net.Msg);
            if (table.Start_Game)
                net.RecvWatchdog = 0;
        }
        // Setting 1 when another whole record waits lets the next tick's increment reach 2, so
        // queued records are taken one per tick.
        net.RecvTick = RecvBytesWaiting(net) >= int32_t(kGameMsgSize) ? 1 : 0;
    }
    if (net.RecvTick >= 2)
        net.RecvTick = 0;
    return TickFlow::Continue;
}

void LoginStep(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    // Runs every kLoginEvery ticks while a login is needed and the receive ring is empty; the
    // counter resets each period even when nothing is sent.
    if (net.LoginTick >= kLoginEvery && net.NeedLogin && RecvBytesWaiting(net) == 0)
        ctx.hooks.LoginStep();
    if (net.LoginTick >= kLoginEvery)
        net.LoginTick = 0;
}

void BlinkStep(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    // Pictures of the chat-log button: entry 2 normal, entry 3 hover.
    constexpr int kChatLogButton = 1, kNormal = 2, kHover = 3;
    if (net.BlinkTick >= kBlinkEvery && table.BlinkOn) {
        if (table.BlinkCount > 0) {
            --table.BlinkCount;
            // Each period counts down and alternates pictures: BlinkCount 4 becomes 3 and shows
            // normal, then 2 shows hover. At 0 it shows hover once, and the next period sets the
            // normal picture.
            ctx.hooks.ShowAnNiuPicture(kChatLogButton,
                                       table.BlinkCount % 2 == 0 ? kHover : kNormal);
        } else {
            ctx.hooks.ShowAnNiuPicture(kChatLogButton, kNormal);
        }
        net.BlinkTick = 0;
    }
    if (net.BlinkTick >= kBlinkEvery)
        net.BlinkTick = 0;
}

TickFlow LinkCheck(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    if (net.ReconnectTick >= 1 && net.LoggedIn) {
        if (ctx.Winsock1->State() != platform::sckConnected) {
            if (PropLoaded(ctx))
                ctx.PropObj->rec_state(3, false);
            if (!LobbyWindowFound(ctx)) {
                net.ReconnectTick = 0;
                platform::EndProgram(0);
                return TickFlow::EndTick;
            }
            // Clearing LoggedIn stops further checks while the reconnect dialog is up; without
            // ReconnectAllowed nothing changes, so the same check repeats on the next tick.
            if (net.ReconnectAllowed) {
                ctx.client.table.InGame = false;
                net.LoggedIn = false;
                net.ReconnectTick = 0;
                ctx.hooks.LoadReconnectDialog();
            }
        }
        net.ReconnectTick = 0;
    }
    if (net.ReconnectTick >= 1)
        net.ReconnectTick = 0;
    return TickFlow::Continue;
}

void BubbleStep(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    if (net.BubbleTick >= kBubbleTicks && table.BubbleShown) {
        // The step runs every kBubbleTicks ticks, two seconds, and only seats 0 to 4 have a bubble
        // to hide.
        if (table.BubbleSeat >= 0 && table.BubbleSeat <= 4)
            ctx.hooks.HideSpeak(table.BubbleSeat);
        net.BubbleTick = 0;
    }
    if (net.BubbleTick >= kBubbleTicks)
        net.BubbleTick = 0;
}

void PluginItem(NetContext &ctx)
{
    TableState &t = ctx.client.table;
    switch (t.PropSendKind) {
    case 0:
        if (!t.PropSendText.isEmpty()) {
            ctx.hooks.AddPropLine(t.PropSendText);
            t.PropSendText.clear();
        }
        break;
    case 1:
        // Without text and exactly four PropSendA entries, the item is dropped and its fields keep
        // their values.
        if (!t.PropSendText.isEmpty() && t.PropSendA.size() == 4) {
            ctx.hooks.ShowPropLabel(t.PropSendText, t.PropSendA, t.PropSendB);
            t.PropSendText.clear();
            t.PropSendA.clear();
            t.PropSendB.clear();
        }
        break;
    case 2:
        // Only a record of exactly kGameMsgSize bytes is queued; any other size is dropped.
        if (t.PropSendRec.size() == qsizetype(kGameMsgSize)) {
            GameMsg out;
            std::copy(t.PropSendRec.begin(), t.PropSendRec.end(), out.b.begin());
            SendGameMsg(ctx.client, out);
        }
        break;
    case 3:
        // Kinds 3 to 5 read a number from PropSendText: 3 accepts 1 to 3, 4 any 16-bit value, 5
        // accepts 0 to 3. Text with no number gives 0, which kind 3 turns away.
        if (const auto s = PluginNumber(t.PropSendText); s && *s >= 1 && *s <= 3)
            ctx.hooks.Tou_Click(*s);
        break;
    case 4:
        if (const auto s = PluginNumber(t.PropSendText))
            ctx.hooks.Pic1_KeyDown(*s, 0);
        break;
    case 5:
        if (const auto s = PluginNumber(t.PropSendText); s && *s >= 0 && *s <= 3)
            ctx.hooks.Tou_MouseMove(*s);
        break;
    default:
        break;
    }
}

void SettleSaved(NetContext &ctx)
{
    TableState &t = ctx.client.table;
    t.ScoreInfoWanted = false;
    ctx.hooks.suanfen(t.SavedResultMsg);
    if (PropLoaded(ctx))
        ctx.PropObj->InitShowNext(false);
}

void ChestCountdown(NetContext &ctx)
{
    TableState &t = ctx.client.table;
    if (!t.ChestCountdownOn)
        return;
    // Twenty ticks of 50 ms make one second of ChestSeconds.
    if (++t.ChestTick < kChestTicksPerSecond)
        return;
    t.ChestTick = 0;
    --t.ChestSeconds;
    const double firstValue = t.ScoreValues.empty() ? 0.0 : t.ScoreValues.front();
    const QString secondText = t.ScoreTexts.size() > 1 ? t.ScoreTexts.at(1) : QString();
    if (t.ChestDone) {
        t.ChestCountdownOn = false;
    } else if (firstValue <= 0 && secondText.isEmpty()) {
        // Another player opens the chest.
        ctx.hooks.SetPropLabelText(QStringLiteral("请等待玩家打开宝箱\n%1").arg(t.ChestSeconds));
        // The waiting display ends at 2 seconds with effect -1; the choosing one ends at 0 with an
        // effect from rounding unit() times 4.
        if (t.ChestSeconds <= 2) {
            t.ChestCountdownOn = false;
            ctx.hooks.ShowPropEffect(-1);
        }
    } else {
        ctx.hooks.SetPropLabelText(QStringLiteral("请选择一个宝箱打开\n%1").arg(t.ChestSeconds));
        if (t.ChestSeconds <= 0) {
            t.ChestCountdownOn = false;
            ctx.hooks.ShowPropEffect(int16_t(std::nearbyint(platform::random().unit() * 4)));
        }
    }
}

TickFlow PluginPump(NetContext &ctx)
{
    TableState &t = ctx.client.table;
    if (!t.PropReady)
        return TickFlow::Continue;
    if (PropLoaded(ctx)) {
        const int32_t n = ctx.PropObj->CheckSendBuff();
        // The count is read once, and the load state is checked before each item, so an unload
        // part-way through ends the tick.
        for (int32_t k = 1; k <= n; ++k) {
            if (!PropLoaded(ctx))
                return TickFlow::EndTick;
            // Setting -1 first means an item the plug-in gives no kind falls to PluginItem's
            // default and does nothing.
            t.PropSendKind = -1;
            ctx.PropObj->GetSendBuff(t.PropSendObj, t.PropSendText, t.PropSendRec, t.PropSendKind,
                                     t.PropSendA, t.PropSendB);
            PluginItem(ctx);
        }
    }
    if (t.ScoreInfoWanted) {
        if (!PropLoaded(ctx)) {
            t.ScoreInfoWanted = false;
            ctx.hooks.suanfen(t.SavedResultMsg);
            return TickFlow::EndTick;
        }
        if (t.ScoreInfoOn) {
            // GetScoreInfo is polled each tick until it returns 1; with plug-in state 2 the chest
            // show plays instead of scoring.
            if (ctx.PropObj->GetScoreInfo(t.ScoreNames, t.ScoreValues, t.ScoreTexts) == 1) {
                t.ScoreInfoOn = false;
                t.ScoreInfoWanted = false;
                t.ChestDone = false;
                if (t.Prop_GameDllState == 2)
                    ctx.hooks.PlayBaoXiang();
                else
                    SettleSaved(ctx);
            }
        } else {
            SettleSaved(ctx);
        }
    }
    ChestCountdown(ctx);
    return TickFlow::Continue;
}

void EmoticonStep(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    // Emoticons clear after kEmoticonTicks, three seconds; the counter wraps at that period
    // whether or not any were shown.
    if (table.DBQS_flag && net.DBQS_Tick >= kEmoticonTicks) {
        ctx.hooks.ClearEmoticons();
        table.DBQS_flag = false;
        net.DBQS_Tick = 0;
    }
    if (net.DBQS_Tick >= kEmoticonTicks)
        net.DBQS_Tick = 0;
}

void VipStep(NetContext &ctx)
{
    TableState &t = ctx.client.table;
    if (!t.VipAniFlag)
        return;
    for (int k = 0; k < 4; ++k) {
        if (!ctx.hooks.VipIconVisible(k))
            continue;
        if (++t.VipAniTick[k] < kVipFrameTicks)
            continue;
        const int frame = t.VipAniFrame[k] + 1;
        // The frame always lands in 1 to 4; VIP level 2 with frame 3 shows picture 896 + 8 + 3 =
        // 907. Levels outside 1 to 6 hide the icon.
        t.VipAniFrame[k] = int16_t((frame % 4 + 4) % 4 + 1);
        const int level = ctx.client.net.Detail[k].vip;
        if (level >= 1 && level <= 6)
            ctx.hooks.ShowVipIcon(k, kVipPictureBase + 4 * level + t.VipAniFrame[k]);
        else
            ctx.hooks.HideVipIcon(k);
        t.VipAniTick[k] = 0;
    }
}

void RunTick(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    NetHooks &h = ctx.hooks;

    ++net.SendIdleTick;
    ++net.RecvTick;
    ++net.LoginTick;
    ++net.BlinkTick;
    ++net.ReconnectTick;
    ++net.BubbleTick;

    // Tournament clock and reward shows; what they queue waits for the next tick.
    h.refreshLeftTime();
    h.RefreshMyPrizeRoll();
    h.EndJadeShow();
    h.EndPrizeShow();
    h.FinishRewardShow();
    ++net.DBQS_Tick;
    h.RefreshPrizePoolRoll();

    // Send runs before receive; an EndTick from any step skips the rest of the tick.
    if (SendStep(ctx) == TickFlow::EndTick)
        return;
    if (ReceiveStep(ctx) == TickFlow::EndTick)
        return;
    LoginStep(ctx);
    BlinkStep(ctx);
    if (h.Countdowns() == TickFlow::EndTick)
        return;
    if (LinkCheck(ctx) == TickFlow::EndTick)
        return;
    BubbleStep(ctx);
    if (PluginPump(ctx) == TickFlow::EndTick)
        return;
    EmoticonStep(ctx);
    VipStep(ctx);
}

} // namespace

double LeadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces and tabs are skipped: " -12.5e3abc" gives -12500, "1e" gives 1 because an
    // exponent without digits is left off, and "abc" gives 0.
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    // Integer digits must be ASCII, so other digits that isDigit accepts end the number.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text.at(j).unicode() >= '0' && text.at(j).unicode() <= '9')
            ++j;
        if (j > expStart)
            end = j;
    }
    bool ok = false;
    const double v = text.mid(start, end - start).toDouble(&ok);
    // A value that overflows a double, such as 1e999, gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

void TimerBong_Timer(NetContext &ctx)
{
    // Disabling first keeps an event loop run inside a step from starting a second tick within
    // this one.
    ctx.TimerBong.setEnabled(false);
    struct EnableOnExit
    {
        platform::TimerControl &timer;
        ~EnableOnExit() { timer.setEnabled(true); }
    } enable{ctx.TimerBong};
    RunTick(ctx);
}

} // namespace quorvane::net
