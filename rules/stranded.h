#pragma once

#include "core/hand_records.h"

#include <array>
#include <cstdint>

namespace quorvane {

// The play check's rule against stranded wild tiles: a play that leaves tiles in the hand
// and leaves one to three wild tiles among them must leave a tile beside them that is neither
// a wild tile nor 白板, and enough such tiles (at least as many as the wild tiles for one or
// two, at least one for three). Each tile counts once, so a wild 白板 counts as a wild tile
// only. True when the play breaks the rule. codes are the tile codes
// of the hand's sum slots, raised marks the tiles about to be played.
bool StrandsWildTiles(const int16_t *codes, int sum, int dwp, const bool *raised);
bool StrandsWildTiles(const SeatHand &own, int dwp, const std::array<bool, kHandSlots> &raised);

} // namespace quorvane
