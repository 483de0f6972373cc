/*
 * Installs the tournament hooks on a network context and checks that the general dispatcher, the
 * main tick and the client reset all reach the tournament state and controls. One shared manual
 * clock runs throughout, so the server time that command 81 stores is the same value the tick
 * later formats into the server clock label.
 */
#include "match/match_hooks.h"
#include "match_fixture.h"
#include "net/dispatch.h"
#include "net/leave.h"
#include "net/main_tick.h"
#include "net/net_context.h"
#include "net/table_view.h"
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
    // Tournaments are on, the UI is ready and a game is running, so command 81 is accepted; it
    // carries the server time as 32 little-endian bits at offset 16.
    GameMsg msg = Rec(81).le32(16, uint32_t(At(6, 1, 12, 0, 0)));
    info.cmd = 81;
    net::DispatchRecvMsg(net, info, msg);
    EXPECT_EQ(client->match.ServerTime, At(6, 1, 12, 0, 0));

    // ID_num is set first so the test can see command 47 clear it. The same record writes the
    // value at offset 16 into the third info label.
    client->table.ID_num = 9;
    msg = Rec(47).le32(16, 321);
    info.cmd = 47;
    net::DispatchRecvMsg(net, info, msg);
    EXPECT_EQ(ctx->ui.lbl_matchinfo[2].caption, QStringLiteral("321"));
    EXPECT_EQ(client->table.ID_num, 0);

    // With 1 at offset 24, command 47 instead carries a standing: the nickname at 28, the score at
    // 48 and the sort place at 52. The hook finds it by name, and an empty name finds nothing.
    msg = Rec(47).le32(24, 1).text(28, QStringLiteral("ann")).le32(48, 77).le32(52, 2);
    net::DispatchRecvMsg(net, info, msg);
    const auto standing = net.hooks.FindMatchStanding(QStringLiteral("ann"));
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->match_score, 77);
    EXPECT_EQ(standing->match_sort, 2);
    EXPECT_FALSE(net.hooks.FindMatchStanding(QString()));

    // A view that keeps only Cash captions, each prefixed with its index, so the gold update can
    // be read back.
    struct CashView : net::TableView
    {
        void setCaption(net::Ctl c, int index, const QString &text) override
        {
            if (c == net::Ctl::Cash)
                captions << QString::number(index) + text;
        }
        QStringList captions;
    } view;
    net.hooks.tableView = &view;
    QStringList talk;
    net.hooks.AddTalkText = [&](const QString &t) {
        talk << t;
    };
    // The gold of 5 plus the 10 at offset 17 gives the caption "015金币", which is index 0 followed
    // by 15. The text at offset 25 has %d replaced by 10 and goes to the chat log.
    client->net.Detail[0].gold = 5;
    msg = Rec(91).le32(17, 10).text(25, QStringLiteral("+%d"));
    info.cmd = 91;
    net::DispatchRecvMsg(net, info, msg);
    EXPECT_EQ(view.captions, QStringList{QStringLiteral("015金币")});
    EXPECT_EQ(talk, QStringList{QStringLiteral("+10")});

    // One tick formats the ServerTime stored by command 81.
    net::TimerBong_Timer(net);
    EXPECT_EQ(ctx->ui.LblServerTime.caption, QStringLiteral("2026-06-01 12:00:00"));

    // The client reset acts on the tournament module's own controls.
    ctx->ui.ImgShowMatch = ctx->ui.ImgShowSort = ctx->ui.ImgOpenMatchBtn = Ctl(true, true);
    ctx->ui.Pic_sortDetail.visible = true;
    net::ResetClient(net);
    for (const Ctl *c : {&ctx->ui.ImgShowMatch, &ctx->ui.ImgShowSort, &ctx->ui.ImgOpenMatchBtn})
        EXPECT_FALSE(c->visible || c->enabled);
    EXPECT_FALSE(ctx->ui.Pic_sortDetail.visible);
}

} // namespace
} // namespace quorvane::match::testing
