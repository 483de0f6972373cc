#pragma once

#include "rules/settlement.h"

namespace quorvane::net {
struct NetHooks;
}

namespace quorvane::table {

// Fills the suanfen and ClearResultLists hooks of the network layer: the result handler
// empties the result sheet's lists and arms the settlement for each result record; it and
// the deferred callers settle a record through the settlement, which draws into view (the
// table's result dialogs; nullptr draws nothing); a pending close of the plug-in goes out
// through the PropExit hook. client, the hooks and view are kept for the run.
void InstallSettlementHooks(net::NetHooks &hooks, Client &client, SettlementView *view);

} // namespace quorvane::table
