#pragma once

class QWidget;

// The notice that a play the player tried breaks the rules: a small box that comes up centred
// over the table window, stays above every other window and closes itself 1.5 seconds later.
// It takes no input and changes no game state; the refusing caller plays the sound.
namespace quorvane::rules {

inline constexpr int kRefusedNoticeMs = 1500;

// Brings the notice up centred over the window of `over` (or where it is when over is null)
// and in front. A notice that is still open stays as it is and closes at its first time.
void ShowRefusedPlay(QWidget *over);

// The open notice, or null when none is open.
QWidget *RefusedPlayNotice();

} // namespace quorvane::rules
