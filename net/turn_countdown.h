#pragma once

#include "core/client.h"
#include "core/game_msg.h"
#include "net/hooks.h"
#include "net/net_context.h"

namespace quorvane::net {

// The action record the client sends when the player's turn runs out with a play to beat.
GameMsg TimeoutPass(uint8_t ownSeat);
// The lead the client plays when the player's turn runs out with nothing to beat: the last
// tile of the hand, or the wild tiles with it when the hand is down to them. The hand is
// not empty.
GameMsg TimeoutLead(const SeatHand &own, int16_t dwp);

// The seat-change show: its picture and label, the label's timer, the page of the second
// web panel.
void StartSeatChangeShow(NetContext &net);

// The main tick's countdown step: the turn countdown with the time-out play, then the ready
// countdown between hands. EndTick when the time-out play finds the own hand empty.
TickFlow Countdowns(NetContext &net);

} // namespace quorvane::net
