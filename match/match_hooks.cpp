#include "match/match_hooks.h"

#include "match/match_commands.h"
#include "match/match_context.h"
#include "match/match_records.h"
#include "net/net_context.h"

namespace quorvane::match {

MatchContext *InstallMatchHooks(net::NetContext &net)
{
    auto *ctx = new MatchContext(net.client, &net);
    initMatchData(ctx->state());
    net.hooks.MsgDecode_47 = [ctx](RecvHeader &, GameMsg &msg) {
        MsgDecode_47(*ctx, msg);
    };
    net.hooks.MatchCmdParse = [ctx](RecvHeader &, GameMsg &msg) {
        MatchCmdParse(*ctx, msg);
    };
    net.hooks.refreshLeftTime = [ctx] {
        refreshLeftTime(*ctx);
    };
    return ctx;
}

} // namespace quorvane::match
