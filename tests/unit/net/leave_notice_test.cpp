/*
 * Exercises the handler for the leave notice, a CMD_LEAVE record whose byte 15 holds the reason,
 * through the MembersTest fixture. Each test builds a record with Leave(), feeds it to receive(),
 * and then checks four things: the fixture's call log, the state() and table() flags, the fake
 * view's controls and the ended tracker. Reason 0 updates the wealth multiplier and, once per
 * played hand, lays out the seat-change panel. Reasons 3 and 9 handle the seats flagged in byte 6
 * as out of gold. Reason 4 in watch mode ends watching. Reasons 1 and 2 only do the steps every
 * reason shares.
 */
#include "members_fixture.h"
#include "net/leave_notice.h"
#include "platform/clock.h"

namespace quorvane::net::testing {
namespace {

// Byte 15 is written after Record() applies the overrides, so an override at index 15 in bytes
// never survives.
GameMsg Leave(uint8_t reason, std::initializer_list<std::pair<size_t, uint8_t>> bytes = {})
{
    GameMsg m = Record(cmd::CMD_LEAVE, bytes);
    m.b[15] = reason;
    return m;
}

class LeaveNoticeTest : public MembersTest
{
public:
    LeaveNoticeTest()
    {
        // The Imgwealth rectangle at (9000, 6000), 600 by 400, is the anchor the seat-change
        // layout is placed against; the other four give only sizes.
        view.at(Ctl::Imgwealth).geometry = QRect(9000, 6000, 600, 400);
        view.at(Ctl::Time_Img).geometry = QRect(0, 0, 500, 500);
        view.at(Ctl::Number).geometry = QRect(0, 0, 300, 200);
        view.at(Ctl::ImgShuffle).geometry = QRect(0, 0, 2000, 400);
        view.at(Ctl::LblShuffle).geometry = QRect(0, 0, 1800, 300);
        // An https address, so the seat-change panel's browser accepts it; other tests replace it
        // to show what is refused.
        client->media.GameAdUrl = QStringLiteral("https://example.org/ad.gamead");
    }
};

TEST_F(LeaveNoticeTest, EveryReasonStopsTheAnimationAndResetsTheExitDialog)
{
    for (const uint8_t reason : {0, 1, 2, 3}) {
        // Clearing per reason makes mid(0, 2) see only this notice's first two entries, proving
        // both come first and in this order.
        log.clear();
        state().animation_flag = true;
        receive(Leave(reason));
        EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("stopTableAnimation"),
                                              QStringLiteral("resetExitDialog")}));
        EXPECT_FALSE(state().animation_flag);
    }
}

TEST_F(LeaveNoticeTest, ReasonsOneAndTwoDoNothingMore)
{
    table().HandPlayed = true;
    state().isWealthMutiple = 5;
    view.at(Ctl::Imgwealth).visible = true;
    for (const uint8_t reason : {1, 2}) {
        log.clear();
        // Byte 6 flags seats and bytes 11 and 13 are set, yet reasons 1 and 2 log only the two
        // shared entries and leave the hand, wealth and shuffle state untouched.
        receive(Leave(reason, {{6, 0x0F}, {11, 1}, {13, 1}}));
        EXPECT_EQ(log.size(), 2);
    }
    EXPECT_TRUE(table().HandPlayed);
    EXPECT_TRUE(view.at(Ctl::Imgwealth).visible);
    EXPECT_FALSE(state().ShufflePlaced);
}

TEST(PlaceSeatChange, BesideTheWealthPicture)
{
    // Both factors are 0.78125. Worked through: Time_Img's left is Imgwealth's right edge 9600
    // minus 39, and its top is 6000 minus 94. Number sits inside Time_Img at 9561 + 31. ImgShuffle
    // starts 5 right of Time_Img's right edge, 10061. WebBrowser2 keeps ImgShuffle's width, sits
    // one ImgShuffle height (400) below LblShuffle's row and is 800 high.
    const SeatChangeLayout at =
        PlaceSeatChange(QRect(9000, 6000, 600, 400), QRect(0, 0, 500, 500), QRect(0, 0, 300, 200),
                        QRect(0, 0, 2000, 400), QRect(0, 0, 1800, 300), 800.0 / 1024, 600.0 / 768);
    // 50, 120, 6, 5, 2 use the vertical factor 0.78125; 40 the horizontal one.
    EXPECT_EQ(at.Time_Img, QRect(9600 - 39, 6000 - 94, 500, 500));
    EXPECT_EQ(at.Number, QRect(9561 + 31, 5906 + 4, 300, 200));
    EXPECT_EQ(at.ImgShuffle, QRect(9561 + 500 + 5, 5910 + 2, 2000, 400));
    EXPECT_EQ(at.LblShuffle, QRect(10066, 5912 + 5, 1800, 300));
    EXPECT_EQ(at.WebBrowser2, QRect(10066, 5912 + 400, 2000, 800));
}

