/*
 * Drives a SOCKS5 proxy handshake on the fake socket. ConnectViaProxy connects to the proxy and
 * sends the greeting. Each reply the test delivers moves ProxyStep on: to the user name and
 * password exchange, or straight to the connect request, and then to the connect reply. After a
 * complete reply the login record goes out, ProxyRaw is set and later bytes go to the game's
 * receive ring. Any refusal shows a single message box and closes the connection.
 * ProxyConnectRequest builds the connect request from ServerHost and ServerPort on its own.
 */
#include "link_fixture.h"

#include "net/login.h"
#include "net/proxy.h"
#include "net/send_queue.h"

#include <QTimer>

using namespace quorvane;
using namespace quorvane::net;
using namespace quorvane::net::testing;

namespace {

// Turns a hex text into raw bytes, to spell out the proxy replies.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A scripted proxy on the fake socket: it accepts the TCP connection at once and the test
// gives its replies, as a proxy nobody would write (split, merged, refusing) could.
class Proxy : public LinkTest
{
public:
    Proxy()
    {
        NetState &n = state();
        n.LobbyTitle = QString::fromUtf8("Darrowen山庄");
        // Proxy type 5, with a user name and a password given together with their lengths; the
        // lengths become the 03 and 07 length bytes of the password exchange.
        n.ProxyType = 5;
        n.ProxyHost = "127.0.0.5";
        n.ProxyPort = 1080;
        n.ProxyUser = "bob";
        n.ProxyUserLen = 3;
        n.ProxyPassword = "hunter2";
        n.ProxyPasswordLen = 7;
        n.ServerHost = "10.0.0.7";
        n.ServerPort = 900;
        BuildLoginMsg(n, "alice", "secret");
        // With auto-accept on, ConnectViaProxy finds the TCP connection standing at once and sends
        // the greeting.
        socket->setAutoAccept(true);
    }

    // Connects through the proxy up to the greeting.
    void start()
    {
        ConnectViaProxy(*net);
        ASSERT_EQ(socket->takeSent(), ProxyGreeting());
    }
    // Replies 05 02 and 01 00: the connect request is what the client sends next.
    void authenticate()
    {
        // Method 02 asks for user name and password. The client answers with version 01, then a
        // length byte and the name, then a length byte and the password.
        socket->deliver(Hex("0502"));
        ASSERT_EQ(socket->takeSent(), Hex("0103") + "bob" + Hex("07") + "hunter2");
        // Status 00 accepts the credentials, so the client goes on to the connect request.
        socket->deliver(Hex("0100"));
    }

    TestLobby lobby;
};

const QByteArray kConnectRequest = Hex("050100010a0000070384");
// A ten-byte success reply with an IPv4 bound address; the client has to read all ten bytes before
// it treats the tunnel as open.
const QByteArray kConnectReply = Hex("05000001c0a800010438");

} // namespace

TEST_F(Proxy, ConnectsToTheProxyAndGreets)
{
    start();
    EXPECT_EQ(socket->connectedHost, "127.0.0.5");
    EXPECT_EQ(socket->connectedPort, 1080);
    // ProxyRaw stays false until the connect reply has been read; until then bytes are taken as
    // proxy replies.
    EXPECT_FALSE(state().ProxyRaw);
    EXPECT_TRUE(state().Connecting);
    EXPECT_TRUE(state().LoggedIn); // the link check watches the proxy connection
    EXPECT_EQ(state().ProxyStep, kProxyMethodWait);
}

