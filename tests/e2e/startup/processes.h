#pragma once

#include "support/child_process.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <memory>

namespace quorvane::testing {

inline const QString kBin = QStringLiteral(QUORVANE_BIN_DIR);

// A TCP port on 127.0.0.1 that nothing listens on right now.
inline uint16_t FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const uint16_t port = probe.serverPort();
    probe.close();
    return port;
}

// Whether something accepts connections on 127.0.0.1:port.
inline bool Listening(uint16_t port)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    const bool ok = s.waitForConnected(200);
    s.abort();
    return ok;
}

// The stand-in game server playing a script; bounded, stopped when the object goes.
class ScriptedServer
{
public:
    explicit ScriptedServer(const QString &script, int timeoutMs = 30000)
    {
        if (!file_.open())
            return;
        file_.write(script.toUtf8());
        file_.flush();
        child_ = std::make_unique<ChildProcess>(
            kBin + QStringLiteral("/quorvane-server"),
            QStringList{QStringLiteral("--script"), file_.fileName(), QStringLiteral("--timeout"),
                        QString::number(timeoutMs)});
        QTest::qWaitFor(
            [this] {
                const QStringList &lines = child_->lines();
                if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("listening ")))
                    port_ = uint16_t(lines.first().section(QLatin1Char(' '), 2, 2).toUInt());
                return port_ != 0 || child_->process().state() == QProcess::NotRunning;
            },
            10000);
    }
    uint16_t port() const { return port_; }
    ChildProcess &process() { return *child_; }
    QString report() { return child_ ? child_->lines().join(QLatin1Char('\n')) : QString(); }
    // Waits (handling events) until the server has ended; its exit code, -1 when it did not.
    int waitForExit(int ms)
    {
        if (!child_ || !child_->waitForExit(ms))
            return -1;
        const QProcess &p = child_->process();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private:
    QTemporaryFile file_;
    std::unique_ptr<ChildProcess> child_;
    uint16_t port_ = 0;
};

// A real SOCKS5 server (Debian's microsocks) on 127.0.0.1 with user name and password
// authentication; bounded, stopped when the object goes.
class Microsocks
{
public:
    Microsocks(const QString &user, const QString &password) : port_(FreePort())
    {
        child_ = std::make_unique<ChildProcess>(
            QStringLiteral("microsocks"),
            QStringList{QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                        QString::number(port_), QStringLiteral("-u"), user, QStringLiteral("-P"),
                        password});
        ready_ = child_->started() && QTest::qWaitFor([this] { return Listening(port_); }, 5000);
    }
    bool ready() const { return ready_; }
    uint16_t port() const { return port_; }

private:
    uint16_t port_;
    std::unique_ptr<ChildProcess> child_;
    bool ready_ = false;
};

} // namespace quorvane::testing
