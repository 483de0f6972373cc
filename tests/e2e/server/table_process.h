#pragma once

#include "support/child_process.h"

#include <QTest>
#include <memory>

namespace quorvane::testing {

// The stand-in server's table mode as its own process on 127.0.0.1; bounded, stopped when
// the object goes.
class TableProcess
{
public:
    explicit TableProcess(const QStringList &extra)
    {
        child_ = std::make_unique<ChildProcess>(QStringLiteral(QUORVANE_BIN_DIR "/quorvane-server"),
                                                QStringList{QStringLiteral("--table")} + extra);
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
    QStringList lines() { return child_->lines(); }
    // Matches on a line's start, unlike ChildProcess::waitForLine, so "result 1 " finds the whole
    // result line.
    bool waitForLine(const QString &start, int ms = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QString &l : child_->lines())
                    if (l.startsWith(start))
                        return true;
                return false;
            },
            ms);
    }

private:
    std::unique_ptr<ChildProcess> child_;
    uint16_t port_ = 0;
};

} // namespace quorvane::testing
