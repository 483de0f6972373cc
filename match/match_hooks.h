#pragma once

namespace quorvane::net {
class NetContext;
}

namespace quorvane::match {

class MatchContext;

// Builds the tournament module for the run (owned by net, so it lives as long as the
// network layer), resets its state and fills the network layer's hooks: MsgDecode_47,
// MatchCmdParse and refreshLeftTime. The start-up calls it once and then fills the
// returned context's own hooks (chat log, ticker, seat gold, shop commands, goods).
MatchContext *InstallMatchHooks(net::NetContext &net);

} // namespace quorvane::match
