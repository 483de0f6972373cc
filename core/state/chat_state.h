#pragma once

#include <array>
#include <cstdint>

namespace quorvane {

struct ChatState
{
    // The voice number 1 to 4 of each relative seat, drawn once when the table is laid out;
    // the quick-phrase voices of that seat use it.
    std::array<int16_t, 4> SeatVoice{};
    bool ChatSendAllowed = true; // the flood guard lets the next chat record go
    int32_t DBQ_click_time = 0;  // when the player last sent an animated emoticon
};

} // namespace quorvane
