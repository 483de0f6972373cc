// The banker record (command 4), the start animation (13) and the ready notice (23).
#include "hand_fixture.h"
#include "net/banker_dice.h"
#include "platform/message_box.h"

namespace quorvane::net::testing {
namespace {

// Banker seat flag, the animation's dice (bytes 9, 13) and the deal's dice (11, 15).
GameMsg BankerRecord(uint8_t seatFlag, uint8_t die0, uint8_t die1, uint8_t roundMultiple = 0)
{
    // Byte 16 carries the round-multiple flag, which decides whether the dice multiplier shows;
    // byte 13 is fixed at 1.
    return Record(cmd::CMD_BANKER_DICE,
                  {{6, seatFlag}, {9, die0}, {11, die0}, {13, 1}, {15, die1}, {16, roundMultiple}});
}

// The ready flag goes in byte 15 and the name is copied one byte per character from byte 16; no
// terminator is written.
GameMsg ReadyRecord(const char *name, uint8_t ready)
{
    GameMsg m = Record(cmd::CMD_PLAYER_READY, {{15, ready}});
    for (size_t i = 0; name[i] != 0; ++i)
        m.b[16 + i] = uint8_t(name[i]);
    return m;
}

using BankerDiceTest = HandTest;

TEST_F(BankerDiceTest, TheDealStartsWhereTheBankerAndTheDiceSay)
{
    struct Case
    {
        int seat;
        uint8_t die0, die1;
        int16_t wallStart;
    };
    // (b + 13 - dice) mod 4 sides of 30, plus twice the lower die.
    const Case cases[] = {{1, 3, 5, 66}, {0, 6, 6, 42}, {3, 1, 1, 62}, {2, 2, 6, 94}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seat);
        // Cleared for each case so the list holds only this record's calls.
        calls.clear();
        // The record names the banker by seat flag, so the flag is taken from that seat's custom
        // entry.
        receive(BankerRecord(hand().custom[size_t(c.seat)].seat, c.die0, c.die1));
        EXPECT_EQ(hand().MJpoint, c.wallStart);
        EXPECT_EQ(table().Dice, (std::array<int16_t, 2>{c.die0, c.die1}));
        EXPECT_EQ(hand().custom[size_t(c.seat)].banker, 1);
        EXPECT_EQ(
            calls,
            (QStringList{
                "ResetReconnectCounters", "ClearTable", "DealAnimation",
                QStringLiteral("DiceAnimation %1 %2 %3").arg(c.seat).arg(c.die0).arg(c.die0)}));
    }
    // WallStartOf gives the same result when called outside a record.
    EXPECT_EQ(WallStartOf(1, 3, 5), 66);
}

TEST_F(BankerDiceTest, OpensTheHand)
{
    // Every value the record resets is set beforehand, so each check below shows a change the
    // record made.
    TableState &t = table();
    t.BossKey = true;
    t.TimeoutCount = 3;
    state().OtherExitCancel = true;
    t.HoldSmokeMsg = true;
    state().SeatChangePending = true;
    state().BlinkTick = 5;
    view.exitDialog = true;
    view.at(Ctl::OK, 1).visible = true;
    view.at(Ctl::Operation, 2).visible = view.at(Ctl::Operation, 2).enabled = true;
    receive(BankerRecord(4, 2, 3));

    EXPECT_FALSE(t.BossKey);
    EXPECT_EQ(t.TimeoutCount, 0);
    EXPECT_FALSE(state().OtherExitCancel);
    EXPECT_FALSE(t.HoldSmokeMsg);
    EXPECT_FALSE(state().SeatChangePending);
    EXPECT_TRUE(t.HandBegun);
    EXPECT_TRUE(t.BlinkOn);
    EXPECT_EQ(state().BlinkTick, 0);
    EXPECT_TRUE(state().g_buy_smoke_defer);
    EXPECT_TRUE(t.TableFlags[2]);
    // The open exit dialog is unloaded exactly once.
    EXPECT_EQ(view.exitUnloaded, 1);
    EXPECT_FALSE(view.isVisible(Ctl::OK, 1));
    EXPECT_FALSE(view.get(Ctl::Operation, 2).visible);
    EXPECT_FALSE(view.get(Ctl::Operation, 2).enabled);
    EXPECT_GT(view.get(Ctl::Zhuang).z, 0);
}

TEST_F(BankerDiceTest, ShowsTheDiceMultiplierOnlyInRoomsThatDoubleByTheDice)
{
    // Dice 3 and 5 with the flag set: the multiplier label shows their sum, 8, and each small die
    // shows picture 499 plus its face.
    receive(BankerRecord(4, 3, 5, 1));
    EXPECT_EQ(table().isRoundMutiple, 1);
    EXPECT_EQ(view.caption(Ctl::lblDifen1, 0), QStringLiteral("8"));
    EXPECT_TRUE(view.isVisible(Ctl::lblDifen1, 0));
    EXPECT_TRUE(view.isVisible(Ctl::imgBeishu1, 0));
    EXPECT_EQ(view.get(Ctl::imgsezi, 0).picture, 502); // face 3
    EXPECT_EQ(view.get(Ctl::imgsezi, 1).picture, 504); // face 5
    EXPECT_TRUE(view.isVisible(Ctl::imgsezi, 1));
    EXPECT_FALSE(view.isVisible(Ctl::lbfont, 0));

    // Flag 0 hides the multiplier, its image and both small dice, and brings lbfont forward
    // instead.
    receive(BankerRecord(4, 3, 5, 0));
    EXPECT_EQ(table().isRoundMutiple, 0);
    for (Ctl c : {Ctl::lblDifen1, Ctl::imgBeishu1, Ctl::imgsezi})
        EXPECT_FALSE(view.isVisible(c, 0));
    EXPECT_FALSE(view.isVisible(Ctl::imgsezi, 1));
    EXPECT_GT(view.get(Ctl::lbfont, 2).z, 0);
}

TEST_F(BankerDiceTest, KeepsTheWealthMultipliersText)
{
    // The label's caption is not read back. strWealthMutiple comes from isWealthMutiple, so 0
    // gives "0" with the label hidden and 5 gives "5" with the label shown.
    view.at(Ctl::lbwealth).caption = QStringLiteral("5");
    receive(BankerRecord(4, 2, 2));
    EXPECT_EQ(table().strWealthMutiple, QStringLiteral("0"));
    EXPECT_FALSE(view.isVisible(Ctl::lbwealth, 0));
    state().isWealthMutiple = 5;
    receive(BankerRecord(4, 2, 2));
    EXPECT_EQ(table().strWealthMutiple, QStringLiteral("5"));
    EXPECT_TRUE(view.isVisible(Ctl::Imgwealth, 0));
    EXPECT_TRUE(view.isVisible(Ctl::lbwealth, 0));
}

TEST_F(BankerDiceTest, HeldRecordsGoOutWithTheOwnSeat)
{
    connectSocket();
    // A held prop record with seat flag 8 at byte 6 and a big-endian 1032 in the header.
    GameMsg held = Record(cmd::CMD_PROP, {{6, 8}, {20, 0x77}});
    held.setBe16(msg::kHeader, 1032);
    table().HeldPropMsg[0] = held;
    receive(BankerRecord(4, 2, 2));
    // Timer ticks after the banker record send out what was held.
    for (int i = 0; i < 3; ++i)
        TimerBong_Timer(*net);
    const std::vector<GameMsg> sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // Only byte 6 changes on the way out, to the own seat flag 2, and the slot's command byte is
    // then cleared.
    held.b[6] = 2; // the own seat flag
    EXPECT_EQ(sent[0], held);
    EXPECT_EQ(table().HeldPropMsg[0][msg::kCmd], 0);
}

TEST_F(BankerDiceTest, ABankerNoSeatHoldsEndsTheGame)
{
    platform::MessageBoxCapture boxes;
    // With seat 3's flag cleared, no seat holds flag 1. A record naming flag 1 as banker therefore
    // shows the exit message, returns to the lobby and ends the game.
    hand().custom[3].seat = 0; // flag 1 has left
    receive(BankerRecord(1, 2, 2));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("有玩家退出，游戏结束！"));
    EXPECT_EQ(calls.last(), QStringLiteral("RestoreLobbyWindow"));
    EXPECT_TRUE(ended.ended());
}

