/*
 * Exercises the SocketControl interface in three forms: the real TcpSocketControl against a Qt
 * loopback server, the FakeSocketControl double, and the factory that tests use to swap between
 * them. EventLog subscribes to the control's connect, close, error and data signals and records
 * each one with the State() seen at that moment, so tests compare whole event sequences. Every
 * wait runs the Qt event loop through QTest::qWaitFor, because the control reports connection and
 * data there. The last test reruns this binary as a child process to check that data sent just
 * before EndProgram still reaches the peer.
 */
#include "platform/ending.h"
#include "platform/socket_control.h"

#include <QCoreApplication>
#include <QProcess>

#include "support/child_process.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <arpa/inet.h>

#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace quorvane::platform;

namespace {

constexpr int kWaitMs = 5000;

// A peer on 127.0.0.1 that keeps the first connection it accepts.
class LoopbackServer
{
public:
    // Port 0 lets the system pick a free port, which port() reports.
    LoopbackServer() { EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0)); }
    uint16_t port() const { return server.serverPort(); }
    QTcpSocket *accepted()
    {
        // The first accepted socket is kept and returned on later calls. If none arrives within
        // kWaitMs, nullptr is returned.
        if (!peer && QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kWaitMs))
            peer = server.nextPendingConnection();
        return peer;
    }
    QByteArray readAtLeast(qsizetype n)
    {
        QTcpSocket *s = accepted();
        if (!s)
            return {};
        // Bytes pile up in received across calls. The return value is everything so far, possibly
        // more than n, and a shortfall fails the expectation but still returns what came.
        const bool enough = QTest::qWaitFor(
            [&] {
                received += s->readAll();
                return received.size() >= n;
            },
            kWaitMs);
        EXPECT_TRUE(enough);
        return received;
    }

    QTcpServer server;
    QTcpSocket *peer = nullptr;
    QByteArray received;
};

// Records the control's events in order, with the state seen at each.
struct EventLog
{
    explicit EventLog(SocketControl &control) : control(control)
    {
        QObject::connect(&control, &SocketControl::ConnectEvent, [this] {
            events.push_back("connect@" + std::to_string(this->control.State()));
        });
        QObject::connect(&control, &SocketControl::CloseEvent, [this] {
            events.push_back("close@" + std::to_string(this->control.State()));
        });
        QObject::connect(&control, &SocketControl::ErrorEvent, [this](int number, const QString &) {
            events.push_back("error " + std::to_string(number) + "@" +
                             std::to_string(this->control.State()));
        });
        QObject::connect(&control, &SocketControl::DataArrival, [this](qsizetype total) {
            // The total passed must equal BytesReceived. GetData then takes the bytes, after which
            // the count is 0, as ConnectsSendsAndReceives checks.
            EXPECT_EQ(total, this->control.BytesReceived());
            data += this->control.GetData();
            events.push_back("data");
        });
    }
    bool has(const std::string &event) const
    {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    SocketControl &control;
    std::vector<std::string> events;
    QByteArray data;
};

// Connects the control to the server and waits until both ends stand.
bool connectTo(LoopbackServer &server, SocketControl &control)
{
    // Returns true only when Connect accepted the request, the server saw the connection and the
    // control reached sckConnected.
    control.RemoteHost = "127.0.0.1";
    control.RemotePort = server.port();
    return control.Connect() && server.accepted() &&
           QTest::qWaitFor([&] { return control.State() == sckConnected; }, kWaitMs);
}

uint16_t closedPort()
{
    // Binds a free port and releases it, so nothing listens there and a connection to it is
    // refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const uint16_t port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

TEST(TcpSocketControl, ConnectsSendsAndReceives)
{
    LoopbackServer server;
    TcpSocketControl control;
    EventLog log(control);
    control.RemoteHost = "127.0.0.1";
    control.RemotePort = server.port();
    ASSERT_TRUE(control.Connect());
    // A numeric host goes straight to connecting. ResolvesHostNames shows that a name passes
    // through resolving first.
    EXPECT_EQ(control.State(), sckConnecting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.State() == sckConnected; }, kWaitMs));
    EXPECT_EQ(log.events, std::vector<std::string>{"connect@7"});

    // Connect is refused while connected.
    EXPECT_FALSE(control.Connect());

    EXPECT_TRUE(control.SendData(QByteArray(272, '\x12')));
    EXPECT_EQ(server.readAtLeast(272), QByteArray(272, '\x12'));

    server.accepted()->write("hello");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.data == "hello"; }, kWaitMs));
    // The data handler already read everything, so nothing is left unread.
    EXPECT_EQ(control.BytesReceived(), 0);
}

