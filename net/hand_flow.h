#pragma once

#include "net/net_context.h"

namespace quorvane::net {

// Puts the hand flow's record handlers (commands 1, 4, 6, 8, 9, 13, 23) and the countdown
// step into the routing hooks.
void InstallHandFlow(NetContext &net);

} // namespace quorvane::net
