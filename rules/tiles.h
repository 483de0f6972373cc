#pragma once

#include <array>
#include <cstdint>

// Tile forms and combination types shared by the typing, the comparison and the hints.
namespace quorvane {

inline constexpr int kMaxPlayTiles = 29; // a whole hand
inline constexpr int kCountSlots = 34;   // count table: 0 wild tiles, 1..33 tile kinds
inline constexpr int kBaiBanCode = 0x87; // 白板
inline constexpr int kBaiBanSlot = 33;

// Counts of a set of tiles by count-table slot: 0 the wild tiles, 1..9, 11..19, 21..29 the
// suited tiles by rules form, 31..33 红中 发财 白板; 10, 20 and 30 stay 0.
using CountTable = std::array<int16_t, kCountSlots>;

enum CombinationType : int {
    kSingle = 1,
    kPair = 2,
    kRun = 3,
    kPairRun = 4,
    kTriple = 5,
    kTripleSingle = 6,
    kTriplePair = 7,
    kFourSingles = 8,
    kFourPair = 9,
    kSoftBomb = 10,
    kHardBomb = 11,
    kRocket = 12,
    kSkyBomb = 13,
};

constexpr int TypeMask(int type)
{
    return type >= 1 && type <= kSkyBomb ? 1 << (type - 1) : 0;
}

// A tile of the set: suit flag 1, 2 or 4 with rank 1..9, or honours (8) with rank 5..7.
constexpr bool IsTileCode(int code)
{
    const int suit = code >> 4, rank = code & 0x0F;
    if (code < 0 || code > 0xFF)
        return false;
    if (suit == 1 || suit == 2 || suit == 4)
        return rank >= 1 && rank <= 9;
    return suit == 8 && rank >= 5 && rank <= 7;
}

// Count-table slot of a tile code, or -1 for a code that is no tile of the set.
constexpr int CountSlotOf(int code)
{
    if (!IsTileCode(code))
        return -1;
    const int rank = code & 0x0F;
    switch (code >> 4) {
    case 1:
        return rank;
    case 2:
        return rank + 10;
    case 4:
        return rank + 20;
    default:
        return rank + 26; // 红中 31, 发财 32, 白板 33
    }
}

// Rules form (suit index x 10 + rank) of a count-table slot.
constexpr int SlotRules(int slot)
{
    return slot > 30 ? slot + 4 : slot;
}

// Count-table slot of a rules form, or -1.
constexpr int RulesSlot(int rules)
{
    if ((rules >= 1 && rules <= 9) || (rules >= 11 && rules <= 19) || (rules >= 21 && rules <= 29))
        return rules;
    return rules >= 35 && rules <= 37 ? rules - 4 : -1;
}

// Tile code of a rules form, or -1 when it names no tile.
constexpr int RulesCode(int rules)
{
    if (RulesSlot(rules) < 0)
        return -1;
    const int suitIndex = rules / 10;
    return (1 << suitIndex) * 16 + rules % 10;
}

// The slots 10, 20 and 30 that split the suits; no run crosses one.
constexpr bool IsGapSlot(int slot)
{
    return slot == 10 || slot == 20 || slot == 30;
}

// Picture number (0..179) of a tile code in a view: 36 x view + picture suit x 9 + rank - 1,
// the picture suit being 0 honours, 1 条, 2 万, 3 筒. -1 for a code or view out of range.
int TilePicture(int code, int view);

} // namespace quorvane
