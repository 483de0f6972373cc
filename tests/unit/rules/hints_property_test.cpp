/*
 * A randomized property test of the hint search. Each round builds a hand with a random wild kind,
 * deal flag, size and wild count, then a random play to beat of type 1 to 13. It runs TiShi, then
 * checks every hint row: it raises the row's slots with HintRowSlots, types those tiles again with
 * paitype, compares each kept reading against the play with CompareCards, and tests for stranded
 * wild tiles with StrandsWildTiles. Rows past HintCount must be zero, and every type must appear
 * at least once.
 */
#include "core/waits.h"
#include "random_plays.h"
#include "rules/compare.h"
#include "rules/hints.h"
#include "rules/stranded.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// Orders the bombs, soft < rocket < hard < sky. Every non-bomb ranks 0, so a row of a different
// type passes only if it is a bomb of higher rank than the play's type.
int BombRank(int type)
{
    return type == kSoftBomb   ? 1
           : type == kRocket   ? 2
           : type == kHardBomb ? 3
           : type == kSkyBomb  ? 4
                               : 0;
}

} // namespace

// Over many random hands and plays to beat: every hint row, raised as the hint control
// raises it, is a play the play check accepts: the typing gives it a reading of the row's own
// type, every reading it keeps beats the play to beat, and no wild tile is left stranded.
TEST(HintProperty, EveryCandidateIsAPlayThePlayCheckAccepts)
{
    // The pause callback does nothing, so the search never waits.
    ScopedPauses skip{{[](float) {}, {}}};
    // A fixed seed makes a failing round reproducible from the traced round number.
    std::mt19937 rng(7741);
    const std::vector<int16_t> kinds = TileKinds();
    int rows = 0;
    std::array<int, 14> rowsOfType{};
    for (int round = 0; round < 12000; ++round) {
        HandState hand;
        hand.DWP = kinds[rng() % kinds.size()];
        hand.DealSeen = rng() % 10 != 0;
        const int wild = int(rng() % 5);
        // One round in four uses a short hand: for wild=2 the size is 3 + rng%27, from 3 to 29.
        // The maximum is always wild+1+(28-wild)=29.
        const int sum = rng() % 4 == 0 ? wild + 1 + int(rng() % (29 - wild)) : 29;
        SetOwnHand(hand, RandomHand(rng, hand.DWP, sum, wild));
        const int type = 1 + int(rng() % 13);
        const auto play = RandomPlay(rng, type, hand.DWP, hand.DealSeen);
        hand.formerType = static_cast<int16_t>(type);
        hand.formerNum = static_cast<int16_t>(play.size());
        std::copy(play.begin(), play.end(), hand.FormerCards.begin());
        const PlayToBeat beat{type, int(play.size()), hand.FormerCards.data()};

        ASSERT_TRUE(TiShi(hand, type, hand.formerNum, hand.FormerCards.data()));
        ASSERT_LE(hand.HintCount, kHintRows);
        for (int r = 0; r < hand.HintCount; ++r) {
            const int rowType = hand.HintTable[r][0];
            SCOPED_TRACE(::testing::Message() << "round " << round << " row " << r << " type "
                                              << rowType << " against " << type);
            ASSERT_TRUE(rowType == type || BombRank(rowType) > BombRank(type));
            std::array<int8_t, kHandSlots> slots{};
            const int n = HintRowSlots(hand, r, slots);
            ASSERT_GT(n, 0);
            ASSERT_EQ(n, hand.HintTable[r][1]);
            // Types below kSoftBomb must use exactly as many tiles as the play to beat; bombs may
            // differ in size.
            if (rowType < kSoftBomb) {
                ASSERT_EQ(n, hand.formerNum);
            }

            std::array<bool, kHandSlots> raised{};
            for (int i = 0; i < n; ++i) {
                // A slot appearing twice in a row would raise one tile for two places.
                ASSERT_FALSE(raised[slots[i]]);
                raised[slots[i]] = true;
            }
            // Builds the codes as the play check sees them: real tiles first, then the tiles whose
            // valueB equals DWP.
            std::vector<int16_t> codes;
            for (int wildPart = 0; wildPart < 2; ++wildPart)
                for (int j = 0; j < sum; ++j)
                    if (raised[j] &&
                        (hand.custom[0].slots[j].valueB == hand.DWP) == (wildPart == 1))
                        codes.push_back(hand.custom[0].slots[j].valueB);
            // Types a copy, so the readings paitype stores do not alter the hand that
            // StrandsWildTiles checks later.
            HandState check = hand;
            const int mask = paitype(check, type, n, codes.data(), &beat);
            ASSERT_TRUE(mask & TypeMask(rowType));
            ASSERT_GT(check.PaiReadingCount, 0);
            // A reading row keeps its type in column 0 and its tile codes from column 10 onward.
            for (int k = 0; k < check.PaiReadingCount; ++k)
                ASSERT_TRUE(CompareCards(check.PaiReadings[k].data() + 10, n,
                                         check.PaiReadings[k][0], hand.FormerCards.data(),
                                         hand.formerNum, type));
            ASSERT_FALSE(StrandsWildTiles(hand.custom[0], hand.DWP, raised));
            ++rows;
            ++rowsOfType[rowType];
        }
        // Rows past HintCount must be all zero, so no candidate from an earlier search can be
        // shown.
        for (int r = hand.HintCount; r < kHintRows; ++r)
            for (int16_t v : hand.HintTable[r])
                ASSERT_EQ(v, 0);
    }
    // The random plays reach every type of candidate.
    EXPECT_GT(rows, 20000);
    for (int t = 1; t <= 13; ++t)
        EXPECT_GT(rowsOfType[t], 0) << "no candidate of type " << t;
}
