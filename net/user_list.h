#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

#include <QColor>
#include <optional>

namespace quorvane::net {

// The first VIP icon picture of a level: 896 + 4 x level (the animation adds its frame).
inline constexpr int kVipIconBase = 896;
// The start button's picture when the whole table is ready.
inline constexpr int kStartButton = 2;
inline constexpr int kStartButtonReadyPicture = 6;

// The face picture (0 to 19) of a face code: "m" or "w" and a number 1 to 99; m1 to m10 are
// pictures 0 to 9 and w1 to w10 are 10 to 19; numbers above 10 give the first picture of
// their row. Any other code shows the first face, as a record without a face does.
int FacePictureNumber(const QString &face);

// The name label's colour of a VIP level; none for a level without a colour of its own.
std::optional<QColor> VipNameColour(int vip);

// True for the seat flags 1, 2, 4 and 8.
bool IsSeatFlag(uint8_t flag);

// The wealth multiple label: the smallest positive multiple of the seats, shown at font size
// 13 from 100 up and 18 below.
void ShowWealth(NetContext &net);
int WealthFontSize(int32_t value);

// A table user record (command 20): finds the user's relative seat, keeps the account name
// and details, shows the seat, hands the user to the prop plug-in and, when the table is
// full or ready, returns it to idle. A record whose user seat flag is not 1, 2, 4 or 8 is
// ignored.
void TableUsers(NetContext &net, RecvHeader &info, GameMsg &msg);

} // namespace quorvane::net
