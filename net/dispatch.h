#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// Whether a record of this command carries the session code: every record except the
// reconnection state (29) and the tournament, shop and prize records (71 to 99).
bool KeepsSessionCode(uint8_t command);

// The single entry for every received record: keeps the session code, then runs the
// handler of info.cmd (through its hook), forwards to the prop plug-in, or ignores it.
void DispatchRecvMsg(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
