#pragma once

#include "table/dialog_window.h"

#include <array>

class QLabel;

namespace quorvane {
struct Client;
}

namespace quorvane::table {

// VosSet "音效设置": switches for the background music, the game's sound effects and the
// chat voices (rows 0 to 2; row 3 names the dialect and does nothing). A switch acts when it
// is clicked; cancel flips back every switch flipped since the last confirm or cancel. The
// switches live in memory only: all on at every start.
class SoundSettingsDialog : public DialogWindow
{
    Q_OBJECT
public:
    SoundSettingsDialog(Client &client, QWidget *owner);

    std::array<QLabel *, 4> Command2{}; // the switches
    std::array<QLabel *, 2> Command1{}; // confirm, cancel
    // -1 (true) when switch i was flipped an odd number of times since the last confirm or
    // cancel.
    std::array<bool, 4> pending{};

    void Command2_Click(int index);
    void Command1_Click(int index);
    void Command2_MouseMove(int index);
    void Command1_MouseMove(int index);
    void Form_MouseMove();

    QString tag(const QLabel *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPicture(QLabel *control, int picture, const char *tag);
    bool &flag(int row);
    void musicOn(bool on);

    Client &client_;
};

} // namespace quorvane::table
