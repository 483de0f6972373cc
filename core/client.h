#pragma once

#include "core/state/chat_state.h"
#include "core/state/hand_state.h"
#include "core/state/match_state.h"
#include "core/state/media_state.h"
#include "core/state/net_state.h"
#include "core/state/shop_state.h"
#include "core/state/table_state.h"

namespace quorvane {

// The client's whole state, one plain struct per owning module. There is one Client for the
// run; a test builds a fresh one. It is large (the rings), so keep it on the heap.
struct Client
{
    NetState net;
    HandState hand;
    TableState table;
    MediaState media;
    ChatState chat;
    ShopState shop;
    MatchState match;
};

} // namespace quorvane
