#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// Command 9: ends the hand on the client's side and settles it: at once, or, while the prop
// plug-in is loaded and pumped, after the plug-in's end-of-hand show through the main
// tick's pump on the saved copy. Either way the hand is settled once.
void HandResult(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
