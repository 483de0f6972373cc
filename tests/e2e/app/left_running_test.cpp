// A test process that ends in the middle of an end-to-end test without running its
// destructors (an abort, a sanitizer's stop, ctest's kill) leaves nothing it started running:
// the table process, the stand-in lobby and the client the lobby started all end with it.
#include "e2e/app/program_fixture.h"
#include "e2e/server/table_process.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/resource.h>

namespace quorvane {
namespace {

using namespace quorvane::testing;

constexpr const char *kTestName = "TestProcessEnd.NothingItStartedOutlivesIt";

// Whether a process runs under that number: a zombie waiting for its parent has ended.
bool Running(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return cmdline.open(QIODevice::ReadOnly) && !cmdline.readAll().isEmpty();
}

// The child's part: starts a table, and a lobby whose client keeps running, reports their
// process numbers and ends as it is told, in the middle of the test.
void StartAndEnd(const QString &folder, const QString &how)
{
    // The stand-in client writes its own process number, then waits for a long time.
    const QString client = folder + QStringLiteral("/client.sh");
    const QString clientPid = folder + QStringLiteral("/client.pid");
    QFile script(client);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 600\n").arg(clientPid).toUtf8());
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    TableProcess table({QStringLiteral("--seed"), QStringLiteral("1")});
    ASSERT_NE(table.port(), 0);
    LobbyLaunch launch;
    ASSERT_TRUE(launch.start(table.port(), QStringLiteral("Left Running Lobby"),
                             QStringLiteral("Left Running Table"), client));
    qint64 clientNumber = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(clientPid);
            clientNumber = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
            return clientNumber > 0;
        },
        10000));
    std::printf("table %lld\nlobby %lld\nclient %lld\n", table.process().pid(), launch.lobby->pid(),
                clientNumber);
    std::fflush(stdout);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (how == QLatin1String("abort"))
        std::abort();
    std::raise(SIGKILL);
}

TEST(TestProcessEnd, NothingItStartedOutlivesIt)
{
    const QString how = qEnvironmentVariable("QV_END_HOW");
    if (!how.isEmpty()) {
        StartAndEnd(qEnvironmentVariable("QV_END_FOLDER"), how);
        return;
    }
    for (const char *how : {"abort", "kill"}) {
        SCOPED_TRACE(how);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // The child's own temporary folders go into ours, which outlives it.
        const ChildRun child =
            RunThisTestInChild(QString::fromLatin1(kTestName),
                               {{QStringLiteral("QV_END_HOW"), QString::fromLatin1(how)},
                                {QStringLiteral("QV_END_FOLDER"), folder.path()},
                                {QStringLiteral("TMPDIR"), folder.path()}},
                               60000);
        ASSERT_TRUE(child.finished);
        EXPECT_EQ(child.exitCode, -1) << "the child was to end by a signal";
        const QString out = QString::fromUtf8(child.out);
        std::map<QString, qint64> started;
        const QRegularExpression line(QStringLiteral("^(table|lobby|client) (\\d+)$"),
                                      QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            started[m.captured(1)] = m.captured(2).toLongLong();
        }
        ASSERT_EQ(started.size(), 3u) << out.toStdString() << child.err.toStdString();
        for (const auto &[name, pid] : started) {
            const bool ended = QTest::qWaitFor([pid = pid] { return !Running(pid); }, 10000);
            EXPECT_TRUE(ended) << name.toStdString() << " " << pid << " is still running";
            if (!ended)
                ::kill(pid_t(pid), SIGKILL);
        }
    }
}

} // namespace
} // namespace quorvane
