#pragma once

#include "net/net_context.h"

namespace quorvane::net {

// Routes the table-membership records to their handlers: the login answer (18), the table
// user list (20), the quit notice (21), the player-left record (22), the reconnection state
// (29), the leave notice (16) and the chat receive (19).
void RegisterMemberHandlers(NetContext &net);

} // namespace quorvane::net
