#pragma once

#include "net/net_context.h"

#include <QString>
#include <cstddef>

namespace quorvane::net {

// Where the player name and the credential sit in the login record, and their sizes.
inline constexpr size_t kLoginNameAt = 16;
inline constexpr size_t kLoginNameSize = 16;
inline constexpr size_t kLoginCredentialAt = 32;
inline constexpr size_t kLoginCredentialSize = 228;

// True when every character of the text has a single-byte code (ASCII), as the login record
// and the proxy's user/password request write one byte per character.
bool IsSingleByteText(const QString &text);
// True when the text is single-byte text of at most `size` characters.
bool FitsByteField(const QString &text, size_t size);

// Writes the login record: byte 3 = 18, byte 14 = 1, the name from byte 16 and the
// credential from byte 32, one byte per character. Both must fit (checked at start-up); a
// text that does not is cut to its field, so no byte position ever moves.
void BuildLoginMsg(NetState &net, const QString &name, const QString &credential);

// Opens the connection by ProxyType: 0 connects straight to the game server and leaves the
// login to the main tick; 5 connects through the SOCKS5 proxy, which sends the login when
// it has connected through; any other value makes no connection.
void StartupConnect(NetContext &net);

// Handles events until the socket has connected (true) or failed or been closed (false);
// a failed connection never leaves the wait spinning.
bool WaitForSocketConnected(NetContext &net);

// The main tick's login step: tells the lobby, waits for the socket, tells the lobby again
// and writes the login record with the current session code straight to the socket.
void LoginStep(NetContext &net);

// Queues the keep-alive record (command 24).
void TimerKeepAlive_Timer(NetContext &net);

// Turns msg (the login record) into the reconnect record (command 28, session code, user
// id) and connects again; the login step or the proxy handshake sends it.
void SendReconnectRequest(NetContext &net, GameMsg &msg);

} // namespace quorvane::net
