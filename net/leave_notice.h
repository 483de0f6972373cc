#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

#include <QRect>

namespace quorvane::net {

// Where the seat-change controls go, beside the wealth multiplier picture; sizes are kept,
// the web panel takes the picture's width and twice its height below it. In the window's
// units, with the layout factors.
struct SeatChangeLayout
{
    QRect Time_Img, Number, ImgShuffle, LblShuffle, WebBrowser2;
};
SeatChangeLayout PlaceSeatChange(const QRect &imgwealth, const QRect &timeImg, const QRect &number,
                                 const QRect &imgShuffle, const QRect &lblShuffle, double scaleX,
                                 double scaleY);

// The own player's message in the other-exit dialog when their gold ran out: byte 11 holds
// the seat flags that should change rooms, the others are pointed to the allowance.
QString OutOfGoldText(uint8_t byte11, uint8_t ownFlag);

// The server's leave notice (command 16). Reason 0 prepares the seat-change display once
// per hand and shows the wealth multiplier; 1 and 2 change nothing more; any other reason
// names the players who lack gold, and the own player among them leaves the table. A
// watching client ends after such a notice.
void LeaveNotice(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
