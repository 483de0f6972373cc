// The real client against a hostile game server of the test's own on 127.0.0.1: random
// records over every command, counts and values at their largest, one-byte pieces, a
// 1 MB burst and a close in the middle of a record. Whatever comes, the client must not
// crash or hang: it either still answers the lobby at the end or has ended by one of its
// own ways (a full receive ring, a notice that ends it).
//
// The runs go side by side, each with its own lobby, so the test takes a few seconds.
// QUORVANE_HOSTILE_BIN names another build's bin folder (a sanitizer build, say), and
// QUORVANE_HOSTILE_SECONDS how long the traffic runs (3 s unless told), for a deeper run.
#include "support/child_process.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

constexpr int kRecord = 272;

QString BinDir()
{
    const QString other = qEnvironmentVariable("QUORVANE_HOSTILE_BIN");
    return other.isEmpty() ? QStringLiteral(QUORVANE_BIN_DIR) : other;
}

int TrafficMs()
{
    const int seconds = qEnvironmentVariableIntValue("QUORVANE_HOSTILE_SECONDS");
    return (seconds > 0 ? seconds : 3) * 1000;
}

using Record = QByteArray;

Record Make(uint8_t command, uint8_t fill = 0)
{
    Record r(kRecord, char(fill));
    r[0] = r[1] = r[2] = 0;
    r[3] = char(command);
    return r;
}

// The login answer that admits the player (no web page).
Record Admit()
{
    Record r = Make(18);
    r[15] = 1;
    return r;
}

// A record of the given command with random bytes. The login answer and the reconnection
// state keep the byte that would end the client at once, so that the rest of the stream
// is still read; every other field stays random.
Record Random(uint8_t command, std::mt19937 &rng)
{
    Record r = Make(command);
    for (int i = 4; i < kRecord; ++i)
        r[i] = char(rng() & 0xFF);
    if (command == 18 || command == 29)
        r[15] = 1;
    if (command == 18)
        r[16] = 0;
    return r;
}

// Every count, index and value field at its largest.
Record Huge(uint8_t command)
{
    Record r = Make(command, 0xFF);
    if (command == 18 || command == 29)
        r[15] = 1;
    if (command == 18)
        r[16] = 0;
    return r;
}

std::vector<uint8_t> EveryCommandShuffled(std::mt19937 &rng)
{
    std::vector<uint8_t> commands(256);
    for (int c = 0; c < 256; ++c)
        commands[size_t(c)] = uint8_t(c);
    std::shuffle(commands.begin(), commands.end(), rng);
    return commands;
}

// What the server does after the login, in order: send bytes in pieces of a size, a pause
// after each piece; or close the connection.
struct Action
{
    QByteArray bytes;
    int piece = 0; // 0: all in one write
    int pauseMs = 0;
    bool close = false;
};

enum class Expect {
    Answers, // still running and answering the lobby at the end
    AnswersOrEndsByItself,
    EndsOnAFullRing, // ends by itself, with "receive buffer full"
};

struct Scenario
{
    const char *name;
    std::function<std::vector<Action>(std::mt19937 &)> plan;
    Expect expect;
};

