/*
 * Checks the settlement hook that InstallSettlementHooks puts on the network hooks. It settles a
 * result record once, even when called twice, writes its file, fills the result lists and asks the
 * plug-in to close with flag 0. After the lists are cleared, the same record settles again.
 */
#include "unit/rules/settlement_fixture.h"

#include "net/hooks.h"
#include "platform/app_env.h"
#include "table/settlement_hooks.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;
using quorvane::table::InstallSettlementHooks;

TEST(Settlement, TheHookSettlesAndAsksThePluginToClose)
{
    SettlementFixture f;
    // Scoped, so the program folder points at the fixture's temporary folder only for this test.
    platform::ScopedProgramFolder here(f.dir.path());
    net::NetHooks hooks;
    std::vector<int> exits;
    // Records every flag handed to PropExit, so the test can check it was called exactly once and
    // with 0.
    hooks.PropExit = [&exits](int16_t flag) {
        exits.push_back(flag);
    };
    InstallSettlementHooks(hooks, *f.client, &f.view);
    f.client->net.Detail[0].gold = 100;
    // A deferred exit together with plug-in state 2 is the setup under which the expected single
    // exit flag is 0.
    f.client->net.PropExitDeferred = true;
    f.client->table.Prop_GameDllState = 2;
    GameMsg m = ResultMsg({{1, 10, 10}});
    f.client->table.isRoundMutiple = 1;
    f.client->table.strWealthMutiple = QStringLiteral("0");
    f.view.dice = QStringLiteral("2");
    hooks.ClearResultLists();
    hooks.suanfen(m);
    // Gold stays at 110 rather than 120, there is still one exit and one hand row, so the repeat
    // changed nothing.
    hooks.suanfen(m); // the deferred caller: already settled
    EXPECT_EQ(f.client->net.Detail[0].gold, 110);
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(f.view.handRows.size(), 1u);
    EXPECT_TRUE(QFile::exists(f.file()));
    EXPECT_TRUE(f.view.lists[0].contains(QStringLiteral("   骰子加倍 ×2")));

    // The same record again as a new result record: the lists start empty and it is settled.
    hooks.ClearResultLists();
    EXPECT_TRUE(f.view.lists[0].isEmpty());
    hooks.suanfen(m);
    EXPECT_EQ(f.client->net.Detail[0].gold, 120);
    EXPECT_EQ(f.view.lists[0].first(), QStringLiteral("   初始：110"));
}
