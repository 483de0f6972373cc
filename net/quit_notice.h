#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

#include <QString>

namespace quorvane::net {

// The account name a quit notice carries: byte 16 is the first character (its code plus 1
// when byte 8 is 1), then bytes 17 to 31 up to the first 0. A first code of 0 or below
// names nobody, so the name is empty.
QString QuitName(const GameMsg &msg);

// A player quit during the start countdown (command 21): their seat is emptied and, once
// per hand played, the ready countdown starts again. When the notice names the own player
// the program ends.
void QuitInCountdown(NetContext &net, RecvHeader &info, GameMsg &msg);

// The answer to a reconnect request (command 29): byte 15 = 1 the player is back at the
// table; anything else ends the program after a message.
void ReconnectState(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
