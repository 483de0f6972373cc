// The hand start (command 1): record bytes in, state and table calls out.
#include "hand_fixture.h"
#include "net/hand_start.h"

namespace quorvane::net::testing {
namespace {

GameMsg HandStartRecord()
{
    // Byte 6 (0x12) reaches DealHands as 18. Byte 11 is the wild tile, byte 15 the turned-up tile,
    // and byte 152 the low byte of the bomb cap, 64. Deal bytes from offset 16 read i*7+1, so any
    // shift or truncation shows.
    GameMsg m = Record(cmd::CMD_HAND_START, {{6, 0x12}, {11, 0x27}, {15, 0x85}, {152, 64}});
    for (size_t i = 0; i < kDealTileBytes; ++i)
        m.b[16 + i] = uint8_t(i * 7 + 1);
    m.setLe32(msg::kUserId, 0x12345678);
    m.b[260] = 0xAB;
    m.b[261] = 0xCD;
    return m;
}

// A held cigarette record (command 45, kind 1032) as the send step keeps it.
GameMsg HeldRecord(uint8_t seat)
{
    // Byte 6 is the seat, byte 20 a marker, and the header holds kind 1032 big-endian.
    GameMsg m = Record(cmd::CMD_PROP, {{6, seat}, {20, 0x77}});
    m.setBe16(msg::kHeader, 1032);
    return m;
}

using HandStartTest = HandTest;

TEST_F(HandStartTest, KeepsTheHandsParametersAndDeals)
{
    // DWPCode starts at -1, so the test proves the start overwrites it.
    hand().DWPCode = -1;
    state().StartButtonActive = true;
    state().SkipReadyCountdown = true;
    view.at(Ctl::OK, 2).visible = true;
    const GameMsg m = HandStartRecord();
    receive(m);

    EXPECT_EQ(hand().DWP, 0x27);
    EXPECT_EQ(hand().DWPCode, 0x27); // bytes 8 to 10 are 0: the wild number is the tile
    EXPECT_EQ(hand().JiePai, 0x85);
    EXPECT_EQ(hand().dblBombFengDing, 64.0);
    EXPECT_EQ(state().UserId, 0x12345678u);
    EXPECT_TRUE(std::equal(hand().DealTiles.begin(), hand().DealTiles.end(), m.b.begin() + 16));
    EXPECT_EQ(dealt, hand().DealTiles);
    EXPECT_TRUE(table().Start_Game);
    EXPECT_TRUE(table().HandBegun);
    EXPECT_TRUE(table().HandPlayed);
    EXPECT_TRUE(table().TableFlags[2]);
    EXPECT_FALSE(state().StartButtonActive);
    EXPECT_FALSE(state().SkipReadyCountdown);
    EXPECT_FALSE(view.isVisible(Ctl::OK, 2));
    // The deal gets the whole byte 6 and comes last, after the keep-alive is off.
    EXPECT_EQ(calls, (QStringList{"SetKeepAliveEnabled 0", "DealHands 18"}));
}

TEST_F(HandStartTest, AWildNumberWiderThanATileIsKeptBesideIt)
{
    GameMsg m = HandStartRecord();
    // Byte 10 is the high byte of the 16-bit wild number whose low byte is byte 11: 0x01 and 0x27
    // give 0x127.
    m.b[10] = 0x01;
    receive(m);
    EXPECT_EQ(hand().DWPCode, 0x127);
    EXPECT_EQ(hand().DWP, 0x27);
}

TEST_F(HandStartTest, ValuesThatAreNoIndexStartTheHandAsTheyCome)
{
    struct Case
    {
        const char *what;
        size_t at;
        uint8_t value;
        int dwp, jiePai, dwpCode;
        double cap;
    };
    // Traced values: byte 8 lies above the 16 bits, so DWPCode stays 0x27. Byte 10 = 0x80 gives
    // 0x8027, which as a signed 16-bit value is -32729. The cap is a little-endian 32-bit value at
    // 152 to 155, so 0x80 in byte 155 gives 0x80000040 = -2147483584.
    const Case cases[] = {
        {"wild number above 16 bits", 8, 0x01, 0x27, 0x85, 0x27, 64},
        {"wild number of 0x8027", 10, 0x80, 0x27, 0x85, -32729, 64},
        {"negative bomb cap", 155, 0x80, 0x27, 0x85, 0x27, -2147483584.0},
        {"wild tile 0x3F", 11, 0x3F, 0x3F, 0x85, 0x3F, 64},
        {"turned-up tile 0x0A", 15, 0x0A, 0x27, 0x0A, 0x27, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        table().Start_Game = false;
        GameMsg m = HandStartRecord();
        m.b[c.at] = c.value;
        receive(m);
        EXPECT_TRUE(table().Start_Game);
        EXPECT_EQ(hand().DWP, c.dwp);
        EXPECT_EQ(hand().JiePai, c.jiePai);
        EXPECT_EQ(hand().DWPCode, c.dwpCode);
        EXPECT_EQ(hand().dblBombFengDing, c.cap);
        EXPECT_EQ(calls.last(), QStringLiteral("DealHands 18"));
    }
}

TEST_F(HandStartTest, HeldRecordsGoOutUnchangedOnceTheirHoldIsOver)
{
    connectSocket();
    table().HeldPropMsg[0] = HeldRecord(8);
    table().HeldPropMsg[1] = HeldRecord(4);
    table().HoldSmokeMsg = false;
    // The first start sends buffer 0 and ends the show hold, while buffer 1 waits. The second
    // start sends buffer 1.
    table().HoldSmokeShowMsg = true; // still held at the first start, which ends the hold
    receive(HandStartRecord());
    EXPECT_EQ(table().HeldPropMsg[0][msg::kCmd], 0);
    EXPECT_EQ(table().HeldPropMsg[1][msg::kCmd], cmd::CMD_PROP);
    EXPECT_FALSE(table().HoldSmokeShowMsg);
    receive(HandStartRecord());
    receive(HandStartRecord()); // both buffers are empty now
    // The ticks send the queued records.
    for (int i = 0; i < 5; ++i)
        TimerBong_Timer(*net);

    const std::vector<GameMsg> sent = sentRecords();
    ASSERT_EQ(sent.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        GameMsg expected = HeldRecord(k == 0 ? 8 : 4); // byte 6 as it was held
        // Held records go out as held, except for the session code, which is taken from the last
        // received record.
        expected.b[260] = 0xAB;                        // the session code of the hand-start record
        expected.b[261] = 0xCD;
        EXPECT_EQ(sent[k], expected);
    }
    EXPECT_EQ(table().HeldPropMsg[1][msg::kCmd], 0);
}

TEST_F(HandStartTest, BringsAMinimisedTableBackUnlessTheBossKeyHidesIt)
{
    view.state = WindowState::Minimised;
    // While the boss key hides the game, a start neither shows the table nor minimises the lobby.
    state().BossKeyHidden = true;
    receive(HandStartRecord());
    EXPECT_EQ(view.shownNormal, 0);
    EXPECT_EQ(count("MinimizeLobbyWindow"), 0);

    state().BossKeyHidden = false;
    receive(HandStartRecord());
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_EQ(view.focused, 1);
    EXPECT_EQ(count("MinimizeLobbyWindow"), 1);
}

TEST_F(HandStartTest, ClearsTheChestsOnlyWithAnEmptyHandAndTheLoadedPlugin)
{
    receive(HandStartRecord());
    EXPECT_EQ(count("ClearChests"), 0);
    loadPlugin();
    // Both conditions are needed: a loaded plug-in with a non-empty own hand does not clear the
    // chests.
    hand().custom[0].sum = 29;
    receive(HandStartRecord());
    EXPECT_EQ(count("ClearChests"), 0);
    hand().custom[0].sum = 0;
    receive(HandStartRecord());
    EXPECT_EQ(count("ClearChests"), 1);
}

} // namespace
} // namespace quorvane::net::testing
