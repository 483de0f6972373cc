/*
 * Checks the start-up login over the fake socket. BuildLoginMsg lays the name and credential into
 * fixed byte positions of the stored login record. StartupConnect opens the direct connection,
 * enables TimerBong and raises NeedLogin. LoginStep, run from a TimerBong tick or called directly,
 * then waits for the socket and sends one record, or gives up when the connection fails.
 * SendReconnectRequest rewrites the same record for a reconnection, and the keep-alive timer
 * queues a record that a later tick sends.
 */
#include "link_fixture.h"

#include "net/login.h"
#include "net/main_tick.h"
#include "net/send_queue.h"
#include "platform/prop_plugin.h"

#include <QTimer>

using namespace quorvane;
using namespace quorvane::net;
using namespace quorvane::net::testing;

namespace {

class Login : public LinkTest
{
public:
    // Every test starts with a lobby title, a direct server address and a login record already
    // built for "alice".
    Login()
    {
        state().LobbyTitle = QString::fromUtf8("Darrowen山庄");
        state().ServerHost = "127.0.0.9";
        state().ServerPort = 46000;
        BuildLoginMsg(state(), "alice", "secret");
    }
    // One tick is one pass of the TimerBong handler, which is where the login step runs when the
    // timer is on.
    void tick() { TimerBong_Timer(*net); }
    TestLobby lobby;
};

} // namespace

TEST(LoginRecord, NameAndCredentialOneBytePerCharacter)
{
    NetState net;
    const QString credential = "0123456789abcdef0123456789ABCDEF"; // 32 characters
    BuildLoginMsg(net, "alice", credential);
    GameMsg expected;
    // Byte 3 is the command byte that cmd() reads; 18 is the start-up login.
    expected.b[3] = 18;
    expected.b[14] = 1;
    // The name starts at byte 16, one byte per character.
    for (int i = 0; i < 5; ++i)
        expected.b[16 + size_t(i)] = uint8_t("alice"[i]);
    // The credential starts at byte 32, each character cut to one byte.
    for (int i = 0; i < 32; ++i)
        expected.b[32 + size_t(i)] = uint8_t(credential.at(i).unicode());
    EXPECT_EQ(net.LoginMsg, expected); // bytes 21-31 and 64 onward stay 0

    // Full fields end exactly at their last byte; a longer text never moves a position.
    BuildLoginMsg(net, QString(16, 'n'), QString(300, 'c'));
    // Sixteen characters fill bytes 16 to 31 exactly, so the name field is 16 bytes long.
    EXPECT_EQ(net.LoginMsg.b[31], 'n');
    EXPECT_EQ(net.LoginMsg.b[32], 'c');
    // The 300 characters are cut to the 228 bytes from 32 to 259.
    EXPECT_EQ(net.LoginMsg.b[259], 'c');
    // Byte 260 is left alone because it is where the session code goes when the record is sent.
    EXPECT_EQ(net.LoginMsg.b[260], 0);
}

TEST_F(Login, DirectConnectionLogsInOnTheFourthTick)
{
    StartupConnect(*net);
    EXPECT_EQ(socket->connectCount(), 1);
    EXPECT_EQ(socket->connectedHost, "127.0.0.9");
    EXPECT_EQ(socket->connectedPort, 46000);
    EXPECT_TRUE(net->TimerBong.Enabled());
    EXPECT_TRUE(state().NeedLogin);
    socket->acceptConnection();
    // The session code is set after the record was built, yet the sent copy carries it, so it is
    // written in at send time.
    state().SessionCode = {0xbe, 0xef};

    // The first three ticks after the connection stands send nothing.
    for (int i = 1; i <= 3; ++i) {
        tick();
        EXPECT_TRUE(sentRecords().empty()) << "tick " << i;
    }
    tick();
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // The stored record keeps zeros at 260 and 261; only the copy on the wire holds the session
    // code.
    GameMsg expected = state().LoginMsg;
    expected.b[260] = 0xbe;
    expected.b[261] = 0xef;
    EXPECT_EQ(sent[0], expected);
    EXPECT_EQ(sent[0].cmd(), 18);
    EXPECT_TRUE(state().LoggedIn);
    EXPECT_TRUE(state().Connecting);
    EXPECT_FALSE(state().NeedLogin);
    EXPECT_EQ(lobby.messages(), (QStringList{"0x16 0 0", "0x303 0 0"}));
    // With NeedLogin cleared, later ticks must not send the login a second time.
    for (int i = 0; i < 8; ++i)
        tick();
    EXPECT_TRUE(sentRecords().empty());
}

TEST_F(Login, WaitsWhileReceivedBytesAreWaiting)
{
    StartupConnect(*net);
    socket->acceptConnection();
    // Ten bytes are fewer than one 272-byte record, so they stay waiting in the receive buffer and
    // keep holding the login back.
    socket->deliver(QByteArray(10, '\1')); // part of a record
    for (int i = 0; i < 8; ++i)
        tick();
    EXPECT_TRUE(sentRecords().empty());
    EXPECT_TRUE(state().NeedLogin);
}

