#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// Whether a hand-start record fits what the client can hold: the wild tile number fits in
// 16 bits, the wild tile and the turned-up tile are tiles of the set (or 0, none) and the
// bomb cap is not negative.
bool HandStartFits(const GameMsg &msg);

// Command 1: resends held prop records, puts the table into its in-hand state, keeps the
// hand's wild tile, bomb cap and deal, marks the hand as running and has the rules deal.
// A record that does not fit is ignored.
void HandStart(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