TEST(TcpSocketControl, ResolvesHostNames)
{
    LoopbackServer server;
    TcpSocketControl control;
    control.RemoteHost = "localhost";
    control.RemotePort = server.port();
    ASSERT_TRUE(control.Connect());
    EXPECT_EQ(control.State(), sckResolvingHost);
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.State() == sckConnected; }, kWaitMs));
}

TEST(TcpSocketControl, DeliversEveryByteOfOddSizedChunksInOrder)
{
    LoopbackServer server;
    TcpSocketControl control;
    EventLog log(control);
    ASSERT_TRUE(connectTo(server, control));

    QByteArray expected;
    // The truncated char pattern varies along the stream, so a lost, repeated or reordered chunk
    // shows in the comparison.
    for (int i = 0; i < 5000; ++i)
        expected.append(static_cast<char>(i * 7 + i / 256));
    // Chunks that cut records anywhere: 1 byte, odd sizes, more than a record, 1000 bytes.
    const int sizes[] = {1, 3, 271, 273, 1000, 17, 1, 999, 2435};
    qsizetype at = 0;
    for (int size : sizes) {
        server.accepted()->write(expected.mid(at, size));
        server.accepted()->flush();
        at += size;
        // A short pause between writes, so the chunks do not all reach the control in one read.
        QTest::qWait(5);
    }
    ASSERT_EQ(at, expected.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.data.size() >= expected.size(); }, kWaitMs));
    EXPECT_EQ(log.data, expected);
}

TEST(TcpSocketControl, PeerCloseDeliversLastBytesThenRaisesClose)
{
    LoopbackServer server;
    TcpSocketControl control;
    EventLog log(control);
    ASSERT_TRUE(connectTo(server, control));

    server.accepted()->write("last words");
    server.accepted()->disconnectFromHost();
    // The close is logged after the data. Until Close is called, the state stays sckClosing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.has("close@8"); }, kWaitMs));
    EXPECT_EQ(log.data, "last words");
    EXPECT_EQ(log.events.back(), "close@8");
    EXPECT_EQ(control.State(), sckClosing);
    control.Close();
    EXPECT_EQ(control.State(), sckClosed);
    // A closed control can connect again.
    LoopbackServer second;
    control.RemotePort = second.port();
    ASSERT_TRUE(control.Connect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.State() == sckConnected; }, kWaitMs));
}

TEST(TcpSocketControl, RefusedConnectionGoesToErrorFromTheEventLoop)
{
    TcpSocketControl control;
    EventLog log(control);
    control.RemoteHost = "127.0.0.1";
    control.RemotePort = closedPort();
    ASSERT_TRUE(control.Connect());
    // The error event never comes from inside Connect itself.
    EXPECT_TRUE(log.events.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.empty(); }, kWaitMs));
    // Exactly one error event, with the number the test expects for a refused connection, raised
    // in the error state.
    EXPECT_EQ(log.events, std::vector<std::string>{"error 10061@9"});
    EXPECT_EQ(control.State(), sckError);
    EXPECT_FALSE(control.SendData("x"));

    // From the error state a new Connect is allowed.
    LoopbackServer server;
    control.RemotePort = server.port();
    ASSERT_TRUE(control.Connect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.State() == sckConnected; }, kWaitMs));
}

TEST(TcpSocketControl, UnknownHostGoesToError)
{
    TcpSocketControl control;
    EventLog log(control);
    control.RemoteHost = "no-such-host.invalid";
    control.RemotePort = 1;
    ASSERT_TRUE(control.Connect());
    // A longer wait than kWaitMs, since a failed name lookup can take a while.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.State() == sckError; }, 15000));
    EXPECT_EQ(log.events, std::vector<std::string>{"error 11001@9"});
}

TEST(TcpSocketControl, CloseStillSendsWhatWasWrittenAndDropsUnreadBytes)
{
    LoopbackServer server;
    TcpSocketControl control;
    ASSERT_TRUE(connectTo(server, control));
    server.accepted()->write("unread");
    // Waits until the six bytes sit unread, so the later check shows that Close discards them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.BytesReceived() == 6; }, kWaitMs));

    const QByteArray leave(272, '\x05');
    EXPECT_TRUE(control.SendData(leave));
    // Close comes right after SendData. The peer must still receive all 272 bytes and then see the
    // connection end.
    control.Close();
    EXPECT_EQ(control.State(), sckClosed);
    EXPECT_EQ(control.BytesReceived(), 0);
    EXPECT_EQ(server.readAtLeast(272), leave);
    QTcpSocket *peer = server.accepted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; },
                                kWaitMs));
}

