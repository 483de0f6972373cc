/*
 * Checks SetTableOrigins. At scale 1 it puts each seat's hand and play origins at fixed pixels and
 * clears bomb[0]. At 800x600 each coordinate is scaled and rounded, with halves going to even.
 */
#include "table/table_origins.h"

#include "core/state/hand_state.h"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(TableOrigins, ScaledAndRoundedPerSeat)
{
    HandState hand;
    hand.bomb[0] = 6;
    SetTableOrigins(hand, 1.0, 1.0);
    EXPECT_EQ(hand.custom[0].HandLeft, 19);
    EXPECT_EQ(hand.custom[0].HandTop, 564);
    EXPECT_EQ(hand.custom[2].PlayLeft, 635);
    EXPECT_EQ(hand.custom[3].PlayCurTop, 438);
    // The call resets bomb[0] as well as setting the origins.
    EXPECT_EQ(hand.bomb[0], 0);

    // Both factors are 0.78125, because 800/1024 and 600/768 are equal.
    SetTableOrigins(hand, 800.0 / 1024, 600.0 / 768);
    EXPECT_EQ(hand.custom[1].HandLeft, 127); // 163 x 0.78125 = 127.3
    EXPECT_EQ(hand.custom[2].HandLeft, 658); // 842 x 0.78125 = 657.8
    EXPECT_EQ(hand.custom[3].HandTop, 438);  // 560 x 0.78125 = 437.5, halves to even
    EXPECT_EQ(hand.custom[0].PlayLeft, 280); // 358 x 0.78125 = 279.7
}
