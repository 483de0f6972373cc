#pragma once

#include "script.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <functional>

namespace quorvane::server {

// Plays a script against one client at a time on 127.0.0.1, reporting every step and
// every record it receives as one line each through the report function.
//
// Report lines: "listening 127.0.0.1 PORT", "accepted", "recv <record dump>" (the
// credential of login and reconnect records masked), "sent CMD", "raw N", "ok LINE",
// "closed", "peer-closed", "partial N" (bytes of an unfinished record at a close),
// "done", and "fail line LINE: WHY" as the last line when a step fails.
class Runner : public QObject
{
    Q_OBJECT
public:
    using Report = std::function<void(const QString &line)>;

    Runner(Script script, Report report, QObject *parent = nullptr);

    // Listens on 127.0.0.1 (port 0 picks a free one) and starts the script.
    bool start(uint16_t port);
    uint16_t port() const;

    // Default time limits of the waiting steps, in ms.
    int acceptMs = 10000;
    int expectMs = 5000;

Q_SIGNALS:
    // The script ended: 0 every step passed, 1 a step failed.
    void finished(int code);

private:
    void next();
    void fail(const QString &why);
    void succeed();
    void onNewConnection();
    void drain();
    void onReadyRead();
    void onDisconnected();
    bool tryExpect();
    void sendPieces(QByteArray bytes, std::vector<int> sizes, int everyMs);
    void closeConnection();
    const Step &current() const { return script_.steps.at(size_t(index_)); }

    Script script_;
    Report report_;
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    QByteArray buffer_;
    std::deque<GameMsg> received_;
    QSet<int> ignored_;
    QTimer limit_;
    int index_ = -1;
    bool waiting_ = false; // the current step waits for an event
    bool peerClosed_ = false;
    bool ended_ = false;
    int sendsInFlight_ = 0;
};

} // namespace quorvane::server