// One run: a lobby that starts the real client against a server socket of this test.
class HostileRun
{
public:
    HostileRun(const Scenario &s, int index, uint32_t seed)
        : scenario_(s), rng_(seed + uint32_t(index))
    {
        caption_ = QStringLiteral("Hostile Table %1").arg(index);
        lobbyTitle_ = QStringLiteral("Hostile Lobby %1").arg(index);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("QUORVANE_RUNTIME_DIR"), runtime_.path());
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Under a sanitizer build: a report ends the client with a code of its own, and
        // Qt's own allocations at exit are not this test's business.
        env_.insert(QStringLiteral("ASAN_OPTIONS"),
                    QStringLiteral("detect_leaks=0:exitcode=86:handle_abort=1"));
        env_.insert(QStringLiteral("UBSAN_OPTIONS"),
                    QStringLiteral("print_stacktrace=1:halt_on_error=1:exitcode=86"));
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                if (!socket_) {
                    socket_ = s;
                    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                } else {
                    s->deleteLater(); // a reconnection: let it wait
                }
            }
        });
        const QString line =
            QStringLiteral("player$secret$127.0.0.1$%1$Room 1$0$$0$$$1$%2$%3$0$0$3$%4$")
                .arg(server_.serverPort())
                .arg(lobbyTitle_, caption_, goods_.path());
        lobby_ = std::make_unique<ChildProcess>(
            BinDir() + QStringLiteral("/quorvane-lobby"),
            QStringList{QStringLiteral("--title"), lobbyTitle_, QStringLiteral("--launch"),
                        BinDir() + QStringLiteral("/quorvane"), line},
            env_);
        clock_.start();
    }

    // Moves the run on; false once its traffic is over.
    bool step()
    {
        switch (phase_) {
        case Phase::Login:
            if (socket_ && socket_->bytesAvailable() >= kRecord) {
                socket_->readAll();
                actions_ = scenario_.plan(rng_);
                phase_ = Phase::Traffic;
                clock_.restart();
            } else if (clock_.elapsed() > 20000) {
                failure_ = QStringLiteral("no login record within 20 s");
                phase_ = Phase::Done;
            }
            return phase_ != Phase::Done;
        case Phase::Traffic:
            if (clientGone() || clock_.elapsed() > TrafficMs()) {
                phase_ = Phase::Done;
                return false;
            }
            sendSome();
            return true;
        case Phase::Done:
            return false;
        }
        return false;
    }

    // Asks the client whether a hand is on, as the lobby does: answered only by a client
    // whose event loop still runs.
    bool answers()
    {
        ChildProcess ask(
            BinDir() + QStringLiteral("/quorvane-lobby"),
            {QStringLiteral("--to"), caption_, QStringLiteral("--send"), QStringLiteral("0x465")},
            env_);
        return ask.waitForExit(10000) && ask.process().exitCode() == 0 &&
               ask.lines().contains(QStringLiteral("result 0"));
    }

    // The lobby's and the client's standard error (the lobby forwards the client's).
    QString finish()
    {
        lobby_->stop();
        return QString::fromUtf8(lobby_->process().readAllStandardError());
    }

    bool clientGone()
    {
        lobby_->lines(); // keeps the lobby's output pipe from filling
        err_ += QString::fromUtf8(lobby_->process().readAllStandardError());
        return err_.contains(QLatin1String("quorvane-lobby: client "));
    }
    QString errSoFar() const { return err_; }
    const QString &failure() const { return failure_; }
    const Scenario &scenario() const { return scenario_; }

private:
    enum class Phase { Login, Traffic, Done };

    void sendSome()
    {
        if (!socket_ || next_ >= actions_.size() || clock_.elapsed() < resumeAt_)
            return;
        Action &a = actions_[next_];
        if (a.close) {
            socket_->disconnectFromHost();
            ++next_;
            return;
        }
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            next_ = actions_.size();
            return;
        }
        // Keep the socket's own buffer short, so the pieces leave as pieces.
        if (socket_->bytesToWrite() > 65536)
            return;
        const qsizetype n = a.piece > 0 ? std::min<qsizetype>(a.piece, a.bytes.size() - sent_)
                                        : a.bytes.size() - sent_;
        socket_->write(a.bytes.constData() + sent_, n);
        socket_->flush();
        sent_ += n;
        resumeAt_ = clock_.elapsed() + a.pauseMs;
        if (sent_ >= a.bytes.size()) {
            sent_ = 0;
            ++next_;
        }
    }

    const Scenario &scenario_;
    std::mt19937 rng_;
    QTemporaryDir runtime_, goods_;
    QString caption_, lobbyTitle_;
    QProcessEnvironment env_;
    QTcpServer server_;
    QTcpSocket *socket_ = nullptr;
    std::unique_ptr<ChildProcess> lobby_;
    QElapsedTimer clock_;
    Phase phase_ = Phase::Login;
    std::vector<Action> actions_;
    size_t next_ = 0;
    qsizetype sent_ = 0;
    qint64 resumeAt_ = 0;
    QString failure_, err_;
};

QByteArray Join(const std::vector<Record> &records)
{
    QByteArray out;
    for (const Record &r : records)
        out += r;
    return out;
}

