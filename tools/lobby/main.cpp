// The stand-in lobby.
//   quorvane-lobby [--title TEXT] [--no-catalogue] [--log FILE] [--launch PROGRAM LINE]
//     --no-catalogue: no goods catalogue, rules, phrases or jade tasks are provided;
//     --log FILE: the line of every message received goes there, not to standard output.
//   quorvane-lobby --to TITLE (--post | --send) 0xMSG [--wparam N] [--lparam N]
#include "goods_catalogue.h"
#include "lobby_window.h"
#include "platform/window_bus.h"
#include "table_files.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

using namespace quorvane;

namespace {

// Links the signal handler to the event loop. The handler only writes a byte, and a notifier on
// the other end quits the application.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // The result is ignored; a lost byte only means that signal does not quit.
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

int usage()
{
    std::fprintf(stderr, "usage: quorvane-lobby [--title TEXT] [--no-catalogue] [--log FILE] "
                         "[--launch PROGRAM LINE]\n"
                         "       quorvane-lobby --to TITLE (--post|--send) 0xMSG "
                         "[--wparam N] [--lparam N]\n");
    return 2;
}

// Accepts decimal, or hex after a 0x or 0X prefix. The range INT32_MIN to UINT32_MAX lets a value
// be given signed or unsigned, so -1 and 0xffffffff both pass and narrow to the same 32 bits.
std::optional<int64_t> number(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                ? text.mid(2).toLongLong(&ok, 16)
                                : text.toLongLong(&ok, 10);
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return std::nullopt;
    return value;
}

struct Options
{
    QString title = QString::fromUtf8("Darrowen山庄");
    QString program, line;
    bool launch = false;
    bool catalogue = true; // provide the goods catalogue and the files a table reads
    QString log;
    QString to;
    QString mode; // "post" or "send"
    int64_t msg = 0, wParam = 0, lParam = 0;
};

// Reads arguments from index 1, past the program name. A flag missing its value, a bad number or
// an unknown argument fails the whole parse. A repeated flag keeps its last value, so --post after
// --send switches the mode.
std::optional<Options> parse(const QStringList &args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto next = [&](QString &out) {
            if (i + 1 >= args.size())
                return false;
            out = args.at(++i);
            return true;
        };
        QString value;
        if (a == QLatin1String("--title")) {
            if (!next(o.title))
                return std::nullopt;
        } else if (a == QLatin1String("--launch")) {
            if (!next(o.program) || !next(o.line))
                return std::nullopt;
            o.launch = true;
        } else if (a == QLatin1String("--log")) {
            if (!next(o.log))
                return std::nullopt;
        } else if (a == QLatin1String("--no-catalogue")) {
            o.catalogue = false;
        } else if (a == QLatin1String("--to")) {
            if (!next(o.to))
                return std::nullopt;
        } else if (a == QLatin1String("--post") || a == QLatin1String("--send") ||
                   a == QLatin1String("--wparam") || a == QLatin1String("--lparam")) {
            if (!next(value))
                return std::nullopt;
            const auto n = number(value);
            if (!n)
                return std::nullopt;
            if (a == QLatin1String("--wparam"))
                o.wParam = *n;
            else if (a == QLatin1String("--lparam"))
                o.lParam = *n;
            else {
                o.mode = a.mid(2);
                o.msg = *n;
            }
        } else {
            return std::nullopt;
        }
    }
    // --to and a mode must come together; one without the other is rejected. With both, the
    // program only delivers that one message.
    if (o.to.isEmpty() != o.mode.isEmpty())
        return std::nullopt;
    return o;
}

// Posts or sends one message to the window titled o.to: 0 when delivered, 1 when there is
// no such window.
int deliverOne(const Options &o)
{
    const platform::WindowHandle window = platform::FindWindow(o.to);
    if (!window)
        return 1;
    // The 64-bit values narrow to the message's widths, so 0xffffffff given as wParam arrives as
    // -1.
    const auto msg = static_cast<uint32_t>(o.msg);
    const auto wParam = static_cast<int32_t>(o.wParam);
    const auto lParam = static_cast<int32_t>(o.lParam);
    if (o.mode == QLatin1String("post"))
        return platform::PostMessage(window, msg, wParam, lParam) ? 0 : 1;
    bool ok = false;
    const int32_t result = platform::SendMessage(window, msg, wParam, lParam, &ok);
    if (!ok)
        return 1;
    // Only a send has a result to print; a post reports success through the exit code alone.
    std::printf("result %d\n", result);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    // Arguments are decoded with the local 8-bit encoding before any application object exists,
    // because parse decides which kind to create.
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto options = parse(args);
    if (!options)
        return usage();

    if (!options->mode.isEmpty()) {
        // One-shot delivery needs no widgets, so a QCoreApplication is enough and no lobby window
        // is made.
        QCoreApplication app(argc, argv);
        return deliverOne(*options);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvane-lobby"));
    // SIGTERM and SIGINT end the event loop, so the bus window and the client are cleaned up.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }

    // Without --launch, requests go to the window with the default caption.
    const QString clientTitle =
        options->launch ? lobby::ClientTitleFromLine(options->line) : QStringLiteral("qvane");
    lobby::LobbyWindow window(options->title, clientTitle);
    if (!window.isRegistered()) {
        std::fprintf(stderr, "quorvane-lobby: cannot register the window on the bus\n");
        return 1;
    }
    std::FILE *log = nullptr;
    if (!options->log.isEmpty()) {
        // Opened in append mode, so repeated runs add to the same file.
        log = std::fopen(QFile::encodeName(options->log).constData(), "a");
        if (!log) {
            std::fprintf(stderr, "quorvane-lobby: cannot write %s\n", qPrintable(options->log));
            return 1;
        }
        window.setMessageLog(log);
    }
    window.show();
    // Both kinds of files are written before the client starts, and failures are only reported.
    // The catalogue is placed under the line's folders and the table files in the program's own
    // folder.
    if (options->launch && options->catalogue && !lobby::ProvideGoodsCatalogue(options->line))
        std::fprintf(stderr, "quorvane-lobby: cannot write the goods catalogue\n");
    if (options->launch && options->catalogue &&
        !lobby::ProvideTableFiles(QFileInfo(options->program).absolutePath()))
        std::fprintf(stderr, "quorvane-lobby: cannot write the table's rules, phrases or jade "
                             "tasks\n");
    if (options->launch && !window.launch(options->program, options->line))
        return 1;
    const int code = app.exec();
    // The client is stopped and the log reset to stdout before the file closes, because the window
    // is still alive and any message it handles would write to a closed FILE.
    window.stopClient();
    window.setMessageLog(stdout);
    if (log)
        std::fclose(log);
    return code;
}
