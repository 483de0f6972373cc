#pragma once

#include "core/game_msg.h"
#include "core/user_detail.h"

#include <QString>
#include <array>

namespace quorvane {

// State of the connection, records and table membership.
struct NetState
{
    GameMsg Msg;                         // the record being handled, as it arrived
    RecvHeader Rinfo;                    // its decoded header
    std::array<QString, 4> SeatUserName; // by absolute seat
    std::array<UserDetail, 4> Detail;    // by relative seat
};

} // namespace quorvane
