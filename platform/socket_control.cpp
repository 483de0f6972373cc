/*
 * Gives the client its TCP socket control in two forms: TcpSocketControl over a QTcpSocket, and
 * FakeSocketControl, whose peer side a test drives by calls. TcpSocketControl turns Qt's socket
 * signals into its own state numbers and the four events, and keeps received bytes in received_
 * until GetData takes them. Each Connect swaps in a fresh QTcpSocket and releases the old one.
 * createSocketControl returns what the innermost ScopedSocketFactory installed, else a real
 * control.
 */
#include "platform/socket_control.h"

#include "platform/ending.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace quorvane::platform {

namespace {

// Empty unless a ScopedSocketFactory is alive; createSocketControl checks it on each call.
SocketFactory installedFactory;

// Qt errors with no classic counterpart, such as the proxy errors, come out as sckOtherError.
int errorNumber(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return sckConnectionRefused;
    case QAbstractSocket::HostNotFoundError:
        return sckHostNotFound;
    case QAbstractSocket::SocketTimeoutError:
        return sckTimedOut;
    case QAbstractSocket::RemoteHostClosedError:
        return sckConnectionReset;
    case QAbstractSocket::NetworkError:
        return sckHostUnreachable;
    default:
        return sckOtherError;
    }
}

// With buffer "abcdef", maxLen 4 returns "abcd" and leaves "ef"; a negative maxLen, or one of 6 or
// more, swaps out the whole buffer and leaves it empty.
QByteArray takeFront(QByteArray &buffer, qsizetype maxLen)
{
    if (maxLen < 0 || maxLen >= buffer.size()) {
        QByteArray all;
        all.swap(buffer);
        return all;
    }
    QByteArray part = buffer.left(maxLen);
    buffer.remove(0, maxLen);
    return part;
}

} // namespace

// ---- TcpSocketControl ----

TcpSocketControl::TcpSocketControl(QObject *parent) : SocketControl(parent)
{
    connectTimer_ = new QTimer(this);
    connectTimer_->setSingleShot(true);
    connect(connectTimer_, &QTimer::timeout, this, [this] {
        // Only a connection still being made times out; one already standing or closed by the peer
        // is left alone.
        if (socket_ && state_ != sckConnected && state_ != sckClosing)
            fail(sckTimedOut, QStringLiteral("Connection timed out"));
    });
    // Bytes handed to SendData just before the program ends (a leave record) still go out.
    AddEndHook(this, [this] {
        // Waits at most about 3 s in all, each wait up to 1 s, and stops as soon as the queue is
        // empty or a wait returns false.
        QElapsedTimer spent;
        spent.start();
        while (socket_ && socket_->bytesToWrite() > 0 && spent.elapsed() < 3000 &&
               socket_->waitForBytesWritten(1000)) {
        }
    });
}

TcpSocketControl::~TcpSocketControl()
{
    RemoveEndHooks(this);
    if (socket_) {
        // Signals are cut first, so abort emits nothing into a control that is already being
        // destroyed.
        socket_->disconnect(this);
        socket_->abort();
        delete socket_;
    }
}

