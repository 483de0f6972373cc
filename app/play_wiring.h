#pragma once

namespace quorvane::table {
class MainForm;
}
namespace quorvane::chat {
class ChatContext;
}
namespace quorvane::shop {
class ShopContext;
}

namespace quorvane {

// Puts the playing of a hand on the table window: mouse on the tiles and the table, the
// play check with its chooser and notices, the table's keys and the boss key, and the reward
// shows' controls with the result dialog they end with.
void InstallHandPlay(table::MainForm &window, shop::ShopContext &shop, chat::ChatContext &chat);

} // namespace quorvane
