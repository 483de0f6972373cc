/*
 * Tests the user-left handler. The text at offset 16 of the record becomes the caption of the
 * other-exit label. The handler then stops the plug-in, leaves the table, pauses, shows the
 * dialog, and resets connection and seat state. PlayerLeftTest connects the fake socket first and
 * records the socket state when LeaveTable runs, which shows the leave goes out before the
 * clean-up closes the connection.
 */
#include "members_fixture.h"
#include "net/player_left.h"

namespace quorvane::net::testing {
namespace {

// The text is copied raw from offset 16.
GameMsg UserLeftRecord(const QByteArray &text)
{
    GameMsg m = Record(cmd::CMD_USER_LEFT);
    UserRecord::put(m, 16, text);
    return m;
}

class PlayerLeftTest : public MembersTest
{
public:
    PlayerLeftTest()
    {
        connectSocket();
        onLeaveTable = [this] {
            socketAtLeave = socket->State();
        };
    }
    // Stays -1 if LeaveTable never ran.
    int socketAtLeave = -1;
};

TEST_F(PlayerLeftTest, TheTextOfTheRecord)
{
    // Offset 16 plus 199 single bytes puts the GBK pair at 215 and 216.
    QByteArray full(199, 'a');
    full += "\xC4\xE3"; // a lead byte at 215 takes byte 216 as its trail
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"", QStringLiteral("有用户退出，请退出重新开始游戏!")},
        {Gbk("对手离开了"), QStringLiteral("对手离开了")},
        {QByteArray("x\0y", 3), QStringLiteral("x")},
        {full, QString(199, QLatin1Char('a')) + QStringLiteral("你")},
        {QByteArray(200, 'b') + "c", QString(200, QLatin1Char('b'))},
    };
    // Taken together, the cases fix the field as 200 bytes from offset 16, read up to the first
    // zero byte, with an empty field replaced by a fixed default text.
    for (const auto &c : cases) {
        receive(UserLeftRecord(c.bytes));
        EXPECT_EQ(view.at(Ctl::OtherExitLabel).caption, c.text);
    }
}

TEST_F(PlayerLeftTest, LeavesWhileConnectedThenCleansUp)
{
    auto &p = loadPlugin(1);
    state().Prop_swicth = 1;
    seatPlayers(1, {{1, "me"}, {2, "bob"}, {4, "carol"}, {8, "dan"}});
    detail(2).vip = 5;
    view.at(Ctl::OK, 3).visible = true;
    state().ReadyCountdownOn = true;
    state().LoggedIn = true;
    state().ReconnectTick = 3;
    table().Start_Game = true;
    table().BackToIdle = true;
    // Nonzero buffer positions, so the reset to zero can be seen.
    state().RecvRead = state().RecvWrite = 544;
    state().SendRead = 10;
    state().SendWrite = 282;
    // Cleared so that only the handler's own calls are checked.
    p.calls.clear();
    log.clear();

    receive(UserLeftRecord(Gbk("bob走了")));
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("PropExit 0"), QStringLiteral("LeaveTable"),
                           QStringLiteral("Delay 2"), QStringLiteral("showOtherExit bob走了")}));
    // The leave went out on the open connection; the clean-up closed it after.
    EXPECT_EQ(socketAtLeave, platform::sckConnected);
    EXPECT_EQ(socket->State(), platform::sckClosed);
    EXPECT_FALSE(state().ReadyCountdownOn || state().LoggedIn);
    EXPECT_EQ(state().ReconnectTick, 0);
    EXPECT_FALSE(table().Start_Game || table().BackToIdle);
    EXPECT_EQ(state().RecvRead + state().RecvWrite + state().SendRead + state().SendWrite, 0);
    EXPECT_EQ(state().TableUserCount, 0);
    // The plug-in object itself gets no calls; stopping it goes through the PropExit hook.
    EXPECT_TRUE(p.calls.empty());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(custom()[size_t(k)].name.isEmpty());
        EXPECT_FALSE(view.at(Ctl::OK, k).visible);
        EXPECT_EQ(view.at(Ctl::Tou, k).picture, Picture::none());
        EXPECT_TRUE(detail(k).username.isEmpty());
        // This clean-up keeps the gold (the out-of-gold leave clears it).
        EXPECT_EQ(detail(k).gold, 5000);
    }
    // The VIP level survives the clean-up along with the gold.
    EXPECT_EQ(detail(2).vip, 5);
    EXPECT_EQ(custom()[0].name, QStringLiteral("me"));
    EXPECT_EQ(detail(0).username, QStringLiteral("me"));
    EXPECT_FALSE(ended.ended());
}

// With EndShowState 1, the plug-in's exit is only marked for later. With a plug-in state of -1, it
// is neither called nor deferred.
TEST_F(PlayerLeftTest, ThePluginStopsLaterOrNotAtAll)
{
    loadPlugin(1);
    state().EndShowState = 1;
    receive(UserLeftRecord("x"));
    EXPECT_TRUE(state().PropExitDeferred);
    EXPECT_TRUE(logged("PropExit").isEmpty());

    state().EndShowState = 0;
    state().PropExitDeferred = false;
    table().Prop_GameDllState = -1;
    receive(UserLeftRecord("x"));
    EXPECT_FALSE(state().PropExitDeferred);
    EXPECT_TRUE(logged("PropExit").isEmpty());
}

// The leave is attempted on a closed socket, and the dialog still shows the default text.
TEST_F(PlayerLeftTest, OnAClosedSocketTheCleanUpStillRuns)
{
    socket->Close();
    receive(UserLeftRecord(""));
    EXPECT_EQ(socketAtLeave, platform::sckClosed);
    EXPECT_EQ(logged("showOtherExit"),
              QStringList{QStringLiteral("showOtherExit 有用户退出，请退出重新开始游戏!")});
}

} // namespace
} // namespace quorvane::net::testing
