#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

namespace quorvane {
struct UserDetail;
}

namespace quorvane::table {

class MainForm;

// Where the player card of seat index opens, on the screen: the own seat's at the table's
// left edge, 42 % of its height down (30 % on a small screen); the other seats' 11 % down,
// at the left edge, one third and two thirds of the table's width.
QPoint PlayerCardPlace(int index, QPoint window, const QRect &pic1, double scaleX);
// The nine lines of the card; a member level outside 0..6 leaves its line as it was.
void FillPlayerCard(const UserDetail &d, std::array<QString, 9> &lines);

// Pointer over a seat's avatar, name, gold or level: the card of that seat, unless it is
// already up or the seat is empty.
void Tou_MouseMove(MainForm &form, int index);
// A click on another player's avatar puts the whisper prefix at the start of the chat box.
void Tou_Click(MainForm &form, int index);
// The room multipliers' tooltips.
void DiceDoublingTip(MainForm &form);
void WealthDoublingTip(MainForm &form);
// Pointer over the location strip: the buttons on and beside it back to normal.
void imgLocation_MouseMove(MainForm &form);
// A click on Pic2 hides the table's dialogs.
void Pic2_Click(MainForm &form);

} // namespace quorvane::table
