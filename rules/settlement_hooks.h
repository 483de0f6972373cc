#pragma once

#include "rules/settlement.h"

namespace quorvane::net {
struct NetHooks;
}

namespace quorvane {

// Fills the suanfen and ClearResultLists hooks of the network layer (net.hooks, with
// net.client): the result handler empties the result dialog's lists and arms the settlement
// for each result record; it and the deferred callers settle a record through the settlement
// here, and a pending close of the plug-in goes out through the PropExit hook. Only the hook table,
// a plain struct, is used, so the rules need not link the network layer. client, the hooks and view
// (the table window's; nullptr draws nothing) are kept for the run.
void InstallSettlementHooks(net::NetHooks &hooks, Client &client, SettlementView *view = nullptr);

// The settlement context built from the client's state and the table window's captions.
SettlementContext SettlementContextOf(const Client &client, const SettlementView &view);

} // namespace quorvane
