/*
 * Opens an http or https page in the user's browser without waiting for it. BrowserCommands builds
 * the launchers in order of preference, each with an absolute program path. A Launch object then
 * spawns them one at a time with Spawn and polls each child with waitpid. It moves to the next
 * launcher only when one fails within kFailWindowMs. The Launch hangs off the application object
 * and deletes itself once a launcher has run or all have failed.
 */
#include "platform/web_browser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace quorvane::platform {

namespace {

// A launcher that fails within this time could not open the page; what it ends with later is
// the browser's own business.
constexpr int kFailWindowMs = 5000;
constexpr int kPollMs = 100;
constexpr int kSlowPollMs = 1000;

// With args firefox --new-tab %s, the %s becomes the address in place; with xdg-open alone, which
// has no %s, the address is appended.
QStringList WithAddress(QStringList args, const QString &address)
{
    bool placed = false;
    for (QString &arg : args)
        if (arg.contains(QLatin1String("%s"))) {
            arg.replace(QLatin1String("%s"), address);
            placed = true;
        }
    if (!placed)
        args << address;
    return args;
}

// Starts `command` (its program an absolute path) in a session of its own, with nothing to
// read, its output dropped and none of our files open. 0 when it cannot start.
pid_t Spawn(const QStringList &command)
{
    std::vector<QByteArray> bytes;
    for (const QString &arg : command)
        bytes.push_back(QFile::encodeName(arg));
    // argv points into bytes, which must stay alive until posix_spawn returns.
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGTERM})
        sigaddset(&reset, sig);
    // An empty mask and these signals at their default, so the child inherits none of our blocked
    // or ignored signals.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &reset);
    posix_spawnattr_setflags(&attr,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // posix_spawn does no PATH search, which is why BrowserCommands resolves each program first.
    if (posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ) != 0)
        pid = 0;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// One page on its way to a browser: tries the launchers in turn and reaps each.
class Launch : public QObject
{
public:
    explicit Launch(const QUrl &url)
        : QObject(QCoreApplication::instance()), page_(PageName(url)),
          commands_(BrowserCommands(url))
    {
        connect(&poll_, &QTimer::timeout, this, &Launch::check);
    }

    void next()
    {
        while (!commands_.isEmpty()) {
            // A command that cannot start is skipped at once, and the next is tried.
            pid_ = Spawn(commands_.takeFirst());
            if (pid_ > 0) {
                started_.start();
                poll_.start(kPollMs);
                return;
            }
        }
        std::fprintf(stderr, "quorvane: no web browser could open the page %s\n",
                     page_.toLocal8Bit().constData());
        deleteLater();
    }

private:
    void check()
    {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == 0) {
            // A launcher still running after the window counts as having opened the page, so it is
            // polled once a second only to reap it.
            if (started_.elapsed() > kFailWindowMs)
                poll_.setInterval(kSlowPollMs);
            return;
        }
        poll_.stop();
        // A nonzero exit or a death by signal counts as failure; a waitpid error counts as
        // neither, and the launch simply ends.
        const bool failed = ended == pid_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (failed && started_.elapsed() <= kFailWindowMs) {
            next();
            return;
        }
        deleteLater();
    }

    QString page_;
    QList<QStringList> commands_;
    QTimer poll_;
    QElapsedTimer started_;
    pid_t pid_ = 0;
};

} // namespace

QString PageName(const QUrl &url)
{
    // A path /docs/guide.html gives guide.html; an empty path gives the host.
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? url.host() : parts.last();
}

QList<QStringList> BrowserCommands(const QUrl &url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    QList<QStringList> commands;
    const auto add = [&](QStringList command) {
        if (command.isEmpty())
            return;
        const QString program = QStandardPaths::findExecutable(command.first());
        if (program.isEmpty())
            return;
        command.first() = program;
        commands << WithAddress(command, address);
    };
    const QString browser = qEnvironmentVariable("BROWSER");
    // BROWSER may hold several commands separated by colons, each split like a shell line; they
    // are tried before xdg-open and x-www-browser.
    for (const QString &entry : browser.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        add(QProcess::splitCommand(entry));
    add({QStringLiteral("xdg-open")});
    add({QStringLiteral("x-www-browser")});
    return commands;
}

void OpenInBrowser(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Only http and https pages with a host are opened; anything else is dropped without a
    // message.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    (new Launch(url))->next();
}

} // namespace quorvane::platform
