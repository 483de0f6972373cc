#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

#include <QRectF>

namespace quorvane::net {

// Where own slot i of n goes at the reveal: one centred row, or two rows from 15 tiles on
// with the first row over the lower part of the second. centre is the play area's centre
// position for a tile (play area width - tile width) / 2; rowTop the own row's Top.
QRectF RevealPlace(const TableState &table, const HandState &hand, int i, int n, double centre,
                   int rowTop);

// The picture (view 0) of an own tile at the reveal. Suit flags 1 and 8 trade places for
// the picture only: the slot keeps its tile code.
int RevealPicture(int code);

// Command 8: stops the turn countdown, has the rules lay out every seat's tiles and lays the
// own hand out again, face up, in the reveal arrangement.
void HandReveal(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
