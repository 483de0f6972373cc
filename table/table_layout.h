#pragma once

#include <array>
#include <cstdint>

class QRandomGenerator;

namespace quorvane::table {

class MainForm;

// The last layout step of start-up, after the window is shown: the countdown, the play
// buttons, the multipliers, the wild tile, the tiles and dice, the message lists, the chat
// box, the web panel and the centre labels; and each seat's voice set.
void InitTableLayout(MainForm &form);

// Each seat's voice set, 1 to 4.
std::array<int16_t, 4> DrawVoiceSets(QRandomGenerator &random);

} // namespace quorvane::table
