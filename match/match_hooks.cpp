/*
 * Creates the tournament context as a Qt child of the network context, resets its state, and
 * connects the network layer's tournament hooks to the match functions. It also points some of the
 * match context's own hooks back at the client and the network layer.
 */
#include "match/match_hooks.h"

#include "match/match_commands.h"
#include "match/match_context.h"
#include "match/match_records.h"
#include "match/match_views.h"
#include "net/net_context.h"
#include "net/table_view.h"

namespace quorvane::match {

MatchContext *InstallMatchHooks(net::NetContext &net)
{
    // Parented to net, so Qt deletes it with the network context, and the raw pointer captured by
    // each lambda below stays valid for that long.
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
    net.hooks.FindMatchStanding =
        [ctx](const QString &username) -> std::optional<net::MatchStanding> {
        if (username.isEmpty())
            return std::nullopt;
        // Searches the seats by user name, and the first seat with that name supplies the score
        // and the place.
        for (const MatchSeatInfo &seat : ctx->state().MatchSeat)
            if (seat.username == username)
                return net::MatchStanding{seat.match_score, seat.match_sort};
        return std::nullopt;
    };
    ctx->hooks.ResetIdNum = [ctx] {
        ctx->client.table.ID_num = 0;
    };
    net.hooks.ResetMatchControls = [ctx] {
        ResetMatchButtons(*ctx);
    };
    // Through the network layer's own hooks, so whoever fills those in later is reached.
    net::NetContext *n = &net;
    ctx->hooks.AddTalkText = [n](const QString &text) {
        n->hooks.AddTalkText(text);
    };
    ctx->hooks.SetCashCaption = [n](int seat, const QString &caption) {
        // The seat index is passed through unchanged to the Cash caption of the table view.
        n->hooks.view().setCaption(net::Ctl::Cash, seat, caption);
    };
    return ctx;
}

} // namespace quorvane::match
