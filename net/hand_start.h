#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// Command 1: resends held prop records, puts the table into its in-hand state, keeps the
// hand's wild tile, bomb cap and deal, marks the hand as running and has the rules deal.
void HandStart(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
