#include "core/client.h"
#include "core/waits.h"
#include "rules/compare.h"
#include "rules/hints.h"
#include "rules/stranded.h"
#include "rules/typing.h"
#include "rules_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

struct HintCase
{
    const char *hand;
    const char *former;
    int type;
    std::vector<Row> rows;
    const char *dwp = "9m";
    bool dealSeen = true;
};

std::vector<Row> Search(HandState &hand, const char *former, int type)
{
    const auto cards = Tiles(former);
    std::copy(cards.begin(), cards.end(), hand.FormerCards.begin());
    hand.formerType = static_cast<int16_t>(type);
    hand.formerNum = static_cast<int16_t>(cards.size());
    EXPECT_TRUE(TiShi(hand, type, int(cards.size()), hand.FormerCards.data()));
    return HintRows(hand);
}

void Check(const HintCase &c)
{
    HandState hand;
    hand.DWP = Code(c.dwp);
    hand.DealSeen = c.dealSeen;
    SetOwnHand(hand, Tiles(c.hand, hand.DWP));
    SCOPED_TRACE(::testing::Message() << "hand " << c.hand << " against " << c.former << " ("
                                      << c.type << "), wild " << c.dwp);
    EXPECT_EQ(Search(hand, c.former, c.type), c.rows);
}

class Hints : public ::testing::Test
{
protected:
    ScopedPauses skip{{[](float) {}, {}}};
};

} // namespace

TEST_F(Hints, SameTypeAndBombsByTypeToBeat)
{
    const HintCase cases[] = {
        // Singles above the play to beat, 白板 included; the lone wild tile would be refused
        // by the typing, so it is not offered.
        {"1p 3p 3p 7s Z B *", "2p", 1, {{1, 3}, {1, 17}, {1, 35}, {1, 37}}},
        // Pairs: two 白板 are the rocket once dealt, a pair before the first deal.
        {"B B F 5p 5p 8m", "3p 3p", 2, {{2, 5, 5}, {12, 37, 37}}},
        {"B B F 5p 5p 8m", "F F", 2, {{12, 37, 37}}},
        {"B B F 5p 5p 8m", "3p 3p", 2, {{2, 5, 5}, {2, 37, 37}}, "9m", false},
        // A pair of one real tile and a wild tile.
        {"3p 7s *", "2p 2p", 2, {{2, 3, 3}, {2, 17, 17}}},
        // Runs: every higher window within a suit, gaps filled by wild tiles.
        {"3p 4p 5p 6p 7p 8p 9p 4s 5s 6s 8s *",
         "2p 3p 4p 5p 6p",
         3,
         {{3, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8}, {3, 5, 6, 7, 8, 9}, {3, 14, 15, 16, 17, 18}}},
        // Runs of pairs.
        {"3p 3p 4p 4p 5p 5p 6p 7p 7p *",
         "2p 2p 3p 3p 4p 4p",
         4,
         {{4, 3, 3, 4, 4, 5, 5}, {4, 4, 4, 5, 5, 6, 6}, {4, 5, 5, 6, 6, 7, 7}}},
        // Triples, of three tiles (honours too) and of consecutive ranks.
        {"5s 5s * 7m 7m 7m Z Z Z 1p",
         "3s 3s 3s",
         5,
         {{5, 15, 15, 15},
          {5, 27, 27, 27},
          {5, 35, 35, 35},
          {10, 27, 27, 27, 27},
          {10, 35, 35, 35, 35}}},
        {"4p 4p 4p 5p 5p * 8s 8s 8s 9s 9s 9s",
         "2p 2p 2p 3p 3p 3p",
         5,
         {{5, 4, 4, 4, 5, 5, 5},
          {5, 18, 18, 18, 19, 19, 19},
          {10, 4, 4, 4, 4},
          {10, 18, 18, 18, 18},
          {10, 19, 19, 19, 19}}},
        // Triples with a single: real kickers lowest first; soft bombs follow.
        {"3p 3p 3p 5p 7s 7s 7s Z *",
         "2p 2p 2p 1m",
         6,
         {{6, 3, 3, 3, 5}, {6, 17, 17, 17, 3}, {10, 3, 3, 3, 3}, {10, 17, 17, 17, 17}}},
        // A pair kicker of two wild tiles takes the lowest free value.
        {"5p 5p 5p * *", "2p 2p 2p 1m 1m", 7, {{7, 5, 5, 5, 1, 1}}},
        // Four wild tiles: the sky bomb comes last; their "hard bomb" of the wild tile's own
        // value is the sky bomb again and is not offered twice.
        {"3p 5s * * * *",
         "2p",
         1,
         {{1, 3}, {1, 15}, {10, 3, 3, 3, 3}, {10, 15, 15, 15, 15}, {13, 29, 29, 29, 29}}},
        // Against bombs.
        {"3m 3m 3m 3m 2p 2p 2p 2p * * * *",
         "5p 5p 5p 5p",
         11,
         {{11, 23, 23, 23, 23}, {13, 29, 29, 29, 29}}},
        {"3m 3m 3m 3m 2p 2p 2p 2p * * * *",
         "B B",
         12,
         {{11, 2, 2, 2, 2}, {11, 23, 23, 23, 23}, {13, 29, 29, 29, 29}}},
        {"3m 3m 3m 3m 2p 2p 2p 2p * * * *", "9m 9m 9m 9m", 13, {}},
        {"7p 7p 7p 1s 1s B B 3m 3m 3m 3m *",
         "4p 4p 4p 4p",
         10,
         {{10, 7, 7, 7, 7}, {12, 37, 37}, {11, 23, 23, 23, 23}}},
        // Four with kickers: the four of type 8 takes no wild tile, that of type 9 may.
        {"6s 6s 6s * 1p 2p 3p", "5s 5s 5s 5s 1m 2m", 8, {{10, 16, 16, 16, 16}}},
        {"6s 6s 6s * 1p 1p 2p",
         "5s 5s 5s 5s 1m 1m",
         9,
         {{9, 16, 16, 16, 16, 1, 1}, {10, 16, 16, 16, 16}}},
        // A real pair kicker.
        {"5p 5p 5p 9m 9m 1s 2s", "2p 2p 2p 1m 1m", 7, {{7, 5, 5, 5, 29, 29}}, "7m"},
    };
    for (const HintCase &c : cases)
        Check(c);
}