bool TcpSocketControl::Connect()
{
    if (state_ != sckClosed && state_ != sckError)
        return false;
    // The previous socket is dropped before the new one is made, so its late signals cannot reach
    // this control.
    release();
    received_.clear();

    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState s) { onStateChanged(s); });
    connect(socket_, &QTcpSocket::hostFound, this, [this] {
        if (state_ == sckResolvingHost)
            setState(sckHostResolved);
    });
    connect(socket_, &QTcpSocket::connected, this, [this] {
        connectTimer_->stop();
        setState(sckConnected);
        Q_EMIT ConnectEvent();
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { readAvailable(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { onDisconnected(); });
    connect(socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { onError(e); });

    // A literal IP address needs no lookup, so the state goes straight to sckConnecting.
    const bool literal = !QHostAddress(RemoteHost).isNull();
    setState(literal ? sckConnecting : sckResolvingHost);
    if (connectTimeoutMs_ > 0)
        connectTimer_->start(connectTimeoutMs_);
    // Qt may report an immediate failure from inside connectToHost; the caller still gets
    // the error event from the event loop, as it would for a slower failure.
    inConnect_ = true;
    socket_->connectToHost(RemoteHost, RemotePort);
    inConnect_ = false;
    if (deferredError_) {
        const int number = deferredError_;
        const QString description = deferredDescription_;
        deferredError_ = 0;
        QPointer<SocketControl> self(this);
        // Queued, so the event comes after Connect has returned true; the QPointer and the state
        // check drop it if the control is gone, or was reconnected or closed meanwhile.
        QMetaObject::invokeMethod(
            this,
            [self, number, description] {
                if (self && self->State() == sckError)
                    Q_EMIT self->ErrorEvent(number, description);
            },
            Qt::QueuedConnection);
    }
    return true;
}

void TcpSocketControl::onStateChanged(int qtState)
{
    switch (qtState) {
    case QAbstractSocket::HostLookupState:
        setState(sckResolvingHost);
        break;
    case QAbstractSocket::ConnectingState:
        // Only a connection still on its way moves to sckConnecting; a late Qt state change cannot
        // pull an errored or closed control back.
        if (state_ == sckResolvingHost || state_ == sckHostResolved || state_ == sckConnecting)
            setState(sckConnecting);
        break;
    default:
        break;
    }
}

void TcpSocketControl::readAvailable()
{
    if (!socket_)
        return;
    const QByteArray bytes = socket_->readAll();
    if (bytes.isEmpty())
        return;
    received_.append(bytes);
    Q_EMIT DataArrival(received_.size());
}

void TcpSocketControl::onDisconnected()
{
    // Also stops a second CloseEvent, since the state is already sckClosing after the first.
    if (state_ != sckConnected)
        return;
    // Bytes that came in just before the close are delivered first.
    readAvailable();
    if (state_ != sckConnected)
        return; // the data handler closed the control
    setState(sckClosing);
    Q_EMIT CloseEvent();
}

void TcpSocketControl::onError(int qtError)
{
    if (qtError == QAbstractSocket::RemoteHostClosedError && state_ == sckConnected)
        return; // a peer close: onDisconnected raises the Close event
    if (state_ == sckClosed || state_ == sckClosing || state_ == sckError)
        return;
    // Bytes already received are handed over before the error event, as onDisconnected does before
    // a close.
    if (state_ == sckConnected)
        readAvailable();
    fail(errorNumber(static_cast<QAbstractSocket::SocketError>(qtError)),
         socket_ ? socket_->errorString() : QString());
}

void TcpSocketControl::fail(int number, const QString &description)
{
    connectTimer_->stop();
    if (socket_) {
        // abort would otherwise emit stateChanged and disconnected again into this control.
        // deleteLater is used because fail may run inside one of this socket's own signals.
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
        socket_ = nullptr;
    }
    setState(sckError);
    // Inside connectToHost the event is held and emitted later by Connect, so the caller never
    // sees ErrorEvent before Connect returns.
    if (inConnect_) {
        deferredError_ = number;
        deferredDescription_ = description;
        return;
    }
    Q_EMIT ErrorEvent(number, description);
}

void TcpSocketControl::release()
{
    connectTimer_->stop();
    if (!socket_)
        return;
    QTcpSocket *old = socket_;
    socket_ = nullptr;
    old->disconnect(this);
    // Let bytes already written go out, then drop the socket; never wait long for that.
    old->setParent(nullptr);
    if (old->state() == QAbstractSocket::ConnectedState)
        old->disconnectFromHost();
    if (old->state() == QAbstractSocket::UnconnectedState) {
        old->deleteLater();
        return;
    }
    // Freed when the close completes, or after 5 s by abort. The timer has the socket as its
    // context, so it does not fire once the socket is gone.
    QObject::connect(old, &QTcpSocket::disconnected, old, &QObject::deleteLater);
    QTimer::singleShot(5000, old, [old] {
        old->abort();
        old->deleteLater();
    });
}

void TcpSocketControl::Close()
{
    release();
    received_.clear();
    setState(sckClosed);
}

bool TcpSocketControl::SendData(const QByteArray &data)
{
    if (state_ != sckConnected || !socket_)
        return false;
    // write returns how many bytes Qt took into its buffer; any count other than data.size(),
    // including -1, gives false.
    if (socket_->write(data) != data.size())
        return false;
    // flush hands the buffer to the system now rather than at the next event-loop turn.
    socket_->flush();
    return true;
}

QByteArray TcpSocketControl::GetData(qsizetype maxLen)
{
    return takeFront(received_, maxLen);
}

// ---- FakeSocketControl ----

bool FakeSocketControl::Connect()
{
    if (state_ != sckClosed && state_ != sckError)
        return false;
    // The count identifies this attempt for the queued accept below.
    ++connectCount_;
    connectedHost = RemoteHost;
    connectedPort = RemotePort;
    received_.clear();
    state_ = sckConnecting;
    if (autoAccept_) {
        const int attempt = connectCount_;
        QMetaObject::invokeMethod(
            this,
            [this, attempt] {
                // An accept queued by an earlier Connect is dropped when Connect was called again
                // or the test already settled the state.
                if (attempt == connectCount_ && state_ == sckConnecting)
                    acceptConnection();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void FakeSocketControl::Close()
{
    ++closeCount_;
    received_.clear();
    state_ = sckClosed;
}

bool FakeSocketControl::SendData(const QByteArray &data)
{
    if (state_ != sckConnected)
        return false;
    sent_.append(data);
    return true;
}

QByteArray FakeSocketControl::GetData(qsizetype maxLen)
{
    return takeFront(received_, maxLen);
}

void FakeSocketControl::acceptConnection()
{
    state_ = sckConnected;
    Q_EMIT ConnectEvent();
}

void FakeSocketControl::refuseConnection()
{
    state_ = sckError;
    Q_EMIT ErrorEvent(sckConnectionRefused, QStringLiteral("Connection refused"));
}

void FakeSocketControl::deliver(const QByteArray &bytes)
{
    received_.append(bytes);
    Q_EMIT DataArrival(received_.size());
}

void FakeSocketControl::peerClose()
{
    state_ = sckClosing;
    Q_EMIT CloseEvent();
}

QByteArray FakeSocketControl::takeSent()
{
    QByteArray all;
    all.swap(sent_);
    return all;
}

// ---- factory ----

std::unique_ptr<SocketControl> createSocketControl()
{
    if (installedFactory)
        return installedFactory();
    return std::make_unique<TcpSocketControl>();
}

// Keeps the factory it replaces and restores it in the destructor, so nested guards unwind in
// reverse order.
ScopedSocketFactory::ScopedSocketFactory(SocketFactory factory) : previous_(installedFactory)
{
    installedFactory = std::move(factory);
}

ScopedSocketFactory::~ScopedSocketFactory()
{
    installedFactory = previous_;
}

} // namespace quorvane::platform