TEST_F(BankerDiceTest, DiceOutsideOneToSixOpenTheHandButNameNoSmallDie)
{
    // Faces 0 and 9: the hand opens and the wall start is worked out all the same; only the
    // small dice, which would name a picture, keep what they showed.
    view.at(Ctl::imgsezi, 0).picture = 777;
    view.at(Ctl::imgsezi, 1).picture = 778;
    const int banker = 3;
    receive(BankerRecord(hand().custom[banker].seat, 0, 9, 1));
    EXPECT_TRUE(table().HandBegun);
    EXPECT_EQ(hand().custom[banker].banker, 1);
    // Faces 0 and 9 still count toward the wall start and the multiplier label, which shows 0 + 9
    // = 9.
    EXPECT_EQ(hand().MJpoint, WallStartOf(banker, 0, 9));
    EXPECT_EQ(view.caption(Ctl::lblDifen1, 0), QStringLiteral("9"));
    EXPECT_EQ(view.get(Ctl::imgsezi, 0).picture, 777);
    EXPECT_EQ(view.get(Ctl::imgsezi, 1).picture, 778);
    EXPECT_FALSE(ended.ended());

    // One good die still gets its picture.
    receive(BankerRecord(hand().custom[banker].seat, 2, 7, 1));
    EXPECT_EQ(view.get(Ctl::imgsezi, 0).picture, 501); // face 2
    EXPECT_EQ(view.get(Ctl::imgsezi, 1).picture, 778);
}

