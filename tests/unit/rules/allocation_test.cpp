/*
 * Builds 200 random hands, each with a previous play to beat and a random subset of its own tiles,
 * then types, compares and searches hints on each. It checks that this loop makes no heap
 * allocations, using the counter from count_allocations.h. All vectors are built before the
 * counter is read.
 */
#include "core/waits.h"
#include "count_allocations.h"
#include "random_plays.h"
#include "rules/compare.h"
#include "rules/hints.h"
#include "rules/typing.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

TEST(Allocation, TypingComparisonAndHintSearchAllocateNothing)
{
    ScopedPauses skip{{[](float) {}, {}}};
    std::mt19937 rng(99);
    std::vector<HandState> hands(200);
    std::vector<std::vector<int16_t>> subsets(hands.size());
    for (size_t i = 0; i < hands.size(); ++i) {
        HandState &hand = hands[i];
        hand.DWP = TileKinds()[rng() % 30];
        hand.DealSeen = true;
        SetOwnHand(hand, RandomHand(rng, hand.DWP, 29, int(i % 5)));
        const int type = 1 + int(i % 13);
        const auto play = RandomPlay(rng, type, hand.DWP, true);
        hand.formerType = static_cast<int16_t>(type);
        hand.formerNum = static_cast<int16_t>(play.size());
        std::copy(play.begin(), play.end(), hand.FormerCards.begin());
        for (int j = 0; j < hand.custom[0].sum; ++j)
            if (rng() % 3 == 0)
                subsets[i].push_back(hand.custom[0].slots[j].valueB);
        // An empty subset gets the first slot, so every typing call sees at least one tile.
        if (subsets[i].empty())
            subsets[i].push_back(hand.custom[0].slots[0].valueB);
    }

    // The baseline is taken after setup, so the allocations made above do not count.
    const long before = AllocationCount();
    int found = 0;
    for (size_t i = 0; i < hands.size(); ++i) {
        HandState &hand = hands[i];
        const PlayToBeat beat{hand.formerType, hand.formerNum, hand.FormerCards.data()};
        found += paitype(hand, 0, int(subsets[i].size()), subsets[i].data()) != 0;
        found +=
            paitype(hand, hand.formerType, int(subsets[i].size()), subsets[i].data(), &beat) != 0;
        TiShi(hand, hand.formerType, hand.formerNum, hand.FormerCards.data());
        found += hand.HintCount;
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // A positive total shows the calls found something, so a zero difference is not an empty pass.
    EXPECT_GT(found, 0);
}
