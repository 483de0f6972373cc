#pragma once

#include <cstdint>

namespace quorvane {

// Whether a new play beats an old one. The new play is a reading (tiles in rules form, main
// groups first from the lowest value up); the old play is the play to beat (tile codes, every
// wild tile as the tile it stood for). Strength goes by suit index first (筒 < 条 < 万 <
// honours), then by rank; among bombs soft < rocket < hard < sky. Counts outside 1..29 and
// types outside 1..13 never beat anything.
bool CompareCards(const int16_t *newPai, int newCount, int newType, const int16_t *oldPai,
                  int oldCount, int oldType);

} // namespace quorvane
