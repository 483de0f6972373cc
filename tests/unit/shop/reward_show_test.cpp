// The reward shows that pace the start request: timings, the order of the displays and the
// record that finally asks the server for the next hand.
#include "net/net_context.h"
#include "platform/clock.h"
#include "platform/socket_control.h"
#include "shop/jade_tasks.h"
#include "shop/reward_show.h"
#include "shop/shop_hooks.h"
#include "shop_fixture.h"

namespace quorvane::shop::testing {
namespace {

class RewardTest : public ShopTest
{
public:
    // The manual clock is installed globally so every tick time the reward logic reads comes from
    // it, and the shop hooks are wired into the net context the tests call through. Seat 4 appears
    // at byte 6 of the start request.
    RewardTest() : net(*client, std::make_unique<platform::FakeSocketControl>())
    {
        platform::setClock(&clock);
        InstallShopHooks(net, ctx);
        client->hand.custom[0].seat = 4;
        clock.advance(100000);
    }
    // The clock is a member destroyed with the fixture, so the global pointer is cleared before it
    // dies.
    ~RewardTest() override { platform::setClock(nullptr); }

    // The main tick's reward steps, in tick order.
    void tick()
    {
        // These four steps run in this order, the same order as the main tick; the timing checks
        // below depend on it.
        net.hooks.RefreshMyPrizeRoll();
        net.hooks.EndJadeShow();
        net.hooks.EndPrizeShow();
        net.hooks.FinishRewardShow();
    }
    // Arms the result dialog: the flag and the current tick time start its wait.
    void settle()
    {
        client->net.PrizeEndFlag = true;
        client->net.PrizeEndTime = clock.GetTickCount();
    }
    // Counts every queued record with command 16, the start request.
    int startRequests() const
    {
        int n = 0;
        for (const GameMsg &m : sent())
            n += m.cmd() == 16;
        return n;
    }