const std::vector<Scenario> &Scenarios()
{
    static const std::vector<Scenario> all = {
        {"random records over every command, in pieces of random size",
         [](std::mt19937 &rng) {
             std::vector<Action> plan{{Admit()}};
             for (uint8_t c : EveryCommandShuffled(rng))
                 plan.push_back({Random(c, rng), int(rng() % 300) + 1, int(rng() % 3)});
             return plan;
         },
         Expect::AnswersOrEndsByItself},
        {"every command with its counts and values at their largest",
         [](std::mt19937 &rng) {
             std::vector<Record> records{Admit()};
             for (uint8_t c : EveryCommandShuffled(rng))
                 records.push_back(Huge(c));
             return std::vector<Action>{{Join(records)}};
         },
         Expect::AnswersOrEndsByItself},
        {"one-byte pieces",
         [](std::mt19937 &rng) {
             std::vector<Record> records{Admit()};
             // Seat names, table states, chat and the ignored commands.
             for (int i = 0; i < 6; ++i)
                 for (uint8_t c : {3, 2, 19, 5, 17})
                     records.push_back(Random(c, rng));
             return std::vector<Action>{{Join(records), 1, 0}};
         },
         Expect::Answers},
        {"a 1 MB burst",
         [](std::mt19937 &rng) {
             QByteArray burst;
             while (burst.size() < (1 << 20))
                 burst += Random(17, rng);
             return std::vector<Action>{{Admit()}, {burst}};
         },
         Expect::EndsOnAFullRing},
        {"a close in the middle of a record",
         [](std::mt19937 &rng) {
             return std::vector<Action>{{Admit()}, {Random(2, rng).left(100)}, {{}, 0, 0, true}};
         },
         Expect::Answers},
    };
    return all;
}

bool SanitizerReport(const QString &err)
{
    return err.contains(QLatin1String("ERROR: AddressSanitizer")) ||
           err.contains(QLatin1String("runtime error:")) ||
           err.contains(QLatin1String("ERROR: LeakSanitizer"));
}

TEST(HostileServer, TheClientNeitherCrashesNorHangs)
{
    const uint32_t seed = qEnvironmentVariableIsSet("QUORVANE_HOSTILE_SEED")
                              ? uint32_t(qEnvironmentVariableIntValue("QUORVANE_HOSTILE_SEED"))
                              : 29u;
    std::vector<std::unique_ptr<HostileRun>> runs;
    for (const Scenario &s : Scenarios())
        runs.push_back(std::make_unique<HostileRun>(s, int(runs.size()), seed));

    const QDeadlineTimer deadline(30000 + 2 * TrafficMs());
    for (bool busy = true; busy && !deadline.hasExpired();) {
        busy = false;
        for (auto &run : runs)
            busy = run->step() || busy;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }

    for (auto &run : runs) {
        SCOPED_TRACE(run->scenario().name);
        EXPECT_TRUE(run->failure().isEmpty()) << run->failure().toStdString();
        const bool gone = run->clientGone();
        const bool answered = !gone && run->answers();
        // Stopping the lobby stops a client that still runs: only what came before counts
        // as the client's own end.
        run->clientGone();
        const QString before = run->errSoFar();
        const QString err = before + run->finish();
        EXPECT_FALSE(SanitizerReport(err)) << err.toStdString();
        EXPECT_FALSE(before.contains(QLatin1String("client crashed"))) << err.toStdString();
        switch (run->scenario().expect) {
        case Expect::Answers:
            EXPECT_TRUE(answered) << "the client does not answer the lobby\n" << err.toStdString();
            break;
        case Expect::AnswersOrEndsByItself:
            EXPECT_TRUE(answered || err.contains(QLatin1String("client exited with 0")) ||
                        err.contains(QLatin1String("client exited with 1")))
                << err.toStdString();
            std::printf("[ hostile ] %s: %s\n", run->scenario().name,
                        answered ? "answers" : "ended by itself");
            break;
        case Expect::EndsOnAFullRing:
            EXPECT_TRUE(gone);
            EXPECT_TRUE(err.contains(QLatin1String("receive buffer full")));
            EXPECT_TRUE(err.contains(QLatin1String("client exited with 1"))) << err.toStdString();
            break;
        }
    }
}

} // namespace
