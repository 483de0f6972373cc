// The turn countdown with the time-out play, and the ready countdown between hands, driven
// by the main tick on a clock the test moves.
#include "hand_fixture.h"
#include "net/turn_countdown.h"

namespace quorvane::net::testing {
namespace {

class CountdownTest : public HandTest
{
public:
    // Every test starts connected and in a game. After a time-out, CountdownSeconds goes back to
    // NextTurnSeconds, which TheLastSecondsWarnAndTheTimeOutPasses checks as 12.
    CountdownTest()
    {
        connectSocket();
        table().InGame = true;
        state().NextTurnSeconds = 12;
        hand().custom[0].HandTop = 564;
    }

    // One second later, one tick.
    void step()
    {
        // The countdown steps only when a whole second has passed since its last step, so each
        // call gives exactly one step.
        clock.advance(1000);
        TimerBong_Timer(*net);
    }
    // The own turn starts with this many seconds left and action tag 0x2A.
    void ownTurn(int16_t seconds, int16_t formerType)
    {
        // A formerType of 5 gives a pass at the time-out and 0 gives a lead from the hand, as the
        // tests below show. calls is cleared so that only the countdown's own effects are counted.
        receive(Record(cmd::CMD_SEAT_PLAY, {{6, 4}, {7, 0x2A}, {11, 2}}));
        state().CountdownSeconds = seconds;
        hand().formerType = formerType;
        calls.clear();
    }

    platform::ManualClock clock;
    // Declared after clock, so it is built after, and destroyed before, the clock it refers to.
    platform::ScopedClock clockGuard{clock};
};

TEST_F(CountdownTest, TheLastSecondsWarnAndTheTimeOutPasses)
{
    setOwnHand({0x13, 0x15, 0x17, 0x21});
    // Raised to the low and the high place; one left in the row.
    view.tiles.rect[40] = QRectF(10, 558, 48, 78);
    view.tiles.rect[41] = QRectF(58, 496, 48, 78);
    view.tiles.rect[42] = QRectF(106, 574, 48, 78);
    view.tiles.rect[43] = QRectF(154, 530, 48, 78);
    // Three seconds on a follow turn: the steps show 2, 1 and 0, and the step after that times out
    // with a pass.
    ownTurn(3, 5);

    for (int left = 2; left >= 0; --left) {
        step();
        EXPECT_EQ(view.caption(Ctl::Number, 0), QString::number(left));
        // Five seconds and below are shown in red, and each such step plays the warning sound at
        // volume 3000.
        EXPECT_EQ(view.get(Ctl::Number).colour, kCountdownRed);
    }
    EXPECT_EQ(count("PlaySoundFile /music/6.wav 0"), 3);
    EXPECT_EQ(count("SetSoundVolume 3000"), 3);
    EXPECT_TRUE(sentRecords().empty());

    step(); // time-out
    // The clock does not move here: this tick only sends the pass that was queued at the time-out
    // step.
    TimerBong_Timer(*net);
    const std::vector<GameMsg> sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // Byte 15 is 1 for a pass, and byte 7 carries the turn's action tag back.
    GameMsg pass = Record(cmd::CMD_ACTION, {{6, 2}, {7, 0x2A}, {15, 1}});
    EXPECT_EQ(sent[0], pass);
    EXPECT_TRUE(table().PassFlag);
    EXPECT_FALSE(table().OwnTurn || table().TurnTick || table().AwaitingOwnPlay);
    EXPECT_EQ(state().CountdownSeconds, 12);
    EXPECT_FALSE(view.isVisible(Ctl::Number, 0));
    EXPECT_FALSE(view.get(Ctl::Operation, 0).visible);
    EXPECT_EQ(table().TimeoutCount, 1);
    // Tiles at a raised place drop 16 pixels, from 558 to 574 and from 496 to 512. The tile at 574
    // is already in the row and stays put.
    EXPECT_EQ(view.tiles.rect[40].top(), 574);
    EXPECT_EQ(view.tiles.rect[41].top(), 512);
    EXPECT_EQ(view.tiles.rect[42].top(), 574);
    EXPECT_EQ(view.tiles.rect[43].top(), 530);           // not at a raised place: stays
    EXPECT_EQ(count("PlaySoundFile /music/6.wav 0"), 3); // a pass makes no sound
}

TEST_F(CountdownTest, StepsComeOncePerSecondAndAcrossMidnight)
{
    ownTurn(9, 5);
    TimerBong_Timer(*net);
    // No time has passed since the turn began, so there is no step.
    EXPECT_EQ(state().CountdownSeconds, 9);
    clock.advance(999);
    TimerBong_Timer(*net);
    EXPECT_EQ(state().CountdownSeconds, 9);
    clock.advance(1);
    TimerBong_Timer(*net);
    // 999 ms was not enough; the 1000th ms gives the step, and 8 is still shown in green.
    EXPECT_EQ(state().CountdownSeconds, 8);
    EXPECT_EQ(view.get(Ctl::Number).colour, kCountdownGreen);
    // A time just after midnight must still count as a later second and give exactly one step.
    clock.setNow(QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0, 200)));
    TimerBong_Timer(*net);
    EXPECT_EQ(state().CountdownSeconds, 7);
    EXPECT_TRUE(calls.isEmpty()); // no warning above 5
}

