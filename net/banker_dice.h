#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

#include <QString>

namespace quorvane::net {

// The place in the 120-tile wall where the deal starts, from the banker's relative seat
// and the two dice.
int16_t WallStartOf(int bankerSeat, int die0, int die1);

// Command 4: the banker and the dice. Resends held prop records, clears the table, builds
// the wall, rolls the dice at the banker's seat, fixes where the deal starts and shows the
// room's multipliers. A banker no seat holds ends the program, as the player has left. A
// record whose seat is no seat flag or whose dice are not 1 to 6 is ignored.
void BankerDice(NetContext &net, RecvHeader &info, GameMsg &msg);

// Command 13: the start countdown animation when Value(0) is 2.
void StartAnimation(NetContext &net, RecvHeader &info, GameMsg &msg);

// Command 23: a player's ready notice, and the reset for the next hand once the three other
// players are ready.
void PlayerReady(NetContext &net, RecvHeader &info, GameMsg &msg);

// The ready notice's user name: bytes 16 to 31, one character a byte, to the first 0.
QString ReadyName(const GameMsg &msg);

} // namespace quorvane::net