// A hint the play check would refuse is never offered: here every candidate would leave a
// wild tile stranded or is two wild tiles alone, so the table stays empty.
TEST_F(Hints, LeavesOutWhatThePlayCheckRefuses)
{
    Check({"3p * *", "2p 2p", 2, {}});
    // With 白板 as the wild tile the same rule (each tile counted once) lets a single go
    // from W W 5筒 4筒 3筒, as it does with any other wild tile.
    Check({"* * 5p 4p 3p", "2p", 1, {{1, 3}, {1, 4}, {1, 5}}, "B"});
    Check({"* * 5p 4p 3p", "2p", 1, {{1, 3}, {1, 4}, {1, 5}}});
    // A triple with a single whose kicker repeats the main group is four equal tiles: not
    // a triple with a single.
    Check({"4p 4p 4p 4p", "2p 2p 2p 1m", 6, {{11, 4, 4, 4, 4}}});
    // A triple with a pair whose pair is the fourth tile of the main group with a wild tile
    // is five equal tiles, which the typing refuses; the hard bomb remains.
    Check({"5p 5p 5p 5p * 1s", "2p 2p 2p 1m 1m", 7, {{11, 5, 5, 5, 5}}});
}

TEST_F(Hints, KeepsThirtyCandidatesThenTheRocketOrTheSkyBomb)
{
    const char *suits = "2p 3p 4p 5p 6p 7p 8p 9p 1s 2s 3s 4s 5s 6s 7s 8s 9s ";
    HandState hand;
    hand.DWP = Code("1p");
    hand.DealSeen = true;
    SetOwnHand(hand, Tiles(std::string(suits) + "1m 2m 3m 4m 5m 6m B B * * * *", hand.DWP));
    auto rows = Search(hand, "2p", 1);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[22], (Row{1, 37}));
    EXPECT_EQ(rows[23], (Row{10, 2, 2, 2, 2}));
    EXPECT_EQ(rows[29], (Row{10, 8, 8, 8, 8}));
    EXPECT_EQ(rows[30], (Row{12, 37, 37}));

    SetOwnHand(hand, Tiles(std::string(suits) + "1m 2m 3m 4m 5m 6m 7m 8m * * * *", hand.DWP));
    rows = Search(hand, "2p", 1);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[29], (Row{10, 7, 7, 7, 7}));
    EXPECT_EQ(rows[30], (Row{13, 1, 1, 1, 1}));
}

