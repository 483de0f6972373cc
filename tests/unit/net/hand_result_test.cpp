// The hand result (command 9) and its settlement, at once or after the plug-in's show.
#include "hand_fixture.h"
#include "net/hand_result.h"

namespace quorvane::net::testing {
namespace {

// Bytes 20 and 200 are markers, and byte 113 is the show level. Per EndsTheTurnAndArmsTheHolds,
// only 1 gives ShowLevelFlag 1, and any other value gives 0.
GameMsg ResultRecord(uint8_t showLevel = 0)
{
    return Record(cmd::CMD_HAND_RESULT, {{20, 0x11}, {113, showLevel}, {200, 0x22}});
}

class HandResultTest : public HandTest
{
public:
    // The hand starts as running, so each test can see the result end it.
    HandResultTest() { table().Start_Game = true; }
    // Each tick runs the main timer once, which is what drives a deferred settlement to its end.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            TimerBong_Timer(*net);
    }
};

TEST_F(HandResultTest, WithoutThePluginTheHandIsSettledAtOnceAndOnce)
{
    // With no plug-in loaded, PropReady is set to show that the pump still does not settle a
    // second time.
    table().PropReady = true; // a pump that runs must not settle it again
    const GameMsg m = ResultRecord();
    receive(m);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0], m);
    // suanfen logs start=1, meaning it ran while Start_Game was still true.
    EXPECT_EQ(calls.filter("suanfen").first(), "suanfen start=1"); // before the hand ends
    EXPECT_FALSE(table().Start_Game);
    EXPECT_FALSE(table().ScoreInfoWanted);
    EXPECT_EQ(table().SavedResultMsg, m);
    EXPECT_EQ(state().EndShowState, 0);
    ticks(5);
    EXPECT_EQ(settled.size(), 1u);
}

TEST_F(HandResultTest, ThePluginsShowDefersTheSettlementToThePump)
{
    // With a plug-in loaded and PropReady set, the result only starts the show: InitShowEnd,
    // EndShowState 1 and cleared score lists. The record is saved for later.
    platform::FakePropPlugin &plugin = loadPlugin();
    table().PropReady = true;
    table().ScoreNames = {QStringLiteral("old")};
    table().ScoreValues = {1.0};
    const GameMsg m = ResultRecord();
    receive(m);
    EXPECT_TRUE(settled.empty());
    EXPECT_EQ(plugin.count("InitShowEnd"), 1);
    EXPECT_EQ(state().EndShowState, 1);
    EXPECT_TRUE(table().ScoreInfoWanted);
    EXPECT_TRUE(table().ScoreNames.isEmpty());
    EXPECT_TRUE(table().ScoreValues.empty());
    EXPECT_EQ(table().SavedResultMsg, m);
    EXPECT_FALSE(table().Start_Game);

    // The pump calls InitShowNext 0 and only then settles the saved record, once.
    ticks(5);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0], m);
    EXPECT_EQ(plugin.count("InitShowNext 0"), 1);
}

TEST_F(HandResultTest, APluginGoneBeforeItsShowEndsStillSettlesOnce)
{
    loadPlugin();
    table().PropReady = true;
    receive(ResultRecord());
    // The plug-in state drops to 0 between the result and the pump. The saved record is still
    // settled exactly once.
    table().Prop_GameDllState = 0;
    ticks(5);
    EXPECT_EQ(settled.size(), 1u);
}

TEST_F(HandResultTest, APluginThatIsNotPumpedLeavesNothingWaiting)
{
    loadPlugin();
    // With PropReady false the show is skipped, and the handler settles at once as if no plug-in
    // were loaded.
    table().PropReady = false;
    receive(ResultRecord());
    EXPECT_EQ(settled.size(), 1u);
    EXPECT_FALSE(table().ScoreInfoWanted);
    EXPECT_EQ(plugin->count("InitShowEnd"), 0);
}

