/*
 * Runs the per-second turn and ready countdowns from the main tick and builds the records sent
 * when the player's turn runs out. Countdowns calls TurnStep, then ReadyStep; each steps at most
 * once a second through SecondPassed against its own step time. When the own turn expires the
 * player passes if formerType marks a play to beat, or else leads with TimeoutLead's choice, and
 * timeouts reaching TimeoutLimit call the F1 key handler. When the ready countdown ends the table
 * returns to idle and the seat-change show may start.
 */
#include "net/turn_countdown.h"

#include "core/tile_display.h"
#include "net/hand_common.h"
#include "net/record_text.h"
#include "net/send_queue.h"
#include "platform/clock.h"
#include "platform/socket_control.h"

namespace quorvane::net {

namespace {

constexpr uint8_t kPassByte = 1;
constexpr uint8_t kPlayByte = 2;
constexpr size_t kActionAt = 15;
constexpr size_t kWildUsedAt = 16;
constexpr size_t kCountAt = 17;
constexpr size_t kTypeAt = 18;
constexpr size_t kTilesAt = 20;
constexpr size_t kReadingsAt = 52;    // four bytes a wild tile
constexpr int kWarnBelow = 6;         // the warning sound and red from 5 seconds down
constexpr int kRedFrom = 5;           // the ready countdown turns red from here
constexpr int16_t kBossKeyCode = 112; // F1
constexpr int kWhiteDragon = 0x87;

// A tile's identity is the top byte of Value; SecondByte is the byte below it.
uint8_t IdentityByte(const CardSlot &s)
{
    return uint8_t(uint32_t(s.Value) >> 24);
}
uint8_t SecondByte(const CardSlot &s)
{
    return uint8_t(uint32_t(s.Value) >> 16);
}

// Reading k fills bytes 52+4k to 55+4k: the wild value, what it stands for, then the wild slot's
// second and identity bytes; k 1 takes 56 to 59.
void Reading(GameMsg &m, int k, int16_t dwp, int standsFor, const CardSlot &wild)
{
    const size_t at = kReadingsAt + 4 * size_t(k);
    m[at] = uint8_t(dwp);
    m[at + 1] = uint8_t(standsFor);
    m[at + 2] = SecondByte(wild);
    m[at + 3] = IdentityByte(wild);
}

// One second has passed since the last step (or the clock went back past midnight).
bool SecondPassed(double &stepTime)
{
    const double now = platform::clock().secondsSinceMidnight();
    // With stepTime 100.0, now 100.7 is no step while 101.0 is, and so is 5.0 after midnight; each
    // step sets stepTime to now.
    if (now < stepTime + 1 && now >= stepTime)
        return false;
    stepTime = now;
    return true;
}

void ShowSeconds(TableView &view, int16_t seconds, const QColor &colour)
{
    view.setCaption(Ctl::Number, 0, QString::number(seconds));
    view.setTextColour(Ctl::Number, 0, colour);
}

// Raised own tiles go back into the row.
void LowerRaisedTiles(NetContext &net)
{
    TableView &view = net.hooks.view();
    const Client &c = net.client;
    const SeatHand &own = c.hand.custom[0];
    const double sy = c.table.ScaleY;
    const double rowTop = own.HandTop;
    // The two heights a raised tile can sit at; only tiles exactly at one of them are moved back.
    const double raisedLow = rowTop - RoundEven(sy * 78 / 5) + RoundEven(sy * 10);
    const double raisedHigh = rowTop - RoundEven(sy * 78) + RoundEven(sy * 10);
    for (int k = 0; k < std::min<int>(own.sum, kHandSlots); ++k) {
        const int img = own.slots[size_t(k)].ind;
        if (!IsTileImage(img))
            continue;
        QRectF r = view.tileGeometry(img);
        if (r.top() == raisedLow)
            r.moveTop(rowTop + RoundEven(sy * 10));
        else if (r.top() == raisedHigh)
            r.moveTop(rowTop - RoundEven(sy * 62.4) + RoundEven(sy * 10));
        else
            continue;
        view.setTileGeometry(img, r);
    }
}

void PassOnTimeout(NetContext &net)
{
    Client &c = net.client;
    GameMsg m = TimeoutPass(c.hand.custom[0].seat);
    c.table.PassFlag = true;
    LowerRaisedTiles(net);
    SendGameMsg(c, m);
}

TickFlow LeadOnTimeout(NetContext &net)
{
    TableView &view = net.hooks.view();
    Client &c = net.client;
    const auto &last = c.table.PlayedImages[0];
    for (int j = 0; j < std::clamp<int>(last[29], 0, 29); ++j) {
        if (last[size_t(j)] >= 0 && last[size_t(j)] <= 28)
            view.setTileVisible(last[size_t(j)], false);
    }
    const SeatHand &own = c.hand.custom[0];
    // An empty or oversized hand count sends nothing and ends the tick.
    if (own.sum <= 0 || own.sum > kHandSlots)
        return TickFlow::EndTick;
    GameMsg m = TimeoutLead(own, c.hand.DWP);
    PlayEffect(net, c.media.SoundFile[2]);
    SendGameMsg(c, m);
    return TickFlow::Continue;
}

TickFlow TurnStep(NetContext &net)
{
    TableView &view = net.hooks.view();
    Client &c = net.client;
    TableState &t = c.table;
    if (!t.InGame || !t.TurnTick || !SecondPassed(t.TurnStepTime))
        return TickFlow::Continue;

    // Below 6 seconds each step plays the warning sound and shows red, so going from 6 to 5 is the
    // first red step.
    if (c.net.CountdownSeconds > 0) {
        --c.net.CountdownSeconds;
        if (c.net.CountdownSeconds < kWarnBelow) {
            PlayEffect(net, c.media.SoundFile[6]);
            ShowSeconds(view, c.net.CountdownSeconds, kCountdownRed);
        } else {
            ShowSeconds(view, c.net.CountdownSeconds, kCountdownGreen);
        }
        return TickFlow::Continue;
    }

    // Time is up. The reading chooser may have left the window disabled.
    if (!view.windowEnabled())
        view.setWindowEnabled(true);
    // While disconnected, or when the expired turn is another seat's, nothing is sent and the
    // count rests at 0 with TurnTick still set.
    if (net.Winsock1->State() != platform::sckConnected || !t.OwnTurn)
        return TickFlow::Continue;

    t.OwnTurn = false;
    HideCountdown(view);
    c.net.CountdownSeconds = c.net.NextTurnSeconds;
    t.TurnTick = false;
    // Only an unanswered own turn counts as a timeout; once TimeoutCount reaches a positive
    // TimeoutLimit the F1 handler is called.
    if (!t.BossKey && t.AwaitingOwnPlay) {
        ++t.TimeoutCount;
        if (c.net.TimeoutLimit > 0 && t.TimeoutCount >= c.net.TimeoutLimit)
            net.hooks.Pic1_KeyDown(kBossKeyCode, 0);
    }
    for (int k = 0; k < 3; ++k)
        view.setVisible(Ctl::Operation, k, false);
    // A non-zero formerType means a play to beat, so the player passes; on a lead TimeoutLead's
    // play goes out.
    if (t.AwaitingOwnPlay) {
        if (c.hand.formerType != 0)
            PassOnTimeout(net);
        else if (LeadOnTimeout(net) == TickFlow::EndTick)
            return TickFlow::EndTick;
    }
    t.AwaitingOwnPlay = false;
    HideCountdown(view);
    c.net.CountdownSeconds = c.net.NextTurnSeconds;
    t.TurnTick = false;
    return TickFlow::Continue;
}

void ReadyStep(NetContext &net)
{
    TableView &view = net.hooks.view();
    Client &c = net.client;
    TableState &t = c.table;
    NetState &ns = net.client.net;
    if (!t.InGame || !ns.ReadyCountdownOn || !SecondPassed(t.ReadyStepTime))
        return;
    // SkipReadyCountdown drops the ready countdown straight to its end.
    if (ns.SkipReadyCountdown)
        ns.CountdownSeconds = 0;
    if (ns.CountdownSeconds > 0) {
        --ns.CountdownSeconds;
        ShowSeconds(view, ns.CountdownSeconds,
                    ns.CountdownSeconds > kRedFrom ? kCountdownGreen : kCountdownRed);
        return;
    }

    view.setVisible(Ctl::Number, 0, false);
    view.setVisible(Ctl::Time_Img, 0, false);
    // The step repeats every second while ReadyCountdownOn stays set, so BackToIdle keeps the
    // table clear from running again.
    if (!t.BackToIdle) {
        LockStartButton(net);
        net.hooks.ClearPlayArea();
        net.hooks.ClearTable();
        net.hooks.ResetHandData();
        t.BackToIdle = true;
    }
    // isUpdateChipNum swallows one chip-setting application and is cleared.
    if (c.shop.isUpdateChipNum)
        c.shop.isUpdateChipNum = false;
    else
        net.hooks.ApplyChipSetting(true);
    // With table flag 2 the ready countdown stops, the ready mark shows and a placed, pending seat
    // change starts its show.
    if (t.TableFlags[2]) {
        net.hooks.RollRewardDigits();
        ns.ReadyCountdownOn = false;
        view.setVisible(Ctl::OK, 0, true);
        view.bringToFront(Ctl::OK, 0);
        if (ns.ShufflePlaced && ns.SeatChangePending)
            StartSeatChangeShow(net);
    }
}

} // namespace

void StartSeatChangeShow(NetContext &net)
{
    TableView &view = net.hooks.view();
    view.setVisible(Ctl::ImgShuffle, 0, true);
    view.bringToFront(Ctl::ImgShuffle, 0);
    view.setVisible(Ctl::LblShuffle, 0, true);
    view.bringToFront(Ctl::LblShuffle, 0);
    view.startShuffleTimer(); // its label at the first text
    // The page comes from the server: the panel shows web pages only.
    const QString &page = net.client.media.GameAdUrl;
    if (IsWebAddress(page)) {
        view.navigate(Ctl::WebBrowser2, page);
        view.bringToFront(Ctl::WebBrowser2, 0);
        view.setVisible(Ctl::WebBrowser2, 0, true);
    }
    // ShufflePlaced is used up here, so one placement starts the show once.
    net.client.table.ShuffleIndex = 0;
    net.client.net.ShufflePlaced = false;
    net.client.net.ShuffleRunning = true;
}

GameMsg TimeoutPass(uint8_t ownSeat)
{
    GameMsg m;
    m.setCmd(cmd::CMD_ACTION);
    m[msg::kSeat] = ownSeat;
    m[kActionAt] = kPassByte;
    return m;
}

GameMsg TimeoutLead(const SeatHand &own, int16_t dwp)
{
    GameMsg m;
    m.setCmd(cmd::CMD_ACTION);
    m[msg::kSeat] = own.seat;
    m[kActionAt] = kPlayByte;
    // Clamping n to 1..kHandSlots keeps lastTile a real slot even for an empty hand.
    const int n = std::clamp<int>(own.sum, 1, kHandSlots);
    const CardSlot &lastTile = own.slots[size_t(n - 1)];
    int wild = 0, white = 0;
    for (int k = 0; k < n; ++k) {
        wild += own.slots[size_t(k)].valueB == dwp;
        white += own.slots[size_t(k)].valueB == kWhiteDragon;
    }

    // A single of the last tile unless the hand is down to its wild tiles and one more.
    m[kWildUsedAt] = 0;
    m[kCountAt] = 1;
    m[kTypeAt] = 1;
    m[kTilesAt] = IdentityByte(lastTile);
    // Four wild tiles alone go out as a four-tile play of type 11, each reading as the wild value
    // itself.
    if (wild == 4 && n == 4) {
        m[kWildUsedAt] = 4;
        m[kCountAt] = 4;
        m[kTypeAt] = 11;
        for (int k = 0; k < 4; ++k) {
            m[kTilesAt + size_t(k)] = IdentityByte(own.slots[size_t(k)]);
            Reading(m, k, dwp, dwp, own.slots[size_t(k)]);
        }
    } else if (wild == 2 && n == white + 4) {
        m[kWildUsedAt] = 1;
        m[kCountAt] = 2;
        m[kTypeAt] = 2;
        m[kTilesAt + 1] = IdentityByte(own.slots[0]);
        Reading(m, 0, dwp, lastTile.valueB, own.slots[0]);
    } else if ((wild == 1 || wild == 3) && n == white + wild + 1) {
        m[kWildUsedAt] = uint8_t(wild);
        m[kCountAt] = uint8_t(wild + 1);
        m[kTypeAt] = wild == 3 ? 10 : 2;
        for (int k = 0; k < wild; ++k) {
            m[kTilesAt + 1 + size_t(k)] = IdentityByte(own.slots[size_t(k)]);
            Reading(m, k, dwp, lastTile.valueB, own.slots[size_t(k)]);
        }
    }
    return m;
}

TickFlow Countdowns(NetContext &net)
{
    // A tick ended by the turn step skips the ready step.
    if (TurnStep(net) == TickFlow::EndTick)
        return TickFlow::EndTick;
    ReadyStep(net);
    return TickFlow::Continue;
}

} // namespace quorvane::net
