#pragma once

#include "core/state/hand_state.h"
#include "rules/tiles.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::testing {

// Tile notation of the tests: "5p" 筒, "5s" 条, "5m" 万, "Z" 红中, "F" 发财, "B" 白板, and
// "*" for the hand's wild tile.
inline int16_t Code(std::string_view token, int dwp = 0)
{
    if (token == "*")
        return static_cast<int16_t>(dwp);
    if (token == "Z")
        return 0x85;
    if (token == "F")
        return 0x86;
    if (token == "B")
        return 0x87;
    const int rank = token[0] - '0';
    const int suit = token[1] == 'p' ? 1 : token[1] == 's' ? 2 : 4;
    return static_cast<int16_t>(suit * 16 + rank);
}

inline std::vector<int16_t> Tiles(std::string_view text, int dwp = 0)
{
    std::vector<int16_t> out;
    std::istringstream in{std::string(text)};
    std::string token;
    while (in >> token)
        out.push_back(Code(token, dwp));
    return out;
}

// A reading or hint row as the tests write it: the type, then the tiles in rules form.
using Row = std::vector<int>;

inline Row ReadingAt(const HandState &hand, int r, int count)
{
    Row row{hand.PaiReadings[r][0]};
    for (int i = 0; i < count; ++i)
        row.push_back(hand.PaiReadings[r][10 + i]);
    return row;
}

inline std::vector<Row> Readings(const HandState &hand, int count)
{
    std::vector<Row> rows;
    for (int r = 0; r < hand.PaiReadingCount; ++r)
        rows.push_back(ReadingAt(hand, r, count));
    return rows;
}

inline std::vector<Row> HintRows(const HandState &hand)
{
    std::vector<Row> rows;
    for (int r = 0; r < hand.HintCount; ++r) {
        Row row{hand.HintTable[r][0]};
        for (int i = 0; i < hand.HintTable[r][1]; ++i)
            row.push_back(hand.HintTable[r][5 + i]);
        rows.push_back(row);
    }
    return rows;
}

// Fills the own hand as the deal leaves it: wild tiles first, then by suit flag and rank,
// highest first; each tile gets its own identity byte.
inline void SetOwnHand(HandState &hand, const std::vector<int16_t> &codes)
{
    std::vector<int16_t> sorted = codes;
    const int dwp = hand.DWP;
    std::stable_sort(sorted.begin(), sorted.end(), [dwp](int16_t a, int16_t b) {
        if ((a == dwp) != (b == dwp))
            return a == dwp;
        return a > b; // suit flag is the high nibble, so this is suit, then rank
    });
    SeatHand &own = hand.custom[0];
    own.sum = static_cast<int16_t>(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        own.slots[i].valueB = sorted[i];
        own.slots[i].Value = sorted[i] | int32_t(i + 1) << 24;
        own.slots[i].ind = static_cast<int16_t>(i);
        own.slots[i].dealt = 1;
    }
}

// The 120 tiles of the set: four of each suited tile and of each honour.
inline std::vector<int16_t> FullSet()
{
    std::vector<int16_t> set;
    for (int copy = 0; copy < 4; ++copy) {
        for (int suit : {1, 2, 4})
            for (int rank = 1; rank <= 9; ++rank)
                set.push_back(static_cast<int16_t>(suit * 16 + rank));
        for (int rank = 5; rank <= 7; ++rank)
            set.push_back(static_cast<int16_t>(0x80 + rank));
    }
    return set;
}

// Every tile code of the set, once.
inline std::vector<int16_t> TileKinds()
{
    std::vector<int16_t> set = FullSet();
    set.resize(30);
    return set;
}

} // namespace quorvane::testing
