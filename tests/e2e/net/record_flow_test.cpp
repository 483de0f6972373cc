// The record pipeline against the stand-in game server, a real process on 127.0.0.1: the
// real socket control, the real main timer, the rings, the decoder and the dispatcher.
#include "core/client.h"
#include "net/net_context.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "server_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace quorvane::net {
namespace {

using quorvane::testing::ServerProcess;

// Each test gets a fresh Client and NetContext. Members are built in declaration order, so client
// must stay above net, which is built from *client, and ended, being first, outlives both.
class RecordFlow : public ::testing::Test
{
public:
    RecordFlow()
    {
        // Every seat-play record the dispatcher delivers, with its header, ends up in onSeatPlay.
        net->hooks.SeatPlay = [this](RecvHeader &i, GameMsg &m) {
            onSeatPlay(i, m);
        };
    }

    void connectTo(const ServerProcess &server)
    {
        // A zero port means ServerProcess never saw its listening line. A fatal assertion here
        // returns only from this helper, so the calling test goes on unless it checks for fatal
        // failures.
        ASSERT_NE(server.port(), 0);
        net->Winsock1->RemoteHost = QStringLiteral("127.0.0.1");
        net->Winsock1->RemotePort = server.port();
        net->Winsock1->Connect();
        // The main timer is started only after the connection attempt. Its ticks fire only while a
        // test pumps events, as runUntil and the server waits do.
        net->TimerBong.setEnabled(true);
    }
    void runUntil(const std::function<bool()> &done, int ms = 10000)
    {
        // Pumps events in slices of at most 20 ms until done() holds or ms pass. Nothing is
        // returned, so callers assert the outcome afterwards.
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // What the seat-play handler will do once it lands, as far as this test needs: keep the
    // action tag, then answer with an action record.
    void onSeatPlay(RecvHeader &info, GameMsg &msg)
    {
        // Stored before any answer is sent, so tests can count seat plays even with answering
        // switched off.
        seatPlays.push_back(msg);
        // A zero tag byte keeps the previous ActionTag. In RecordsFlowBothWays the server sends
        // @7=0x2a, so the answer must carry 0x2a at byte 7.
        if (info.byte7 != 0)
            client->net.ActionTag = info.byte7;
        if (answerSeatPlay) {
            // Only bytes 6 and 15 are set here. The script still expects @7 and @260 to match the
            // tag and session code, so the send path must fill those in.
            GameMsg action;
            action.setCmd(cmd::CMD_ACTION);
            action.b[6] = 1;
            action.b[15] = 1; // a pass
            SendGameMsg(*client, action);
        }
    }

    platform::ScopedEndCatcher ended;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::unique_ptr<NetContext> net = std::make_unique<NetContext>(*client);
    std::vector<GameMsg> seatPlays;
    // Switched off where a script expects no action records back.
    bool answerSeatPlay = true;
};

TEST_F(RecordFlow, RecordsFlowBothWays)
{
    ServerProcess server(QString::fromUtf8(R"(
accept
# What the client queued before the connection stood goes out once it does.
expect login @16="alice" @32="secret-pw"
expect chat @6=1 @16="hello 你好" @26=0
# A seat name in one-byte pieces, then a seat play with a session code and an action tag.
send seat-name @6=0x04 @16="bob" split 1 every 2
send seat-play @6=0x02 @7=0x2a @260=hex:beef
# The client's answer carries both.
expect action @6=1 @7=0x2a @15=1 @260=hex:beef
close
)"));
    // The login is queued and the chat sent before any connection exists; the script expects both
    // once it stands.
    GameMsg login;
    login.setCmd(cmd::CMD_LOGIN);
    const QByteArray name("alice"), credential("secret-pw");
    std::copy(name.begin(), name.end(), login.b.begin() + 16);
    std::copy(credential.begin(), credential.end(), login.b.begin() + 32);
    QueueSendMsg(*client, login);
    // The chat text at @16 comes from ChatText, not from the chat record's bytes.
    client->net.ChatText = QString::fromUtf8("hello 你好");
    GameMsg chat;
    chat.setCmd(cmd::CMD_CHAT);
    chat.b[6] = 1;
    SendGameMsg(*client, chat);

    connectTo(server);
    EXPECT_EQ(server.waitForExit(15000), 0) << server.report().toStdString();
    // The server exits first; the socket learns of the close only through events pumped here.
    runUntil([&] { return net->Winsock1->State() == platform::sckClosed; });

    EXPECT_EQ(client->net.SeatUserName[2], QStringLiteral("bob"));
    ASSERT_EQ(seatPlays.size(), 1u);
    EXPECT_EQ(client->net.SessionCode, (std::array<uint8_t, 2>{0xBE, 0xEF}));
    // The server closed: the socket event closed the socket.
    EXPECT_EQ(net->Winsock1->State(), platform::sckClosed);
    EXPECT_TRUE(net->TimerBong.Enabled());
    EXPECT_FALSE(ended.ended());

    const QStringList lines = server.lines();
    // Three records reached the server (login, chat, action), and three expectations passed.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^recv "))).size(), 3);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ok "))).size(), 3);
    // The credential never shows in the server's report: "secr" would be 73 65 63 72.
    EXPECT_FALSE(server.report().contains(QStringLiteral("73 65 63 72")));
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("listening 127.0.0.1 ")));
    EXPECT_EQ(lines.last(), QStringLiteral("done"));
}

TEST_F(RecordFlow, ABurstInOddPiecesArrivesWholeAndInOrder)
{
    // This script expects nothing back, so the handler must not answer.
    answerSeatPlay = false;
    QString script = QStringLiteral("accept\n");
    for (int i = 0; i < 12; ++i)
        script += QStringLiteral("send seat-play @16=%1 @271=%2 split 7,100 every 1\n")
                      .arg(i)
                      .arg(255 - i);
    // Half a record, then the rest in a second write.
    script += QStringLiteral("raw 00000006000000000000000000000000") +
              QStringLiteral("63\nwait 50\nraw ") + QString(2 * (272 - 17), QLatin1Char('0')) +
              QStringLiteral("\nwait 1500\nclose\n");
    ServerProcess server(script);
    connectTo(server);
    EXPECT_EQ(server.waitForExit(15000), 0) << server.report().toStdString();
    // 12 scripted seat plays plus the raw one.
    runUntil([&] { return seatPlays.size() >= 13; });
    ASSERT_EQ(seatPlays.size(), 13u);
    for (int i = 0; i < 12; ++i) {
        // Byte 16 carries i and byte 271 carries 255 - i, so a reordered or mis-joined piece shows
        // up in one of them.
        EXPECT_EQ(seatPlays[size_t(i)].b[16], i);
        EXPECT_EQ(seatPlays[size_t(i)].b[271], 255 - i);
    }
    EXPECT_EQ(seatPlays[12].b[16], 0x63);
    EXPECT_EQ(seatPlays[12].b[271], 0);
}

TEST_F(RecordFlow, TheServerSeesTheClientLeaveAndComeBack)
{
    ServerProcess server(QStringLiteral(R"(
accept
ignore keep-alive
expect leave @15=1
expect-close within 5000
accept within 5000
expect keep-alive @6=2
close
)"));
    connectTo(server);
    auto queue = [this](uint8_t command, uint8_t seat, uint8_t byte15) {
        GameMsg m;
        m.setCmd(command);
        m.b[6] = seat;
        m.b[15] = byte15;
        SendGameMsg(*client, m);
    };
    queue(cmd::CMD_KEEP_ALIVE, 1, 0);
    queue(cmd::CMD_LEAVE, 1, 1);
    runUntil([&] { return server.lines().contains(QStringLiteral("ok 4")); });
    net->Winsock1->Close();
    runUntil([&] { return server.lines().contains(QStringLiteral("ok 5")); });
    // The same socket control connects again, and the seat-2 keep-alive goes to the second
    // accepted connection.
    net->Winsock1->Connect();
    queue(cmd::CMD_KEEP_ALIVE, 2, 0);
    EXPECT_EQ(server.waitForExit(15000), 0) << server.report().toStdString();
    EXPECT_EQ(server.lines().filter(QStringLiteral("accepted")).size(), 2);
}

TEST_F(RecordFlow, TheServerReportsAFailedExpectation)
{
    // The client sends seat 4 where the script's second line wants 8. The server exits with 1 and
    // names the first differing byte.
    ServerProcess server(QStringLiteral("accept\nexpect keep-alive @6=8\n"));
    GameMsg keepAlive;
    keepAlive.setCmd(cmd::CMD_KEEP_ALIVE);
    keepAlive.b[6] = 4;
    SendGameMsg(*client, keepAlive);
    connectTo(server);
    EXPECT_EQ(server.waitForExit(15000), 1);
    EXPECT_EQ(server.lines().last(), QStringLiteral("fail line 2: byte 6 differs (field @6)"));
}

} // namespace
} // namespace quorvane::net
