/*
 * Converts between one-bit flags and their bit positions, names tiles by rank and suit flag, and
 * picks minimum values. RelativeSeat and the tile-code conversions in the header are built on
 * BitToIndex and IndexToBit.
 */
#include "core/codes.h"

namespace quorvane {

uint8_t BitToIndex(uint8_t b)
{
    uint8_t index = 0;
    // Counts shifts until 1 or less remains, e.g. 6 becomes 3, then 1, giving 2.
    while (b > 1) {
        b >>= 1;
        ++index;
    }
    return index;
}

int16_t IndexToBit(int16_t n)
{
    // 2 to the 15th does not fit in int16_t.
    if (n > 14)
        return 0;
    int16_t bit = 1;
    // The loop does not run for n <= 0, so the result is 1.
    for (int16_t i = 0; i < n; ++i)
        bit = static_cast<int16_t>(bit * 2);
    return bit;
}

QString TileName(int16_t rank, int16_t suitFlag)
{
    // Ranks of the three numbered suits are not range-checked; only honour ranks 5 to 7 have
    // names.
    switch (suitFlag) {
    case kSuitTong:
        return QString::number(rank) + QStringLiteral("筒");
    case kSuitTiao:
        return QString::number(rank) + QStringLiteral("条");
    case kSuitWan:
        return QString::number(rank) + QStringLiteral("万");
    case kSuitHonour:
        switch (rank) {
        case 5:
            return QStringLiteral("红中");
        case 6:
            return QStringLiteral("发财");
        case 7:
            return QStringLiteral("白板");
        }
        return {};
    }
    return {};
}

int16_t MinInt(int16_t a, int16_t b)
{
    return a < b ? a : b;
}

int32_t MinPositive(const std::array<int32_t, 4> &values)
{
    // 0 marks none found yet, e.g. {0, 30, -5, 12} gives 12.
    int32_t minimum = 0;
    for (int32_t v : values)
        if (v > 0 && (minimum == 0 || v < minimum))
            minimum = v;
    return minimum;
}

} // namespace quorvane
