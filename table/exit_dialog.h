#pragma once

#include "table/dialog_window.h"

#include <functional>

class QLabel;

namespace quorvane::net {
class NetContext;
}

namespace quorvane::table {

// Which message picture the exit dialog shows, by the table's state.
enum class ExitMessage {
    Question,   // Image1: leave the table?
    HandOn,     // Image2: a hand is on; running away costs points
    HandStarts, // Image3: the hand is about to start; the seat would be played and lose points
};
ExitMessage ChooseExitMessage(bool animationOn, bool handOn, bool watching);

// frmExit "退出": the confirmation through which the player leaves the table. Confirm runs
// the leave sequence; cancel only unloads the dialog. Each button unloads it (deleteLater);
// the next opening makes a new one.
class ExitDialog : public DialogWindow
{
    Q_OBJECT
public:
    // What the leave sequence calls outside the network layer.
    struct Calls
    {
        std::function<void()> hideExchangeWindow;
        std::function<void()> minimiseMainWindow;
        std::function<void()> unload; // drops the dialog (it is deleted later)
    };

    ExitDialog(net::NetContext &net, Calls calls, QWidget *owner);

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *pbCloseMe = nullptr;
    QLabel *pbCancel = nullptr;

    // Exactly one message picture shown, by the table's state now.
    void showMessageFor();
    ExitMessage message() const;

    void pbCloseMe_Click();
    void pbCancel_Click();
    void Form_MouseMove();
    void pbCloseMe_MouseMove();
    void pbCancel_MouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void setButton(QLabel *button, int picture, const char *tag);

    net::NetContext &net_;
    Calls calls_;
    bool leaving_ = false;
};

} // namespace quorvane::table