TEST_F(LeaveNoticeTest, ReasonZeroAfterAHandStartsTheSeatChangeNow)
{
    table().HandPlayed = true;
    state().g_buy_smoke_defer = true;
    state().isWealthMutiple = 7;
    view.at(Ctl::lblBeishu).visible = true;
    view.at(Ctl::Imgwealth).visible = true;
    // Byte 11 = 1 on the notice that places the panel is what makes the seat change start at once,
    // setting it pending and running with the shuffle timer.
    receive(Leave(0, {{11, 1}, {13, 1}}));
    EXPECT_FALSE(table().HandPlayed);
    EXPECT_FALSE(state().g_buy_smoke_defer);
    EXPECT_TRUE(state().SeatChangePending);
    EXPECT_TRUE(state().ShufflePlaced);
    EXPECT_TRUE(state().ShuffleRunning);
    EXPECT_TRUE(view.shuffleTimer);
    EXPECT_EQ(view.at(Ctl::Time_Img).geometry, QRect(9550, 5880, 500, 500));
    EXPECT_EQ(view.at(Ctl::WebBrowser2).geometry, QRect(10056, 5887 + 400, 2000, 800));
    for (Ctl c : {Ctl::ImgShuffle, Ctl::LblShuffle, Ctl::WebBrowser2}) {
        EXPECT_TRUE(view.at(c).visible);
        // Each panel control is brought to front exactly once.
        EXPECT_EQ(view.at(c).fronts, 1);
    }
    EXPECT_EQ(view.at(Ctl::WebBrowser2).url, client->media.GameAdUrl);
    EXPECT_FALSE(view.at(Ctl::lblBeishu).visible);
    // Byte 13 = 1: the wealth multiplier is hidden in the same notice.
    EXPECT_FALSE(view.at(Ctl::Imgwealth).visible);
    // Byte 16 is zero here, and a zero wealth value leaves the multiplier at 7.
    EXPECT_EQ(state().isWealthMutiple, 7);
}

TEST_F(LeaveNoticeTest, TheSeatChangePanelShowsOnlyAWebPage)
{
    table().HandPlayed = true;
    // The address ends in the ad suffix but is a file path, so the panel image shows while the
    // browser stays hidden and is never given the address.
    client->media.GameAdUrl = QStringLiteral("file:///etc/passwd.gamead");
    receive(Leave(0, {{13, 1}}));
    EXPECT_TRUE(view.at(Ctl::ImgShuffle).visible);
    EXPECT_FALSE(view.at(Ctl::WebBrowser2).visible);
    EXPECT_TRUE(view.at(Ctl::WebBrowser2).url.isEmpty());
}

TEST_F(LeaveNoticeTest, ReasonZeroPlacesOncePerHand)
{
    table().HandPlayed = true;
    state().isWealthMutiple = 1;
    // Without byte 11 the first notice of a hand places the panel but neither runs nor queues it,
    // and byte 16 = 99 becomes the caption at font size 18.
    receive(Leave(0, {{16, 99}}));
    EXPECT_TRUE(state().ShufflePlaced);
    EXPECT_FALSE(state().ShuffleRunning);
    EXPECT_FALSE(state().SeatChangePending);
    EXPECT_FALSE(view.at(Ctl::ImgShuffle).visible);
    EXPECT_EQ(view.at(Ctl::lbwealth).caption, QStringLiteral("99"));
    EXPECT_EQ(view.at(Ctl::lbwealth).fontSize, 18);

    // Moving Time_Img proves the second notice does not lay out again: HandPlayed was cleared by
    // the first notice.
    view.at(Ctl::Time_Img).geometry = QRect(1, 1, 500, 500);
    receive(Leave(0, {{11, 1}, {16, 100}}));
    EXPECT_EQ(view.at(Ctl::Time_Img).geometry, QRect(1, 1, 500, 500));
    EXPECT_FALSE(state().SeatChangePending);
    EXPECT_EQ(view.at(Ctl::lbwealth).caption, QStringLiteral("100"));
    // A three-digit value, 100, gets the smaller font 13, while 99 got 18.
    EXPECT_EQ(view.at(Ctl::lbwealth).fontSize, 13);
    EXPECT_TRUE(view.at(Ctl::lbwealth).visible);
    EXPECT_TRUE(view.at(Ctl::Imgwealth).visible);
}

