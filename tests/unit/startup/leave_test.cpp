/*
 * Tests LeaveTable, ResetClient and ResetHandData2 against the LinkTest fixture's fake socket,
 * recording view and hook call log. LeaveTable sends a leave record only while the socket is open,
 * stops the clocks and pauses, but keeps the socket open. ResetClient closes the socket, so
 * calling it first leaves LeaveTable nothing to send. ResetClient is also checked to delete the
 * hand-record file, to clear each seat's details except uid and value226, and to drop a settlement
 * that is waiting for the next tick.
 */
#include "link_fixture.h"

#include "net/leave.h"
#include "net/main_tick.h"
#include "platform/app_env.h"

#include <QFile>
#include <QTemporaryDir>

using namespace quorvane;
using namespace quorvane::net;
using namespace quorvane::net::testing;

namespace {

class Leave : public LinkTest
{
public:
    // The leave record carries this seat, 8, at byte 6, and ResetClient is expected to clear it
    // back to 0.
    Leave() { client->hand.custom[0].seat = 8; }
};

} // namespace

TEST_F(Leave, LeaveFirstWhileConnectedSendsOneLeaveRecord)
{
    connectSocket();
    state().SessionCode = {9, 9}; // never put into the leave record
    state().UserId = 77;
    LeaveTable(*net);
    ResetClient(*net);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // The expected record is a default record with only the command byte, 16, and the seat byte
    // set. The user id 77 and the session code must therefore not appear in it.
    GameMsg expected;
    expected.b[3] = 16;
    expected.b[6] = 8;
    EXPECT_EQ(sent[0], expected);
    // ResetClient, called after the leave, is what closes the socket.
    EXPECT_EQ(socket->State(), platform::sckClosed);
}

TEST_F(Leave, ResetFirstSendsNoLeaveRecord)
{
    connectSocket();
    ResetClient(*net);
    LeaveTable(*net);
    EXPECT_TRUE(socket->takeSent().isEmpty());
}

TEST_F(Leave, LeaveTableStopsTheClocksAndPauses)
{
    connectSocket();
    net->TimerBong.setEnabled(true);
    net->TimerKeepAlive.setEnabled(true);
    state().ReconnectAllowed = true;
    state().LoggedIn = true;
    state().NeedLogin = true;
    state().ShufflePlaced = state().ShuffleRunning = true;
    table().DBQS_flag = true;
    client->chat.DBQ_click_time = 1234;
    LeaveTable(*net);
    EXPECT_FALSE(net->TimerBong.Enabled());
    EXPECT_FALSE(net->TimerKeepAlive.Enabled());
    EXPECT_FALSE(state().ReconnectAllowed);
    EXPECT_FALSE(state().LoggedIn);
    EXPECT_FALSE(state().NeedLogin);
    EXPECT_FALSE(state().ShufflePlaced || state().ShuffleRunning || table().DBQS_flag);
    EXPECT_TRUE(view.hidden(Ctl::LblShuffle) && view.hidden(Ctl::ImgShuffle));
    EXPECT_TRUE(calls.contains("StopShuffleTimer"));
    EXPECT_TRUE(view.hidden(Ctl::WebBrowser1) && view.hidden(Ctl::WebBrowser2));
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(view.hidden(Ctl::ucAni_BBQS, s));
    EXPECT_EQ(client->chat.DBQ_click_time, 0);
    EXPECT_EQ(socket->State(), platform::sckConnected); // the socket stays open
    // One pause of kLeavePause is made for each leave. Once ReconnectNoticed is set, the second
    // leave pauses for kLeavePauseAfterReconnect instead.
    EXPECT_EQ(waits, std::vector<float>{kLeavePause});

    state().ReconnectNoticed = true;
    LeaveTable(*net);
    EXPECT_EQ(waits, (std::vector<float>{kLeavePause, kLeavePauseAfterReconnect}));
}

