#include "rules/typing.h"

#include "rules/compare.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr int kTileColumn = 10; // first tile column of a reading row

// Keeps row out.count when it may stand (it beats the play to beat, if one is given): sets
// its type and counts it. A dropped row is cleared again. True when kept.
bool Keep(TypingOutput &out, int type, int count)
{
    ReadingRow &row = out.rows[out.count];
    if (out.beat && out.beat->type != 0 &&
        !CompareCards(row.data() + kTileColumn, count, type, out.beat->tiles, out.beat->count,
                      out.beat->type)) {
        row.fill(0);
        return false;
    }
    row[0] = static_cast<int16_t>(type);
    ++out.count;
    return true;
}

// Stores a reading of `count` copies of one rules-form tile (or the two-tile rocket).
int StoreSame(TypingOutput &out, int type, int rules, int count)
{
    if (out.count >= kReadingRows)
        return 0;
    ReadingRow &row = out.rows[out.count];
    row.fill(0);
    std::fill_n(row.begin() + kTileColumn, count, static_cast<int16_t>(rules));
    return Keep(out, type, count) ? TypeMask(type) : 0;
}

struct Shape
{
    int type, groupSize, kickSize, kickNum;
};

constexpr Shape kShapes[] = {
    {kRun, 1, 0, 0},        {kPairRun, 2, 0, 0},     {kTriple, 3, 0, 0},   {kTripleSingle, 3, 1, 1},
    {kTriplePair, 3, 2, 1}, {kFourSingles, 4, 1, 2}, {kFourPair, 4, 2, 1},
};

bool ShapeFits(int type, int count)
{
    switch (type) {
    case kRun:
        return count >= 5 && count <= 9;
    case kPairRun:
        return count % 2 == 0 && count >= 6;
    case kTriple:
        return count % 3 == 0;
    case kTripleSingle:
        return count % 4 == 0;
    case kTriplePair:
        return count % 5 == 0;
    case kFourSingles:
    case kFourPair:
        return count == 6;
    }
    return false;
}

// Runs the run check for one shape type whose count fits.
bool CheckShape(const TypingRules &rules, TypingOutput out, int type, int count, CountTable &c)
{
    const Shape &shape = kShapes[type - kRun];
    const int top = rules.dealSeen ? 32 : 33;
    int maxValue = 29;
    if ((type == kTripleSingle && count == 4) || (type == kTriplePair && count == 5) ||
        type == kFourSingles || type == kFourPair)
        maxValue = top;
    const int groupNum = count / (shape.groupSize + shape.kickSize * shape.kickNum);
    return CheckSequence(out, type, count, shape.groupSize, shape.kickSize, shape.kickNum, groupNum,
                         maxValue, c);
}

} // namespace

bool CheckSequence(TypingOutput out, int wantType, int count, int groupSize, int kickSize,
                   int /*kickNum*/, int groupNum, int maxValue, CountTable &countpai)
{
    if (count < 1 || count > kMaxPlayTiles || groupNum < 1 || groupSize < 1 ||
        maxValue > kCountSlots - 1)
        return false;
    // A value holding more real tiles than a kicker takes can only be a main group: a start
    // whose groups leave such a value out cannot fit, and is turned down without laying it.
    int firstFit = 1, lastFit = maxValue - groupNum + 1;
    for (int q = 1; q < kCountSlots; ++q) {
        if (countpai[q] > kickSize) {
            firstFit = std::max(firstFit, q - groupNum + 1);
            lastFit = std::min(lastFit, q);
        }
    }
    bool found = false;
    for (int s = 1; s <= maxValue - groupNum + 1; ++s) {
        if (out.count >= kReadingRows)
            break;
        ReadingRow &row = out.rows[out.count];
        if (s < firstFit || s > lastFit) {
            row.fill(0); // as a start that was tried and failed leaves it
            continue;
        }
        int16_t *tiles = row.data() + kTileColumn;
        CountTable c = countpai; // the caller's histogram stays as it was
        int p = 0, used = 0;
        uint64_t placed = 0; // rules forms already in the row, by bit
        bool fits = true;
        for (int v = s; v < s + groupNum && fits; ++v)
            fits = !IsGapSlot(v);
        // Main groups on consecutive values.
        for (int v = s; v < s + groupNum && fits; ++v) {
            c[v] = static_cast<int16_t>(c[v] - groupSize);
            if (c[v] > 0) {
                fits = false; // the value holds more tiles than a group
            } else if (c[v] < 0) {
                if (wantType == kFourSingles) {
                    fits = false; // its four takes no wild tile
                } else {
                    c[0] = static_cast<int16_t>(c[0] + c[v]);
                    used -= c[v];
                    c[v] = 0;
                    fits = c[0] >= 0;
                }
            }
            if (fits && p + groupSize <= count) {
                std::fill_n(tiles + p, groupSize, static_cast<int16_t>(SlotRules(v)));
                placed |= uint64_t(1) << SlotRules(v);
                p += groupSize;
            } else {
                fits = false;
            }
        }
        // Kickers made of the real tiles left over.
        for (int q = 1; q < kCountSlots && fits; ++q) {
            if (IsGapSlot(q) || c[q] <= 0)
                continue;
            c[q] = static_cast<int16_t>(c[q] - kickSize);
            if (c[q] > 0)
                fits = false;
            else {
                c[0] = static_cast<int16_t>(c[0] + c[q]);
                used -= c[q];
                c[q] = 0;
                fits = c[0] >= 0 && p + kickSize <= count;
            }
            if (fits) {
                std::fill_n(tiles + p, kickSize, static_cast<int16_t>(SlotRules(q)));
                if (kickSize > 0)
                    placed |= uint64_t(1) << SlotRules(q);
                p += kickSize;
            }
        }
        // Kickers made of wild tiles alone, on the lowest values not in the row yet.
        const int wild = countpai[0];
        while (fits && wild > used) {
            const int size = kickSize == 2 ? 2 : 1;
            int q = 1;
            for (; q < kCountSlots; ++q)
                if (!IsGapSlot(q) && (placed & (uint64_t(1) << SlotRules(q))) == 0)
                    break;
            if (q >= kCountSlots || p + size > count) {
                fits = false;
                break;
            }
            std::fill_n(tiles + p, size, static_cast<int16_t>(SlotRules(q)));
            placed |= uint64_t(1) << SlotRules(q);
            p += size;
            used += size;
        }
        if (!fits || p != count) {
            row.fill(0);
            continue;
        }
        std::fill(tiles + p, row.end(), int16_t(0));
        if (Keep(out, wantType, count)) {
            found = true;
            if (out.count >= kReadingRows)
                break;
        }
    }
    return found;
}

