/*
 * Handles a seat's play or pass record and hands the turn to the next seat. SeatPlay resets every
 * turn control and flag, hides all shown plays on a new trick, lays a play out through the DaPai
 * hook or shows a pass bubble, then starts the next turn: StartOwnTurn raises the play buttons,
 * StartOtherTurn moves the clock to another seat. Each seat's PlayedImages and PrevPlayedImages
 * lists hold tile image indexes with the count in entry 29. Both turn starters end in
 * StartCountdown, which arms the tick-driven countdown.
 */
#include "net/seat_play.h"

#include "core/codes.h"
#include "core/tile_display.h"
#include "net/hand_common.h"
#include "platform/clock.h"

namespace quorvane::net {

namespace {

constexpr size_t kNextSeatAt = 11;
constexpr size_t kTrickAt = 15;
constexpr size_t kCountAt = 17;
constexpr size_t kSecondsAt = 255;
constexpr int kCountEntry = 29; // PlayedImages(s, 29) holds the number of entries
constexpr int kDefaultTurnSeconds = 8;
constexpr int kButtonsKeepPlaceFrom = 15; // tiles in the own hand

using PlayList = std::array<int16_t, 30>;

// The stored count clamped to 0..29, so a bad count never reads past the 29 tile entries.
int EntriesOf(const PlayList &list)
{
    return std::clamp<int>(list[kCountEntry], 0, kCountEntry);
}

// Entries outside the tile image range, negative ones included, are skipped.
void HideTile(TableView &view, int index)
{
    if (IsTileImage(index))
        view.setTileVisible(index, false);
}

// The boss key makes every turn one second; otherwise byte 255 gives the seconds, with 0 or 1
// falling back to 8 (0 gives 8, 2 gives 2, 20 gives 20).
int16_t TurnSeconds(const TableState &t, const GameMsg &msg)
{
    if (t.BossKey)
        return 1;
    const int s = msg[kSecondsAt];
    return int16_t(s < 2 ? kDefaultTurnSeconds : s);
}

// The clock and its label at (left, top); the label beside the clock.
void PlaceClock(NetContext &net, double left, double top)
{
    TableView &view = net.hooks.view();
    const TableState &t = net.client.table;
    MoveControl(view, Ctl::Time_Img, 0, left, top);
    MoveControl(view, Ctl::Number, 0, left + 48 * t.ScaleX, top + 5 * t.ScaleY);
}

void StartCountdown(NetContext &net, const GameMsg &msg)
{
    TableView &view = net.hooks.view();
    TableState &t = net.client.table;
    int16_t &seconds = net.client.net.CountdownSeconds;
    seconds = TurnSeconds(t, msg);
    // The turn's seconds count from its own start. Left in step with the previous countdown,
    // the first second lasted anything from one tick (a turn long after the last step) to a
    // whole second (a turn right after one), so the same turn ran out up to a second apart.
    t.TurnStepTime = platform::clock().secondsSinceMidnight();
    view.setCaption(Ctl::Number, 0, QString::number(seconds));
    view.setTextColour(Ctl::Number, 0, kCountdownGreen);
    view.setVisible(Ctl::Number, 0, true);
    view.setVisible(Ctl::Time_Img, 0, true);
    view.bringToFront(Ctl::Time_Img, 0);
    view.bringToFront(Ctl::Number, 0);
    // TurnStep counts this countdown down only while TurnTick is set.
    t.TurnTick = true;
}

void ShowPass(NetContext &net, int r)
{
    TableView &view = net.hooks.view();
    Client &c = net.client;
    TableState &t = c.table;
    // Right after a table clear no bubble is drawn and the flag is used up; otherwise relative
    // seats 1 to 3 get their pass bubble and sound.
    if (t.TableJustCleared) {
        t.TableJustCleared = false;
    } else if (r >= 1 && r <= 3) {
        ShowResource(view, Ctl::Speak, r - 1, PictureResourceId(c.media.SpeakResId[size_t(r - 1)]));
        PlayEffect(net, c.media.PkSoundPath + QStringLiteral("sys080.wav"));
        view.setVisible(Ctl::Speak, r - 1, true);
        view.bringToFront(Ctl::Speak, r - 1);
    }
    t.BubbleShown = true;
    c.net.BubbleTick = 0;
    // For any r other than 0, BubbleSeat becomes r-1 and every other bubble among relative seats 1
    // to 3 is hidden.
    if (r != 0) {
        t.BubbleSeat = int16_t(r - 1);
        for (int j = 1; j <= 3; ++j) {
            if (j != r)
                view.setVisible(Ctl::Speak, j - 1, false);
        }
    }
    t.TableJustCleared = false;
    // Zeroing the count empties the seat's latest play, so the next ClearSeatPlays moves an empty
    // play into the previous slot.
    if (r >= 0 && r <= 3)
        t.PlayedImages[size_t(r)][kCountEntry] = 0;
}

void StartOwnTurn(NetContext &net, const GameMsg &msg)
{
    TableView &view = net.hooks.view();
    Client &c = net.client;
    TableState &t = c.table;

    // This runs before the byte 7 check, so a record with 0 there still clears the own seat's
    // plays but arms no buttons or countdown.
    ClearSeatPlays(net, 0);
    if (msg[msg::kByte7] == 0)
        return;
    c.net.ActionTag = msg[msg::kByte7];
    // From the fourth own turn on, the seconds set after a timeout are 8; the boss key makes them
    // 0.
    if (++t.OwnTurnCount > 3) {
        c.net.NextTurnSeconds = kDefaultTurnSeconds;
        t.NextTurnSecondsSaved = kDefaultTurnSeconds;
    }
    if (t.BossKey)
        c.net.NextTurnSeconds = 0;

    // With fewer than 15 tiles in hand the three buttons are laid in a row from x 370, 105 scaled
    // units apart; with more they keep their place.
    if (c.hand.custom[0].sum < kButtonsKeepPlaceFrom) {
        const double top = RoundEven(c.hand.SeatTileH[0] * 0.8) + 430 * t.ScaleY;
        double left = 370 * t.ScaleX;
        for (int i = 0; i < 3; ++i) {
            MoveControl(view, Ctl::Operation, i, left, top);
            left += 105 * t.ScaleX;
        }
    }

    const auto &pictures = c.media.OperationResId;
    if (msg[kTrickAt] == 1) {
        // The player leads: nothing to beat, only the play button.
        c.hand.formerType = 0;
        const int entries[3] = {0, 6, 10};
        for (int i = 0; i < 3; ++i)
            ShowResource(view, Ctl::Operation, i, PictureResourceId(pictures[entries[i]]));
        view.setEnabled(Ctl::Operation, 0, true);
        view.bringToFront(Ctl::Operation, 0);
        view.setVisible(Ctl::Operation, 0, true);
    } else {
        const int entries[3] = {0, 3, 7};
        for (int i = 0; i < 3; ++i) {
            ShowResource(view, Ctl::Operation, i, PictureResourceId(pictures[entries[i]]));
            view.setEnabled(Ctl::Operation, i, true);
            view.bringToFront(Ctl::Operation, i);
            view.setVisible(Ctl::Operation, i, true);
        }
    }
    c.hand.HintIndex = 0;
    c.hand.HintDone = false;

    PlaceClock(net, 471 * t.ScaleX, 370 * t.ScaleY);
    t.AwaitingOwnPlay = true;
    StartCountdown(net, msg);
    t.PlayArmed = true;
    t.PassFlag = false;
    t.OwnTurn = true;
}

void StartOtherTurn(NetContext &net, const GameMsg &msg)
{
    TableState &t = net.client.table;
    t.AwaitingOwnPlay = false;
    // The clock goes beside the next seat by its relative seat; for relative seat 0 or any other
    // value it stays where it was.
    const int r = RelativeSeat(msg[kNextSeatAt], net.client.hand.custom[0].seat);
    if (r == 1)
        PlaceClock(net, 20 * t.ScaleX, 240 * t.ScaleY);
    else if (r == 2)
        PlaceClock(net, 473 * t.ScaleX, 85 * t.ScaleY);
    else if (r == 3)
        PlaceClock(net, 923 * t.ScaleX, 270 * t.ScaleY);
    ClearSeatPlays(net, r);
    StartCountdown(net, msg);
}

} // namespace

void ClearSeatPlays(NetContext &net, int seat)
{
    // Out-of-range seats are ignored, so callers may pass an unchecked relative seat.
    if (seat < 0 || seat > 3)
        return;
    TableView &view = net.hooks.view();
    TableState &t = net.client.table;
    PlayList &prev = t.PrevPlayedImages[size_t(seat)];
    const PlayList &latest = t.PlayedImages[size_t(seat)];
    for (int k = 0; k < EntriesOf(prev); ++k)
        HideTile(view, prev[size_t(k)]);
    // Only non-negative latest entries overwrite prev, so a position whose latest entry is
    // negative keeps its old index.
    prev[kCountEntry] = latest[kCountEntry];
    for (int k = 0; k < EntriesOf(latest); ++k) {
        const int16_t index = latest[size_t(k)];
        if (index < 0)
            continue;
        HideTile(view, index);
        prev[size_t(k)] = index;
    }
}

void SeatPlay(NetContext &net, RecvHeader & /*info*/, GameMsg &msg)
{
    // The play itself is laid out only when its seat and count fit (the layout checks
    // them); the turn it hands on is taken whatever they hold.
    const int mover = msg[msg::kSeat] & 0x0F;
    const int count = msg[kCountAt];
    TableView &view = net.hooks.view();
    Client &c = net.client;
    TableState &t = c.table;

    // The running turn always ends here, the player's own included, before the record is acted on.
    HidePlayButtons(view);
    if (view.isVisible(Ctl::OK, 0)) {
        view.setVisible(Ctl::OK, 0, false);
        view.sendToBack(Ctl::OK, 0);
    }
    HideCountdown(view);
    c.net.ReadyCountdownOn = false;
    t.AwaitingOwnPlay = false;
    t.TurnTick = false;
    t.PlayArmed = false;
    t.PassFlag = false;
    t.OwnTurn = false;

    if (msg[kTrickAt] == 1 || msg[kTrickAt] == 10) {
        // A new trick: every seat's shown play goes; the counts stay.
        for (const PlayList &list : t.PlayedImages) {
            for (int k = 0; k < EntriesOf(list); ++k)
                HideTile(view, list[size_t(k)]);
        }
    }

    // A count of 0 is a pass; the mover's low four bits give its seat, made relative for the
    // bubble.
    if (count > 0)
        net.hooks.DaPai(msg);
    else
        ShowPass(net, RelativeSeat(uint8_t(mover), c.hand.custom[0].seat));

    const uint8_t own = c.hand.custom[0].seat;
    // The own turn needs the own seat to be a seat flag and byte 11 to name it; any other value
    // starts another seat's turn.
    if (IsSeatFlag(own) && msg[kNextSeatAt] == own)
        StartOwnTurn(net, msg);
    else
        StartOtherTurn(net, msg);
}

} // namespace quorvane::net
