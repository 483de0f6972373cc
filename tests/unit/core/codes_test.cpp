/*
 * Checks the small code helpers: converting between bits and indexes, naming tiles from rank and
 * suit, the minimum helpers, numbering seats relative to the own seat, and converting between tile
 * codes and the rules' numbering.
 */
#include "core/codes.h"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(Codes, BitToIndex)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0},  {2, 1},  {3, 1},  {4, 2},
                                         {8, 3}, {12, 3}, {16, 4}, {255, 7}};
    // BitToIndex gives the position of the highest set bit: 12 (bits 2 and 3) gives 3 and 255
    // gives 7, while 0 gives 0, the same as 1.
    for (auto [in, out] : cases)
        EXPECT_EQ(BitToIndex(uint8_t(in)), out) << in;
}

TEST(Codes, IndexToBit)
{
    // IndexToBit gives 1 shifted left by the index for 0 to 14; a negative index gives 1 and 15
    // gives 0.
    const std::pair<int, int> cases[] = {{0, 1}, {3, 8}, {-2, 1}, {14, 16384}, {15, 0}};
    for (auto [in, out] : cases)
        EXPECT_EQ(IndexToBit(int16_t(in)), out) << in;
}

TEST(Codes, TileName)
{
    struct Case
    {
        int rank, suit;
        const char *name;
    } cases[] = {{5, 8, "红中"}, {6, 8, "发财"}, {7, 8, "白板"}, {3, 8, ""}, {9, 4, "9万"},
                 {1, 1, "1筒"},  {2, 2, "2条"},  {1, 16, ""},    {1, 0, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(TileName(int16_t(c.rank), int16_t(c.suit)), QString::fromUtf8(c.name))
            << c.rank << "/" << c.suit;
}

TEST(Codes, MinIntAndMinPositive)
{
    EXPECT_EQ(MinInt(4, 4), 4);
    EXPECT_EQ(MinInt(-3, 2), -3);
    // MinPositive ignores zero and negative entries and gives 0 when none is positive.
    EXPECT_EQ(MinPositive({0, 3, 2, 0}), 2);
    EXPECT_EQ(MinPositive({5, 0, 0, 0}), 5);
    EXPECT_EQ(MinPositive({0, 0, 0, 0}), 0);
    EXPECT_EQ(MinPositive({-4, 0, 7, -1}), 7);
}

TEST(Codes, RelativeSeat)
{
    // Own seat flag 4 (absolute 2): flag 4 is self, 8 next, 1 opposite, 2 the seat before.
    EXPECT_EQ(RelativeSeat(4, 4), 0);
    EXPECT_EQ(RelativeSeat(8, 4), 1);
    EXPECT_EQ(RelativeSeat(1, 4), 2);
    EXPECT_EQ(RelativeSeat(2, 4), 3);
    // Before the own seat is known (flag 0) relative equals absolute.
    EXPECT_EQ(RelativeSeat(8, 0), 3);
}

TEST(Codes, RulesFormRoundTrip)
{
    for (int suit : {1, 2, 4})
        for (int rank = 1; rank <= 9; ++rank) {
            // A tile code is the suit times 16 plus the rank, so suit 4 with rank 9 is 0x49.
            const int code = suit * 16 + rank;
            EXPECT_EQ(RulesToTileCode(TileCodeToRules(code)), code);
        }
    EXPECT_EQ(TileCodeToRules(0x85), 35); // 红中
    EXPECT_EQ(TileCodeToRules(0x49), 29); // 9万
    EXPECT_EQ(RulesToTileCode(37), 0x87);
}