// Two own turns of two seconds, the second coming right after the first one's time-out (the
// server answers the reply at once), on 50 ms ticks: each shows its 2 for a whole second and
// runs out three seconds after it started, wherever the last countdown's steps fell.
TEST_F(CountdownTest, EveryTurnRunsOutTheSameTimeAfterItStarts)
{
    setOwnHand({0x13, 0x15});
    // The previous countdown step is 5.4 s back, so the turn's timing cannot line up with old
    // steps by chance.
    clock.advance(5400); // long after any countdown step
    std::vector<int> replyAfter;
    for (int turn = 0; turn < 2; ++turn) {
        // Byte 255 gives the turn its two seconds.
        receive(Record(cmd::CMD_SEAT_PLAY, {{6, 4}, {7, 0x2A}, {11, 2}, {255, 2}}));
        hand().formerType = 5;
        int ms = 0;
        // Ticks every 50 ms until the reply leaves, capped at 10 s so that a missing time-out
        // still ends the loop.
        while (sentRecords().empty() && ms < 10000) {
            clock.advance(50);
            ms += 50;
            TimerBong_Timer(*net);
            // At 950 ms less than a second has passed, so the 2 must still be shown.
            if (ms == 950)
                EXPECT_EQ(view.caption(Ctl::Number, 0), QStringLiteral("2")) << turn;
        }
        replyAfter.push_back(ms);
        clock.advance(100); // the next turn
    }
    // The time-out comes on the step after the 0 (at 3 s); its record leaves on the next tick.
    EXPECT_EQ(replyAfter, (std::vector<int>{3050, 3050}));
}

TEST_F(CountdownTest, TheTimeOutLeadPlaysFromTheHand)
{
    // One wild tile with two others: TimeoutLead plays only the last tile, whose identity is 3.
    setOwnHand({0x27, 0x85, 0x13});
    hand().DWP = 0x27;
    ownTurn(0, 0);
    table().PlayedImages[0] = {};
    table().PlayedImages[0][0] = 7;
    table().PlayedImages[0][1] = 60; // beyond the images the step hides
    table().PlayedImages[0][29] = 2;
    // Both images start visible, so the test can see which one the step hides.
    view.tiles.visible[7] = view.tiles.visible[60] = true;
    step(); // time-out at once
    TimerBong_Timer(*net);
    const std::vector<GameMsg> sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0],
              Record(cmd::CMD_ACTION, {{6, 2}, {7, 0x2A}, {15, 2}, {17, 1}, {18, 1}, {20, 3}}));
    // A lead plays sound 2 at volume 3000, while a pass makes no sound.
    EXPECT_EQ(calls, (QStringList{"PlaySoundFile /music/2.wav 0", "SetSoundVolume 3000"}));
    EXPECT_FALSE(view.tiles.visible[7]);
    EXPECT_TRUE(view.tiles.visible[60]);
}

TEST_F(CountdownTest, AnEmptyHandSendsNothingAndEndsTheTick)
{
    // A lead turn with no tiles set, so there is nothing to play.
    ownTurn(0, 0);
    clock.advance(1000);
    // Calling Countdowns directly shows that this time-out ends the tick; the next main tick then
    // finds nothing to send.
    EXPECT_EQ(Countdowns(*net), TickFlow::EndTick);
    TimerBong_Timer(*net);
    EXPECT_TRUE(sentRecords().empty());
    EXPECT_FALSE(table().OwnTurn);
}

TEST_F(CountdownTest, NothingIsPlayedOffTheOwnTurnOrTheConnection)
{
    view.enabled = false;
    // Another seat's turn: its countdown runs out without any play.
    receive(Record(cmd::CMD_SEAT_PLAY, {{6, 2}, {7, 1}, {11, 4}, {255, 2}})); // seat 1's turn
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(state().CountdownSeconds, 0);
    EXPECT_TRUE(view.enabled); // the reading chooser's lock is lifted
    EXPECT_TRUE(table().TurnTick);

    ownTurn(2, 5);
    // With the socket closed the countdown still runs out, but the turn stays open and nothing is
    // queued.
    socket->setState(platform::sckClosed);
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_TRUE(table().OwnTurn);
    EXPECT_EQ(state().CountdownSeconds, 0);
    socket->setState(platform::sckConnected);
    // Once reconnected, one step times out and the following tick sends the record.
    step();
    TimerBong_Timer(*net);
    EXPECT_EQ(sentRecords().size(), 1u);
}