TEST_F(LeaveNoticeTest, ReasonZeroWhileWatchingOnlyUpdatesTheWealth)
{
    table().WatchMode = true;
    table().HandPlayed = true;
    state().isWealthMutiple = 2;
    // Watching skips the layout entirely, but HandPlayed is still cleared and byte 16 = 4 replaces
    // the nonzero multiplier.
    receive(Leave(0, {{11, 1}, {13, 0}, {16, 4}}));
    EXPECT_FALSE(table().HandPlayed);
    EXPECT_FALSE(state().ShufflePlaced || state().SeatChangePending);
    EXPECT_EQ(state().isWealthMutiple, 4);
    EXPECT_FALSE(ended.ended());
}

TEST_F(LeaveNoticeTest, WealthWithoutATableMultipleOrOutOfRangeStays)
{
    view.at(Ctl::Imgwealth).visible = true;
    // With the multiplier at zero, byte 16 = 50 is ignored and the wealth picture is hidden.
    receive(Leave(0, {{16, 50}}));
    EXPECT_EQ(state().isWealthMutiple, 0);
    EXPECT_FALSE(view.at(Ctl::Imgwealth).visible);

    state().isWealthMutiple = 3;
    view.at(Ctl::lbwealth).caption = QStringLiteral("3");
    // Byte 19 = 0x80 makes the wealth value out of range, so neither the multiplier nor its
    // caption changes.
    receive(Leave(0, {{19, 0x80}}));
    EXPECT_EQ(state().isWealthMutiple, 3);
    EXPECT_EQ(view.at(Ctl::lbwealth).caption, QStringLiteral("3"));
}

TEST_F(LeaveNoticeTest, OutOfGoldNamingTwoOthersKeepsTheHigherSeatsLine)
{
    // Own seat 1; the other players sit at 2 and 8, and these seat numbers are the bit values
    // tested in byte 6.
    seatPlayers(1, {{1, "me"}, {2, "bob"}, {8, "dan"}});
    table().Start_Game = true;
    table().BackToIdle = true;
    state().ShufflePlaced = state().ShuffleRunning = true;
    receive(Leave(3, {{6, 0x2A}})); // flags 2 and 8, and a high bit to ignore
    // Each flagged seat writes its line to list 0, which holds one line, so only the higher seat's
    // line (dan) remains.
    EXPECT_EQ(view.sysmsg[0], QStringList{QStringLiteral("玩家dan金币不够，退出游戏！")});
    EXPECT_FALSE(table().Start_Game || table().BackToIdle);
    EXPECT_FALSE(state().ShufflePlaced || state().ShuffleRunning);
    EXPECT_TRUE(logged("LeaveTable").isEmpty());
    EXPECT_EQ(custom()[1].name, QStringLiteral("bob"));
    EXPECT_FALSE(ended.ended());
}

TEST_F(LeaveNoticeTest, OutOfGoldForTheOwnPlayerLeavesTheTable)
{
    platform::ManualClock clock;
    platform::ScopedClock clockGuard(clock);
    // The clock reads 123456 when the notice arrives, which is the time PrizeEndTime must record.
    clock.advance(123456);
    connectSocket();
    auto &p = loadPlugin(1);
    state().Prop_swicth = 1;
    seatPlayers(4, {{4, "me"}, {8, "bob"}, {1, "carol"}});
    detail(1).voiceText1 = QStringLiteral("v1");
    detail(1).voiceText2 = QStringLiteral("v2");
    detail(1).vip = 4;
    vipIcon[1] = 912;
    keepAlive = true;
    p.calls.clear();
    log.clear();
    int socketAtLeave = -1;
    // Captures the socket state at the moment the table is left, to show the ordering the comment
    // below asserts.
    onLeaveTable = [&] {
        socketAtLeave = socket->State();
    };

    // Reason 9 with byte 6 = 4 flags the own seat 4; byte 11 = 4 selects the change-room message.
    receive(Leave(9, {{6, 4}, {11, 4}}));
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("stopTableAnimation"), QStringLiteral("resetExitDialog"),
                       QStringLiteral("sysmsg 0 玩家me金币不够，退出游戏！"),
                       QStringLiteral("centreScoreDialog"),
                       QStringLiteral("showOtherExit 您的金币不够，请更换房间或充值后继续游戏！"),
                       QStringLiteral("KeepAlive off"), QStringLiteral("Delay 2"),
                       QStringLiteral("showOtherExit 您的金币不够，请更换房间或充值后继续游戏！"),
                       QStringLiteral("LeaveTable"), QStringLiteral("PropExit 0")}));
    // The cleanup closed the socket first, so the leave could send nothing.
    EXPECT_EQ(socketAtLeave, platform::sckClosed);
    EXPECT_TRUE(view.sysmsg[0].isEmpty()); // the own line was cleared again
    EXPECT_TRUE(state().PrizeEndFlag);
    EXPECT_EQ(state().PrizeEndTime, 123456u);
    // Only plug-in slots 1 and 2 are cleared, one call each.
    EXPECT_EQ(p.calls,
              (std::vector<QString>{QStringLiteral("ClearUser 1"), QStringLiteral("ClearUser 2")}));
    EXPECT_EQ(state().TableUserCount, 0);
    EXPECT_EQ(state().RecvRead, 0);
    EXPECT_EQ(state().RecvWrite, 0);
    // Entries 1 to 3 of the custom list are emptied while entry 0, the own player, keeps its name.
    for (int j = 1; j <= 3; ++j)
        EXPECT_TRUE(custom()[size_t(j)].name.isEmpty()) << j;
    EXPECT_EQ(custom()[0].name, QStringLiteral("me"));
    // This path clears gold, the second voice text and the VIP level too.
    const UserDetail &d = detail(1);
    EXPECT_TRUE(d.username.isEmpty());
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.vip, 0);
    EXPECT_TRUE(d.voiceText2.isEmpty());
    EXPECT_EQ(d.voiceText1, QStringLiteral("v1"));
    EXPECT_EQ(d.uid, QStringLiteral("bob"));
    EXPECT_EQ(vipIcon[1], 0);
    EXPECT_FALSE(ended.ended());
}