TEST_F(Hints, RowSlotsTakeRealTilesFirstThenTheWildTiles)
{
    HandState hand;
    hand.DWP = Code("9m");
    hand.DealSeen = true;
    SetOwnHand(hand, Tiles("4s 5s 6s 8s * 3p", hand.DWP));
    Search(hand, "2p 3p 4p 5p 6p", 3);
    ASSERT_EQ(hand.HintCount, 1);
    std::array<int8_t, kHandSlots> slots{};
    ASSERT_EQ(HintRowSlots(hand, 0, slots), 5);
    // Sorted hand: * 8s 6s 5s 4s 3p, so 4s 5s 6s (wild for 7s) 8s.
    EXPECT_EQ(std::vector<int>(slots.begin(), slots.begin() + 5),
              (std::vector<int>{4, 3, 2, 0, 1}));

    // A hand whose wild tile does not stand first (pressed before the sort) still gets the
    // wild tile, not whatever stands in slot 0.
    std::swap(hand.custom[0].slots[0], hand.custom[0].slots[5]);
    ASSERT_EQ(HintRowSlots(hand, 0, slots), 5);
    EXPECT_EQ(std::vector<int>(slots.begin(), slots.begin() + 5),
              (std::vector<int>{4, 3, 2, 5, 1}));
    EXPECT_EQ(HintRowSlots(hand, 1, slots), 0);
    EXPECT_EQ(HintRowSlots(hand, -1, slots), 0);
}

TEST_F(Hints, MalformedPlayToBeatFindsNothingAndStaysInBounds)
{
    HandState hand;
    hand.DWP = Code("9m");
    hand.DealSeen = true;
    SetOwnHand(hand, Tiles("1p 2p 3p 4p 5p 6p 7p 8p 9p 9p 9p 9p Z Z Z B B B *", hand.DWP));
    const int16_t junk[kHandSlots] = {0x7F, 0x00, 0x11, 0x11, 0x11};
    for (int type : {-1, 0, 14, 200})
        EXPECT_TRUE(TiShi(hand, type, 3, junk)) << type;
    EXPECT_EQ(hand.HintCount, 0);
    // Counts that fit no combination of the type: every candidate is left out or bounded.
    for (int type = 1; type <= 13; ++type)
        for (int num : {-3, 0, 2, 7, 29, 30, 400}) {
            TiShi(hand, type, num, junk);
            ASSERT_LE(hand.HintCount, kHintRows);
            for (int r = 0; r < hand.HintCount; ++r)
                ASSERT_LE(hand.HintTable[r][1], kMaxPlayTiles);
        }
    EXPECT_TRUE(TiShi(hand, 1, 1, nullptr));
    EXPECT_EQ(hand.HintCount, 0);
}

namespace {

struct Pressed
{
    std::vector<std::vector<int>> shown;
    int passes = 0;
    HintHooks hooks()
    {
        return {[this](const int8_t *slots, int n) { shown.emplace_back(slots, slots + n); },
                [this] {
                    ++passes;
                }};
    }
};

std::unique_ptr<Client> TurnAgainst(const char *handTiles, const char *former, int type)
{
    auto client = std::make_unique<Client>();
    client->table.InGame = true;
    client->table.OwnTurn = true;
    HandState &hand = client->hand;
    hand.DWP = Code("9m");
    hand.DealSeen = true;
    SetOwnHand(hand, Tiles(handTiles, hand.DWP));
    const auto cards = Tiles(former);
    std::copy(cards.begin(), cards.end(), hand.FormerCards.begin());
    hand.formerNum = static_cast<int16_t>(cards.size());
    hand.formerType = static_cast<int16_t>(type);
    return client;
}

} // namespace

TEST(HintPress, CyclesThroughTheCandidatesAndSearchesOncePerTurn)
{
    int pauses = 0;
    ScopedPauses count{{[&](float) { ++pauses; }, {}}};
    auto client = TurnAgainst("3p 7s Z", "2p", 1); // sorted: Z 7s 3p
    Pressed p;
    for (int i = 0; i < 4; ++i)
        HintPress(*client, p.hooks());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(p.shown, (std::vector<std::vector<int>>{{2}, {1}, {0}, {2}}));
    EXPECT_EQ(p.passes, 0);

    // Leading: the control does nothing.
    client->hand.formerType = 0;
    HintPress(*client, p.hooks());
    EXPECT_EQ(p.shown.size(), 4u);
}

TEST(HintPress, PassesWithoutCandidates)
{
    ScopedPauses skip{{[](float) {}, {}}};
    auto client = TurnAgainst("3p 7s Z", "B", 1);
    Pressed p;
    HintPress(*client, p.hooks());
    EXPECT_EQ(p.passes, 1);
    EXPECT_TRUE(p.shown.empty());
}

