#pragma once

#include <QString>
#include <cstdint>

namespace quorvane {

struct ShopState
{
    // The prop plug-in's start argument and the name it is given (its switch is
    // NetState::Prop_swicth).
    int16_t PropStartArg = 0;
    QString PropUserName;

    // The goods catalogue: the base folder and the site number from the command line.
    QString GoodsBaseDir;
    int16_t SiteNo = 0;

    // Cigarettes ordered during a hand, sent when it ends (whether purchases wait for the
    // end of the hand is NetState::g_buy_smoke_defer).
    int32_t g_buy_smoke_num = 0;
    bool BuyPending = false;
};

} // namespace quorvane
