#include "platform/ending.h"
#include "platform/runtime_dir.h"
#include "platform/window_bus.h"

#include "support/child_process.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <cstring>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace quorvane::platform;

namespace {

const QString kLobby = QString::fromUtf8("Darrowen山庄");

struct Received
{
    uint32_t msg;
    int32_t wParam;
    int32_t lParam;
    bool operator==(const Received &) const = default;
};

QStringList busFiles()
{
    return QDir(RuntimeDir()).entryList({"w-*"}, QDir::System | QDir::Files);
}

// Connects a raw socket to a window's socket file and writes bytes, as a foreign peer would.
int rawConnect(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(addr.sun_path, native.constData(), native.size());
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST(WindowBus, FindsWindowsByExactTitleOnly)
{
    EXPECT_TRUE(FindWindow(kLobby).isNull());
    {
        BusWindow lobby(kLobby);
        ASSERT_TRUE(lobby.isRegistered());
        EXPECT_EQ(FindWindow(kLobby), lobby.handle());
        EXPECT_TRUE(IsWindow(lobby.handle()));
        for (const QString &other :
             {QString(), QString("Darrowen"), kLobby + " ", QString::fromUtf8("darrowen山庄")})
            EXPECT_TRUE(FindWindow(other).isNull()) << other.toStdString();
        EXPECT_EQ(busFiles().size(), 1);
    }
    // The socket file goes with the window.
    EXPECT_TRUE(FindWindow(kLobby).isNull());
    EXPECT_TRUE(busFiles().isEmpty());
}

TEST(WindowBus, ATitleChangeMovesTheWindow)
{
    BusWindow window("qvane");
    window.setTitle(QString::fromUtf8("第3桌"));
    EXPECT_TRUE(FindWindow("qvane").isNull());
    EXPECT_EQ(FindWindow(QString::fromUtf8("第3桌")), window.handle());
}

TEST(WindowBus, SendReturnsTheResultAndPostArrivesFromTheEventLoop)
{
    BusWindow window("client");
    std::vector<Received> got;
    window.setWindowProc([&](const WindowHandle &, uint32_t msg, int32_t w, int32_t l) {
        got.push_back({msg, w, l});
        return static_cast<int32_t>(msg) + w + l;
    });
    const WindowHandle hwnd = FindWindow("client");
    bool ok = false;
    EXPECT_EQ(SendMessage(hwnd, 0x465, 1, -2, &ok), 0x465 - 1);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(PostMessage(hwnd, 0x400, 0, 0));
    EXPECT_TRUE(PostMessage(hwnd, 0x16, 0, 0));
    EXPECT_EQ(got.size(), 1u); // posts wait for the event loop
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 3; }, 2000));
    EXPECT_EQ(got, (std::vector<Received>{{0x465, 1, -2}, {0x400, 0, 0}, {0x16, 0, 0}}));

    EXPECT_EQ(SendMessage(WindowHandle{}, 1, 0, 0, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(PostMessage(WindowHandle{}, 1, 0, 0));
}

TEST(WindowBus, SubclassingPassesOnWhatTheNewProcedureDoesNotHandle)
{
    QWidget widget;
    widget.show();
    BusWindow window("table", &widget);
    std::vector<uint32_t> handled;
    WindowProc previous;
    previous = window.setWindowProc([&](const WindowHandle &h, uint32_t msg, int32_t w, int32_t l) {
        if (msg == 0x465) {
            handled.push_back(msg);
            return 0;
        }
        return CallWindowProc(previous, h, msg, w, l);
    });
    ASSERT_TRUE(previous);

    const WindowHandle hwnd = window.handle();
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(widget.isMinimized());
    EXPECT_TRUE(IsIconic(hwnd));
    // The low four bits of a system command do not matter.
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE | 0x2, 0);
    EXPECT_FALSE(widget.isMinimized());
    EXPECT_FALSE(IsIconic(hwnd));
    SendMessage(hwnd, 0x465, 0, 0);
    EXPECT_EQ(handled, std::vector<uint32_t>{0x465});

    // Putting the old procedure back ends the subclassing.
    window.setWindowProc(previous);
    SendMessage(hwnd, 0x465, 0, 0);
    EXPECT_EQ(handled.size(), 1u);
}

TEST(WindowBus, AWindowWithoutAWidgetKeepsItsOwnState)
{
    BusWindow window("bare");
    EXPECT_FALSE(IsIconic(window.handle()));
    SendMessage(window.handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window.handle()));
    SendMessage(window.handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(window.handle()));
}