TEST_F(Proxy, UserNameAndPasswordThenConnectThenLogin)
{
    start();
    authenticate();
    EXPECT_EQ(socket->takeSent(), kConnectRequest);
    state().SessionCode = {0xaa, 0xbb}; // not put into the start-up login record
    socket->deliver(kConnectReply);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], state().LoginMsg);
    // Through the proxy the start-up record goes out as stored, with zeros where the session code
    // would be.
    EXPECT_EQ(sent[0].b[260], 0);
    EXPECT_EQ(sent[0].b[261], 0);
    EXPECT_TRUE(state().ProxyRaw);
    EXPECT_TRUE(net->TimerBong.Enabled());
    EXPECT_EQ(sysmsg[0], QStringList{QString::fromUtf8("连接代理服务器成功！")});
    EXPECT_EQ(lobby.messages(), QStringList{"0x303 0 0"});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Proxy, NoAuthenticationGoesStraightToConnect)
{
    start();
    // Method 00 needs no authentication, so the connect request follows the greeting reply at
    // once.
    socket->deliver(Hex("0500"));
    EXPECT_EQ(socket->takeSent(), kConnectRequest);
}

TEST_F(Proxy, RepliesSplitIntoSingleBytesAreReadWhole)
{
    start();
    // Delivers each byte as its own read, so the parser must gather partial replies across reads.
    auto trickle = [this](const QByteArray &bytes) {
        for (char c : bytes)
            socket->deliver(QByteArray(1, c));
    };
    trickle(Hex("0502"));
    ASSERT_FALSE(socket->takeSent().isEmpty());
    trickle(Hex("0100"));
    ASSERT_EQ(socket->takeSent(), kConnectRequest);
    // Nine of the ten reply bytes are not yet a reply.
    trickle(kConnectReply.left(9));
    EXPECT_TRUE(sentRecords().empty()); // one byte of the reply is still missing
    EXPECT_FALSE(state().ProxyRaw);
    trickle(kConnectReply.right(1));
    EXPECT_EQ(sentRecords().size(), 1u);
    EXPECT_TRUE(state().ProxyRaw);
}

TEST_F(Proxy, GameBytesAfterTheConnectReplyGoToTheGameRing)
{
    const struct
    {
        const char *name;
        QByteArray reply;
    } replies[] = {
        {"IPv4", kConnectReply},
        {"IPv6", Hex("05000004") + QByteArray(16, '\x01') + Hex("1234")},
        {"name", Hex("0500000309") + "localhost" + Hex("1234")},
    };
    for (const auto &r : replies) {
        SCOPED_TRACE(r.name);
        // Closing first lets start() open a fresh handshake for each case.
        socket->Close();
        start();
        socket->deliver(Hex("0500"));
        socket->takeSent();
        // Twenty-four game bytes follow the reply in the same read.
        const QByteArray game = Hex("00000003") + QByteArray(20, '\x42');
        socket->deliver(r.reply + game);
        EXPECT_EQ(sentRecords().size(), 1u);
        // Only the bytes after the reply reach the ring; the reply itself must not.
        ASSERT_EQ(RecvBytesWaiting(state()), game.size());
        for (qsizetype i = 0; i < game.size(); ++i)
            EXPECT_EQ(state().RecvBuf[size_t(i)], uint8_t(game.at(i)));
        EXPECT_TRUE(state().DataPending);
        // What arrives afterwards is the game's too.
        socket->deliver(Hex("4343"));
        EXPECT_EQ(RecvBytesWaiting(state()), game.size() + 2);
    }
}

