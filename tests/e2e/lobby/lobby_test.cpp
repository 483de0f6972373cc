#include "platform/runtime_dir.h"
#include "platform/window_bus.h"
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace quorvane::platform;

namespace {

const QString kLobbyProgram = QStringLiteral(QUORVANE_BIN_DIR "/quorvane-lobby");
const QString kDefaultTitle = QString::fromUtf8("Darrowen山庄");

WindowHandle waitForWindow(const QString &title)
{
    WindowHandle found;
    const bool ok = QTest::qWaitFor(
        [&] {
            found = FindWindow(title);
            return !found.isNull();
        },
        10000);
    EXPECT_TRUE(ok) << "no window " << title.toStdString();
    return found;
}

QStringList busFiles()
{
    return QDir(RuntimeDir()).entryList({"w-*"}, QDir::System | QDir::Files);
}

// Runs the lobby's one-message mode, handling this process's events meanwhile (the
// receiving window may be ours).
int runOnce(const QStringList &arguments, QString *out = nullptr)
{
    ChildProcess once(kLobbyProgram, arguments);
    EXPECT_TRUE(once.started());
    EXPECT_TRUE(once.waitForExit());
    if (out)
        *out = once.lines().join('\n');
    return once.process().exitStatus() == QProcess::NormalExit ? once.process().exitCode() : -1;
}

} // namespace

TEST(Lobby, RegistersItsTitleAndPrintsPostedMessagesInOrder)
{
    ChildProcess lobby(kLobbyProgram, {});
    ASSERT_TRUE(lobby.started());
    const WindowHandle hwnd = waitForWindow(kDefaultTitle);
    ASSERT_FALSE(hwnd.isNull());

    EXPECT_TRUE(PostMessage(hwnd, 0x16, 0, 0));
    EXPECT_TRUE(PostMessage(hwnd, 0x303, 0, 0));
    EXPECT_TRUE(PostMessage(hwnd, 0x465, 7, -1));
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(PostMessage(hwnd, 0x1000 + i, i, 0));
    ASSERT_TRUE(lobby.waitForLine("recv 0x101d 29 0"));
    QStringList expected{"recv 0x16 0 0", "recv 0x303 0 0", "recv 0x465 7 -1"};
    for (int i = 0; i < 30; ++i)
        expected << QString("recv 0x%1 %2 0").arg(0x1000 + i, 0, 16).arg(i);
    EXPECT_EQ(lobby.lines(), expected);
}