int TypeTiles(const TypingRules &rules, int wantType, int count, const int16_t *pai,
              TypingOutput out)
{
    if (count < 1 || count > kMaxPlayTiles || !pai)
        return 0;
    CountTable c{};
    for (int i = 0; i < count; ++i) {
        const int slot = CountSlotOf(pai[i]);
        if (slot < 0)
            return 0;
        ++c[pai[i] == rules.dwp ? 0 : slot];
    }
    const int wild = c[0];

    // The value of the one kind that holds n tiles (wild tiles aside), or 0.
    auto kindWith = [&c](int n) {
        for (int slot = 1; slot < kCountSlots; ++slot)
            if (c[slot] == n)
                return slot;
        return 0;
    };

    switch (count) {
    case 1:
        if ((wantType == 0 || wantType == kSingle) && wild == 0)
            return StoreSame(out, kSingle, SlotRules(CountSlotOf(pai[0])), 1);
        return 0;
    case 2:
        if (c[kBaiBanSlot] == 2 && rules.dealSeen)
            return StoreSame(out, kRocket, SlotRules(kBaiBanSlot), 2);
        if (wantType != 0 && wantType != kPair)
            return 0;
        if (wild == 0) {
            if (const int slot = kindWith(2))
                return StoreSame(out, kPair, SlotRules(slot), 2);
        } else if (wild == 1) {
            const int slot = kindWith(1);
            if (slot != kBaiBanSlot) // a wild tile never pairs with 白板
                return StoreSame(out, kPair, SlotRules(slot), 2);
        }
        return 0;
    case 3:
        if (wantType != 0 && wantType != kTriple)
            return 0;
        if (wild == 0) {
            if (const int slot = kindWith(3))
                return StoreSame(out, kTriple, SlotRules(slot), 3);
        } else if (wild == 1) {
            if (const int slot = kindWith(2))
                return StoreSame(out, kTriple, SlotRules(slot), 3);
        }
        return 0;
    case 4: {
        const int last = rules.dealSeen ? 32 : 33;
        for (int slot = 1; slot <= last; ++slot) {
            if (wild + c[slot] != 4)
                continue;
            if (wild == 0)
                return StoreSame(out, kHardBomb, SlotRules(slot), 4);
            if (wild == 4) {
                if (rules.dwp == kBaiBanCode)
                    return 0;
                return StoreSame(out, kSkyBomb, SlotRules(CountSlotOf(rules.dwp)), 4);
            }
            return StoreSame(out, kSoftBomb, SlotRules(slot), 4);
        }
        break;
    }
    default:
        break;
    }

    int mask = 0;
    if (wantType >= kRun && wantType <= kFourPair) {
        if (ShapeFits(wantType, count) && CheckShape(rules, out, wantType, count, c))
            mask = TypeMask(wantType);
    } else if (wantType == 0) {
        for (int type = kFourPair; type >= kRun; --type) {
            if (!ShapeFits(type, count))
                continue;
            if (out.count > kReadingRows - 1)
                break; // the table is full: keep the types found so far
            if (CheckShape(rules, out, type, count, c))
                mask |= TypeMask(type);
        }
    }
    return mask;
}

int paitype(HandState &hand, int wantType, int count, const int16_t *pai, const PlayToBeat *beat)
{
    hand.PaiReadingCount = 0;
    return TypeTiles({hand.DWP, hand.DealSeen}, wantType, count, pai,
                     {hand.PaiReadings, hand.PaiReadingCount, beat});
}

} // namespace quorvane
