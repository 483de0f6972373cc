/*
 * Drives a parsed script step by step over one TCP connection at a time, reporting each event
 * through report_. next advances index_ through steps that finish at once (send, raw, ignore,
 * close) and stops at the first step that must wait, setting waiting_ and starting limit_; the
 * event that ends the wait (a connection, incoming records, the peer's close or the timer) clears
 * waiting_ and calls next again. Incoming bytes are cut into fixed-size records in received_,
 * which only Expect steps consume, so records arriving early wait for a later Expect. fail and
 * succeed both set ended_, after which the handlers do nothing more.
 */
#include "runner.h"

#include "net/record_dump.h"

#include <QHostAddress>

namespace quorvane::server {

Runner::Runner(Script script, Report report, QObject *parent)
    : QObject(parent), script_(std::move(script)), report_(std::move(report))
{
    limit_.setSingleShot(true);
    // limit_ runs only while a step waits, so current() is that step; for Wait the expiry is the
    // normal end, for every other kind it is a failure.
    connect(&limit_, &QTimer::timeout, this, [this] {
        const Step &s = current();
        switch (s.kind) {
        case Step::Kind::Wait:
            waiting_ = false;
            next();
            break;
        case Step::Kind::Accept:
            fail(QStringLiteral("no client connected"));
            break;
        case Step::Kind::ExpectClose:
            fail(QStringLiteral("the client did not close"));
            break;
        default:
            fail(QStringLiteral("nothing matching arrived"));
            break;
        }
    });
    connect(&server_, &QTcpServer::newConnection, this, &Runner::onNewConnection);
}

bool Runner::start(uint16_t port)
{
    if (!server_.listen(QHostAddress::LocalHost, port))
        return false;
    report_(QStringLiteral("listening 127.0.0.1 %1").arg(server_.serverPort()));
    QTimer::singleShot(0, this, &Runner::next);
    return true;
}

uint16_t Runner::port() const
{
    return server_.serverPort();
}

void Runner::fail(const QString &why)
{
    if (ended_)
        return;
    ended_ = true;
    limit_.stop();
    const int line = index_ >= 0 && index_ < int(script_.steps.size()) ? current().line : 0;
    closeConnection();
    report_(QStringLiteral("fail line %1: %2").arg(line).arg(why));
    Q_EMIT finished(1);
}

void Runner::succeed()
{
    if (ended_)
        return;
    ended_ = true;
    closeConnection();
    report_(QStringLiteral("done"));
    Q_EMIT finished(0);
}

void Runner::closeConnection()
{
    if (!socket_)
        return;
    QTcpSocket *s = socket_;
    socket_ = nullptr;
    // Detached before closing, so onDisconnected does not run for a close made here and no
    // peer-closed line is reported for it.
    s->disconnect(this);
    if (!buffer_.isEmpty())
        report_(QStringLiteral("partial %1").arg(buffer_.size()));
    buffer_.clear();
    s->flush();
    // Waits up to one second so bytes still queued, such as a just-sent record, reach the client
    // before the connection ends.
    if (s->bytesToWrite() > 0)
        s->waitForBytesWritten(1000);
    s->disconnectFromHost();
    s->deleteLater();
    report_(QStringLiteral("closed"));
}

void Runner::next()
{
    if (ended_)
        return;
    // A piecewise send finishes before the next step starts.
    if (sendsInFlight_ > 0)
        return;
    // Runs steps that complete at once in a row; each case that must wait sets waiting_ and
    // returns, and the event ending the wait calls next again.
    while (!waiting_) {
        ++index_;
        if (index_ >= int(script_.steps.size())) {
            succeed();
            return;
        }
        const Step &s = current();
        const auto needSocket = [&] {
            if (socket_)
                return true;
            fail(QStringLiteral("no connection"));
            return false;
        };
        switch (s.kind) {
        case Step::Kind::Accept:
            // A new accept drops any current connection, and peerClosed_ is reset so an earlier
            // client's close does not satisfy later steps.
            if (socket_)
                closeConnection();
            peerClosed_ = false;
            waiting_ = true;
            limit_.start(s.ms > 0 ? s.ms : acceptMs);
            // onNewConnection takes just one connection per call and leaves the rest pending with
            // no new signal to come, so a queued one is picked up here.
            if (server_.hasPendingConnections())
                QTimer::singleShot(0, this, &Runner::onNewConnection);
            return;
        case Step::Kind::Send: {
            if (!needSocket())
                return;
            const GameMsg msg = BuildRecord(s);
            const QByteArray bytes(reinterpret_cast<const char *>(msg.data()), int(msg.size()));
            report_(QStringLiteral("sent %1").arg(s.command));
            if (s.split.empty()) {
                socket_->write(bytes);
                socket_->flush();
            } else {
                // Returns without advancing: sendPieces calls next itself once the last piece is
                // written.
                sendPieces(bytes, s.split, s.everyMs);
                return;
            }
            break;
        }
        case Step::Kind::Raw:
            if (!needSocket())
                return;
            socket_->write(s.raw);
            socket_->flush();
            report_(QStringLiteral("raw %1").arg(s.raw.size()));
            break;
        case Step::Kind::Ignore:
            // Ignored commands accumulate for the rest of the run; no step removes them.
            for (int c : s.commands)
                ignored_.insert(c);
            break;
        case Step::Kind::Wait:
            waiting_ = true;
            limit_.start(s.ms);
            return;
        case Step::Kind::Close:
            if (!needSocket())
                return;
            closeConnection();
            break;
        case Step::Kind::Expect:
            if (tryExpect())
                break;
            // tryExpect has already failed the run when the first record it did not skip failed to
            // match.
            if (ended_)
                return;
            if (peerClosed_ || !socket_) {
                fail(QStringLiteral("the connection is closed"));
                return;
            }
            waiting_ = true;
            limit_.start(s.ms > 0 ? s.ms : expectMs);
            return;
        case Step::Kind::ExpectClose:
            // A connection already gone, whether closed by the peer or by a close step, passes at
            // once without waiting.
            if (peerClosed_ || !socket_) {
                report_(QStringLiteral("ok %1").arg(s.line));
                break;
            }
            waiting_ = true;
            limit_.start(s.ms > 0 ? s.ms : expectMs);
            return;
        }
    }
}

void Runner::sendPieces(QByteArray bytes, std::vector<int> sizes, int everyMs)
{
    ++sendsInFlight_;
    // Writes one piece now and schedules the rest.
    struct Pieces
    {
        Runner *runner;
        QByteArray bytes;
        std::vector<int> sizes;
        int everyMs;
        void write(qsizetype at, size_t k)
        {
            // The counter is lowered even when the send stops early, so it keeps counting only
            // sends still running.
            if (runner->ended_ || !runner->socket_) {
                --runner->sendsInFlight_;
                return;
            }
            // When there are more pieces than sizes the last size repeats: with split 100,50 the
            // record goes out as 100, 50, 50 and so on, and mid clips the final piece to what is
            // left.
            const int n = sizes.at(std::min(k, sizes.size() - 1));
            runner->socket_->write(bytes.mid(at, n));
            runner->socket_->flush();
            const qsizetype nextAt = at + n;
            if (nextAt >= bytes.size()) {
                --runner->sendsInFlight_;
                runner->next();
                return;
            }
            // Each later piece runs from its own timer after everyMs ms, carrying a copy of this
            // state.
            QTimer::singleShot(everyMs, runner,
                               [p = *this, nextAt, k]() mutable { p.write(nextAt, k + 1); });
        }
    };
    Pieces{this, std::move(bytes), std::move(sizes), everyMs}.write(0, 0);
}

void Runner::onNewConnection()
{
    while (QTcpSocket *incoming = server_.nextPendingConnection()) {
        // A connection is taken only while an Accept step waits and none is open; every other one
        // is aborted at once.
        const bool wanted = !ended_ && waiting_ && index_ >= 0 &&
                            index_ < int(script_.steps.size()) &&
                            current().kind == Step::Kind::Accept && !socket_;
        if (!wanted) {
            // One client at a time: a connection nobody waits for is turned away.
            incoming->abort();
            incoming->deleteLater();
            continue;
        }
        socket_ = incoming;
        buffer_.clear();
        received_.clear();
        connect(incoming, &QTcpSocket::readyRead, this, &Runner::onReadyRead);
        connect(incoming, &QTcpSocket::disconnected, this, &Runner::onDisconnected);
        report_(QStringLiteral("accepted"));
        limit_.stop();
        waiting_ = false;
        next();
        // Returns after one accepted connection; any others stay pending for a later Accept.
        return;
    }
}

void Runner::drain()
{
    if (!socket_)
        return;
    buffer_ += socket_->readAll();
    // Cuts the stream into whole records of kGameMsgSize bytes; a shorter tail stays in buffer_
    // until more bytes arrive.
    while (buffer_.size() >= qsizetype(kGameMsgSize)) {
        GameMsg msg;
        std::copy(buffer_.begin(), buffer_.begin() + qsizetype(kGameMsgSize), msg.b.begin());
        buffer_.remove(0, qsizetype(kGameMsgSize));
        report_(QStringLiteral("recv ") + net::DumpRecord(msg, net::RecordFrom::Client));
        received_.push_back(msg);
    }
}

void Runner::onReadyRead()
{
    drain();
    // Records are always drained and reported, but only a waiting Expect step consumes them.
    if (!ended_ && waiting_ && current().kind == Step::Kind::Expect && tryExpect()) {
        limit_.stop();
        waiting_ = false;
        next();
    }
}

void Runner::onDisconnected()
{
    // A null socket_ means this connection was already closed or detached, so there is nothing
    // left to handle.
    if (!socket_)
        return;
    // Reads what arrived along with the close first, so an Expect can still match records sent
    // just before it.
    drain();
    peerClosed_ = true;
    report_(QStringLiteral("peer-closed"));
    if (!buffer_.isEmpty())
        report_(QStringLiteral("partial %1").arg(buffer_.size()));
    buffer_.clear();
    QTcpSocket *s = socket_;
    socket_ = nullptr;
    s->disconnect(this);
    s->deleteLater();
    // With no step waiting, or a Wait step waiting, the close is only kept in peerClosed_ for a
    // later Expect or ExpectClose.
    if (ended_ || !waiting_)
        return;
    const Step &step = current();
    if (step.kind == Step::Kind::ExpectClose) {
        report_(QStringLiteral("ok %1").arg(step.line));
    } else if (step.kind == Step::Kind::Expect) {
        if (!tryExpect()) {
            fail(QStringLiteral("the client closed the connection"));
            return;
        }
    } else {
        return;
    }
    limit_.stop();
    waiting_ = false;
    next();
}

bool Runner::tryExpect()
{
    const Step &s = current();
    while (!received_.empty()) {
        const GameMsg msg = received_.front();
        received_.pop_front();
        // Records of ignored commands are skipped unless the step expects that very command; with
        // any (-1) they are always skipped.
        if (ignored_.contains(msg.b[msg::kCmd]) && s.command != msg.b[msg::kCmd])
            continue;
        QString why;
        // The first record not skipped must match: records are checked in arrival order, not
        // searched.
        if (!Matches(s, msg, &why)) {
            fail(why);
            return false;
        }
        report_(QStringLiteral("ok %1").arg(s.line));
        return true;
    }
    return false;
}

} // namespace quorvane::server
