#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Tile codes (suit flag x 16 + rank) and seat flags (1, 2, 4, 8), and their conversions.
namespace quorvane {

// Suit flags of the tile code.
enum SuitFlag : uint8_t { kSuitTong = 1, kSuitTiao = 2, kSuitWan = 4, kSuitHonour = 8 };

// Halvings until the value is 1 or less: 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3; otherwise the
// position of the highest set bit; 0 -> 0.
uint8_t BitToIndex(uint8_t b);
// 2 to the power n; 1 for n <= 0. Defined for 0 to 14; larger n gives 0, as the result
// would not fit.
int16_t IndexToBit(int16_t n);
// "5筒", "9万", "红中"...; empty for a rank or suit that has no name.
QString TileName(int16_t rank, int16_t suitFlag);
int16_t MinInt(int16_t a, int16_t b);
// The smallest positive entry, or 0 when none is positive.
int32_t MinPositive(const std::array<int32_t, 4> &seatWealthMutiple);

// The relative seat (0 own, 2 opposite) of a seat flag, seen from the own seat's flag.
inline int RelativeSeat(uint8_t seatFlag, uint8_t ownFlag)
{
    return (BitToIndex(seatFlag) + 4 - BitToIndex(ownFlag)) % 4;
}

// The rules' form of a tile: suit index x 10 + rank.
inline int TileCodeToRules(int code)
{
    return BitToIndex(static_cast<uint8_t>((code >> 4) & 0x0F)) * 10 + (code & 0x0F);
}

inline int RulesToTileCode(int decimal)
{
    return IndexToBit(static_cast<int16_t>(decimal / 10)) * 16 + decimal % 10;
}

} // namespace quorvane
