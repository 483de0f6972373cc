// The seat play (command 6): the move, then the next turn.
#include "hand_fixture.h"
#include "net/seat_play.h"

namespace quorvane::net::testing {
namespace {

// Own flag 2; flags 4, 8, 1 are relative seats 1, 2, 3.
GameMsg SeatPlayRecord(uint8_t mover, uint8_t next, uint8_t tag, uint8_t trick, uint8_t count,
                       uint8_t seconds = 0)
{
    // Bytes 6, 7, 11, 15, 17 and 255 carry the mover flag, action tag, next seat flag, trick, play
    // count and countdown seconds.
    return Record(cmd::CMD_SEAT_PLAY,
                  {{6, mover}, {7, tag}, {11, next}, {15, trick}, {17, count}, {255, seconds}});
}

class SeatPlayTest : public HandTest
{
public:
    // Seat s's latest play shows images first..first+n-1; its previous play prev.
    void setPlays(int s, int first, int n, std::vector<int16_t> prev = {})
    {
        // Entry 29 of each play list holds its count. Each image set here is marked visible so
        // that the tests can see which ones the handler hides. Negative entries in prev are
        // skipped.
        auto &latest = table().PlayedImages[size_t(s)];
        for (int k = 0; k < n; ++k) {
            latest[size_t(k)] = int16_t(first + k);
            view.tiles.visible[size_t(first + k)] = true;
        }
        latest[29] = int16_t(n);
        auto &p = table().PrevPlayedImages[size_t(s)];
        for (size_t k = 0; k < prev.size(); ++k) {
            p[k] = prev[k];
            if (prev[k] >= 0)
                view.tiles.visible[size_t(prev[k])] = true;
        }
        p[29] = int16_t(prev.size());
    }
};

TEST_F(SeatPlayTest, TheOwnLeadBringsThePlayButtonAndTheCountdown)
{
    // State the own lead must reset: the former type, the hint state, the ready countdown and the
    // OK button.
    hand().formerType = 5;
    hand().HintIndex = 3;
    hand().HintDone = true;
    hand().SeatTileH[0] = 61;
    hand().custom[0].sum = 14;
    state().ReadyCountdownOn = true;
    view.at(Ctl::OK, 0).visible = true;
    // Mover flag 1, next flag 2 (own seat), tag 0x2A, and a nonzero trick byte, which makes this a
    // lead.
    receive(SeatPlayRecord(1, 2, 0x2A, 1, 3));

    EXPECT_EQ(calls, QStringList{"DaPai"});
    const TableState &t = table();
    EXPECT_EQ(state().ActionTag, 0x2A);
    EXPECT_EQ(hand().formerType, 0);
    EXPECT_EQ(hand().HintIndex, 0);
    EXPECT_FALSE(hand().HintDone);
    EXPECT_TRUE(t.OwnTurn && t.AwaitingOwnPlay && t.TurnTick && t.PlayArmed);
    EXPECT_FALSE(t.PassFlag || state().ReadyCountdownOn);
    EXPECT_EQ(state().CountdownSeconds, 8); // byte 255 below 2
    EXPECT_FALSE(view.isVisible(Ctl::OK, 0));
    EXPECT_LT(view.get(Ctl::OK, 0).z, 0);

    // Only the play button, with the lead's pictures.
    EXPECT_TRUE(view.get(Ctl::Operation, 0).visible);
    EXPECT_TRUE(view.get(Ctl::Operation, 0).enabled);
    for (int i : {1, 2}) {
        EXPECT_FALSE(view.get(Ctl::Operation, i).visible);
        EXPECT_FALSE(view.get(Ctl::Operation, i).enabled);
    }
    // With a nonzero trick the pictures are 300, 306, 310. With trick 0 they are 300, 303, 307, as
    // in the next test.
    EXPECT_EQ(view.get(Ctl::Operation, 0).picture, 300);
    EXPECT_EQ(view.get(Ctl::Operation, 1).picture, 306);
    EXPECT_EQ(view.get(Ctl::Operation, 2).picture, 310);
    // Buttons in a row under the hand: R(61 x 0.8) = 49 below 430.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.get(Ctl::Operation, i).rect.topLeft(), QPointF(370 + 105 * i, 479));

    // The number sits 48 right of and 5 below the clock image, the same offset that other seats'
    // clocks use.
    EXPECT_EQ(view.get(Ctl::Time_Img).rect.topLeft(), QPointF(471, 370));
    EXPECT_EQ(view.get(Ctl::Number).rect.topLeft(), QPointF(519, 375));
    EXPECT_EQ(view.caption(Ctl::Number, 0), QStringLiteral("8"));
    EXPECT_EQ(view.get(Ctl::Number).colour, kCountdownGreen);
    EXPECT_TRUE(view.isVisible(Ctl::Number, 0));
    EXPECT_TRUE(view.isVisible(Ctl::Time_Img, 0));
    EXPECT_GT(view.get(Ctl::Number).z, view.get(Ctl::Time_Img).z);
}

TEST_F(SeatPlayTest, AnOwnTurnWithAPlayToBeatOffersAllThreeButtons)
{
    hand().formerType = 5;
    // Trick 0 keeps formerType, and byte 255 = 2 is used as is.
    receive(SeatPlayRecord(1, 2, 7, 0, 3, 2));
    EXPECT_EQ(hand().formerType, 5);
    EXPECT_EQ(state().CountdownSeconds, 2);
    const int pictures[3] = {300, 303, 307};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(view.get(Ctl::Operation, i).visible);
        EXPECT_TRUE(view.get(Ctl::Operation, i).enabled);
        EXPECT_EQ(view.get(Ctl::Operation, i).picture, pictures[i]);
    }
}

TEST_F(SeatPlayTest, CountdownSeconds)
{
    // Bytes 0 and 1 become 8 seconds. From 2 up the byte is the countdown unchanged.
    const std::pair<uint8_t, int16_t> cases[] = {{0, 8}, {1, 8}, {2, 2}, {15, 15}, {255, 255}};
    for (const auto &[byte255, seconds] : cases) {
        receive(SeatPlayRecord(1, 4, 0, 0, 1, byte255)); // another seat's turn
        EXPECT_EQ(state().CountdownSeconds, seconds);
    }
    // With BossKey set, an own turn with a tag forces the countdown to 1 and NextTurnSeconds to 0.
    table().BossKey = true;
    receive(SeatPlayRecord(1, 2, 9, 0, 1, 20));
    EXPECT_EQ(state().CountdownSeconds, 1);
    EXPECT_EQ(state().NextTurnSeconds, 0);
}

TEST_F(SeatPlayTest, WithoutAnActionTagTheOwnTurnBringsNothing)
{
    setPlays(0, 10, 2);
    // Own turn with tag 0: the own seat's earlier images 10 and 11 are still hidden, but no turn
    // state, button, countdown or own-turn count follows.
    receive(SeatPlayRecord(1, 2, 0, 0, 2));
    EXPECT_FALSE(view.tiles.visible[10]); // the player's previous play still goes
    EXPECT_FALSE(table().OwnTurn);
    EXPECT_FALSE(table().TurnTick);
    EXPECT_FALSE(view.get(Ctl::Operation, 0).visible);
    EXPECT_FALSE(view.isVisible(Ctl::Number, 0));
    EXPECT_EQ(table().OwnTurnCount, 0);
}

TEST_F(SeatPlayTest, FromTheFourthOwnTurnATimeOutRestartsAtEightSeconds)
{
    state().NextTurnSeconds = table().NextTurnSecondsSaved = 12;
    // NextTurnSeconds stays at 12 for the first three own turns. On the fourth, both it and the
    // saved value become 8.
    for (int turn = 1; turn <= 4; ++turn) {
        receive(SeatPlayRecord(1, 2, 5, 0, 1));
        EXPECT_EQ(state().NextTurnSeconds, turn <= 3 ? 12 : 8);
    }
    EXPECT_EQ(table().NextTurnSecondsSaved, 8);
}

TEST_F(SeatPlayTest, ButtonsKeepTheirPlaceBesideALongHand)
{
    // With a sum of 15 the buttons are not moved. With 14, as in the first test, they are laid out
    // in a row.
    hand().custom[0].sum = 15;
    view.at(Ctl::Operation, 1).rect = QRect(7, 8, 60, 30);
    receive(SeatPlayRecord(1, 2, 5, 0, 1));
    EXPECT_EQ(view.get(Ctl::Operation, 1).rect, QRect(7, 8, 60, 30));
}

TEST_F(SeatPlayTest, AnotherSeatsTurnPlacesTheClockThere)
{
    struct Case
    {
        uint8_t next;
        QPointF clock;
    };
    // Clock positions for next flags 4, 8 and 1, the relative seats 1, 2 and 3.
    const Case cases[] = {{4, {20, 240}}, {8, {473, 85}}, {1, {923, 270}}};
    for (const Case &c : cases) {
        receive(SeatPlayRecord(2, c.next, 3, 0, 1, 10));
        EXPECT_EQ(view.get(Ctl::Time_Img).rect.topLeft(), c.clock);
        EXPECT_EQ(view.get(Ctl::Number).rect.topLeft(), c.clock + QPointF(48, 5));
        EXPECT_TRUE(table().TurnTick);
        EXPECT_FALSE(table().OwnTurn);
        EXPECT_FALSE(table().AwaitingOwnPlay);
        EXPECT_EQ(state().CountdownSeconds, 10);
        EXPECT_FALSE(view.get(Ctl::Operation, 0).visible);
    }
    // The tag in these records is not stored when the turn is another seat's.
    EXPECT_EQ(state().ActionTag, 0);
}

TEST_F(SeatPlayTest, TheNextSeatsLatestPlayBecomesItsPrevious)
{
    // Seat 2 (flag 8) had previous images 5 and 6 and latest 20 to 22, with entry 1 made negative.
    // Both plays are hidden, then latest entries 0 and 2 and the count 3 are copied to the
    // previous play.
    setPlays(2, 20, 3, {5, -1, 6});
    table().PlayedImages[2][1] = -1; // a skipped entry
    receive(SeatPlayRecord(4, 8, 3, 0, 1));
    for (int i : {5, 6, 20, 22})
        EXPECT_FALSE(view.tiles.visible[size_t(i)]) << i;
    EXPECT_TRUE(view.tiles.visible[21]); // the skipped entry's image stays
    const auto &prev = table().PrevPlayedImages[2];
    EXPECT_EQ(prev[0], 20);
    EXPECT_EQ(prev[1], -1); // not copied
    EXPECT_EQ(prev[2], 22);
    EXPECT_EQ(prev[29], 3);
    EXPECT_EQ(table().PlayedImages[2][29], 3);
}

TEST_F(SeatPlayTest, ANewTrickHidesEverySeatsPlayAndKeepsTheCounts)
{
    // Both 1 and 10 count as a new trick.
    for (uint8_t trick : {1, 10}) {
        setPlays(1, 30, 2);
        setPlays(3, 50, 1);
        receive(SeatPlayRecord(4, 8, 3, trick, 2));
        EXPECT_FALSE(view.tiles.visible[30]);
        EXPECT_FALSE(view.tiles.visible[31]);
        EXPECT_FALSE(view.tiles.visible[50]);
        EXPECT_EQ(table().PlayedImages[3][29], 1);
    }
}

TEST_F(SeatPlayTest, APlayGoesToTheRulesWithTheWholeRecord)
{
    // An own play of two tiles, with data in bytes 18 to 27. The rules receive the whole record
    // unchanged.
    GameMsg m = SeatPlayRecord(2, 4, 9, 0, 2);
    m.b[18] = 2;
    m.b[20] = 0x13, m.b[23] = 7;
    m.b[24] = 0x13, m.b[27] = 8;
    receive(m);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], m);
    EXPECT_FALSE(table().BubbleShown); // the rules show a play's bubble
}

