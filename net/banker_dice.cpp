/*
 * Handles three server messages at the table: the banker's dice that open a hand, the start
 * animation, and a player's ready mark. BankerDice resets per-hand state, sends held prop
 * messages, finds the banker among the four local seats by server seat, sets the wall start and
 * shows the multipliers, and ends the program when no seat matches. PlayerReady shows the OK mark
 * and may clear the table through ResetWhenAllReady.
 */
#include "net/banker_dice.h"

#include "core/codes.h"
#include "net/hand_common.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "platform/message_box.h"

namespace quorvane::net {

namespace {

// Byte offsets into the raw message; the round multiplier and the ready name are read at the same
// offset of different messages.
constexpr size_t kRoundMultipleAt = 16;
constexpr size_t kReadyNameAt = 16;
constexpr size_t kReadyNameLength = 16;
constexpr int kAnimationFrameMs = 1500;

bool IsDie(int v)
{
    return v >= 1 && v <= 6;
}

// The all-ready reset: the other three players are ready and a hand was played at this
// table, so the table is cleared for the next hand.
void ResetWhenAllReady(NetContext &net)
{
    TableView &view = net.hooks.view();
    TableState &t = net.client.table;
    // Only seats 1..3 are checked, and any hidden OK mark stops the reset.
    for (int s = 1; s <= 3; ++s) {
        if (!view.isVisible(Ctl::OK, s))
            return;
    }
    // HandBegun is set by BankerDice, so before the first hand the ready marks clear nothing.
    if (!t.HandBegun)
        return;
    LockStartButton(net);
    net.hooks.ClearPlayArea();
    net.hooks.ClearTable();
    net.hooks.ResetHandData2();
    t.BackToIdle = true;
}

void ShowDiceMultiplier(NetContext &net, const RecvHeader &info)
{
    TableView &view = net.hooks.view();
    const MediaState &media = net.client.media;
    const int die0 = info.Value[1], die1 = info.Value[3];
    for (int k = 0; k < 3; ++k)
        view.setVisible(Ctl::lbfont, k, false);
    if (net.client.table.isRoundMutiple != 0) {
        // The caption is the dice sum: dice 3 and 5 show "8".
        view.setCaption(Ctl::lblDifen1, 0, QString::number(die0 + die1));
        view.setVisible(Ctl::lblDifen1, 0, true);
        view.setVisible(Ctl::imgBeishu1, 0, true);
        // A die outside 1..6 names no picture: that small die keeps the one it shows.
        const int dice[2] = {die0, die1};
        for (int k = 0; k < 2; ++k) {
            if (IsDie(dice[k]))
                ShowResource(view, Ctl::imgsezi, k,
                             PictureResourceId(media.SmallDiceResId[size_t(dice[k] - 1)]));
        }
        view.setVisible(Ctl::imgsezi, 0, true);
        view.setVisible(Ctl::imgsezi, 1, true);
    } else {
        view.setVisible(Ctl::lblDifen1, 0, false);
        view.setVisible(Ctl::imgBeishu1, 0, false);
        view.setVisible(Ctl::imgsezi, 0, false);
        view.setVisible(Ctl::imgsezi, 1, false);
        for (int k = 0; k < 3; ++k)
            view.bringToFront(Ctl::lbfont, k);
    }
}

} // namespace

int16_t WallStartOf(int bankerSeat, int die0, int die1)
{
    // The double modulo keeps t in 0..3; banker 1 with dice 3 and 5 gives (14 - 8) % 4 = 2, then
    // 30 * 2 + 2 * 3 = 66.
    const int t = (((bankerSeat + 13) - (die0 + die1)) % 4 + 4) % 4;
    return int16_t((30 * t + 2 * MinInt(int16_t(die0), int16_t(die1))) % 120);
}

void BankerDice(NetContext &net, RecvHeader &info, GameMsg &msg)
{
    Client &c = net.client;
    TableState &t = c.table;
    TableView &view = net.hooks.view();

    t.Dice[0] = info.Value[1];
    t.Dice[1] = info.Value[3];
    t.BossKey = false;
    t.TimeoutCount = 0;
    c.net.OtherExitCancel = false;

    // Held prop records go out with the own seat, unless still held.
    const bool armed[2] = {t.HoldSmokeMsg, t.HoldSmokeShowMsg};
    // armed is read before HoldSmokeMsg is cleared below, so a message held now goes out at the
    // next banker dice; zeroing its command byte sends each message once.
    for (size_t k = 0; k < 2; ++k) {
        if (t.HeldPropMsg[k][msg::kCmd] != 0 && !armed[k]) {
            t.HeldPropMsg[k][msg::kSeat] = c.hand.custom[0].seat;
            QueueSendMsg(c, t.HeldPropMsg[k]);
            t.HeldPropMsg[k][msg::kCmd] = 0;
        }
    }
    t.HoldSmokeMsg = false;
    t.HandBegun = true;
    c.net.SeatChangePending = false;

    if (view.exitDialogVisible())
        view.unloadExitDialog();
    t.BlinkOn = true;
    c.net.BlinkTick = 0;
    net.hooks.ResetReconnectCounters();
    c.net.g_buy_smoke_defer = true;
    for (int s = 0; s < 4; ++s)
        view.setVisible(Ctl::OK, s, false);
    t.TableFlags[2] = true;

    net.hooks.ClearTable();
    net.hooks.DealAnimation();

    // banker is a local seat index 0..3, found by the message's server seat; -1 when no local seat
    // has it.
    int banker = -1;
    for (int s = 0; s < 4; ++s) {
        if (c.hand.custom[size_t(s)].seat == info.seat) {
            banker = s;
            break;
        }
    }
    if (banker >= 0) {
        c.hand.custom[size_t(banker)].banker = 1;
        net.hooks.DiceAnimation(banker, info.Value);
        c.hand.MJpoint = WallStartOf(banker, t.Dice[0], t.Dice[1]);
    }

    t.isRoundMutiple = msg[kRoundMultipleAt];
    ShowDiceMultiplier(net, info);

    t.strWealthMutiple = QStringLiteral("0");
    if (c.net.isWealthMutiple != 0) {
        t.strWealthMutiple = view.caption(Ctl::lbwealth, 0);
        view.setVisible(Ctl::Imgwealth, 0, true);
        view.setVisible(Ctl::lbwealth, 0, true);
    } else {
        view.setVisible(Ctl::Imgwealth, 0, false);
        view.setVisible(Ctl::lbwealth, 0, false);
    }

    // The ready marks and the table are cleared before this check, even when the program then
    // ends.
    if (banker < 0) {
        // The banker's seat is empty: a player has left and the game cannot go on.
        platform::MessageBox(QStringLiteral("有玩家退出，游戏结束！"));
        net.hooks.RestoreLobbyWindow();
        platform::EndProgram(0);
        return;
    }

    view.bringToFront(Ctl::Zhuang, 0);
    HidePlayButtons(view);
}

void StartAnimation(NetContext &net, RecvHeader &info, GameMsg & /*msg*/)
{
    if (info.Value[0] != 2)
        return;
    TableView &view = net.hooks.view();
    const TableState &t = net.client.table;
    // The base rectangle 458, 370, 111, 133 is scaled per axis; with ScaleX and ScaleY 2 it
    // becomes 916, 740, 222, 266.
    const QRect rect(int(RoundEven(458 * t.ScaleX)), int(RoundEven(370 * t.ScaleY)),
                     int(RoundEven(111 * t.ScaleX)), int(RoundEven(133 * t.ScaleY)));
    view.setGeometry(Ctl::Picture_ani1, 0, rect);
    view.bringToFront(Ctl::Picture_ani1, 0);
    view.bringToFront(Ctl::Picture_ani2, 0);
    view.bringToFront(Ctl::Picture_ani3, 0);
    view.playStartAnimation(rect, kAnimationFrameMs);
    net.client.net.animation_flag = true;
}

QString ReadyName(const GameMsg &msg)
{
    QString name;
    for (size_t i = 0; i < kReadyNameLength; ++i) {
        // One character per byte; a name filling all 16 bytes has no terminator and is taken
        // whole.
        const uint8_t b = msg[kReadyNameAt + i];
        if (b == 0)
            break;
        name += QChar(b);
    }
    return name;
}

void PlayerReady(NetContext &net, RecvHeader &info, GameMsg &msg)
{
    TableView &view = net.hooks.view();
    if (info.Value[3] == 1) {
        const QString name = ReadyName(msg);
        for (int s = 0; s < 4; ++s) {
            if (net.client.hand.custom[size_t(s)].name == name &&
                !view.caption(Ctl::Nid, s).isEmpty()) {
                view.setVisible(Ctl::OK, s, true);
                view.bringToFront(Ctl::OK, s);
            }
        }
    }
    // Runs whatever the ready flag, so any ready message can complete the reset.
    ResetWhenAllReady(net);
}

} // namespace quorvane::net
