#pragma once

#include "net/net_context.h"
#include "platform/window_bus.h"

#include <cstdint>

namespace quorvane::net {

// The window messages the client and the lobby exchange; every one the client posts has
// wParam 0 and lParam 0, and the lobby's are recognised by their number alone.
inline constexpr uint32_t LOBBY_MSG_CONNECT = 0x16; // connect (and, from the lobby: log in again)
inline constexpr uint32_t LOBBY_MSG_CONNECTED =
    0x303;                                           // connected (from the lobby: leave if you may)
inline constexpr uint32_t LOBBY_MSG_IDLE = 0x400;    // off the table (from the lobby: leave now)
inline constexpr uint32_t LOBBY_MSG_IN_HAND = 0x465; // a hand is on (from the lobby: is one on?)
inline constexpr uint32_t LOBBY_MSG_CONNECTING = 0x466;   // a connection and login are under way
inline constexpr uint32_t LOBBY_MSG_HAND_STARTED = 0x467; // the deal of a new hand has been shown

// The lobby's window, looked up anew by LobbyTitle; null when there is none.
platform::WindowHandle FindLobbyWindow(const NetContext &net);

// Posts msg (wParam 0, lParam 0) to the lobby's window; nothing when there is none.
void PostToLobby(NetContext &net, uint32_t msg);

// Restores (or minimises) the lobby's window and waits until it has handled that. With an
// empty LobbyTitle it does nothing. When a title is set and no window has it, the program
// ends at once, without a message: the result is then false and the caller returns.
bool RestoreLobbyWindow(NetContext &net);
bool MinimizeLobbyWindow(NetContext &net);

// The table window's window procedure for the lobby's four requests; every other message
// goes to the procedure it replaced, with its arguments unchanged.
int32_t WindowProc(NetContext &net, const platform::WindowProc &previous,
                   const platform::WindowHandle &hwnd, uint32_t msg, int32_t wParam,
                   int32_t lParam);

// Fills the network layer's hooks with this layer's own work: the login step, the proxy
// handshake, the lobby link, the client reset and the reconnection dialog.
void InstallLinkHooks(NetContext &net);

} // namespace quorvane::net
