/*
 * Checks the tile code helpers. Every value from -2 to 0x11F either is no tile, giving slot -1 and
 * picture -1, or is one of exactly thirty kinds whose count slot lies in 1..33 and whose rules
 * value maps back to both code and slot. Picture numbers depend on the view, and view 5 has none.
 */
#include "rules/tiles.h"
#include "rules_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

TEST(Tiles, FormsOfEveryTileAndOfNone)
{
    int kinds = 0;
    for (int code = -2; code < 0x120; ++code) {
        const int slot = CountSlotOf(code);
        if (!IsTileCode(code)) {
            EXPECT_EQ(slot, -1) << code;
            EXPECT_EQ(TilePicture(code, 0), -1) << code;
            continue;
        }
        ++kinds;
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 33);
        EXPECT_FALSE(IsGapSlot(slot));
        EXPECT_EQ(RulesCode(SlotRules(slot)), code);
        EXPECT_EQ(RulesSlot(SlotRules(slot)), slot);
    }
    EXPECT_EQ(kinds, 30);
    EXPECT_EQ(SlotRules(CountSlotOf(Code("B"))), 37);
    EXPECT_EQ(SlotRules(CountSlotOf(Code("9m"))), 29);
    // Rules values 30 and 34 belong to no tile, so both give -1.
    EXPECT_EQ(RulesCode(30), -1);
    EXPECT_EQ(RulesCode(34), -1);
}

TEST(Tiles, PictureNumbers)
{
    EXPECT_EQ(TilePicture(Code("5p"), 4), 144 + 3 * 9 + 4); // own faces, 筒 fourth
    EXPECT_EQ(TilePicture(Code("Z"), 0), 4);                // honours first
    EXPECT_EQ(TilePicture(Code("1s"), 1), 36 + 9);
    EXPECT_EQ(TilePicture(Code("9m"), 2), 72 + 18 + 8);
    EXPECT_EQ(TilePicture(Code("B"), 4), 144 + 6);
    EXPECT_EQ(TilePicture(Code("B"), 5), -1);
}
