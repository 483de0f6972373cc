#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// What the lobby is told about the game link.
inline constexpr uint32_t kLobbyMsgConnect = 0x16;    // the login failed: connect again
inline constexpr uint32_t kLobbyMsgConnected = 0x303; // the game is connected

inline constexpr int kKeepAliveMs = 5000;

// The server's answer to the login (command 18). Every answer arms the keep-alive and
// empties the held prop records; byte 15 = 1 admits the player (welcome lines, the lobby
// told, reconnection allowed, the site's web panel opened when the address is http or
// https); 2 or any other value refuses: the lobby is told, the reason goes into the system
// message list and the program ends.
void LoginAnswer(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
