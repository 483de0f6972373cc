#include "table/settlement_hooks.h"

#include "core/client.h"
#include "net/hooks.h"

namespace quorvane::table {

namespace {

SettlementView &NullView()
{
    static SettlementView none;
    return none;
}

} // namespace

void InstallSettlementHooks(net::NetHooks &hooks, Client &client, SettlementView *view)
{
    // Each result record empties the sheet's lists first; it is a new record to settle.
    hooks.ClearResultLists = [&client, view] {
        ArmSettlement(client.hand);
        if (view) {
            for (int i = 0; i < kResultLists; ++i)
                view->setStateLines(i, {});
        }
    };
    hooks.suanfen = [&hooks, &client, view](GameMsg &record) {
        SettlementView &v = view ? *view : NullView();
        const SettlementResult r = suanfen(client, record, SettlementContextOf(client, v), v);
        if (r.propExit)
            hooks.PropExit(0);
    };
}

} // namespace quorvane::table
