// The play check: the raised heights, the judgement of the raised tiles and the play record.
#include "rules/play_check.h"
#include "rules_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

TEST(TileHeights, FullAndSmallScreen)
{
    const OwnTileHeights full = TileHeights(564, 1.0);
    EXPECT_EQ(full.lowRest, 574);
    EXPECT_EQ(full.lowRaised, 558);
    EXPECT_EQ(full.highRest, 512);
    EXPECT_EQ(full.highRaised, 496);
    const OwnTileHeights small = TileHeights(441, 0.78125);
    EXPECT_EQ(small.lowRest, 449);
    EXPECT_EQ(small.lowRaised, 437);
    EXPECT_EQ(small.highRest, 400);
    EXPECT_EQ(small.highRaised, 388);
}

// A hand in the test notation, sorted as the deal leaves it, with the marked slots raised.
struct RaisedHand
{
    HandState hand;
    SlotMarks raised{};
    RaisedTiles tiles;

    RaisedHand(const char *handText, const char *marks, const char *dwp = "9m")
    {
        hand.DWP = Code(dwp);
        hand.DealSeen = true;
        hand.custom[0].seat = 4;
        SetOwnHand(hand, Tiles(handText, hand.DWP));
        for (size_t i = 0; marks[i]; ++i)
            raised[i] = marks[i] == 'x';
        tiles = CollectRaised(hand.custom[0], hand.DWP, raised);
    }
    void beat(const char *former, int type)
    {
        const auto cards = Tiles(former);
        std::copy(cards.begin(), cards.end(), hand.FormerCards.begin());
        hand.formerType = int16_t(type);
        hand.formerNum = int16_t(cards.size());
    }
};