TEST_F(BankerDiceTest, TheStartAnimationRunsOnValueTwoOnly)
{
    // Values 1 and 3 neither set the flag nor start a frame timer.
    for (uint8_t v : {1, 3})
        receive(Record(cmd::CMD_ANIMATION, {{9, v}}));
    EXPECT_FALSE(state().animation_flag);
    EXPECT_EQ(view.animationFrameMs, 0);

    // The rectangle is scaled from a full-size 458, 370, 111, 133; for example 458 × 0.78125 =
    // 357.8125, which rounds to 358.
    table().ScaleX = table().ScaleY = 0.78125;
    receive(Record(cmd::CMD_ANIMATION, {{9, 2}}));
    EXPECT_TRUE(state().animation_flag);
    EXPECT_EQ(view.animationFrameMs, 1500);
    // 357.8125, 289.0625, 86.71875 and 103.90625, each rounded.
    const QRect expected(358, 289, 87, 104);
    EXPECT_EQ(view.animationRect, expected);
    EXPECT_EQ(view.get(Ctl::Picture_ani1).rect, expected);
    // The third animation picture lies above the first.
    EXPECT_GT(view.get(Ctl::Picture_ani3).z, view.get(Ctl::Picture_ani1).z);
}

TEST_F(BankerDiceTest, AReadyNoticeShowsTheMarkOfANamedSeat)
{
    hand().custom[1].name = QStringLiteral("bob");
    hand().custom[2].name = QStringLiteral("carol");
    view.at(Ctl::Nid, 1).caption = QStringLiteral("bob");
    receive(ReadyRecord("bob", 1));
    // carol sits at the table but has no name label, and dave names no one at the table, so only
    // bob's mark appears and no other call is made.
    receive(ReadyRecord("carol", 1)); // no name label: no mark
    receive(ReadyRecord("dave", 1));
    EXPECT_TRUE(view.isVisible(Ctl::OK, 1));
    EXPECT_FALSE(view.isVisible(Ctl::OK, 2));
    EXPECT_TRUE(calls.isEmpty());

    view.at(Ctl::OK, 1).visible = false;
    // A ready value of 0 does not bring the mark back.
    receive(ReadyRecord("bob", 0));
    EXPECT_FALSE(view.isVisible(Ctl::OK, 1));
}

TEST_F(BankerDiceTest, TheTableIsResetWhenTheOtherThreeAreReadyAfterAHand)
{
    for (int s = 1; s <= 3; ++s)
        view.at(Ctl::OK, s).visible = true;
    receive(ReadyRecord("x", 0));
    // The reset needs HandBegun; before any hand, the three marks alone do nothing.
    EXPECT_TRUE(calls.isEmpty()); // no hand yet since the login

    table().HandBegun = true;
    receive(ReadyRecord("x", 0)); // any ready record runs the test
    EXPECT_EQ(calls, (QStringList{"AnNiu 2 6", "ClearPlayArea", "ClearTable", "ResetHandData2"}));
    EXPECT_TRUE(table().TableFlags[2]);
    EXPECT_TRUE(table().BackToIdle);
}

TEST_F(BankerDiceTest, TheReadyNameIsOneCharacterAByteUpToSixteen)
{
    // Nineteen letters are sent but only sixteen bytes are read; a zero at byte 19, the fourth
    // name byte, cuts the name to three letters.
    GameMsg m = ReadyRecord("abcdefghijklmnopqrs", 1);
    EXPECT_EQ(ReadyName(m), QStringLiteral("abcdefghijklmnop"));
    m.b[19] = 0;
    EXPECT_EQ(ReadyName(m), QStringLiteral("abc"));
}

} // namespace
} // namespace quorvane::net::testing
