#pragma once

namespace quorvane::table {
class MainForm;
}
namespace quorvane::chat {
class ChatContext;
}

namespace quorvane {

// Puts the table's dialogs and the chat windows on the table: the settlement draws into the
// result dialogs, the reset clears them, the window's close unloads every dialog it knows, the
// table's openers reach the chat windows, typing on the table goes to the chat box and F1 in
// the chat box hides the game.
void InstallTableDialogs(table::MainForm &window, chat::ChatContext &chat);

} // namespace quorvane
