#pragma once

#include <QString>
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

    // The whisper: the prefix "你对" & name & "说: " at the start of the chat box (empty when
    // none), the target's seat flag, and the typed text set aside when it was chosen.
    QString WhisperTo;
    int16_t WhisperSeat = 0;
    QString WhisperText;

    bool ChatFocus = false; // the chat box has the keyboard focus
    QString SavedChatText;  // the chat box text just before a Backspace into the prefix
    bool PrefixErased = false;

    // The first four banned words of the filter: names of persons, a setting.
    std::array<QString, 4> FilterNames{};
};

} // namespace quorvane
