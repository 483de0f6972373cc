// The stand-in game server on 127.0.0.1.
//   quorvane-server --script FILE|- [--port N] [--timeout MS] [--expect-within MS]
//     plays a script against the client. Prints "listening 127.0.0.1 PORT" first, then one
//     line per event (see runner.h); exits 0 when every step passed, 1 when one failed, 2 on
//     a bad command line or script, 3 when the whole run took longer than --timeout
//     (default 60000 ms).
//   quorvane-server --table [--port N] [--seed S] [--hands K] [--turn-ms T] [--countdown-ms C]
//                           [--hold-seat-ms H] [--no-props] [--no-shop] [--no-match] [--no-chat]
//     hosts one table with three computer players and the table's services (see
//     table_mode.h, table_services.h); exits 0 when the client has left or gone, 2 on a bad
//     command line.
#include "runner.h"
#include "script.h"
#include "table_mode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <cstdio>

using namespace quorvane;

namespace {

// Parses the command line into one of two modes and runs Qt's event loop until that mode reports
// its exit code. With --table anywhere among the arguments, runTable builds TableOptions and hosts
// a table; otherwise main reads a script from a file or standard input, parses it and hands it to
// a Runner. Both modes print their event lines through print and leave the loop from a finished
// signal, whose code becomes the process status; bad arguments or a port that cannot be bound
// return 2 before the loop starts.
int usage()
{
    std::fprintf(stderr, "usage: quorvane-server --script FILE|- [--port N] [--timeout MS] "
                         "[--expect-within MS]\n"
                         "       quorvane-server --table [--port N] [--seed S] [--hands K] "
                         "[--turn-ms T] [--countdown-ms C] [--hold-seat-ms H]\n"
                         "                       [--no-props] [--no-shop] [--no-match] "
                         "[--no-chat]\n");
    return 2;
}

void print(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed after every line so a process reading the pipe sees each event as it happens, not
    // when the buffer fills.
    std::fflush(stdout);
}

int runTable(QCoreApplication &app, const QStringList &args)
{
    server::TableOptions options;
    // The clock gives a different seed on each run; a later --seed replaces it so a run can be
    // repeated.
    options.seed = uint64_t(QDateTime::currentMSecsSinceEpoch());
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // main already chose the mode from this flag, and it carries no value.
        if (a == QLatin1String("--table"))
            continue;
        server::ServiceSwitches &on = options.services;
        if (a == QLatin1String("--no-props") || a == QLatin1String("--no-shop") ||
            a == QLatin1String("--no-match") || a == QLatin1String("--no-chat")) {
            // Binds to the switch that belongs to the flag; these four flags take no value and
            // only turn a service off.
            bool &used = a == QLatin1String("--no-props")   ? on.props
                         : a == QLatin1String("--no-shop")  ? on.shop
                         : a == QLatin1String("--no-match") ? on.match
                                                            : on.chat;
            used = false;
            continue;
        }
        // Every remaining option needs a value, so an option at the very end with none is a usage
        // error.
        if (i + 1 >= args.size())
            return usage();
        const QString v = args.at(++i);
        bool ok = true;
        if (a == QLatin1String("--port")) {
            const int port = v.toInt(&ok);
            // Port 0 is allowed and lets the system choose a free port.
            ok = ok && port >= 0 && port <= 65535;
            options.port = uint16_t(port);
        } else if (a == QLatin1String("--seed")) {
            options.seed = v.toULongLong(&ok);
        } else if (a == QLatin1String("--hands")) {
            options.hands = v.toInt(&ok);
            ok = ok && options.hands >= 0;
        } else if (a == QLatin1String("--turn-ms")) {
            options.turnMs = v.toInt(&ok);
            // The turn time must be positive, while hand count, seat hold and countdown may be
            // zero.
            ok = ok && options.turnMs > 0;
        } else if (a == QLatin1String("--hold-seat-ms")) {
            options.holdSeatMs = v.toInt(&ok);
            ok = ok && options.holdSeatMs >= 0;
        } else if (a == QLatin1String("--countdown-ms")) {
            options.countdownMs = v.toInt(&ok);
            ok = ok && options.countdownMs >= 0;
        } else {
            return usage();
        }
        if (!ok)
            return usage();
    }
    server::TableServer table(options, print);
    QObject::connect(&table, &server::TableServer::finished, &app, [&app](int code) {
        // The exit is posted through a zero timer, so the loop ends only after the emitter of
        // finished has returned from its call.
        QTimer::singleShot(0, &app, [&app, code] { app.exit(code); });
    });
    if (!table.start()) {
        std::fprintf(stderr, "quorvane-server: cannot listen on 127.0.0.1:%d\n", options.port);
        return 2;
    }
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // --table anywhere selects table mode; all other arguments are then read by runTable.
    if (args.contains(QLatin1String("--table")))
        return runTable(app, args);
    QString scriptPath;
    int port = 0, timeoutMs = 60000, expectMs = 5000;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // In script mode every option takes a value, so an option left at the end without one is a
        // usage error.
        if (i + 1 >= args.size())
            return usage();
        const QString v = args.at(++i);
        bool ok = true;
        if (a == QLatin1String("--script"))
            scriptPath = v;
        else if (a == QLatin1String("--port"))
            port = v.toInt(&ok);
        else if (a == QLatin1String("--timeout"))
            timeoutMs = v.toInt(&ok);
        else if (a == QLatin1String("--expect-within"))
            expectMs = v.toInt(&ok);
        else
            return usage();
        // Checked after each pair, so a bad value is rejected as soon as it is read; the defaults
        // pass this check.
        if (!ok || port < 0 || port > 65535 || timeoutMs <= 0 || expectMs <= 0)
            return usage();
    }
    if (scriptPath.isEmpty())
        return usage();

    QFile file;
    // The name - reads the script from standard input instead of a file.
    const bool opened = scriptPath == QLatin1String("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(scriptPath), file.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(stderr, "quorvane-server: cannot read %s\n", qPrintable(scriptPath));
        return 2;
    }
    server::ParseError error;
    auto script = server::ParseScript(QString::fromUtf8(file.readAll()), &error);
    if (!script) {
        std::fprintf(stderr, "quorvane-server: line %d: %s\n", error.line,
                     qPrintable(error.message));
        return 2;
    }

    server::Runner runner(std::move(*script), print);
    runner.expectMs = expectMs;
    QObject::connect(&runner, &server::Runner::finished, &app, [&app](int code) {
        QTimer::singleShot(0, &app, [&app, code] { app.exit(code); });
    });
    // Overall limit, separate from the per-step limits: if it fires first, the run prints fail
    // timeout and exits 3 even while a step is still waiting.
    QTimer::singleShot(timeoutMs, &app, [&app] {
        print(QStringLiteral("fail timeout"));
        app.exit(3);
    });
    // With port 0 the system picks a port, and start reports the one chosen in its listening line.
    if (!runner.start(uint16_t(port))) {
        std::fprintf(stderr, "quorvane-server: cannot listen on 127.0.0.1:%d\n", port);
        return 2;
    }
    return app.exec();
}
