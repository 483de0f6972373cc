#include "rules/compare.h"
#include "rules_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// A new play as a reading (rules form) and an old one as tile codes, from the same notation.
std::vector<int16_t> RulesOf(const char *text)
{
    std::vector<int16_t> out;
    for (int16_t code : Tiles(text))
        out.push_back(static_cast<int16_t>(SlotRules(CountSlotOf(code))));
    return out;
}

bool Beats(const char *newTiles, int newType, const char *oldTiles, int oldType)
{
    const auto n = RulesOf(newTiles);
    const auto o = Tiles(oldTiles);
    return CompareCards(n.data(), int(n.size()), newType, o.data(), int(o.size()), oldType);
}

// Bomb strength as the players know it; 0 for the types outside the bombs.
int BombRank(int type)
{
    switch (type) {
    case kSoftBomb:
        return 1;
    case kRocket:
        return 2;
    case kHardBomb:
        return 3;
    case kSkyBomb:
        return 4;
    }
    return 0;
}

} // namespace

TEST(Compare, SameType)
{
    struct Case
    {
        const char *newTiles;
        const char *oldTiles;
        int type;
        bool beats;
    } cases[] = {
        {"1m", "9s", 1, true},
        {"Z", "9m", 1, true},
        {"B", "F", 1, true},
        {"F", "B", 1, false},
        {"5p", "5p", 1, false},
        {"5p 5p", "4p 4p", 2, true},
        {"5p 5p", "5s 5s", 2, false},
        {"3m 4m 5m 6m 7m", "2m 3m 4m 5m 6m", 3, true},
        {"3m 4m 5m 6m 7m", "2m 3m 4m 5m 6m 7m", 3, false},
        {"3m 4m 5m 6m 7m 8m", "2m 3m 4m 5m 6m", 3, false},
        {"1s 2s 3s 4s 5s", "5p 6p 7p 8p 9p", 3, true},
        {"5p 5p 5p 9s", "4p 4p 4p B", 6, true},
        {"4p 4p 4p B", "5p 5p 5p 1p", 6, false},
        {"2s 2s 2s 1p 1p", "9p 9p 9p 5m 5m", 7, true},
        {"6p 6p 6p 7p 7p 7p 1p 2p", "5p 5p 5p 6p 6p 6p 1m 2m", 6, true},
        {"1p 5p 5p 5p 5p 9p", "1m 4p 4p 4p 4p 9m", 8, true}, // the four, not the kicker
        {"3s 3s 3s 3s 1p 1p", "9p 9p 9p 9p 1m 1m", 9, true},
        {"9s 9s 9s 9s", "9s 9s 9s 9s", 11, false},
        {"1m 1m 1m 1m", "9s 9s 9s 9s", 10, true},
        {"B B", "B B", 12, false},
        {"4m 4m 4m 4m", "4m 4m 4m 4m", 13, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Beats(c.newTiles, c.type, c.oldTiles, c.type), c.beats)
            << c.newTiles << " over " << c.oldTiles << " as type " << c.type;
}

// Every pair of different types: outside the bombs nothing beats another type, any bomb
// beats any other type, and the bombs rank soft < rocket < hard < sky, whatever the counts.
TEST(Compare, AcrossAllPairsOfTypes)
{
    const auto tiles = RulesOf("5p 5p 5p 5p 6p 6p");
    const auto old = Tiles("9m 9m 9m 9m 9m 9m");
    for (int newType = 1; newType <= 13; ++newType)
        for (int oldType = 0; oldType <= 13; ++oldType) {
            if (newType == oldType)
                continue;
            const bool expected = BombRank(newType) > BombRank(oldType);
            for (int newCount : {1, 4, 6})
                EXPECT_EQ(CompareCards(tiles.data(), newCount, newType, old.data(), 4, oldType),
                          expected)
                    << newType << " over " << oldType;
        }
}

TEST(Compare, KeyOfAPlayWithoutItsGroupCountsAsLowest)
{
    // No triple in either play: both keys are (0, 0), so neither beats.
    EXPECT_FALSE(Beats("1p 2p 3p 4p", 6, "5p 6p 7p 8p", 6));
    // A play with a triple beats one without.
    EXPECT_TRUE(Beats("1p 1p 1p 2p", 6, "5p 6p 7p 8p", 6));
}

TEST(Compare, CountsOutsideAHandNeverBeat)
{
    const std::vector<int16_t> a(30, 25), b(30, 0x11);
    EXPECT_FALSE(CompareCards(a.data(), 30, 3, b.data(), 30, 3));
    EXPECT_FALSE(CompareCards(a.data(), 0, 1, b.data(), 0, 1));
    EXPECT_FALSE(CompareCards(a.data(), 1, 14, b.data(), 1, 14));
}
