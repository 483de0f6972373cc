// The typing and the hint search over many random inputs give exactly the tables they gave
// when these digests were taken: every row, the rows left over from the call before included
// (the hand state is reused between calls, as the table reuses it). Any change in what they
// answer, or in what they leave in the tables, changes the digest.
#include "core/waits.h"
#include "random_plays.h"
#include "rules/hints.h"
#include "rules/typing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

struct Digest
{
    uint64_t h = 1469598103934665603ull; // FNV-1a
    void add(int64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            h ^= uint64_t(v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
};

} // namespace

TEST(ReadingsDigest, TypingOfRandomSubsets)
{
    std::mt19937 rng(90210);
    const std::vector<int16_t> kinds = TileKinds();
    auto hand = std::make_unique<HandState>();
    Digest d;
    for (int round = 0; round < 6000; ++round) {
        hand->DWP = kinds[rng() % kinds.size()];
        hand->DealSeen = rng() % 8 != 0;
        std::vector<int16_t> deal = FullSet();
        std::shuffle(deal.begin(), deal.end(), rng);
        deal.resize(29);
        for (int k = 0; k < 8; ++k) {
            std::shuffle(deal.begin(), deal.end(), rng);
            std::vector<int16_t> pai(deal.begin(), deal.begin() + 1 + rng() % 29);
            const int dwp = hand->DWP;
            std::stable_partition(pai.begin(), pai.end(), [dwp](int16_t c) { return c != dwp; });
            int want = 0;
            std::vector<int16_t> beatTiles;
            if (rng() % 2) {
                want = 1 + int(rng() % 13);
                beatTiles = RandomPlay(rng, want, dwp, hand->DealSeen);
            }
            const PlayToBeat beat{want, int(beatTiles.size()), beatTiles.data()};
            d.add(paitype(*hand, want, int(pai.size()), pai.data(), want ? &beat : nullptr));
            d.add(hand->PaiReadingCount);
            for (const ReadingRow &row : hand->PaiReadings)
                for (int16_t v : row)
                    d.add(v);
        }
    }
    EXPECT_EQ(d.h, 12126197438202664952ull);
}

TEST(ReadingsDigest, HintsOfRandomHands)
{
    ScopedPauses skip{{[](float) {}, {}}};
    std::mt19937 rng(31337);
    const std::vector<int16_t> kinds = TileKinds();
    Digest d;
    for (int round = 0; round < 4000; ++round) {
        auto hand = std::make_unique<HandState>();
        hand->DWP = kinds[rng() % kinds.size()];
        hand->DealSeen = rng() % 10 != 0;
        const int wild = int(rng() % 5);
        const int sum = rng() % 4 == 0 ? wild + 1 + int(rng() % (29 - wild)) : 29;
        SetOwnHand(*hand, RandomHand(rng, hand->DWP, sum, wild));
        const int type = 1 + int(rng() % 13);
        const auto play = RandomPlay(rng, type, hand->DWP, hand->DealSeen);
        hand->formerType = static_cast<int16_t>(type);
        hand->formerNum = static_cast<int16_t>(play.size());
        std::copy(play.begin(), play.end(), hand->FormerCards.begin());
        ASSERT_TRUE(TiShi(*hand, type, hand->formerNum, hand->FormerCards.data()));
        d.add(hand->HintCount);
        for (const HintRow &row : hand->HintTable)
            for (int16_t v : row)
                d.add(v);
    }
    EXPECT_EQ(d.h, 3022093342349762640ull);
}
