#pragma once

#include <array>
#include <cstdint>

namespace quorvane {

struct ChatState
{
    // The voice number 1 to 4 of each relative seat, drawn once when the table is laid out;
    // the quick-phrase voices of that seat use it.
    std::array<int16_t, 4> SeatVoice{};
};

} // namespace quorvane
