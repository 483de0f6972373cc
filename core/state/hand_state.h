#pragma once

#include "core/hand_records.h"

#include <array>

namespace quorvane {

// The shared state of a hand: every seat's tiles and the play to beat.
struct HandState
{
    std::array<SeatHand, 4> custom; // by relative seat
};

} // namespace quorvane
