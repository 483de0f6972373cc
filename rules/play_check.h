#pragma once

#include "core/client.h"
#include "core/game_msg.h"
#include "core/tile_display.h"

#include <array>
#include <cstdint>
#include <optional>

// The play check: which own tiles are raised, what they may be played as, and the play
// record of an accepted reading. The table window shows the refusals and the chooser.
namespace quorvane {

// The four heights (Top in the play area's pixels) of an own tile: each product rounded by
// itself, halves to even. A tile is raised exactly when its Top is one of the raised ones.
struct OwnTileHeights
{
    int lowRest = 0;
    int lowRaised = 0;
    int highRest = 0;
    int highRaised = 0;
};
OwnTileHeights TileHeights(int handTop, double scaleY);

using SlotMarks = std::array<bool, kHandSlots>;

// The own slots 0 .. sum - 1 whose picture stands at a raised height.
SlotMarks RaisedSlots(const Client &client, const TileImages &images);
int CountRaised(const SlotMarks &raised);

// The raised tiles as the play check types them: the tiles that are not the wild tile
// first, then the raised wild tiles, each part in slot order.
struct RaisedTiles
{
    int n = 0;                               // raised tiles
    int rw = 0;                              // raised wild tiles (the last rw entries)
    std::array<int8_t, kHandSlots> slot{};   // the own slot of each entry
    std::array<int16_t, kHandSlots> codes{}; // its tile code (the typing's input)
};
RaisedTiles CollectRaised(const SeatHand &own, int dwp, const SlotMarks &raised);

enum class PlayVerdict {
    Nothing,       // nothing raised, or the typing kept no reading: silent
    NoCombination, // no combination that may be played now (notice with the sound)
    StrandsWild,   // it would leave wild tiles stranded (notice, no sound)
    DoesNotBeat,   // the one reading does not beat the play to beat (notice with the sound)
    Accept,        // the one reading (row 0) goes
    Choose,        // several readings: the player chooses
};

// Types the raised tiles against the play to beat (readings that cannot beat it are left
// out) into PaiReadings and judges them.
PlayVerdict JudgePlay(HandState &hand, const RaisedTiles &tiles, const SlotMarks &raised);

// Reading row r of n tiles beats the play to beat, or the own seat leads.
bool ReadingBeats(const HandState &hand, int row, int n);

// The chooser's caption of reading row r of n tiles: rank digits and honour names.
QString ReadingCaption(const HandState &hand, int row, int n);

// The play record of reading row r: each position gets the identity byte of a raised tile
// of exactly that tile, else of the next raised wild tile, which also gets a wild entry.
// Empty when the raised tiles cannot make the reading (they changed since it was typed).
std::optional<GameMsg> BuildPlayRecord(const HandState &hand, const RaisedTiles &tiles, int row);

} // namespace quorvane
