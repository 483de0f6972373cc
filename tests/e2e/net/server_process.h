#pragma once

#include "support/child_process.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdint>
#include <memory>

namespace quorvane::testing {

// The stand-in game server as its own process on 127.0.0.1, playing a script; bounded in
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
        child_ = std::make_unique<ChildProcess>(
            QStringLiteral(QUORVANE_BIN_DIR "/quorvane-server"),
            QStringList{QStringLiteral("--script"), file_.fileName(), QStringLiteral("--timeout"),
                        QString::number(timeoutMs)});
        // The first line says where it listens.
        [[maybe_unused]] const bool listening = QTest::qWaitFor(
            [this] {
                const QStringList &lines = child_->lines();
                if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("listening ")))
                    port_ = uint16_t(lines.first().section(QLatin1Char(' '), 2, 2).toUInt());
                return port_ != 0 || child_->process().state() == QProcess::NotRunning;
            },
            10000);
    }

    uint16_t port() const { return port_; }

    // Handles this process's events until the server has ended (at most ms); its exit code,
    // or -1 when it did not end.
    int waitForExit(int ms)
    {
        if (!child_ || !child_->waitForExit(ms))
            return -1;
        const QProcess &p = child_->process();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Everything the server reported so far, one line each.
    QStringList lines() { return child_ ? child_->lines() : QStringList(); }
    QString report() { return lines().join(QLatin1Char('\n')); }

private:
    QTemporaryFile file_;
    std::unique_ptr<ChildProcess> child_;
    uint16_t port_ = 0;
};

} // namespace quorvane::testing
