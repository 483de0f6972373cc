#pragma once

namespace quorvane {

// State of the table window that every subsystem reads.
struct TableState
{
    bool Start_Game = false; // a hand is in progress
    bool InGame = false;     // the player takes part in the current hand
    bool OwnTurn = false;
    bool WatchMode = false;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
};

} // namespace quorvane
