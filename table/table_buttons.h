#pragma once

#include "net/net_context.h"

#include <functional>

// The nine table buttons AnNiu: send, chat log, start or continue (or leave after another
// player left), sound settings, hide the game, result sheet, history, rules, exit.
namespace quorvane::table {

inline constexpr int kStartButton = 2;
inline constexpr int kHideButton = 4;

// What the buttons reach outside the hand: the dialogs' own buttons and the window.
struct TableButtonHooks
{
    // The dialog buttons (0, 1, 3, 5, 6, 7, 8).
    std::function<void(int index)> dialogButton;
    // The main window's key handler with F1 (the boss key).
    std::function<void()> formKeyF1;
    std::function<void()> minimiseMain;
    std::function<void(const char *name)> hide;
};

void AnNiu_Click(net::NetContext &net, const TableButtonHooks &hooks, int index);
void AnNiu_MouseMove(net::NetContext &net, int index);

} // namespace quorvane::table
