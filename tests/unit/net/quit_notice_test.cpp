/*
 * Tests the quit-in-countdown notice. QuitName reads the name at offset 16, with byte 8 adjusting
 * the first character. The handler then empties the matching seat, lowers the user count, posts
 * system messages, updates wealth and the shuffle display, and restarts the ready countdown. If
 * the name is the own player's, the program ends at once instead. QuitNoticeTest fixes the clock
 * and names the own seat "me". ReconnectStateTest covers command 29, where byte 15 tells a resumed
 * table from a failed reconnection.
 */
#include "members_fixture.h"
#include "net/quit_notice.h"
#include "net/turn_countdown.h"
#include "platform/clock.h"

namespace quorvane::net::testing {
namespace {

// Byte 8 adjusts the name and byte 11 picks the countdown length.
GameMsg Quit(const QByteArray &name, uint8_t byte8 = 0, uint8_t byte11 = 0)
{
    GameMsg m = Record(cmd::CMD_QUIT_IN_COUNTDOWN, {{8, byte8}, {11, byte11}});
    UserRecord::put(m, 16, name);
    return m;
}

class QuitNoticeTest : public MembersTest
{
public:
    QuitNoticeTest()
    {
        // At 9:05:07 the notice prints the time as "9:5:7", with no zero padding.
        clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7)));
        custom()[0].name = QStringLiteral("me");
    }
    platform::ManualClock clock;
    // Declared after clock, so the guard installs an already-built clock.
    platform::ScopedClock clockGuard{clock};
};

