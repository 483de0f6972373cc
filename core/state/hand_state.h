#pragma once

#include "core/game_msg.h"
#include "core/hand_records.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quorvane {

inline constexpr int kDealTileBytes = 118;
inline constexpr int kBombEntries = 85; // bomb(0) = entries in use, then (type, first tile) pairs
inline constexpr int kReadingRows = 10;
inline constexpr int kReadingCols = 39; // 0 the type, 10.. the tiles in rules form
inline constexpr int kHintRows = 31;
inline constexpr int kHintCols = 34; // 0 the type, 1 the tile count, 5.. the tiles in rules form

using ReadingRow = std::array<int16_t, kReadingCols>;
using ReadingTable = std::array<ReadingRow, kReadingRows>;
using HintRow = std::array<int16_t, kHintCols>;
using HintTableRows = std::array<HintRow, kHintRows>;

// What a hint table was built from. The table is current only while every input still
// matches, so a press never shows candidates of an earlier turn or hand.
struct HintKey
{
    int16_t formerType = 0;
    int16_t formerNum = 0;
    std::array<int16_t, kHandSlots> formerCards{};
    int16_t dwp = 0;
    bool dealSeen = false;
    int16_t sum = 0;
    std::array<int32_t, kHandSlots> values{}; // own slots' Value
    std::array<int16_t, kHandSlots> codes{};  // own slots' valueB

    bool operator==(const HintKey &) const = default;
};

// The shared state of a hand: every seat's tiles, the wild tile, the play to beat, the
// bombs and the multiplier, and the typing and hint tables built from them.
struct HandState
{
    std::array<SeatHand, 4> custom; // by relative seat

    int16_t MJpoint = 0;                // wall cursor: the next table picture the deal takes
    int16_t MJcurrent = -1;             // the table picture being placed; set right before each use
    std::array<int16_t, 4> SeatTileW{}; // tile picture sizes the layout is placing, by seat
    std::array<int16_t, 4> SeatTileH{};

    int16_t DWP = 0;     // the hand's wild tile (tile code)
    int16_t DWPCode = 0; // deal bytes 8..11 big-endian; -1 after the table reset
    int16_t JiePai = 0;  // the tile turned up on the pile
    std::array<uint8_t, kDealTileBytes> DealTiles{}; // the deal record's tile block
    bool DealSeen = false;                           // set at the end of every deal, never cleared

    // The play to beat; formerType 0 means the own seat leads. FormerCards hold tile codes,
    // each wild tile as the tile it stood for.
    int16_t formerType = 0;
    int16_t formerNum = 0;
    std::array<int16_t, kHandSlots> FormerCards{};

    std::array<double, 4> defen{}; // each seat's score of the hand

    std::array<int16_t, kBombEntries> bomb{};
    int32_t Beishu = 0;           // the hand's multiplier
    double dblBombFengDing = 0.0; // the room's multiplier cap

    // Readings of the last typed set: rows 0 .. PaiReadingCount - 1.
    ReadingTable PaiReadings{};
    int16_t PaiReadingCount = 0;

    // Hint candidates: rows 0 .. HintCount - 1; HintIndex is the row the next press shows.
    HintTableRows HintTable{};
    int16_t HintCount = 0;
    int16_t HintIndex = 0;
    bool HintDone = false;
    HintKey HintBuiltFor;       // the inputs of the search that filled HintTable
    bool HintSearching = false; // a search is running (it pauses for events midway)

    // The settlement: the winners' note of the last result record, and the record last
    // settled with the deal it closed, so that one record is settled once, whichever caller
    // (the result handler or a deferred one) comes first. ArmSettlement clears the mark when a
    // new result record arrives.
    QString ResultNote;
    bool ResultSettled = false;
    GameMsg SettledResult;
    std::array<uint8_t, kDealTileBytes> SettledDeal{};
};

} // namespace quorvane
