/*
 * Checks a play against the stranded-wild-tile rule by sorting the tiles left unraised into wild
 * tiles, non-wild 白板 and others. The array overload copies each slot's valueB and calls the
 * pointer form.
 */
#include "rules/stranded.h"

#include "rules/tiles.h"

#include <algorithm>

namespace quorvane {

bool StrandsWildTiles(const int16_t *codes, int sum, int dwp, const bool *raised)
{
    sum = std::clamp(sum, 0, kHandSlots);
    int played = 0, wild = 0, bai = 0;
    bool otherStays = false;
    for (int i = 0; i < sum; ++i) {
        if (raised[i]) {
            ++played;
            continue;
        }
        // Each tile counts once: a wild 白板 is a wild tile, not a 白板 beside it.
        wild += codes[i] == dwp;
        bai += codes[i] == kBaiBanCode && codes[i] != dwp;
        otherStays = otherStays || (codes[i] < kBaiBanCode && codes[i] != dwp);
    }
    if (played >= sum || wild == 0 || wild == 4)
        return false;
    const int others = sum - bai - played - wild;
    if (!otherStays)
        return true;
    // With two wild tiles and one 5万 left, others is 1, which is below 2, so the play breaks the
    // rule.
    if (wild <= 2)
        return others < wild;
    return wild == 3 && others < 1;
}

bool StrandsWildTiles(const SeatHand &own, int dwp, const std::array<bool, kHandSlots> &raised)
{
    std::array<int16_t, kHandSlots> codes{};
    for (int i = 0; i < kHandSlots; ++i)
        codes[i] = own.slots[i].valueB;
    return StrandsWildTiles(codes.data(), own.sum, dwp, raised.data());
}

} // namespace quorvane
