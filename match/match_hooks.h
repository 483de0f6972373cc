#pragma once

namespace quorvane::net {
class NetContext;
}

namespace quorvane::match {

class MatchContext;

// Builds the tournament module for the run (owned by net, so it lives as long as the
// network layer), resets its state and fills the network layer's hooks (MsgDecode_47,
// MatchCmdParse, refreshLeftTime, the reset's ResetMatchControls) and its own hooks that
// reach only the network layer and the client's state (chat log, seat gold, ResetIdNum).
// The set-up then fills the rest: the shop commands, the goods, and the panels on the
// table surface, which fill the ticker and the slide.
MatchContext *InstallMatchHooks(net::NetContext &net);

} // namespace quorvane::match
