#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <cstdint>

namespace quorvane::testing {

// The stand-in game server run as its own process on 127.0.0.1 with a script, bounded in
// time and stopped when the object goes.
class ServerProcess
{
public:
    explicit ServerProcess(const QString &script, int timeoutMs = 20000)
    {
        file_.setFileTemplate(QDir::tempPath() + QStringLiteral("/qv-script-XXXXXX.txt"));
        if (!file_.open())
            return;
        file_.write(script.toUtf8());
        file_.flush();
        process_.setProgram(QStringLiteral(QUORVANE_BIN_DIR "/quorvane-server"));
        process_.setArguments({QStringLiteral("--script"), file_.fileName(),
                               QStringLiteral("--timeout"), QString::number(timeoutMs)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        // The first line says where it listens.
        const QDeadlineTimer deadline(10000);
        while (port_ == 0 && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(100);
            collect();
            for (const QString &line : lines_)
                if (line.startsWith(QLatin1String("listening 127.0.0.1 ")))
                    port_ = uint16_t(line.section(QLatin1Char(' '), 2, 2).toUInt());
        }
    }
    ~ServerProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    uint16_t port() const { return port_; }
    bool running() const { return process_.state() != QProcess::NotRunning; }

    // Handles this process's events until the server has ended (at most ms); its exit code,
    // or -1 when it did not end.
    int waitForExit(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (running() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (running())
            return -1;
        collect();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    // Everything the server reported so far, one line each.
    QStringList lines()
    {
        collect();
        return lines_;
    }
    QString report() { return lines().join(QLatin1Char('\n')); }

private:
    void collect()
    {
        partial_ += process_.readAllStandardOutput();
        qsizetype nl;
        while ((nl = partial_.indexOf('\n')) >= 0) {
            lines_ << QString::fromUtf8(partial_.left(nl));
            partial_.remove(0, nl + 1);
        }
    }

    QTemporaryFile file_;
    QProcess process_;
    QByteArray partial_;
    QStringList lines_;
    uint16_t port_ = 0;
};

} // namespace quorvane::testing
