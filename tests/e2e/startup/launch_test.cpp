/*
 * Runs the lobby program, which launches the real client with a dollar-separated line, against a
 * scripted game server, and reads the lobby's trace of the window messages it receives. The tests
 * check the login record's bytes on a direct connection and through a SOCKS5 proxy, that a message
 * posted by a second lobby process makes the client send its leave record and close, and that a
 * held instance lock or an empty line stops the client with a warning. Runs with a login also
 * check that neither the game credential nor the proxy password shows up in any output.
 */
#include "processes.h"

#include "platform/single_instance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::testing;

namespace {

const QString kLobbyTitle = QStringLiteral("Test Lobby");
const QString kCaption = QStringLiteral("Test Table");

// The goods folder of the line, where the lobby keeps the catalogue; one per test program.
QString GoodsFolder()
{
    // Static, so every test in this program shares one folder, which lives until the program
    // exits.
    static QTemporaryDir folder;
    return folder.path();
}

QString CommandLine(uint16_t serverPort, const QString &proxy = QStringLiteral("0$$0$$"))
{
    // The default proxy fields put no proxy on the line; the SOCKS5 test passes its own five
    // fields in their place.
    return QStringLiteral("player$secret$127.0.0.1$%1$Room 1$%2$1$%3$%4$0$0$3$%5$")
        .arg(serverPort)
        .arg(proxy, kLobbyTitle, kCaption, GoodsFolder());
}

// The lobby, launching the real client with the line.
std::unique_ptr<ChildProcess> Lobby(const QString &line)
{
    return std::make_unique<ChildProcess>(kBin + QStringLiteral("/quorvane-lobby"),
                                          QStringList{QStringLiteral("--title"), kLobbyTitle,
                                                      QStringLiteral("--launch"),
                                                      kBin + QStringLiteral("/quorvane"), line});
}

QString Everything(ChildProcess &p)
{
    // Called after stop(), so the error output read here is everything the process wrote there.
    return p.lines().join('\n') + QString::fromUtf8(p.process().readAllStandardError());
}

// The script waits for the client, checks chosen byte offsets of its login record, answers with
// byte 15 set to 1 and keeps the connection open for two seconds.
const char *kLoginScript = R"(
accept within 15000
expect login @3=18 @14=1 @16="player" @22=0 @32="secret" @38=0 @260=be16:0 within 10000
send login @15=1
wait 2000
)";

} // namespace

TEST(Launch, TheLobbyStartsTheClientWhichLogsInDirectly)
{
    ScriptedServer server(kLoginScript);
    ASSERT_NE(server.port(), 0);
    auto lobby = Lobby(CommandLine(server.port()));
    ASSERT_TRUE(lobby->started());
    EXPECT_EQ(server.waitForExit(20000), 0) << server.report().toStdString();
    // Each message the lobby receives is traced as a recv line with its values; the order checks
    // below look them up by their exact text.
    ASSERT_TRUE(lobby->waitForLine("recv 0x303 0 0"));
    // Restored at start-up, minimised by the table's first show, then the login.
    const QStringList lines = lobby->lines();
    const auto at = [&](const char *line) {
        return lines.indexOf(QString::fromLatin1(line));
    };
    EXPECT_EQ(at("recv 0x112 61728 0"), 0);
    EXPECT_EQ(at("recv 0x112 61472 0"), 1);
    EXPECT_GT(at("recv 0x16 0 0"), 1);
    EXPECT_GT(at("recv 0x303 0 0"), at("recv 0x16 0 0"));
    // The credential is masked in the server's trace and printed nowhere.
    EXPECT_TRUE(server.report().contains("**"));
    EXPECT_FALSE(server.report().contains("73 65 63 72 65 74")); // "secret" in hex
    lobby->stop();
    EXPECT_FALSE(Everything(*lobby).contains("secret"));
}

TEST(Launch, ThroughARealSocks5Proxy)
{
    Microsocks proxy("relay", "hunter2");
    ASSERT_TRUE(proxy.ready()) << "microsocks did not start";
    ScriptedServer server(kLoginScript);
    ASSERT_NE(server.port(), 0);
    auto lobby = Lobby(CommandLine(
        server.port(), QStringLiteral("5$127.0.0.1$%1$relay$hunter2").arg(proxy.port())));
    EXPECT_EQ(server.waitForExit(20000), 0) << server.report().toStdString();
    // The handshake tells the lobby once it has connected through.
    ASSERT_TRUE(lobby->waitForLine("recv 0x303 0 0"));
    // Only the presence of this message is checked here, not the order the direct test pins down.
    EXPECT_TRUE(lobby->lines().contains("recv 0x112 61472 0"));
    lobby->stop();
    const QString all = Everything(*lobby) + server.report();
    EXPECT_FALSE(all.contains("hunter2"));
    EXPECT_FALSE(all.contains("secret"));
}

TEST(Launch, TheLobbysForcedLeaveSendsTheLeaveRecord)
{
    // The script passes only if the leave record arrives after the login and the client then
    // closes the connection.
    ScriptedServer server(R"(
accept within 15000
expect login within 10000
expect leave @3=16 @6=0 within 15000
expect-close within 5000
)");
    auto lobby = Lobby(CommandLine(server.port()));
    ASSERT_TRUE(lobby->waitForLine("recv 0x303 0 0"));
    // The lobby tells the connected client to leave.
    ChildProcess ask(
        kBin + QStringLiteral("/quorvane-lobby"),
        {QStringLiteral("--to"), kCaption, QStringLiteral("--post"), QStringLiteral("0x400")});
    ASSERT_TRUE(ask.waitForExit());
    EXPECT_EQ(ask.process().exitCode(), 0);
    ASSERT_TRUE(lobby->waitForLine("recv 0x400 0 0"));
    EXPECT_EQ(server.waitForExit(20000), 0) << server.report().toStdString();
}

TEST(Launch, ASecondInstanceOrAnEmptyLineIsRefused)
{
    const struct
    {
        const char *name;
        QStringList arguments;
        bool holdLock;
        QString message;
    } cases[] = {
        {"second instance",
         {CommandLine(9)},
         true,
         QString::fromUtf8("messagebox: 警告: Quorvane游戏已经运行！")},
        {"empty line",
         {},
         false,
         QString::fromUtf8("messagebox: 警告: 本游戏需从游戏大厅中启动！")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Holding the instance lock in the test process makes the launched client find another
        // instance running; declared inside the loop, each round starts with a new lock object.
        quorvane::platform::InstanceLock other;
        if (c.holdLock)
            ASSERT_TRUE(other.tryLock());
        ChildProcess client(kBin + QStringLiteral("/quorvane"), c.arguments);
        ASSERT_TRUE(client.waitForExit());
        EXPECT_EQ(client.process().exitCode(), 0);
        const QString err = QString::fromUtf8(client.process().readAllStandardError());
        // The warning is read from standard error because the message box text is printed there.
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    }
}
