#pragma once

#include "core/state/hand_state.h"
#include "rules/tiles.h"

#include <cstdint>

namespace quorvane {

// The play to beat, as the comparison takes it: its type, tile count and tiles (tile codes,
// every wild tile as the tile it stood for).
struct PlayToBeat
{
    int type = 0;
    int count = 0;
    const int16_t *tiles = nullptr;
};

// What the typing reads of the hand: the wild tile and whether a deal has been seen.
struct TypingRules
{
    int dwp = 0;
    bool dealSeen = false;
};

// Where the typing writes its readings, and which readings it keeps.
struct TypingOutput
{
    ReadingTable &rows;
    int16_t &count;
    // When set and its type is not 0, a reading that does not beat it is dropped before it
    // takes a row, so the ten-row cap never hides a reading that beats it.
    const PlayToBeat *beat = nullptr;
};

// Types the tiles as every combination they can form when played on wantType (0: any; bombs
// and the rocket always) and appends one row per reading from row `out.count` on. Returns
// the mask of types with a stored reading, 0 when none. pai holds count tile codes (1..29),
// the tiles that are not the wild tile first; any code that is no tile of the set gives 0.
int TypeTiles(const TypingRules &rules, int wantType, int count, const int16_t *pai,
              TypingOutput out);

// The typing on the hand state: reads DWP and DealSeen, sets PaiReadingCount and writes
// PaiReadings from row 0. Readings that do not beat `beat` are left out (see TypingOutput).
int paitype(HandState &hand, int wantType, int count, const int16_t *pai,
            const PlayToBeat *beat = nullptr);

// The run check: for every start value that lets the histogram be laid out as groupNum main
// groups of groupSize equal tiles on consecutive values (each with its kickers of kickSize
// tiles), wild tiles filling gaps, appends one reading of type wantType. True when it stored
// a reading; it stops once the table holds ten rows (answering true, since it just stored
// one). countpai is left as it was found.
bool CheckSequence(TypingOutput out, int wantType, int count, int groupSize, int kickSize,
                   int kickNum, int groupNum, int maxValue, CountTable &countpai);

} // namespace quorvane