TEST(TcpSocketControl, ConnectTimesOutWhenNothingAnswers)
{
    // A loopback listener whose accept queue is full drops further handshakes, so a
    // connection attempt to it hangs like one to a silent host.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    const uint16_t port = ntohs(addr.sin_port);
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    // Four sockets connect with short waits to occupy the zero-backlog listener before the
    // control's own attempt.
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, port);
        fillers.back()->waitForConnected(200);
    }

    TcpSocketControl control;
    EventLog log(control);
    // A 300 ms limit makes the attempt fail well within kWaitMs.
    control.setConnectTimeout(300);
    control.RemoteHost = "127.0.0.1";
    control.RemotePort = port;
    control.Connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.State() == sckError; }, kWaitMs));
    EXPECT_EQ(log.events, std::vector<std::string>{"error 10060@9"});
    // The fillers are released before the listener's descriptor is closed.
    fillers.clear();
    ::close(fd);
}

TEST(FakeSocketControl, FollowsTheControlsContract)
{
    FakeSocketControl fake;
    EventLog log(fake);
    fake.RemoteHost = "10.0.0.7";
    fake.RemotePort = 900;
    // SendData before Connect is refused, as is a second Connect while one is pending.
    EXPECT_FALSE(fake.SendData("early"));
    ASSERT_TRUE(fake.Connect());
    EXPECT_EQ(fake.State(), sckConnecting);
    EXPECT_FALSE(fake.Connect());
    // acceptConnection, deliver and peerClose play the peer's side and give the same event order
    // as the real control. takeSent returns what was sent, and connectedHost and connectedPort
    // record the target.
    fake.acceptConnection();
    EXPECT_TRUE(fake.SendData("abc"));
    fake.deliver("xyz");
    fake.peerClose();
    EXPECT_EQ(log.events, (std::vector<std::string>{"connect@7", "data", "close@8"}));
    EXPECT_EQ(log.data, "xyz");
    EXPECT_EQ(fake.takeSent(), "abc");
    EXPECT_EQ(fake.connectedHost, "10.0.0.7");
    EXPECT_EQ(fake.connectedPort, 900);
    fake.Close();
    EXPECT_EQ(fake.State(), sckClosed);

    // With auto-accept on, Connect still returns while connecting, and the accept follows from the
    // event loop. The count of 2 leaves out the Connect refused while pending.
    fake.setAutoAccept(true);
    ASSERT_TRUE(fake.Connect());
    EXPECT_EQ(fake.State(), sckConnecting);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.State() == sckConnected; }, kWaitMs));
    EXPECT_EQ(fake.connectCount(), 2);
}

TEST(SocketFactory, TestsCanInjectTheControl)
{
    // Without an injected factory, createSocketControl makes a TcpSocketControl, and it does so
    // again once the scoped factory is gone.
    EXPECT_NE(dynamic_cast<TcpSocketControl *>(createSocketControl().get()), nullptr);
    FakeSocketControl *made = nullptr;
    {
        ScopedSocketFactory use([&] {
            auto fake = std::make_unique<FakeSocketControl>();
            made = fake.get();
            return fake;
        });
        auto control = createSocketControl();
        EXPECT_EQ(control.get(), made);
    }
    EXPECT_NE(dynamic_cast<TcpSocketControl *>(createSocketControl().get()), nullptr);
}

TEST(TcpSocketControl, BytesSentJustBeforeTheProgramEndsStillGoOut)
{
    constexpr qsizetype kSize = 16 * 1024 * 1024; // more than the kernel buffers at once
    // The variable is set only in the child run, which connects to the parent's port, sends 16 MiB
    // and ends the program.
    if (qEnvironmentVariableIsSet("QV_SOCKET_END_PORT")) {
        TcpSocketControl control;
        control.RemoteHost = "127.0.0.1";
        control.RemotePort =
            static_cast<uint16_t>(qEnvironmentVariableIntValue("QV_SOCKET_END_PORT"));
        control.Connect();
        if (QTest::qWaitFor([&] { return control.State() == sckConnected; }, kWaitMs))
            control.SendData(QByteArray(kSize, 'L'));
        EndProgram(0);
        return;
    }
    LoopbackServer server;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_SOCKET_END_PORT", QString::number(server.port()));
    // Started without waiting for it: this process reads while the child sends.
    ChildProcess child(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=TcpSocketControl.BytesSentJustBeforeTheProgramEndsStillGoOut"}, env);
    ASSERT_TRUE(child.started());
    // The parent reads all 16 MiB before waiting for the child's exit, so the child is never
    // blocked on a full socket with no reader.
    EXPECT_EQ(server.readAtLeast(kSize).size(), kSize);
    EXPECT_TRUE(child.waitForExit());
}
