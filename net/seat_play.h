#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// Hides seat s's previous play from the table and moves its latest play into its place.
void ClearSeatPlays(NetContext &net, int seat);

// Command 6: a seat's play or pass, then the next turn: the next seat's previous play goes
// and the turn countdown starts there; on the player's own turn the play buttons come up.
// A record whose moving seat is no seat flag or that plays more than a hand is ignored.
void SeatPlay(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
