#include "match/match_hooks.h"
#include "match_fixture.h"
#include "net/dispatch.h"
#include "net/main_tick.h"
#include "net/net_context.h"
#include "platform/socket_control.h"

namespace quorvane::match::testing {
namespace {

TEST(MatchHooks, DispatcherAndMainTickReachTheTournamentModule)
{
    platform::ManualClock clock;
    platform::ScopedClock guard(clock);
    clock.advance(1000);
    auto client = std::make_unique<Client>();
    net::NetContext net(*client, std::make_unique<platform::FakeSocketControl>());
    MatchContext *ctx = InstallMatchHooks(net);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(client->match.SortRowHeight, 28); // state reset at installation

    client->match.MatchOn = true;
    client->match.MatchUIReady = true;
    client->table.InGame = true;
    RecvHeader info;
    GameMsg msg = Rec(81).le32(16, uint32_t(At(6, 1, 12, 0, 0)));
    info.cmd = 81;
    net::DispatchRecvMsg(net, info, msg);
    EXPECT_EQ(client->match.ServerTime, At(6, 1, 12, 0, 0));

    msg = Rec(47).le32(16, 321);
    info.cmd = 47;
    net::DispatchRecvMsg(net, info, msg);
    EXPECT_EQ(ctx->ui.lbl_matchinfo[2].caption, QStringLiteral("321"));

    net::TimerBong_Timer(net);
    EXPECT_EQ(ctx->ui.LblServerTime.caption, QStringLiteral("2026-06-01 12:00:00"));
}

} // namespace
} // namespace quorvane::match::testing
