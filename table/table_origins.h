#pragma once

namespace quorvane {
struct HandState;

// The clear step's share of the hand state: every seat's tile-row and play-area origins
// for the current scale, and an empty bomb list.
void SetTableOrigins(HandState &hand, double scaleX, double scaleY);

} // namespace quorvane
