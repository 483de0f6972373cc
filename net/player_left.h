#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// Another player left and the table cannot go on (command 22): the server's text (or a
// fixed one) goes into the other-exit dialog, the plug-in is stopped, the client leaves the
// table, logged out, and cleans up.
void UserLeft(NetContext &net, RecvHeader &info, GameMsg &msg);

// The shared tail of the server-driven leaves: the other three seats emptied, the socket
// closed, a 2 s pause, the rings emptied and the other-exit dialog shown.
void LeaveTableCleanup(NetContext &net);

// The plug-in stops when the table is left: later, when its end-of-hand show still defers
// the settlement; otherwise now, when it is loaded.
void StopPluginOnLeave(NetContext &net);

} // namespace quorvane::net