TEST_F(CountdownTest, TheBossKeyComesAtTheTimeOutLimit)
{
    // With limit 2, three time-outs press the boss key once. Limit 0 never presses it, though the
    // time-outs are still counted.
    for (int16_t limit : {2, 0}) {
        state().TimeoutLimit = limit;
        table().TimeoutCount = 0;
        for (int turn = 1; turn <= 3; ++turn) {
            // Zero seconds left, so each step times this turn out at once.
            ownTurn(0, 5);
            step();
        }
        EXPECT_EQ(table().TimeoutCount, 3);
        EXPECT_EQ(count("Pic1_KeyDown 112 0"), limit == 2 ? 1 : 0) << limit;
    }
}

TEST_F(CountdownTest, TheBossKeyCountsNoTimeOut)
{
    ownTurn(0, 5);
    // A boss key that is already pressed keeps this time-out from being counted.
    table().BossKey = true;
    step();
    EXPECT_EQ(table().TimeoutCount, 0);
}

struct LeadCase
{
    const char *what;
    // Card codes in slot order. The test gives slot i the identity i+1 and the byte 0x50+i.
    std::vector<int> hand;
    // Bytes 16, 17, 18, then the tiles' identity bytes from 20, then the readings from 52.
    std::vector<uint8_t> head;
    // Identity bytes in play order, written from byte 20.
    std::vector<uint8_t> tiles;
    // Four bytes for each wild tile played: its code, the code it stands for, then bits 16 to 23
    // and bits 24 to 31 of its slot's Value.
    std::vector<uint8_t> readings;
};

TEST(TimeoutLead, PlaysTheLastTileOrTheWildTilesWithIt)
{
    const int w = 0x27; // the wild tile; 0x87 is 白板
    // The counts of wild and other tiles decide the play. With no wild tile, a single wild tile,
    // or one wild and two others, the last tile goes out. With one wild and one other, or two
    // wilds and two others, the last other tile goes out with the first wild. With three or four
    // wilds, every wild goes out. The white dragon 0x87 is not counted as an other tile.
    const LeadCase cases[] = {
        {"no wild tile: the last tile", {0x85, 0x47, 0x13}, {0, 1, 1}, {3}, {}},
        {"the four wild tiles",
         {w, w, w, w},
         {4, 4, 11},
         {1, 2, 3, 4},
         {w, w, 0x50, 1, w, w, 0x51, 2, w, w, 0x52, 3, w, w, 0x53, 4}},
        {"one wild tile and one other", {w, 0x15}, {1, 2, 2}, {2, 1}, {w, 0x15, 0x50, 1}},
        {"one wild, a white dragon, one other",
         {w, 0x87, 0x15},
         {1, 2, 2},
         {3, 1},
         {w, 0x15, 0x50, 1}},
        {"three wild tiles and one other",
         {w, w, w, 0x44},
         {3, 4, 10},
         {4, 1, 2, 3},
         {w, 0x44, 0x50, 1, w, 0x44, 0x51, 2, w, 0x44, 0x52, 3}},
        {"two wild tiles and two others",
         {w, w, 0x44, 0x13},
         {1, 2, 2},
         {4, 1},
         {w, 0x13, 0x50, 1}},
        {"one wild tile and two others", {w, 0x44, 0x13}, {0, 1, 1}, {3}, {}},
        {"a single wild tile", {w}, {0, 1, 1}, {1}, {}},
    };
    for (const LeadCase &c : cases) {
        SCOPED_TRACE(c.what);
        SeatHand own;
        own.seat = 4;
        for (int code : c.hand) {
            CardSlot &s = own.slots[size_t(own.sum)];
            s.valueB = int16_t(code);
            // Value holds the code in the low bits, 0x50 plus the slot index in bits 16 to 23, and
            // the identity (slot + 1) in bits 24 to 31. For example, the second tile gets 0x51 and
            // 2.
            s.Value = code | (0x50 + own.sum) << 16 | (own.sum + 1) << 24;
            ++own.sum;
        }
        // Byte 6 is seat 4, as set above, and byte 15 marks a lead.
        GameMsg expected = Record(cmd::CMD_ACTION, {{6, 4}, {15, 2}});
        std::copy(c.head.begin(), c.head.end(), expected.b.begin() + 16);
        std::copy(c.tiles.begin(), c.tiles.end(), expected.b.begin() + 20);
        std::copy(c.readings.begin(), c.readings.end(), expected.b.begin() + 52);
        EXPECT_EQ(TimeoutLead(own, w), expected);
    }
}