TEST_F(HandResultTest, EndsTheTurnAndArmsTheHolds)
{
    TableState &t = table();
    t.TurnTick = t.AwaitingOwnPlay = t.PlayArmed = t.PassFlag = t.OwnTurn = true;
    // Both held prop records, with byte 9 set to 8 and to 24, are expected to be emptied by the
    // result.
    t.HeldPropMsg[0] = Record(cmd::CMD_PROP, {{9, 8}});
    t.HeldPropMsg[1] = Record(cmd::CMD_PROP, {{9, 24}});
    state().TableUserCount = 4;
    state().g_buy_smoke_defer = true;
    view.at(Ctl::Operation, 0).visible = view.at(Ctl::Operation, 0).enabled = true;
    view.at(Ctl::Time_Img).visible = true;
    receive(ResultRecord(1));
    EXPECT_FALSE(t.TurnTick || t.AwaitingOwnPlay || t.PlayArmed || t.PassFlag || t.OwnTurn);
    EXPECT_TRUE(t.HoldSmokeMsg);
    EXPECT_TRUE(t.HoldSmokeShowMsg);
    EXPECT_EQ(t.HeldPropMsg[0], GameMsg{});
    EXPECT_EQ(t.HeldPropMsg[1], GameMsg{});
    EXPECT_EQ(state().TableUserCount, 0);
    EXPECT_FALSE(state().g_buy_smoke_defer);
    EXPECT_EQ(t.ShowLevelFlag, 1);
    EXPECT_FALSE(view.get(Ctl::Operation, 0).visible);
    EXPECT_FALSE(view.isVisible(Ctl::Time_Img, 0));
    // ClearResultLists is the first hook the result calls.
    EXPECT_EQ(calls.first(), QStringLiteral("ClearResultLists"));
    // Show levels 0, 2 and 255 all give flag 0, so only 1 sets it.
    for (uint8_t b : {0, 2, 255}) {
        receive(ResultRecord(b));
        EXPECT_EQ(t.ShowLevelFlag, 0);
    }
}

TEST_F(HandResultTest, ReportsTheHandsCigaretteOrderOnce)
{
    // A pending purchase of 7 is reported by the first result as Send93 2 3 7 and then cleared, so
    // the second result sends nothing.
    client->shop.BuyPending = true;
    client->shop.g_buy_smoke_num = 7;
    receive(ResultRecord());
    receive(ResultRecord());
    EXPECT_EQ(count("Send93 2 3 7"), 1);
    EXPECT_EQ(calls.filter("Send93").size(), 1);
    EXPECT_EQ(client->shop.g_buy_smoke_num, 0);
    EXPECT_FALSE(client->shop.BuyPending);
}

TEST_F(HandResultTest, ResetsTheChipButtonAndRefreshesTheChipsUnlessJustApplied)
{
    // A set isUpdateChipNum skips one ApplyChipSetting(true) and is reset, so the next result
    // applies it and resets the chip button.
    client->shop.isUpdateChipNum = true;
    receive(ResultRecord());
    EXPECT_EQ(count("ApplyChipSetting 1"), 0);
    EXPECT_FALSE(client->shop.isUpdateChipNum);
    receive(ResultRecord());
    EXPECT_EQ(count("ApplyChipSetting 1"), 1);
    const HandTableFake::Control chip = view.get(Ctl::Img_chip_bt);
    EXPECT_TRUE(chip.enabled);
    EXPECT_EQ(chip.picture, 1652);
    EXPECT_EQ(chip.tag, QStringLiteral("0"));
}

TEST_F(HandResultTest, OnlyVisibleRewardAnimationsComeToTheFront)
{
    // With bound 2, the fake reports indexes 0 to 2 for the reward-number arrays. Only visible
    // controls get a z above 0, and prizenum 2 being higher means it came to the front after
    // JadeKuang.
    view.arrayUpperBound = 2;
    view.at(Ctl::APNG_JadeKuang).visible = true;
    view.at(Ctl::APNG_prizenum, 2).visible = true;
    receive(ResultRecord());
    EXPECT_GT(view.get(Ctl::APNG_JadeKuang).z, 0);
    EXPECT_GT(view.get(Ctl::APNG_prizenum, 2).z, view.get(Ctl::APNG_JadeKuang).z);
    EXPECT_EQ(view.get(Ctl::APNG_prize).z, 0);
    EXPECT_EQ(view.get(Ctl::APNG_prizenum, 1).z, 0);
    EXPECT_EQ(view.get(Ctl::APNG_JadeNum, 0).z, 0);
}

TEST_F(HandResultTest, BringsTheGameBackOnlyWhenTheBossKeyHidIt)
{
    // A minimised window alone is not restored. Restoring, focusing and bringing the lobby back
    // need BossKey as well.
    view.state = WindowState::Minimised;
    receive(ResultRecord());
    EXPECT_EQ(view.state, WindowState::Minimised);
    EXPECT_EQ(count("RestoreLobbyWindow"), 0);
    table().BossKey = true;
    receive(ResultRecord());
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_EQ(count("RestoreLobbyWindow"), 1);
    EXPECT_EQ(view.focused, 1);
}

} // namespace
} // namespace quorvane::net::testing