// In the cases below, "bb" with byte 8 at 1 reads "ab", the first byte lowered by one. A first
// byte of 1 drops to 0 and ends the name, giving an empty result. Byte 8 at 2 leaves "b" as it is.
// The name stops after 16 bytes.
TEST(QuitName, ByteEightShiftsTheFirstCharacter)
{
    const struct
    {
        QByteArray bytes;
        uint8_t byte8;
        QString name;
    } cases[] = {
        {"bb", 1, "ab"},
        {"bb", 0, "bb"},
        {"b", 2, "b"},
        {"\x01x", 1, ""},
        {"", 1, ""},
        {"", 0, ""},
        {QByteArray(16, 'z') + "tail", 0, QString(16, QLatin1Char('z'))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuitName(Quit(c.bytes, c.byte8)), c.name) << c.bytes.constData();
}

TEST_F(QuitNoticeTest, TheOppositeSeatIsEmptiedKeepingGoldAndAccount)
{
    auto &p = loadPlugin(1);
    state().Prop_swicth = 1;
    // With own flag 1, the flag-4 user lands in relative seat 2, opposite.
    seatPlayers(1, {{1, "me"}, {2, "b"}, {4, "bob"}, {8, "d"}});
    UserDetail &d = detail(2);
    d.vip = 3;
    d.voiceText1 = QStringLiteral("x1");
    d.bracketTitle = QStringLiteral("t");
    table().VipAniFrame[2] = 2;
    vipIcon[2] = 908;
    view.at(Ctl::OK, 2).visible = true;
    view.sysmsg[1] = QStringList{QStringLiteral("old")};
    p.calls.clear();

    receive(Quit("bob"));
    // Four seated players drop to three.
    EXPECT_EQ(state().TableUserCount, 3);
    EXPECT_TRUE(custom()[2].name.isEmpty());
    EXPECT_EQ(custom()[1].name, QStringLiteral("b"));
    // The notice goes to list 0 with the clock's time, and list 1 is cleared.
    EXPECT_EQ(view.sysmsg[0], QStringList{QStringLiteral("bob退出了游戏 9:5:7")});
    EXPECT_TRUE(view.sysmsg[1].isEmpty());
    EXPECT_FALSE(view.at(Ctl::OK, 2).visible);
    EXPECT_EQ(view.at(Ctl::Tou, 2).picture, Picture::none());
    for (Ctl c : {Ctl::Nid, Ctl::Cash, Ctl::Level, Ctl::lbl_score, Ctl::lbl_sort, Ctl::HeroID,
                  Ctl::ScoreID})
        EXPECT_TRUE(view.at(c, 2).caption.isEmpty());
    EXPECT_EQ(view.at(Ctl::HeroTou, 2).picture, Picture::none());
    EXPECT_EQ(vipIcon[2], 0);
    EXPECT_EQ(table().VipAniFrame[2], 0);
    // The plug-in is told to clear relative seat 2.
    EXPECT_EQ(p.calls, (std::vector<QString>{QStringLiteral("ClearUser 2")}));
    // Cleared: the card; kept: gold, account, titles and voice texts.
    EXPECT_TRUE(d.username.isEmpty());
    EXPECT_TRUE(d.face.isEmpty());
    EXPECT_EQ(d.sex, 0);
    EXPECT_EQ(d.vip, 0);
    EXPECT_EQ(d.gold, 5000);
    EXPECT_EQ(d.uid, QStringLiteral("bob"));
    EXPECT_EQ(d.bracketTitle, QStringLiteral("t"));
    EXPECT_EQ(d.voiceText1, QStringLiteral("x1"));
    EXPECT_FALSE(ended.ended());
}

TEST_F(QuitNoticeTest, TheCountNeverGoesBelowZero)
{
    seatPlayers(1, {{2, "bob"}});
    state().TableUserCount = 0; // a hand result zeroed it
    // The count is already 0, and the quit leaves it at 0 rather than going negative.
    receive(Quit("bob"));
    EXPECT_EQ(state().TableUserCount, 0);
    // So the next four records still fill the table.
    seatPlayers(1, {{1, "me"}, {2, "b"}, {4, "c"}, {8, "d"}});
    EXPECT_EQ(logged("sysmsg 0 游戏将在15秒内开始").size(), 1);
}

// The own name ends the program with exit code 0 and logs nothing, leaving the other seats as they
// were.
TEST_F(QuitNoticeTest, NamingTheOwnPlayerEndsAtOnce)
{
    seatPlayers(1, {{2, "bob"}});
    log.clear();
    receive(Quit("me"));
    EXPECT_TRUE(ended.ended());
    EXPECT_EQ(ended.exitCode(), 0);
    EXPECT_TRUE(log.isEmpty()); // the lobby is not restored
    EXPECT_EQ(custom()[1].name, QStringLiteral("bob"));
}

// The quit name and the own name are both empty, yet nothing ends and no count or message changes.
TEST_F(QuitNoticeTest, AnEmptyNameNamesNobody)
{
    custom()[0].name.clear(); // after a reset the own name is empty too
    custom()[1].name.clear();
    state().TableUserCount = 2;
    receive(Quit("", 0));
    EXPECT_FALSE(ended.ended());
    EXPECT_EQ(state().TableUserCount, 2);
    EXPECT_TRUE(view.sysmsg[0].isEmpty());
}

TEST_F(QuitNoticeTest, ReadyCountdownRestartsOncePerHandPlayed)
{
    struct Case
    {
        uint8_t byte11;
        bool bossKeyHidden;
        bool watch;
        int seconds; // 0: not restarted
    };
    // Byte 11 at 1 gives a 10-second countdown and other values give 15. A hidden boss key
    // shortens it to 1. Watch mode does not restart it at all.
    const Case cases[] = {
        {1, false, false, 10}, {0, false, false, 15}, {7, false, false, 15},
        {1, true, false, 1},   {0, false, true, 0},
    };
    for (const Case &c : cases) {
        table().HandPlayed = true;
        table().TableFlags[2] = true;
        table().Start_Game = true;
        table().BackToIdle = true;
        table().WatchMode = c.watch;
        state().BossKeyHidden = c.bossKeyHidden;
        state().ReadyCountdownOn = false;
        state().CountdownSeconds = 0;
        view.at(Ctl::Number) = {};
        view.at(Ctl::lblBeishu).visible = true;
        receive(Quit("nobody", 0, c.byte11));
        // Each quit clears the hand flags, whichever case it is.
        EXPECT_FALSE(table().HandPlayed || table().TableFlags[2] || table().Start_Game ||
                     table().BackToIdle);
        EXPECT_EQ(state().ReadyCountdownOn, c.seconds != 0);
        EXPECT_EQ(state().CountdownSeconds, c.seconds);
        const ControlState &number = view.at(Ctl::Number);
        EXPECT_EQ(number.visible, c.seconds != 0);
        if (c.seconds) {
            EXPECT_EQ(number.caption, QString::number(c.seconds));
            EXPECT_EQ(number.colour, QColor(Qt::black));
            EXPECT_TRUE(view.at(Ctl::Time_Img).visible);
            EXPECT_FALSE(view.at(Ctl::lblBeishu).visible);
        }
    }
    // A second notice in the same countdown does not restart it again.
    state().CountdownSeconds = 4;
    receive(Quit("nobody", 0, 1));
    EXPECT_EQ(state().CountdownSeconds, 4);
}

// The restarted ready countdown shows its first number for a whole second on 50 ms ticks,
// however long ago the last countdown step was.
TEST_F(QuitNoticeTest, TheRestartedCountdownsFirstSecondIsAWholeSecond)
{
    table().InGame = true;
    table().HandPlayed = true;
    table().ReadyStepTime = 0; // a step long ago
    receive(Quit("nobody", 0, 1));
    ASSERT_TRUE(state().ReadyCountdownOn);
    const int16_t first = state().CountdownSeconds;
    int ms = 0;
    // The 5000 ms cap ends the loop if the count never moves.
    while (state().CountdownSeconds == first && ms < 5000) {
        clock.advance(50);
        ms += 50;
        Countdowns(*net); // the main tick's countdown step
    }
    // That is 20 ticks of 50 ms.
    EXPECT_EQ(ms, 1000);
    EXPECT_EQ(state().CountdownSeconds, first - 1);
}

// Keep-alive is only switched on when it is off.
TEST_F(QuitNoticeTest, KeepAliveAndTheStartAnimation)
{
    keepAlive = true;
    receive(Quit("nobody"));
    EXPECT_TRUE(logged("KeepAlive").isEmpty()); // running: left as it is
    EXPECT_TRUE(logged("stopTableAnimation").isEmpty());

    keepAlive = false;
    state().animation_flag = true;
    receive(Quit("nobody"));
    EXPECT_EQ(logged("KeepAlive"), QStringList{QStringLiteral("KeepAlive on")});
    EXPECT_EQ(logged("stopTableAnimation").size(), 1);
    EXPECT_FALSE(state().animation_flag);
}

TEST_F(QuitNoticeTest, WealthFollowsTheRemainingSeats)
{
    seatPlayers(1, {{2, "bob"}, {4, "carol"}});
    state().isWealthMutiple = 3;
    // Bob sits in relative seat 1 and carol in seat 2.
    state().SeatWealthMutiple = {0, 3, 8, 0};
    receive(Quit("bob"));
    EXPECT_EQ(state().SeatWealthMutiple[1], 0);
    // After bob's seat is zeroed, the label shows 8, the value left in carol's seat.
    EXPECT_EQ(view.at(Ctl::lbwealth).caption, QStringLiteral("8"));
    EXPECT_TRUE(view.at(Ctl::Imgwealth).visible);

    // With isWealthMutiple at 0, both wealth controls are hidden.
    state().isWealthMutiple = 0;
    receive(Quit("carol"));
    EXPECT_FALSE(view.at(Ctl::Imgwealth).visible);
    EXPECT_FALSE(view.at(Ctl::lbwealth).visible);
}

TEST_F(QuitNoticeTest, TheSeatChangeShowStops)
{
    state().ShufflePlaced = state().ShuffleRunning = true;
    view.at(Ctl::LblShuffle).visible = view.at(Ctl::ImgShuffle).visible = true;
    view.at(Ctl::WebBrowser2).visible = true;
    receive(Quit("nobody"));
    EXPECT_FALSE(state().ShufflePlaced || state().ShuffleRunning);
    EXPECT_FALSE(view.at(Ctl::LblShuffle).visible || view.at(Ctl::ImgShuffle).visible ||
                 view.at(Ctl::WebBrowser2).visible);
}

class ReconnectStateTest : public MembersTest
{
public:
    GameMsg state29(uint8_t byte15)
    {
        // Bytes 260 and 261 are nonzero so that any read of them into the session code would show.
        GameMsg m = Record(cmd::CMD_RECONNECT_STATE, {{15, byte15}, {260, 0xAA}, {261, 0xBB}});
        return m;
    }
};

TEST_F(ReconnectStateTest, BackAtTheTable)
{
    struct Case
    {
        int16_t ownTiles;
        QStringList upper, lower;
        bool skip;
    };
    // With 5 own tiles, one waiting line is shown and the countdown is not skipped. With 0, a
    // second line appears below and the ready countdown is skipped.
    const Case cases[] = {
        {5, {QStringLiteral("正在重连服务器，请等待...！")}, {}, false},
        {0,
         {QStringLiteral("本次重连时间较长，请稍等！")},
         {QStringLiteral("如果此时退出不会扣金币,同时所赢金币会加上！")},
         true},
    };
    for (const Case &c : cases) {
        auto &p = loadPlugin(1);
        custom()[0].sum = c.ownTiles;
        state().SkipReadyCountdown = false;
        state().animation_flag = true;
        table().InGame = false;
        state().SessionCode = {1, 2};
        view.sysmsg = {QStringList{QStringLiteral("x")}, QStringList{QStringLiteral("y")}};
        receive(state29(1));
        EXPECT_TRUE(table().InGame);
        EXPECT_TRUE(state().ReconnectNoticed);
        EXPECT_EQ(view.sysmsg[0], c.upper);
        EXPECT_EQ(view.sysmsg[1], c.lower);
        EXPECT_EQ(state().SkipReadyCountdown, c.skip);
        EXPECT_EQ(p.calls, (std::vector<QString>{QStringLiteral("rec_state 3 1 0")}));
        EXPECT_FALSE(state().animation_flag);
        // Command 29 never changes the session code.
        EXPECT_EQ(state().SessionCode, (std::array<uint8_t, 2>{1, 2}));
        EXPECT_FALSE(ended.ended());
    }
}

TEST_F(ReconnectStateTest, FailedReconnectionEndsAfterTheMessage)
{
    // The plug-in's exit is logged only when its state is nonzero. In both cases the message box
    // comes first, then the lobby is restored and the program ends.
    for (const int16_t plugin : {1, 0}) {
        ended.reset();
        log.clear();
        boxes.shown.clear();
        table().Prop_GameDllState = plugin;
        receive(state29(0));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
        EXPECT_EQ(boxes.shown[0].title, platform::DefaultMessageBoxTitle());
        QStringList expected{QStringLiteral("RestoreLobbyWindow")};
        if (plugin)
            expected.prepend(QStringLiteral("PropExit 0"));
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(ended.ended());
        EXPECT_FALSE(state().ReconnectNoticed);
    }
}

} // namespace
} // namespace quorvane::net::testing