class ReadyCountdownTest : public CountdownTest
{
public:
    ReadyCountdownTest()
    {
        // The ready countdown between hands, with seven seconds left.
        state().ReadyCountdownOn = true;
        state().CountdownSeconds = 7;
    }
};

TEST_F(ReadyCountdownTest, CountsDownThenReturnsTheTableToIdle)
{
    const QColor colours[] = {kCountdownGreen, kCountdownRed, kCountdownRed};
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(view.caption(Ctl::Number, 0), QString::number(6 - i));
        // 6 is green while 5 and 4 are red, so red starts at five.
        EXPECT_EQ(view.get(Ctl::Number).colour, colours[i]);
    }
    // Forced to 0 so that the next step ends the ready countdown.
    state().CountdownSeconds = 0;
    step();
    // The table is cleared and reset in this order, then the chip setting is applied and the
    // reward digits are rolled.
    EXPECT_EQ(calls, (QStringList{"AnNiu 2 6", "ClearPlayArea", "ClearTable", "ResetHandData",
                                  "ApplyChipSetting 1", "RollRewardDigits"}));
    EXPECT_TRUE(table().BackToIdle);
    EXPECT_TRUE(table().TableFlags[2]);
    EXPECT_FALSE(state().ReadyCountdownOn);
    EXPECT_TRUE(view.isVisible(Ctl::OK, 0));
    EXPECT_FALSE(view.isVisible(Ctl::Number, 0));
    EXPECT_FALSE(state().ShuffleRunning);
}

TEST_F(ReadyCountdownTest, AnIdleTableIsNotClearedAgain)
{
    // The table is already idle and the start button locked, so only the reward digits are rolled
    // and the chip update flag is cleared.
    table().BackToIdle = true;
    table().TableFlags[2] = true;
    client->shop.isUpdateChipNum = true;
    state().SkipReadyCountdown = true; // ends at the next step
    step();
    EXPECT_EQ(calls, QStringList{"RollRewardDigits"});
    EXPECT_FALSE(client->shop.isUpdateChipNum);
    EXPECT_FALSE(state().ReadyCountdownOn);
}

TEST_F(ReadyCountdownTest, StartsTheSeatChangeShowWhenItIsAskedFor)
{
    state().CountdownSeconds = 0;
    // With the show placed and a seat change pending, the end of the countdown starts the
    // seat-change show from its first image.
    state().ShufflePlaced = true;
    state().SeatChangePending = true;
    media().GameAdUrl = QStringLiteral("https://ads.example/seat");
    step();
    EXPECT_TRUE(view.isVisible(Ctl::ImgShuffle, 0));
    EXPECT_TRUE(view.isVisible(Ctl::LblShuffle, 0));
    EXPECT_TRUE(view.shuffleTimer);
    EXPECT_EQ(view.navigated, std::vector<QString>{QStringLiteral("https://ads.example/seat")});
    EXPECT_TRUE(view.isVisible(Ctl::WebBrowser2, 0));
    EXPECT_TRUE(state().ShuffleRunning);
    EXPECT_FALSE(state().ShufflePlaced);
    EXPECT_EQ(table().ShuffleIndex, 0);
}

TEST_F(ReadyCountdownTest, TheSeatChangePanelOpensWebPagesOnly)
{
    state().CountdownSeconds = 0;
    state().ShufflePlaced = true;
    state().SeatChangePending = true;
    // A local file address is not opened and the browser stays hidden, yet the show still starts.
    media().GameAdUrl = QStringLiteral("file:///etc/passwd");
    step();
    EXPECT_TRUE(view.navigated.empty());
    EXPECT_FALSE(view.isVisible(Ctl::WebBrowser2, 0));
    EXPECT_TRUE(state().ShuffleRunning);
}

TEST_F(ReadyCountdownTest, WaitsWhileTheStartButtonIsFree)
{
    table().BackToIdle = true;
    // The table is idle but the start button is free: each step applies the chip setting again and
    // waits without ending the countdown.
    table().TableFlags[2] = false;
    state().CountdownSeconds = 0;
    step();
    step();
    EXPECT_TRUE(state().ReadyCountdownOn);
    EXPECT_EQ(count("ApplyChipSetting 1"), 2);
    EXPECT_EQ(count("RollRewardDigits"), 0);
}

} // namespace
} // namespace quorvane::net::testing