TEST_F(SeatPlayTest, APassShowsTheSeatsBubbleAndSound)
{
    table().BubbleSeat = 0;
    state().BubbleTick = 30;
    table().PlayedImages[2][29] = 4;
    view.at(Ctl::Speak, 0).visible = true;
    // A pass (count 0) from flag 8, relative seat 2. Its play count is cleared, and its bubble is
    // Speak index 1, which is also the new BubbleSeat. The old bubble at index 0 is hidden.
    receive(SeatPlayRecord(8, 1, 0, 0, 0));
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(view.get(Ctl::Speak, 1).picture, 432);
    EXPECT_TRUE(view.isVisible(Ctl::Speak, 1));
    EXPECT_FALSE(view.isVisible(Ctl::Speak, 0));
    EXPECT_TRUE(table().BubbleShown);
    EXPECT_EQ(table().BubbleSeat, 1);
    EXPECT_EQ(state().BubbleTick, 0);
    EXPECT_EQ(table().PlayedImages[2][29], 0);
    EXPECT_EQ(calls, (QStringList{"PlaySoundFile /pk/sys080.wav 0", "SetSoundVolume 3000"}));

    calls.clear();
    media().SoundOn = false;
    // With sound off, a pass makes no sound calls.
    receive(SeatPlayRecord(4, 1, 0, 0, 0));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(SeatPlayTest, TheFirstPassAfterTheTableIsClearedShowsNoBubble)
{
    // The flag is consumed by the first pass, which still counts as a shown bubble. The next pass
    // shows it.
    table().TableJustCleared = true;
    receive(SeatPlayRecord(8, 1, 0, 0, 0));
    EXPECT_FALSE(view.isVisible(Ctl::Speak, 1));
    EXPECT_FALSE(table().TableJustCleared);
    EXPECT_TRUE(table().BubbleShown);
    receive(SeatPlayRecord(8, 1, 0, 0, 0));
    EXPECT_TRUE(view.isVisible(Ctl::Speak, 1));
}

TEST_F(SeatPlayTest, TheOwnPassShowsNoBubbleButRestartsTheBubbleTimer)
{
    table().BubbleSeat = 2;
    state().BubbleTick = 30;
    view.at(Ctl::Speak, 2).visible = true;
    // The own seat's pass leaves the earlier bubble, its seat and the sound alone, but resets
    // BubbleTick.
    receive(SeatPlayRecord(2, 4, 0, 0, 0));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(table().BubbleShown);
    EXPECT_EQ(state().BubbleTick, 0);
    EXPECT_EQ(table().BubbleSeat, 2);
    EXPECT_TRUE(view.isVisible(Ctl::Speak, 2));
}

TEST_F(SeatPlayTest, AMoveTheLayoutCannotTakeStillHandsTheTurnOn)
{
    // No seat flag (3, 0) or 30 tiles: the play goes to the layout, which lays out only
    // what fits; the turn it hands on is taken all the same.
    for (const GameMsg &m : {SeatPlayRecord(3, 2, 5, 0, 4), SeatPlayRecord(0, 2, 5, 0, 1),
                             SeatPlayRecord(2, 4, 5, 0, 30)}) {
        SCOPED_TRACE(int(m[6]));
        calls.clear();
        table().OwnTurn = false;
        receive(m);
        EXPECT_EQ(calls, QStringList{"DaPai"});
        // Whether the turn is own is decided by comparing byte 11 with custom[0].seat.
        const bool own = m[11] == hand().custom[0].seat;
        EXPECT_EQ(table().OwnTurn, own);
        EXPECT_TRUE(table().TurnTick);
    }
}

TEST_F(SeatPlayTest, PlayCountsBeyondTheirListAreBounded)
{
    // A count of 300, a count of -4 and image 500 are copied as they stand on the new trick, and
    // the handler still reaches the turn handoff.
    table().PlayedImages[1][29] = 300;
    table().PrevPlayedImages[1][29] = -4;
    table().PlayedImages[1][0] = 500; // no such image
    receive(SeatPlayRecord(2, 4, 5, 1, 0));
    EXPECT_EQ(table().PrevPlayedImages[1][29], 300);
    EXPECT_EQ(table().PrevPlayedImages[1][0], 500);
    EXPECT_TRUE(table().TurnTick);
}

} // namespace
} // namespace quorvane::net::testing