TEST_F(Login, TheStepWaitsForTheSocketHandlingEvents)
{
    StartupConnect(*net);
    net->TimerBong.setEnabled(false); // the step runs inside a tick, with the timer off
    // The connection stands only after the step has begun to wait.
    QTimer::singleShot(30, socket, [this] { socket->acceptConnection(); });
    LoginStep(*net);
    ASSERT_EQ(sentRecords().size(), 1u);
    EXPECT_EQ(lobby.messages(), (QStringList{"0x16 0 0", "0x303 0 0"}));
}

TEST_F(Login, AFailedConnectionEndsTheWaitAndSendsNothing)
{
    const struct
    {
        const char *name;
        std::function<void(platform::FakeSocketControl *)> fail;
    } cases[] = {
        {"refused",
         [](platform::FakeSocketControl *s) {
             s->refuseConnection();
         }},
        {"closed",
         [](platform::FakeSocketControl *s) {
             s->Close();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case closes the socket and clears the lobby and system lines, so that the
        // expectations see only that case's output.
        socket->Close();
        lobby.clear();
        sysmsg[0].clear();
        StartupConnect(*net);
        net->TimerBong.setEnabled(false);
        // Capturing by reference is enough here because LoginStep blocks until the failure has
        // fired.
        QTimer::singleShot(10, socket, [&] { c.fail(socket); });
        LoginStep(*net);
        EXPECT_TRUE(sentRecords().empty());
        EXPECT_FALSE(state().NeedLogin);
        EXPECT_FALSE(state().LoggedIn);
        EXPECT_FALSE(state().Connecting);
        EXPECT_EQ(sysmsg[0], QStringList{QString::fromUtf8("连接服务器失败！")});
        // Only the first lobby message goes out; the one after a good login is missing.
        EXPECT_EQ(lobby.messages(), QStringList{"0x16 0 0"});
        // The step does not run again by itself.
        for (int i = 0; i < 8; ++i)
            tick();
        EXPECT_EQ(lobby.messages(), QStringList{"0x16 0 0"});
    }
}

TEST_F(Login, TellsAConnectedPlugInAfterTheLogin)
{
    auto plugin = std::make_unique<platform::FakePropPlugin>();
    auto *p = plugin.get();
    // The fixture's net now owns the plug-in, and p stays usable while net holds it.
    net->PropObj = std::move(plugin);
    // With Prop_GameDllState at 1, the step is expected to send the plug-in exactly one "rec_state
    // 3 1".
    table().Prop_GameDllState = 1;
    StartupConnect(*net);
    net->TimerBong.setEnabled(false);
    socket->acceptConnection();
    LoginStep(*net);
    EXPECT_EQ(p->count("rec_state 3 1"), 1);
}

TEST_F(Login, ReconnectRequestRewritesTheLoginRecord)
{
    connectSocket();
    state().SessionCode = {0x12, 0x34};
    // 384 is 0x180, so its little-endian bytes at 268 to 271 are 80 01 00 00.
    state().UserId = 384;
    sysmsg[1] << "old line";
    SendReconnectRequest(*net, state().LoginMsg);
    const GameMsg &m = state().LoginMsg;
    EXPECT_EQ(m.cmd(), 28);
    EXPECT_EQ(m.b[260], 0x12);
    EXPECT_EQ(m.b[261], 0x34);
    EXPECT_EQ((std::array<uint8_t, 4>{m.b[268], m.b[269], m.b[270], m.b[271]}),
              (std::array<uint8_t, 4>{0x80, 0x01, 0x00, 0x00}));
    // The name and the credential keep their places in the rewritten record.
    EXPECT_EQ(m.b[16], 'a');
    EXPECT_EQ(m.b[32], 's');
    EXPECT_EQ(sysmsg[0], QStringList{QString::fromUtf8("正在重新连接服务器...")});
    EXPECT_TRUE(sysmsg[1].isEmpty());
    // One close, and a second connect after the one made by connectSocket.
    EXPECT_EQ(socket->closeCount(), 1);
    EXPECT_EQ(socket->connectCount(), 2);
    EXPECT_TRUE(state().NeedLogin);

    // The login step sends the reconnect record once connected.
    socket->acceptConnection();
    LoginStep(*net);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], m);
}

TEST_F(Login, KeepAliveIsQueuedWithTheSeatFlag)
{
    EXPECT_EQ(net->TimerKeepAlive.Interval(), 5000);
    EXPECT_FALSE(net->TimerKeepAlive.Enabled());
    connectSocket();
    client->hand.custom[0].seat = 4;
    state().SessionCode = {0, 7};
    // The keep-alive handler only queues its record; the tick that follows is what puts it on the
    // socket.
    TimerKeepAlive_Timer(*net);
    tick();
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), 24);
    // Byte 6 carries the own seat, and byte 261 the low byte of the session code.
    EXPECT_EQ(sent[0].b[6], 4);
    EXPECT_EQ(sent[0].b[261], 7);
}
