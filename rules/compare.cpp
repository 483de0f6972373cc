#include "rules/compare.h"

#include "core/codes.h"
#include "rules/tiles.h"

namespace quorvane {

namespace {

// Position of the play's key tile: the first tile for most types, the first group of `span`
// equal tiles for the types with kickers; -1 when there is no such group.
int KeyPosition(const int16_t *pai, int count, int type)
{
    int span = 0;
    if (type == kTripleSingle || type == kTriplePair)
        span = 2;
    else if (type == kFourSingles || type == kFourPair)
        span = 3;
    if (span == 0)
        return 0;
    for (int i = 0; i + span < count; ++i)
        if (pai[i] == pai[i + span])
            return i;
    return -1;
}

} // namespace

bool CompareCards(const int16_t *newPai, int newCount, int newType, const int16_t *oldPai,
                  int oldCount, int oldType)
{
    if (newType != oldType) {
        if (newType < kSoftBomb && oldType < kSoftBomb)
            return false;
        if (oldType == kRocket)
            return newType == kHardBomb || newType == kSkyBomb;
        if (newType == kRocket)
            return oldType <= kSoftBomb;
        return newType > oldType && newType <= kSkyBomb;
    }
    if (newCount != oldCount || newCount < 1 || newCount > kMaxPlayTiles)
        return false;
    if (newType < kSingle || newType >= kRocket)
        return false; // a rocket or a sky bomb cannot beat its own kind

    int newSuit = 0, newRank = 0, oldSuit = 0, oldRank = 0;
    if (const int at = KeyPosition(newPai, newCount, newType); at >= 0) {
        newSuit = newPai[at] / 10;
        newRank = newPai[at] % 10;
    }
    if (const int at = KeyPosition(oldPai, oldCount, oldType); at >= 0) {
        oldSuit = BitToIndex(static_cast<uint8_t>((oldPai[at] >> 4) & 0x0F));
        oldRank = oldPai[at] & 0x0F;
    }
    return newSuit > oldSuit || (newSuit == oldSuit && newRank > oldRank);
}

} // namespace quorvane