TEST(Lobby, AnswersRestoreAndMinimiseAndKeepsItsState)
{
    const QString title = "lobby under test";
    ChildProcess lobby(kLobbyProgram, {"--title", title});
    const WindowHandle hwnd = waitForWindow(title);
    ASSERT_FALSE(hwnd.isNull());
    EXPECT_FALSE(IsIconic(hwnd));

    bool ok = false;
    EXPECT_EQ(SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0, &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_EQ(SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0, &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(IsIconic(hwnd));
    ASSERT_TRUE(lobby.waitForLine("recv 0x112 61728 0"));
    EXPECT_EQ(lobby.lines(), (QStringList{"recv 0x112 61472 0", "recv 0x112 61728 0"}));
}

TEST(Lobby, SendsAndPostsToAWindowOfAnotherProcess)
{
    BusWindow client("qvane");
    std::vector<std::array<int32_t, 3>> got;
    client.setWindowProc([&](const WindowHandle &, uint32_t msg, int32_t w, int32_t l) {
        got.push_back({static_cast<int32_t>(msg), w, l});
        return w * 2 + l;
    });

    QString out;
    EXPECT_EQ(
        runOnce({"--to", "qvane", "--send", "0x465", "--wparam", "20", "--lparam", "2"}, &out), 0);
    EXPECT_EQ(out, "result 42");
    EXPECT_EQ(runOnce({"--to", "qvane", "--post", "0x400"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 2; }, 5000));
    EXPECT_EQ(got[0], (std::array<int32_t, 3>{0x465, 20, 2}));
    EXPECT_EQ(got[1], (std::array<int32_t, 3>{0x400, 0, 0}));

    // No such window: exit code 1, nothing delivered.
    EXPECT_EQ(runOnce({"--to", "nobody here", "--post", "0x400"}), 1);
    EXPECT_EQ(runOnce({"--to", "qvane", "--post", "bogus"}), 2);
    EXPECT_EQ(got.size(), 2u);
}

TEST(Lobby, AKilledLobbyLeavesNothingThatCanBeFound)
{
    ChildProcess lobby(kLobbyProgram, {});
    const WindowHandle hwnd = waitForWindow(kDefaultTitle);
    ASSERT_FALSE(hwnd.isNull());
    ASSERT_TRUE(PostMessage(hwnd, 0x465, 0, 0)); // a cached link to it exists now
    ASSERT_TRUE(lobby.waitForLine("recv 0x465 0 0"));

    ::kill(static_cast<pid_t>(lobby.pid()), SIGKILL);
    // Wait without handling events, so this process has not yet seen the link break:
    // writing to it must fail quietly (no SIGPIPE) and report the window gone.
    ASSERT_TRUE(lobby.process().waitForFinished(5000));
    EXPECT_EQ(busFiles().size(), 1); // the crash left its socket behind
    EXPECT_FALSE(PostMessage(hwnd, 0x465, 0, 0));
    EXPECT_TRUE(FindWindow(kDefaultTitle).isNull());
    EXPECT_TRUE(busFiles().isEmpty()); // and it was cleaned up on the way
    bool ok = true;
    EXPECT_EQ(SendMessage(hwnd, 0x465, 0, 0, &ok, 1000), 0);
    EXPECT_FALSE(ok);

    // A lookup meets the socket of a killed lobby first-hand and removes it.
    ChildProcess second(kLobbyProgram, {});
    ASSERT_FALSE(waitForWindow(kDefaultTitle).isNull());
    ::kill(static_cast<pid_t>(second.pid()), SIGKILL);
    ASSERT_TRUE(second.process().waitForFinished(5000));
    EXPECT_EQ(busFiles().size(), 1);
    EXPECT_TRUE(FindWindow(kDefaultTitle).isNull());
    EXPECT_TRUE(busFiles().isEmpty());

    // A new lobby with the same title is found again.
    ChildProcess again(kLobbyProgram, {});
    EXPECT_FALSE(waitForWindow(kDefaultTitle).isNull());
}

TEST(Lobby, EndingGracefullyRemovesItsWindow)
{
    ChildProcess lobby(kLobbyProgram, {"--title", "short-lived"});
    ASSERT_FALSE(waitForWindow("short-lived").isNull());
    lobby.process().terminate();
    ASSERT_TRUE(lobby.waitForExit());
    EXPECT_TRUE(busFiles().isEmpty());
    EXPECT_TRUE(FindWindow("short-lived").isNull());
}

TEST(Lobby, LaunchesTheProgramWithTheLineAsItsOneArgument)
{
    // A stand-in client that reports its arguments and whether it can see the lobby.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("fake-client");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"argc=$#\"\nprintf 'arg=%s\\n' \"$1\"\n"
                 "exec \"" QUORVANE_BIN_DIR "/quorvane-lobby\" --to \"$LOBBY\" --post 0x303\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString line =
        QString::fromUtf8("name$secret$127.0.0.1$6000$房间 1$0$$0$$$1$My Lobby$Table$0$0$3$/base$");
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("LOBBY", "My Lobby");
    ChildProcess lobby(kLobbyProgram, {"--title", "My Lobby", "--launch", program, line}, env);
    ASSERT_TRUE(lobby.started());
    ASSERT_TRUE(lobby.waitForLine("recv 0x303 0 0"));
    EXPECT_EQ(lobby.lines(), (QStringList{"argc=1", "arg=" + line, "recv 0x303 0 0"}));
}

TEST(Lobby, LookupsLeaveNoConnectionsBehind)
{
    ChildProcess lobby(kLobbyProgram, {"--title", "counted"});
    const WindowHandle hwnd = waitForWindow("counted");
    ASSERT_FALSE(hwnd.isNull());
    const QString fds = QString("/proc/%1/fd").arg(lobby.pid());
    auto openFiles = [&] {
        return QDir(fds).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    };
    QTest::qWait(200);
    const auto before = openFiles();
    // Every lookup connects to the window to see that it is alive.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(FindWindow("counted"), hwnd);
    ASSERT_TRUE(PostMessage(hwnd, 0x465, 0, 0));
    ASSERT_TRUE(lobby.waitForLine("recv 0x465 0 0"));
    // The lobby has closed the probes; only this test's one message link may remain.
    EXPECT_TRUE(QTest::qWaitFor([&] { return openFiles() <= before + 1; }, 5000))
        << before << " -> " << openFiles();
}
