#pragma once

#include "core/tile_display.h"

namespace quorvane {
struct HandState;
}

namespace quorvane::table {

class MainForm;

// The three steps that put the table back to a table with no hand on it.
// The tile pictures, the play buttons, the seat names, the wild tile and the banker mark.
void ClearPlayArea(MainForm &form);
// Everything of a running hand hidden, the four walls laid afresh, the seats' origins, the
// turn timing, the bombs, the plays and the hints reset.
void ClearTable(MainForm &form);

// The size of one tile picture in each seat's view, for the layout factors.
void SetTileSizes(HandState &hand, double scaleX, double scaleY);
// Lays the 120 tile pictures out as four walls of 15 stacks of two, wall s in front of
// seat s, with the stacking order that makes them overlap as walls do.
void LayWalls(TileImages &tiles, const HandState &hand, double scaleX, double scaleY);

} // namespace quorvane::table