// The table answers for the current turn: a new play to beat or a changed hand rebuilds it,
// from its first row, and leaves no row of the earlier search behind.
TEST(HintPress, NeverShowsCandidatesOfAnEarlierTurnOrHand)
{
    int pauses = 0;
    ScopedPauses count{{[&](float) { ++pauses; }, {}}};
    auto client = TurnAgainst("3p 3p 7s 7s Z Z", "2p", 1); // Z Z 7s 7s 3p 3p
    HandState &hand = client->hand;
    Pressed p;
    HintPress(*client, p.hooks());
    HintPress(*client, p.hooks());
    EXPECT_EQ(hand.HintCount, 3);

    // Another seat beat a 2筒 pair with a 6筒 pair; the own turn comes round again without
    // the dispatcher clearing HintDone.
    hand.formerType = 2;
    hand.formerNum = 2;
    hand.FormerCards[0] = hand.FormerCards[1] = Code("6p");
    HintPress(*client, p.hooks());
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(HintRows(hand), (std::vector<Row>{{2, 17, 17}, {2, 35, 35}}));
    EXPECT_EQ(p.shown.back(), (std::vector<int>{2, 3}));
    for (int r = hand.HintCount; r < kHintRows; ++r)
        for (int16_t v : hand.HintTable[r])
            ASSERT_EQ(v, 0);

    // The own hand changed (a play of ours came back): searched again.
    hand.custom[0].sum = 4; // Z Z 7s 7s
    HintPress(*client, p.hooks());
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(p.shown.back(), (std::vector<int>{2, 3}));

    // A new hand with the same tiles but other identity bytes: searched again.
    for (CardSlot &slot : hand.custom[0].slots)
        slot.Value += 1 << 24;
    HintPress(*client, p.hooks());
    EXPECT_EQ(pauses, 4);

    ClearHints(hand);
    EXPECT_FALSE(HintsCurrent(hand));
    EXPECT_EQ(hand.HintCount, 0);
}

TEST(HintPress, EventsDuringThePause)
{
    auto client = TurnAgainst("3p 7s Z", "2p", 1);
    HandState &hand = client->hand;
    Pressed p;

    // A second press during the pause starts no second search.
    int pauses = 0;
    {
        ScopedPauses reenter{{[&](float) {
                                  ++pauses;
                                  HintPress(*client, p.hooks());
                              },
                              {}}};
        HintPress(*client, p.hooks());
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(p.shown.size(), 1u);
    EXPECT_FALSE(hand.HintSearching);

    // A play record arrives during the pause: the search keeps nothing and shows nothing.
    ClearHints(hand);
    {
        ScopedPauses record{{[&](float) { hand.FormerCards[0] = Code("9p"); }, {}}};
        HintPress(*client, p.hooks());
    }
    EXPECT_EQ(p.shown.size(), 1u);
    EXPECT_FALSE(hand.HintDone);
    EXPECT_EQ(hand.HintCount, 0);

    // The turn ran out during the pause: no candidate raised and no pass sent.
    {
        ScopedPauses timeout{{[&](float) { client->table.OwnTurn = false; }, {}}};
        HintPress(*client, p.hooks());
    }
    EXPECT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.passes, 0);
    EXPECT_TRUE(hand.HintDone);
}

TEST(StrandedWildTiles, PlayCheckRule)
{
    struct Case
    {
        const char *hand;
        const char *played; // one flag per sorted slot
        bool strands;
        const char *dwp = "9m";
    } cases[] = {
        {"* * 5p 6p 7p", "..xxx", true}, // two wild tiles, nothing beside them
        {"* 5p 6p 7p", "..xx", false},   // one wild tile beside 5筒
        {"* * 5p 6p 7p", "...xx", true}, // two wild tiles beside one tile
        {"* * * 5p 6p", "....x", false}, // three wild tiles beside one tile
        {"* * * * 6p", "....x", false},  // four are never stranded
        {"* B B 6p", "...x", true},      // only 白板 beside the wild tile
        {"* 6p", "xx", false},           // the whole hand
        {"5p 6p", ".x", false},          // no wild tile
        // A wild 白板 counts once, as a wild tile: W W 5筒 4筒 leave beside two wild tiles
        // whatever the wild tile is.
        {"* * 5p 4p 3p", "....x", false, "B"},
        {"* * 5p 4p 3p", "....x", false},
        {"* * 5p 4p 3p", "...xx", true, "B"},
        {"* B B 6p", "...x", true, "9m"}, // real 白板 beside a wild tile still strand it
    };
    for (const Case &c : cases) {
        HandState hand;
        hand.DWP = Code(c.dwp);
        SetOwnHand(hand, Tiles(c.hand, hand.DWP));
        std::array<bool, kHandSlots> raised{};
        for (size_t i = 0; c.played[i]; ++i)
            raised[i] = c.played[i] == 'x';
        EXPECT_EQ(StrandsWildTiles(hand.custom[0], hand.DWP, raised), c.strands) << c.hand;
    }
}
