#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace quorvane::table {

class MainForm;

// The walls built stack by stack, all four at once, with the shuffle sound; then the lobby
// hears that a hand has started.
void DealAnimation(MainForm &form);

// Two dice thrown in the middle of the table: 21 to 25 frames of rolling pictures, then the
// faces of values 0 and 1 (a 0 among the four values becomes 1, in the caller's array too),
// held for 0.6 s and hidden. random gives numbers in [0, 1).
void DiceAnimation(MainForm &form, std::array<int16_t, 4> &values,
                   const std::function<double()> &random);

} // namespace quorvane::table