TEST_F(Leave, ResetClientReturnsEverythingToIdle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The program folder points at a temporary folder holding an empty info.dw, so the test can
    // see the reset delete that file without touching a real folder.
    platform::ScopedProgramFolder programFolder(folder.path());
    QFile records(folder.filePath("info.dw"));
    ASSERT_TRUE(records.open(QIODevice::WriteOnly));
    records.close();

    connectSocket();
    net->TimerKeepAlive.setInterval(1);
    net->TimerKeepAlive.setEnabled(true);
    state().Connecting = true;
    table().Start_Game = true;
    table().Prop_GameDllState = 1;
    state().g_buy_smoke_defer = client->shop.BuyPending = true;
    client->shop.g_buy_smoke_num = 40;
    state().zongFen = {1, 2, 3, 4};
    view.caption[std::make_pair(Ctl::Nid, 1)] = "bob";
    table().VipAniFlag = true;
    sysmsg[0] << "a";
    sysmsg[1] << "b";
    UserDetail &d = state().Detail[1];
    d.username = "bob";
    d.gold = 5000;
    d.vip = 3;
    d.uid = "bob-account";
    d.value226 = 2.5;

    ResetClient(*net);

    EXPECT_FALSE(QFile::exists(folder.filePath("info.dw")));
    EXPECT_EQ(socket->State(), platform::sckClosed);
    EXPECT_FALSE(state().Connecting);
    EXPECT_FALSE(table().Start_Game);
    EXPECT_TRUE(table().TableFlags[2]);
    EXPECT_FALSE(net->TimerKeepAlive.Enabled());
    // The interval set to 1 above returns to 5000 after the reset.
    EXPECT_EQ(net->TimerKeepAlive.Interval(), 5000);
    EXPECT_EQ(d.username, "");
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.vip, 0);
    EXPECT_EQ(d.uid, "bob-account"); // kept
    EXPECT_EQ(d.value226, 2.5);      // kept
    EXPECT_EQ(client->hand.custom[0].seat, 0);
    EXPECT_EQ(state().zongFen, (std::array<double, 4>{}));
    EXPECT_FALSE(table().VipAniFlag);
    EXPECT_FALSE(state().g_buy_smoke_defer || client->shop.BuyPending);
    EXPECT_EQ(client->shop.g_buy_smoke_num, 0);
    EXPECT_TRUE(sysmsg[0].isEmpty() && sysmsg[1].isEmpty());
    // The seats' and the table's controls.
    for (int s = 0; s < 4; ++s) {
        // All four seats lose their Tou picture and Nid caption, including the "bob" caption set
        // on seat 1.
        EXPECT_EQ(view.picture[std::make_pair(Ctl::Tou, s)], Picture::none());
        EXPECT_EQ(view.caption[std::make_pair(Ctl::Nid, s)], "");
        EXPECT_TRUE(view.hidden(Ctl::OK, s));
    }
    EXPECT_EQ(view.caption[std::make_pair(Ctl::lbwealth, 0)], "0");
    EXPECT_TRUE(view.hidden(Ctl::lbwealth) && view.hidden(Ctl::Imgwealth));
    EXPECT_TRUE(view.hidden(Ctl::Words) && view.hidden(Ctl::DW_Image));
    // Only the three pass bubbles are hidden; the table window goes down; the plug-in exits.
    EXPECT_EQ(calls,
              (QStringList{"HideSpeak 0", "HideSpeak 1", "HideSpeak 2", "MinimizeMainWindow",
                           "ResetMatchControls", "InitPrizeChipUI", "InitJadeTask", "PropExit 0"}));

    // Without a hand-record file or a loaded plug-in nothing more happens.
    calls.clear();
    // With -1 the plug-in counts as not loaded, and info.dw is already gone, so the second reset
    // must not call PropExit.
    table().Prop_GameDllState = -1;
    ResetClient(*net);
    EXPECT_FALSE(calls.contains("PropExit 0"));
}

TEST_F(Leave, ResetHandData2LeavesTheLaterSlots)
{
    for (SeatHand &seat : client->hand.custom) {
        for (CardSlot &slot : seat.slots)
            slot.ind = 5;
        seat.sum = 12;
        seat.score_ju = 3;
    }
    client->hand.DWPCode = 0x25;
    state().SeatUserName[2] = "carol";
    // ResetHandData2 sets ind to -1 only in each seat's first 18 slots, zeroes sum and score_ju,
    // sets DWPCode to -1, clears the seat user names, and makes the HideJadeTask call as its only
    // hook call.
    ResetHandData2(*net);
    for (const SeatHand &seat : client->hand.custom) {
        for (size_t k = 0; k < 18; ++k)
            EXPECT_EQ(seat.slots[k].ind, -1);
        for (size_t k = 18; k < seat.slots.size(); ++k)
            EXPECT_EQ(seat.slots[k].ind, 5);
        EXPECT_EQ(seat.sum, 0);
        EXPECT_EQ(seat.score_ju, 0);
    }
    EXPECT_EQ(client->hand.DWPCode, -1);
    EXPECT_EQ(state().SeatUserName[2], "");
    EXPECT_EQ(calls, QStringList{"HideJadeTask"});
}

TEST_F(Leave, ResetClientDropsAWaitingSettlement)
{
    int settled = 0;
    net->hooks.suanfen = [&](GameMsg &) {
        ++settled;
    };
    client->table.PropReady = true;
    client->table.ScoreInfoWanted = true;
    client->table.ScoreInfoOn = true;
    ResetClient(*net);
    EXPECT_FALSE(client->table.ScoreInfoWanted);
    EXPECT_FALSE(client->table.ScoreInfoOn);
    // The tick runs once with ReconnectTick at 0. The counter stays 0 because the reset cleared
    // ScoreInfoWanted and ScoreInfoOn, so no settlement is left for the tick to make.
    client->net.ReconnectTick = 0;
    TimerBong_Timer(*net);
    EXPECT_EQ(settled, 0);
}
