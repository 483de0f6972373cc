#include "rules/settlement_hooks.h"

#include "core/client.h"
#include "net/hooks.h"

namespace quorvane {

namespace {

SettlementView &NullView()
{
    static SettlementView none;
    return none;
}

} // namespace

SettlementContext SettlementContextOf(const Client &c, const SettlementView &view)
{
    const TableState &t = c.table;
    SettlementContext ctx;
    ctx.inputs.diceCaption = view.diceCaption();
    ctx.inputs.multiplierCaption = view.multiplierCaption();
    ctx.inputs.isRoundMutiple = t.isRoundMutiple;
    ctx.inputs.isWealthMutiple = c.net.isWealthMutiple;
    ctx.inputs.strWealthMutiple = t.strWealthMutiple;
    for (size_t s = 0; s < 4; ++s) {
        if (qsizetype(s) < t.ScoreNames.size())
            ctx.inputs.propScoreText[s] = t.ScoreNames[qsizetype(s)];
        if (s < t.ScoreValues.size())
            ctx.inputs.propScoreValue[s] = t.ScoreValues[s];
    }
    return ctx;
}

void InstallSettlementHooks(net::NetHooks &hooks, Client &client, SettlementView *view)
{
    // Each result record empties the dialog's lists first; it is a new record to settle.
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

} // namespace quorvane