TEST_F(Proxy, RefusalsShowTheirMessageAndClose)
{
    const struct
    {
        const char *name;
        QByteArray auth; // reply to the greeting
        QByteArray verdict;
        QByteArray reply; // to the connect request
        const char *text;
    } cases[] = {
        {"no acceptable method", Hex("05ff"), {}, {}, "请求代理失败！"},
        {"not SOCKS5", Hex("0402"), {}, {}, "请求代理失败！"},
        {"credentials refused", Hex("0502"), Hex("0101"), {}, "代理服务器用户验证失败！"},
        {"connect refused", Hex("0500"), {}, Hex("05050001000000000000"), "通过代理连接主站失败！"},
        {"unknown address type", Hex("0500"), {}, Hex("0500000900"), "通过代理连接主站失败！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        socket->Close();
        boxes.shown.clear();
        start();
        const int closes = socket->closeCount();
        // Empty steps are skipped, so each case stops at the reply that refuses it.
        for (const QByteArray &step : {c.auth, c.verdict, c.reply})
            if (!step.isEmpty())
                socket->deliver(step);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.shown[0].title, platform::DefaultMessageBoxTitle());
        // The refusal closes the connection exactly once.
        EXPECT_EQ(socket->closeCount(), closes + 1);
        EXPECT_TRUE(sentRecords().empty());
        // Bytes still arriving on that connection are not answered again.
        socket->deliver(Hex("05ff05ff"));
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
}

TEST_F(Proxy, NoMessageEverCarriesTheCredentialOrThePassword)
{
    start();
    socket->deliver(Hex("0502"));
    // The 01 01 status refuses the credentials, so this checks the failure message as well.
    socket->deliver(Hex("0101"));
    for (const auto &box : boxes.shown) {
        EXPECT_FALSE(box.text.contains("hunter2"));
        EXPECT_FALSE(box.text.contains("secret"));
    }
    for (const auto &list : sysmsg)
        for (const QString &line : list)
            EXPECT_FALSE(line.contains("hunter2") || line.contains("secret"));
}

TEST_F(Proxy, AConnectionToTheProxyThatFailsEndsTheWait)
{
    // Auto-accept is off so that the refusal 10 ms later reaches a connection still waiting;
    // ConnectViaProxy must run events to notice it.
    socket->setAutoAccept(false);
    QTimer::singleShot(10, socket, [this] { socket->refuseConnection(); });
    ConnectViaProxy(*net);
    EXPECT_TRUE(socket->takeSent().isEmpty());
    EXPECT_FALSE(state().LoggedIn);
    EXPECT_FALSE(state().Connecting);
    EXPECT_EQ(sysmsg[0], QStringList{QString::fromUtf8("连接代理服务器失败！")});
}

TEST_F(Proxy, AReconnectRequestGoesThroughTheProxyWithItsSessionCode)
{
    start();
    socket->deliver(Hex("0500"));
    socket->takeSent();
    socket->deliver(kConnectReply);
    // Reading drains the start-up login, so the next sentRecords sees only the reconnect record.
    sentRecords();
    // The link is lost; the reconnection asks again through the proxy.
    state().SessionCode = {0x0c, 0x0d};
    state().UserId = 0x01020304;
    SendReconnectRequest(*net, state().LoginMsg);
    // Through the proxy NeedLogin stays false: the record is sent after the connect reply, not by
    // the login step.
    EXPECT_FALSE(state().NeedLogin);
    ASSERT_EQ(socket->takeSent(), ProxyGreeting());
    socket->deliver(Hex("0500"));
    socket->takeSent();
    socket->deliver(kConnectReply);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), 28);
    EXPECT_EQ(sent[0].b[260], 0x0c);
    EXPECT_EQ(sent[0].b[261], 0x0d);
    // The user id is read little-endian from byte 268.
    EXPECT_EQ(sent[0].le32(268), 0x01020304u);
}

TEST(ProxyRequests, ConnectRequestByHost)
{
    NetState n;
    n.ServerPort = 900;
    const struct
    {
        const char *host;
        QByteArray expected;
    } cases[] = {
        {"10.0.0.7", kConnectRequest},
        {"255.255.255.255", Hex("05010001ffffffff0384")},
        {"game.example", Hex("050100030c") + "game.example" + Hex("0384")},
        {"256.0.0.1", Hex("0501000309") + "256.0.0.1" + Hex("0384")},
        {"1.2.3", Hex("0501000305") + "1.2.3" + Hex("0384")},
    };
    for (const auto &c : cases) {
        n.ServerHost = c.host;
        EXPECT_EQ(ProxyConnectRequest(n).toHex(), c.expected.toHex()) << c.host;
    }
    n.ServerHost = "10.0.0.7";
    n.ServerPort = 65535;
    // The port is written high byte first, so 65535 ends the request in ff ff.
    EXPECT_EQ(ProxyConnectRequest(n).right(2), Hex("ffff"));
}
