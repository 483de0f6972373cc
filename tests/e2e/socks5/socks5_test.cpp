/*
 * Drives the client's SOCKS5 connect path against a proxy child process that needs a user name and
 * password, with a QTcpServer in this process acting as the game server. The fixture fills the
 * NetState proxy and server fields and builds the login record before any test calls
 * ConnectViaProxy. Every byte a game connection sends is collected in got, and system message
 * lines and message boxes are captured so the tests can check what the user would be shown. The
 * tests cover a login by address and by name, a refused credential or target, and no proxy
 * listening at all.
 */
#include "e2e/startup/processes.h"

#include "core/client.h"
#include "net/lobby_link.h"
#include "net/login.h"
#include "net/proxy.h"
#include "net/send_queue.h"
#include "net/table_view.h"
#include "platform/ending.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// The client's network layer on a real socket, a real SOCKS5 server, and a game server
// in this process that takes the login record.
class Socks5 : public ::testing::Test
{
public:
    Socks5()
    {
        // Port 0 lets the system pick a free port; the tests read it back through serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // Only the latest accepted connection is kept, so each round of the first test writes
            // back through the socket its own connect opened.
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, [this] { got += peer->readAll(); });
        });
        net::InstallLinkHooks(*ctx);
        ctx->hooks.tableView = &view;
        NetState &n = client->net;
        n.ProxyType = 5;
        n.ProxyHost = "127.0.0.1";
        n.ProxyPort = proxy.port();
        // The same pair the proxy is constructed with, so the default handshake is accepted; the
        // refusal test overrides only the password.
        setProxyUser("relay", "hunter2");
        n.ServerHost = "127.0.0.1";
        n.ServerPort = server.serverPort();
        // Built once here; the first test compares the bytes the server receives against this
        // record.
        net::BuildLoginMsg(n, "player", "secret");
    }
    void setProxyUser(const QString &user, const QString &password)
    {
        client->net.ProxyUser = user;
        // The lengths are kept apart from the strings and cut to one byte, so they have to be set
        // together with the user and password every time.
        client->net.ProxyUserLen = uint8_t(user.size());
        client->net.ProxyPassword = password;
        client->net.ProxyPasswordLen = uint8_t(password.size());
    }
    // Handles events until the condition holds (at most 10 s).
    bool until(const std::function<bool()> &done) { return QTest::qWaitFor(done, 10000); }

    Microsocks proxy{"relay", "hunter2"};
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    QByteArray got;
    // The system message lines the connection writes.
    struct Lines : net::TableView
    {
        void sysmsgAdd(int, const QString &line) override { lines << line; }
        QStringList lines;
    } view;
    QStringList &sysmsg = view.lines;
    platform::ScopedEndCatcher ended;
    platform::MessageBoxCapture boxes;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    // Declared after client because it is built from *client and members are initialised in
    // declaration order.
    std::unique_ptr<net::NetContext> ctx = std::make_unique<net::NetContext>(*client);
};

} // namespace

TEST_F(Socks5, TheLoginGoesThroughAndGameBytesComeBack)
{
    ASSERT_TRUE(proxy.ready());
    for (const char *host : {"127.0.0.1", "localhost"}) { // by address and by name
        SCOPED_TRACE(host);
        got.clear();
        client->net.ServerHost = host;
        net::ConnectViaProxy(*ctx);
        // 272 bytes is the whole login record as compared below; reaching that count means the
        // proxy accepted the handshake and relayed the payload.
        ASSERT_TRUE(until([&] { return got.size() >= 272; })) << sysmsg.join('|').toStdString();
        EXPECT_EQ(got,
                  QByteArray(reinterpret_cast<const char *>(client->net.LoginMsg.data()), 272));
        EXPECT_TRUE(client->net.ProxyRaw);
        EXPECT_TRUE(ctx->TimerBong.Enabled());
        // The timer is switched off so it cannot fire during the rest of this round or the next
        // one.
        ctx->TimerBong.setEnabled(false);
        EXPECT_EQ(sysmsg.last(), QString::fromUtf8("连接代理服务器成功！"));
        // The server's bytes reach the game ring.
        peer->write(QByteArray(300, '\x07'));
        peer->flush();
        ASSERT_TRUE(until([&] { return net::RecvBytesWaiting(client->net) == 300; }));
        EXPECT_TRUE(boxes.shown.empty());
        // Closing the socket and emptying the rings gives the second host a fresh start, which the
        // check for exactly 300 waiting bytes relies on.
        ctx->Winsock1->Close();
        net::ResetRingBuffers(client->net);
    }
}

TEST_F(Socks5, RefusedCredentialsAndARefusedTarget)
{
    ASSERT_TRUE(proxy.ready());
    const struct
    {
        const char *name;
        QString password;
        uint16_t target;
        const char *text;
    } cases[] = {
        {"wrong password", "wrong", server.serverPort(), "代理服务器用户验证失败！"},
        {"nothing at the target", "hunter2", FreePort(), "通过代理连接主站失败！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        setProxyUser("relay", c.password);
        client->net.ServerPort = c.target;
        net::ConnectViaProxy(*ctx);
        // boxes.shown was cleared at the top of the round, so a box from the earlier case cannot
        // end this wait.
        ASSERT_TRUE(until([&] { return !boxes.shown.empty(); }));
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(ctx->Winsock1->State(), platform::sckClosed);
        EXPECT_FALSE(client->net.ProxyRaw);
        EXPECT_TRUE(client->net.LoggedIn); // the link check takes the closed socket from here
        // Nothing reaches the game server in either case, since the login is only sent once the
        // proxy has connected through.
        EXPECT_TRUE(got.isEmpty());
    }
}

TEST_F(Socks5, NoProxyListeningEndsTheWait)
{
    client->net.ProxyPort = FreePort();
    net::ConnectViaProxy(*ctx);
    // No wait is used: the failure already shows when ConnectViaProxy returns.
    EXPECT_EQ(ctx->Winsock1->State(), platform::sckError);
    EXPECT_FALSE(client->net.LoggedIn);
    EXPECT_EQ(sysmsg, QStringList{QString::fromUtf8("连接代理服务器失败！")});
    EXPECT_TRUE(boxes.shown.empty());
}
