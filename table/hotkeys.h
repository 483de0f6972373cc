#pragma once

#include "net/net_context.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// The table's keys: F1 the boss key, Esc the panels and the exit dialog, Alt then C the chat
// log, F1 to F6 for the prop plug-in. The main window sees every key first (Form_KeyDown),
// then the handler of the control that has the focus: the table picture Pic1, the second
// table picture Pic2 or the notice lists Sysmsg.
namespace quorvane::table {

inline constexpr int kKeyF1 = 112, kKeyF6 = 117, kKeyEsc = 27, kKeyAlt = 18, kKeyC = 67;

// The key code a handler receives for a Qt key (F1 112 ... F6 117, Esc 27, Alt 18, letters
// their capital's code); 0 for keys the table does not name.
int VirtualKey(int qtKey);

enum class KeyHandler { Form, Pic1, Pic2, Sysmsg };

// What the keys do to the windows, filled by the table's set-up.
struct HotkeyWindows
{
    std::function<void(const char *name)> hide;   // Visible := False (made hidden when new)
    std::function<void(const char *name)> unload; // closed
    std::function<bool(const char *name)> visible;
    std::function<void()> minimiseMain;
    // Esc: the exit dialog hidden when shown, else opened; true for Pic1's Esc, false for
    // Pic2's.
    std::function<void(bool fromPic1)> toggleExit;
    std::function<void()> openTalk;  // the chat log topmost in its place
    std::function<void()> focusChat; // the keyboard focus to the chat box
};

// One key pressed in a handler.
void KeyDown(net::NetContext &net, const HotkeyWindows &w, KeyHandler handler, int key);

// Routes the table window's key presses: Form_KeyDown for every key pressed in the window,
// then the handler of the control that received it.
class TableKeys : public QObject
{
public:
    TableKeys(net::NetContext &net, HotkeyWindows windows, QWidget *main, QWidget *pic1,
              QWidget *pic2, std::array<QWidget *, 2> sysmsg);
    const HotkeyWindows &windows() const { return windows_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    net::NetContext &net_;
    HotkeyWindows windows_;
    QPointer<QWidget> main_, pic1_, pic2_;
    std::array<QPointer<QWidget>, 2> sysmsg_;
    const QEvent *handled_ = nullptr; // the press being passed up to the parents
};

} // namespace quorvane::table