TEST(WindowBus, AStaleSocketIsNotFoundAndIsRemoved)
{
    // A socket file whose listener is gone, as a killed process leaves it: bind, then close
    // without removing the file. The name is one the bus would give the title.
    BusWindow probe(kLobby);
    const QString live = probe.handle().path;
    const QString stale = live.left(live.lastIndexOf('-', live.lastIndexOf('-') - 1)) + "-1-1";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(stale);
    std::memcpy(addr.sun_path, native.constData(), native.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(stale));
    // Make the stale one the newest, so the lookup meets it first.
    QTest::qWait(20);
    ::utimes(native.constData(), nullptr);

    EXPECT_EQ(FindWindow(kLobby), probe.handle());
    EXPECT_FALSE(QFile::exists(stale));
}

TEST(WindowBus, MessagesFromAnotherUserAreRefused)
{
    BusWindow window("guarded");
    int calls = 0;
    window.setWindowProc([&](const WindowHandle &, uint32_t, int32_t, int32_t) { return ++calls; });
    // This process plays a peer of another user: the window expects a different user id.
    BusWindow::setExpectedPeerUidForTesting(static_cast<int>(::getuid()) + 4242);
    const int fd = rawConnect(window.handle().path);
    ASSERT_GE(fd, 0);
    // A well-formed post: magic "QVB1", kind 1, message 0x400, wParam 0, lParam 0.
    const unsigned char post[20] = {'Q', 'V', 'B', '1', 1, 0, 0, 0, 0, 4};
    ASSERT_EQ(::write(fd, post, sizeof post), 20);
    QTest::qWait(100);
    BusWindow::setExpectedPeerUidForTesting(-1);
    ::close(fd);
    EXPECT_EQ(calls, 0);

    // The same bytes from this user are handled.
    const int ok = rawConnect(window.handle().path);
    ASSERT_EQ(::write(ok, post, sizeof post), 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 2000));
    ::close(ok);
}

TEST(WindowBus, MalformedRequestsDropTheConnectionOnly)
{
    BusWindow window("sturdy");
    int calls = 0;
    window.setWindowProc([&](const WindowHandle &, uint32_t, int32_t, int32_t) { return ++calls; });
    const int fd = rawConnect(window.handle().path);
    ASSERT_GE(fd, 0);
    const QByteArray junk(64, 'x');
    ASSERT_EQ(::write(fd, junk.constData(), junk.size()), 64);
    // The window closes that connection: a read sees the end.
    char byte;
    QTest::qWait(100);
    EXPECT_EQ(::recv(fd, &byte, 1, MSG_DONTWAIT), 0);
    ::close(fd);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FindWindow("sturdy"), window.handle());
}

TEST(WindowBus, EndingTheProgramReleasesTheWindow)
{
    if (qEnvironmentVariableIsSet("QV_BUS_END_CHILD")) {
        static BusWindow window("ends");
        std::printf("registered %d\n", window.isRegistered() ? 1 : 0);
        EndProgram(0);
        return;
    }
    const ChildRun child = RunThisTestInChild("WindowBus.EndingTheProgramReleasesTheWindow",
                                              {{"QV_BUS_END_CHILD", "1"}});
    ASSERT_TRUE(child.finished);
    EXPECT_TRUE(child.out.contains("registered 1"));
    EXPECT_TRUE(busFiles().isEmpty());
}

TEST(WindowBus, AProcedureMayCloseItsOwnWindow)
{
    auto *window = new BusWindow("closing");
    const QString path = window->handle().path;
    bool closed = false;
    window->setWindowProc([&](const WindowHandle &, uint32_t, int32_t, int32_t) {
        delete window;
        closed = true;
        return 0;
    });
    // Two requests in one write: the second must not touch the deleted window.
    const int fd = rawConnect(path);
    ASSERT_GE(fd, 0);
    unsigned char two[40] = {'Q', 'V', 'B', '1', 1, 0, 0, 0, 0x65, 4};
    std::memcpy(two + 20, two, 20);
    ASSERT_EQ(::write(fd, two, sizeof two), 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 2000));
    QTest::qWait(50);
    ::close(fd);
    EXPECT_TRUE(FindWindow("closing").isNull());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(WindowBus, ALinkToAnotherProcessesWindowEndsWithTheApplication)
{
    // A listener that is no window of this process: messages to it travel over a link.
    QLocalServer peer;
    const QString path = QDir(RuntimeDir()).filePath(QStringLiteral("w-link-test"));
    QLocalServer::removeServer(path);
    ASSERT_TRUE(peer.listen(path));
    const auto links = [] {
        return QCoreApplication::instance()->findChildren<QLocalSocket *>(
            Qt::FindDirectChildrenOnly);
    };
    const qsizetype before = links().size();
    ASSERT_TRUE(PostMessage(WindowHandle{path}, WM_SYSCOMMAND, SC_MINIMIZE, 0));
    // The link is kept for the next message, and the application owns it, so it does not
    // outlive the application as a leak.
    EXPECT_EQ(links().size(), before + 1);
}