TEST(CollectRaised, OrdinaryTilesFirstThenTheWildTiles)
{
    RaisedHand s("* * 7p 5p 3p", "x.xx.");
    EXPECT_EQ(s.tiles.n, 3);
    EXPECT_EQ(s.tiles.rw, 1);
    EXPECT_EQ((std::vector<int>(s.tiles.slot.begin(), s.tiles.slot.begin() + 3)),
              (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(s.tiles.codes[2], Code("9m"));
}

TEST(JudgePlay, Verdicts)
{
    struct Case
    {
        const char *name, *hand, *marks, *former;
        int formerType;
        PlayVerdict verdict;
        const char *dwp = "9m";
    } cases[] = {
        {"nothing raised", "5p 6p", "..", "", 0, PlayVerdict::Nothing},
        {"a lone wild tile", "* 6p", "x.", "", 0, PlayVerdict::NoCombination},
        {"no shape", "7p 5p", "xx", "", 0, PlayVerdict::NoCombination},
        {"a single on a pair", "7p 5p", "x.", "2p 2p", 2, PlayVerdict::NoCombination},
        // The typing drops readings that cannot beat, so a low single has no reading left.
        {"a single below the play", "3p 2p", ".x", "5p", 1, PlayVerdict::NoCombination},
        {"leading", "7p 5p", "x.", "", 0, PlayVerdict::Accept},
        {"beating", "7p 5p", "x.", "6p", 1, PlayVerdict::Accept},
        {"two wild tiles left alone", "* * 7p 7p", "..xx", "", 0, PlayVerdict::StrandsWild},
        {"a wild 白板 counted once", "* * 5p 4p 3p", "....x", "2p", 1, PlayVerdict::Accept, "B"},
        {"the same with 9万 wild", "* * 5p 4p 3p", "....x", "2p", 1, PlayVerdict::Accept},
        {"a run with a wild tile at either end", "* 7p 6p 5p 4p", "xxxxx", "", 0,
         PlayVerdict::Choose},
    };
    for (const Case &c : cases) {
        RaisedHand s(c.hand, c.marks, c.dwp);
        s.beat(c.former, c.formerType);
        EXPECT_EQ(JudgePlay(s.hand, s.tiles, s.raised), c.verdict) << c.name;
    }
}

TEST(JudgePlay, EveryStoredReadingBeatsSoTenCanBeOffered)
{
    // 5筒 with four wild tiles against a triple with a pair: every reading the typing keeps
    // beats 999+22, and there are ten of them.
    RaisedHand s("* * * * 5p 1s", "xxxxx.");
    s.beat("9p 9p 9p 2p 2p", 7);
    ASSERT_EQ(JudgePlay(s.hand, s.tiles, s.raised), PlayVerdict::Choose);
    ASSERT_EQ(s.hand.PaiReadingCount, 10);
    for (int r = 0; r < s.hand.PaiReadingCount; ++r)
        EXPECT_TRUE(ReadingBeats(s.hand, r, s.tiles.n)) << r;
}

TEST(ReadingCaption, RankDigitsAndHonourNames)
{
    HandState hand;
    hand.PaiReadings[3] = ReadingRow{};
    const int tiles[] = {5, 15, 25, 35, 36, 37, 0};
    for (int i = 0; i < 7; ++i)
        hand.PaiReadings[3][10 + i] = int16_t(tiles[i]);
    EXPECT_EQ(ReadingCaption(hand, 3, 7), QStringLiteral("555红中发财白板"));
}

// Tiles get identity bytes 0xA0 + slot and byte 2 = 0x50 + slot, so the record shows which
// slot each byte came from.
void MarkIdentities(HandState &hand)
{
    for (int i = 0; i < hand.custom[0].sum; ++i) {
        CardSlot &slot = hand.custom[0].slots[size_t(i)];
        slot.Value = slot.valueB | (0x50 + i) << 16 | (0xA0 + i) << 24;
    }
}

void SetReading(HandState &hand, int row, int type, std::vector<int> tiles)
{
    hand.PaiReadings[size_t(row)] = ReadingRow{};
    hand.PaiReadings[size_t(row)][0] = int16_t(type);
    for (size_t i = 0; i < tiles.size(); ++i)
        hand.PaiReadings[size_t(row)][10 + i] = int16_t(tiles[i]);
}

TEST(BuildPlayRecord, RealTileAndWildTileOfAPair)
{
    RaisedHand s("* 7p 6p", "x.x"); // slots: wild, 7筒, 6筒
    MarkIdentities(s.hand);
    SetReading(s.hand, 1, 2, {6, 6});
    const std::optional<GameMsg> m = BuildPlayRecord(s.hand, s.tiles, 1);
    ASSERT_TRUE(m);
    GameMsg want;
    want.setCmd(7);
    want[6] = 4;
    want[15] = 2;
    want[16] = 1;
    want[17] = 2;
    want[18] = 2;
    want[20] = 0xA2; // 6筒 from slot 2
    want[21] = 0xA0; // the wild tile from slot 0
    want[52] = uint8_t(Code("9m"));
    want[53] = uint8_t(Code("6p"));
    want[54] = 0x50;
    want[55] = 0xA0;
    EXPECT_EQ(m->b, want.b);
}

TEST(BuildPlayRecord, WildTilesAsThemselvesAndInListOrder)
{
    // Raised: 5筒 and two wild tiles; the reading plays one wild tile as itself (9万), the
    // other as 6筒.
    RaisedHand s("* * 5p 1p", "xxx.");
    MarkIdentities(s.hand);
    SetReading(s.hand, 0, 3, {6, 5, 29});
    const std::optional<GameMsg> m = BuildPlayRecord(s.hand, s.tiles, 0);
    ASSERT_TRUE(m);
    const GameMsg &r = *m;
    EXPECT_EQ(r[16], 2);
    EXPECT_EQ(r[17], 3);
    EXPECT_EQ(r[20], 0xA0); // 6筒: the first wild tile
    EXPECT_EQ(r[21], 0xA2); // 5筒 itself
    EXPECT_EQ(r[22], 0xA1); // 9万: the second wild tile as itself
    const uint8_t dwp = uint8_t(Code("9m"));
    EXPECT_EQ((std::vector<uint8_t>(r.b.begin() + 52, r.b.begin() + 60)),
              (std::vector<uint8_t>{dwp, uint8_t(Code("6p")), 0x50, 0xA0, dwp, dwp, 0x51, 0xA1}));
}

TEST(BuildPlayRecord, RaisedTilesThatCannotMakeTheReadingGiveNoRecord)
{
    RaisedHand s("7p 6p 5p", "xx.");
    SetReading(s.hand, 0, 2, {5, 5}); // typed for other tiles
    EXPECT_FALSE(BuildPlayRecord(s.hand, s.tiles, 0));
    SetReading(s.hand, 0, 2, {7}); // a reading shorter than the raised tiles
    EXPECT_FALSE(BuildPlayRecord(s.hand, s.tiles, 0));
    EXPECT_FALSE(BuildPlayRecord(s.hand, s.tiles, 10));
}

} // namespace