    platform::ManualClock clock;
    net::NetContext net;
};

TEST_F(RewardTest, StartRequestLeavesTwoSecondsAfterThePressWithNothingPending)
{
    net.hooks.RollRewardDigits();
    // At 1999 ms after the press nothing is sent; the request leaves at exactly 2000.
    clock.advance(1999);
    tick();
    EXPECT_TRUE(sent().empty());
    clock.advance(1);
    tick();
    ASSERT_EQ(sent().size(), 1u);
    const GameMsg m = sent()[0];
    GameMsg want;
    want.setCmd(16);
    // Byte 6 holds the seat and byte 15 is 1.
    want[6] = 4;
    want[15] = 1;
    EXPECT_EQ(m.b, want.b); // nothing else in the record
    EXPECT_FALSE(s().isRewardFinish);
    // Later ticks, even 5000 ms on, do not send a second request.
    tick();
    clock.advance(5000);
    tick();
    EXPECT_EQ(startRequests(), 1);
}

TEST_F(RewardTest, ASecondPressRearmsTheDelay)
{
    net.hooks.RollRewardDigits();
    // The second press comes 1500 ms after the first; at 3000 ms since the first press, only 1500
    // have passed since the second, so nothing is sent until 500 ms later.
    clock.advance(1500);
    tick();
    net.hooks.RollRewardDigits();
    clock.advance(1500);
    tick();
    EXPECT_EQ(startRequests(), 0);
    clock.advance(500);
    tick();
    EXPECT_EQ(startRequests(), 1);
}

TEST_F(RewardTest, ResultDialogWaitsMoreThanTwoSeconds)
{
    settle();
    // At exactly 2000 ms the dialog still waits; it shows at 2001 and clears PrizeEndFlag.
    clock.advance(2000);
    tick();
    EXPECT_EQ(view.resultDialogs, 0);
    clock.advance(1);
    tick();
    EXPECT_EQ(view.resultDialogs, 1);
    EXPECT_FALSE(client->net.PrizeEndFlag);
}

TEST_F(RewardTest, JadeShowPlacesDigitsAndHandsOverToThePrizeRollAfterFiveSeconds)
{
    s().JadeRewardText = QStringLiteral("20");
    s().NewMyPrize = 5000;
    s().MyPrizePending = true;
    // Two digits are centred at offsets 180 and 200, matching JadeDigitOffsets(2).
    ShowJadeReward(ctx);
    EXPECT_TRUE(view.jadeFinish);
    EXPECT_TRUE(view.jadeFrame);
    EXPECT_EQ(view.jadeText(), "20");
    EXPECT_EQ(view.jadeOffset, (std::map<int, int>{{0, 180}, {1, 200}}));
    settle();
    clock.advance(4999);
    tick();
    EXPECT_TRUE(view.jadeFinish); // the result dialog waits behind the unseen jade digits
    EXPECT_EQ(view.resultDialogs, 0);
    // At 5000 ms the jade show ends and hands over to the prize roll, which starts its frame.
    clock.advance(1);
    tick();
    EXPECT_FALSE(view.jadeFinish);
    EXPECT_FALSE(s().isJadeNumShow);
    EXPECT_TRUE(s().MyPrizeRolling);
    EXPECT_TRUE(view.frameVisible);
    // The prize roll ends by showing the waiting result dialog.
    for (int i = 0; i < 20 && client->net.PrizeEndFlag; ++i) {
        clock.advance(1100);
        tick();
    }
    EXPECT_EQ(view.resultDialogs, 1);
    EXPECT_FALSE(s().MyPrizePending);
}

TEST_F(RewardTest, EachPendingDisplayAddsTwoSecondsBeforeTheStartRequest)
{
    s().JadeRewardText = QStringLiteral("7");
    s().NewMyPrize = 5000;
    s().MyPrizePending = true;
    ShowJadeReward(ctx);
    settle();
    clock.advance(500);
    // A press while the jade digits are still hidden marks them as seen, so isJadeNumShow drops at
    // once.
    net.hooks.RollRewardDigits(); // the jade digits again, counted as seen
    EXPECT_FALSE(s().isJadeNumShow);
    EXPECT_EQ(view.jadeText(), "7");
    // The jade display ends 2000 ms later, and the prize shows its 5000 on the last four of the
    // eleven cells.
    clock.advance(2000);
    tick();
    EXPECT_FALSE(view.jadeFinish);
    EXPECT_EQ(view.prizeText(), "_______5000");
    EXPECT_FALSE(s().MyPrizePending);
    EXPECT_EQ(view.resultDialogs, 0);
    // Each following display waits 2000 ms: first the result dialog, then the start request, which
    // also stops the prize frame and hides its digits.
    clock.advance(2000);
    tick();
    EXPECT_EQ(view.resultDialogs, 1);
    EXPECT_EQ(startRequests(), 0);
    clock.advance(1999);
    tick();
    EXPECT_EQ(startRequests(), 0);
    clock.advance(1);
    tick();
    EXPECT_EQ(startRequests(), 1);
    EXPECT_FALSE(view.frameVisible);
    EXPECT_EQ(view.prizeText(), "___________");
}

TEST_F(RewardTest, JadeAmountLongerThanItsDigitsLeavesThePressWithoutEffect)
{
    s().JadeRewardText = QStringLiteral("12");
    ShowJadeReward(ctx);
    // The text has two digits but the view now reports an upper index of 0, so the press neither
    // marks the digits seen nor finishes the reward.
    view.jadeUpper = 0; // the digits were lost meanwhile
    net.hooks.RollRewardDigits();
    EXPECT_TRUE(s().isJadeNumShow);
    EXPECT_FALSE(s().isRewardFinish);
}

TEST_F(RewardTest, EmptyJadeAmountShowsNoDigitAndStillEnds)
{
    s().JadeRewardText.clear();
    ShowJadeReward(ctx);
    // An empty amount still yields one hidden cell, and the show ends after the usual 5000 ms.
    EXPECT_EQ(view.jadeText(), "_");
    clock.advance(5000);
    tick();
    EXPECT_FALSE(view.jadeFinish);
    EXPECT_FALSE(s().isJadeShow);
}

TEST(JadeDigitOffsets, CentredUpToFourDigitsThenPackedAtSixteen)
{
    // Up to four digits sit 20 apart centred on 190 (three give 170, 190, 210); six are packed 16
    // apart ending at 220, so they start at 220 - 5 * 16 = 140.
    EXPECT_EQ(JadeDigitOffsets(0), std::vector<int>{});
    EXPECT_EQ(JadeDigitOffsets(1), std::vector<int>{190});
    EXPECT_EQ(JadeDigitOffsets(3), (std::vector<int>{170, 190, 210}));
    EXPECT_EQ(JadeDigitOffsets(4), (std::vector<int>{160, 180, 200, 220}));
    EXPECT_EQ(JadeDigitOffsets(6), (std::vector<int>{140, 156, 172, 188, 204, 220}));
}

class JadeCatalogueTest : public RewardTest
{
public:
    // The file sits in the test's temporary folder, which the fixture makes the program folder, so
    // InitJadeTask finds it there.
    QString path() const { return dir.filePath(QStringLiteral("jadetask.xml")); }
};

TEST_F(JadeCatalogueTest, LevelsAndTasksWithGapsAndPrizeItems)
{
    writeFile(path(), R"(<jade>
  <rank n="3"><lvl1 color="255" mutiple="2"/><lvl3 color="-5" mutiple="300"/></rank>
  <task n="3">
    <task_1 id="11" des="a" des2="b" prize="7:100"/>
    <task_3 id="13" des="c" des2="d" prize="1:5;2:6;bad"/>
  </task>
</jade>)");
    // rank n="3" sizes JadeRank to 4, slot 0 being unused; lvl2 is absent and stays zero.
    ASSERT_TRUE(LoadJadeTaskXml(s(), path()));
    ASSERT_EQ(s().JadeRank.size(), 4u);
    EXPECT_EQ(s().JadeRank[1].level, 1);
    EXPECT_EQ(s().JadeRank[1].color, 255);
    EXPECT_EQ(s().JadeRank[1].mutiple, 2);
    EXPECT_EQ(s().JadeRank[2].level, 0); // missing level stays blank
    EXPECT_EQ(s().JadeRank[3].color, -5);
    // A mutiple of 300 is stored as 255, while a negative colour is kept as given.
    EXPECT_EQ(s().JadeRank[3].mutiple, 255);
    ASSERT_EQ(s().JadeTask.size(), 4u);
    const JadeTaskEntry &t1 = s().JadeTask[1];
    EXPECT_EQ(t1.id, 11);
    EXPECT_EQ(t1.des, "a");
    EXPECT_EQ(t1.prizeCount, 1);
    EXPECT_EQ(t1.prizeKind, std::vector<int32_t>{7});
    EXPECT_EQ(t1.prizeAmount, std::vector<int32_t>{100});
    EXPECT_EQ(s().JadeTask[2].id, 0);
    // Each "kind:amount" pair becomes one entry; "bad" has no colon and yields kind 0, amount 0.
    EXPECT_EQ(s().JadeTask[3].prizeKind, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(s().JadeTask[3].prizeAmount, (std::vector<int32_t>{5, 6, 0}));
}

TEST_F(JadeCatalogueTest, MissingPartsLeaveTheRestAndHugeCountsAreBounded)
{
    writeFile(path(), R"(<jade><rank n="2"><lvl2 color="1" mutiple="1"/></rank></jade>)");
    ASSERT_TRUE(LoadJadeTaskXml(s(), path()));
    EXPECT_EQ(s().JadeRank.size(), 3u);
    EXPECT_EQ(s().JadeTask.size(), 1u);

    // Counts beyond kMaxJadeLevels and kMaxJadeTasks are bounded to those limits, plus the unused
    // slot 0.
    writeFile(path(), R"(<jade><rank n="99999"/><task n="2000000000"/></jade>)");
    ASSERT_TRUE(LoadJadeTaskXml(s(), path()));
    EXPECT_EQ(s().JadeRank.size(), size_t(kMaxJadeLevels) + 1);
    EXPECT_EQ(s().JadeTask.size(), size_t(kMaxJadeTasks) + 1);

    // Text that is not XML makes the load fail and leaves only slot 0 of JadeRank; a missing file
    // also fails.
    writeFile(path(), "not xml");
    EXPECT_FALSE(LoadJadeTaskXml(s(), path()));
    EXPECT_EQ(s().JadeRank.size(), 1u);
    EXPECT_FALSE(LoadJadeTaskXml(s(), dir.filePath("none.xml")));
}

TEST_F(JadeCatalogueTest, InitLoadsFromTheProgramFolderAndClearsTheShows)
{
    writeFile(path(), R"(<jade><task n="1"><task_1 id="5" prize="3:4"/></task></jade>)");
    s().JadeRewardText = QStringLiteral("9");
    ShowJadeReward(ctx);
    settle();
    s().MyPrizePending = true;
    // Besides loading the file, the init clears the jade and prize shows, the pending prize, the
    // end flag, and hides the task panel.
    net.hooks.InitJadeTask();
    EXPECT_EQ(s().JadeTask.size(), 2u);
    EXPECT_EQ(s().JadeTask[1].id, 5);
    EXPECT_FALSE(s().isJadeShow);
    EXPECT_FALSE(s().isJadeNumShow);
    EXPECT_FALSE(s().MyPrizePending);
    EXPECT_FALSE(client->net.PrizeEndFlag);
    EXPECT_FALSE(view.jadeFinish);
    EXPECT_EQ(view.jadeText(), "_");
    EXPECT_GE(view.jadePanelHides, 1);
}

} // namespace
} // namespace quorvane::shop::testing