TEST_F(LeaveNoticeTest, TheOwnMessageDependsOnByte11)
{
    seatPlayers(2, {{2, "me"}});
    // Byte 11 = 0x0D selects the other message text, shown on the exit label; OutOfGoldText is
    // also checked directly for 0x0F with 8.
    receive(Leave(3, {{6, 2}, {11, 0x0D}}));
    EXPECT_EQ(view.at(Ctl::OtherExitLabel).caption,
              QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
    EXPECT_EQ(OutOfGoldText(0x0F, 8), QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！"));
}

TEST_F(LeaveNoticeTest, AHigherSeatAfterTheOwnLeaveHasNoName)
{
    seatPlayers(1, {{1, "me"}, {4, "carol"}});
    // Byte 6 = 0x05 flags seats 1 and 4; the own leave clears the names first, so seat 4's line is
    // written without a name.
    receive(Leave(3, {{6, 0x05}}));
    EXPECT_EQ(logged("sysmsg 0"),
              (QStringList{QStringLiteral("sysmsg 0 玩家me金币不够，退出游戏！"),
                           QStringLiteral("sysmsg 0 玩家金币不够，退出游戏！")}));
    EXPECT_EQ(view.sysmsg[0], QStringList{QStringLiteral("玩家金币不够，退出游戏！")});
}

TEST_F(LeaveNoticeTest, MinimisedTheDialogComesOnlyFromTheCleanup)
{
    seatPlayers(1, {{1, "me"}});
    // When minimised the handler shows no exit dialog of its own; the single showOtherExit comes
    // from the cleanup, which still leaves the table once.
    view.state = WindowState::Minimised;
    receive(Leave(3, {{6, 1}}));
    EXPECT_EQ(logged("showOtherExit").size(), 1);
    EXPECT_EQ(logged("LeaveTable").size(), 1);
}

TEST_F(LeaveNoticeTest, DuringThePluginsShowItsExitIsDeferred)
{
    loadPlugin(1);
    seatPlayers(1, {{1, "me"}});
    // With the plug-in's show in progress (EndShowState 1), the plug-in exit is only marked as
    // deferred and PropExit is not called.
    state().EndShowState = 1;
    receive(Leave(3, {{6, 1}}));
    EXPECT_TRUE(state().PropExitDeferred);
    EXPECT_TRUE(logged("PropExit").isEmpty());
}

TEST_F(LeaveNoticeTest, WatchModeEndsAfterAnOutOfGoldNotice)
{
    // Both an empty seat mask and seat 2 flagged end watching, each with exactly one message box.
    for (const uint8_t seats : {0x00, 0x02}) {
        ended.reset();
        boxes.shown.clear();
        table().WatchMode = true;
        seatPlayers(1, {{2, "bob"}});
        receive(Leave(4, {{6, seats}}));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("有用户退出，旁观结束！"));
        EXPECT_TRUE(ended.ended());
    }
}

} // namespace
} // namespace quorvane::net::testing
