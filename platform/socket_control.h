#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QTcpSocket;
class QTimer;

namespace quorvane::platform {

// The states of the classic TCP client control, by their numbers; the client tests them.
enum SocketState : int {
    sckClosed = 0,
    sckOpen = 1,
    sckListening = 2,
    sckConnectionPending = 3,
    sckResolvingHost = 4,
    sckHostResolved = 5,
    sckConnecting = 6,
    sckConnected = 7,
    sckClosing = 8, // the peer has closed; call Close to return to sckClosed
    sckError = 9,
};

// Error numbers raised with ErrorEvent, the classic socket error codes.
enum SocketError : int {
    sckConnectionReset = 10054,
    sckTimedOut = 10060,
    sckConnectionRefused = 10061,
    sckHostUnreachable = 10065,
    sckHostNotFound = 11001,
    sckOtherError = 10050,
};

// The TCP client control the client calls Winsock1: a remote host and port, a state number,
// and three events. Connect is asynchronous; the events come from the event loop.
// Real sockets come from createSocketControl(); tests install a FakeSocketControl.
class SocketControl : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SocketControl() override = default;

    // Where Connect goes; plain values, as on the classic control.
    QString RemoteHost;
    uint16_t RemotePort = 0;

    virtual int State() const = 0;
    // Starts connecting to RemoteHost:RemotePort (names are resolved). Works from the closed
    // and error states; in any other state it does nothing and returns false.
    virtual bool Connect() = 0;
    // Drops the connection at once; the state is sckClosed on return. Bytes already handed
    // to SendData still go out. Bytes not yet taken with GetData are discarded.
    virtual void Close() = 0;
    // Sends bytes when connected; returns false (and sends nothing) in any other state.
    virtual bool SendData(const QByteArray &data) = 0;
    // Takes the received bytes not taken yet (at most maxLen of them when maxLen >= 0).
    virtual QByteArray GetData(qsizetype maxLen = -1) = 0;
    // Received bytes waiting for GetData.
    virtual qsizetype BytesReceived() const = 0;

Q_SIGNALS:
    // Bytes arrived; bytesTotal is how many now wait for GetData.
    void DataArrival(qsizetype bytesTotal);
    // The connection stands (the Connect event).
    void ConnectEvent();
    // The peer closed the connection; the state is sckClosing (the Close event).
    void CloseEvent();
    // Connecting failed or the connection broke; the state is sckError.
    void ErrorEvent(int number, const QString &description);
};

// The real control on QTcpSocket. Each Connect uses a fresh socket, so a socket still
// sending its last bytes after Close never mixes with the next connection.
class TcpSocketControl : public SocketControl
{
    Q_OBJECT
public:
    explicit TcpSocketControl(QObject *parent = nullptr);
    ~TcpSocketControl() override;

    int State() const override { return state_; }
    bool Connect() override;
    void Close() override;
    bool SendData(const QByteArray &data) override;
    QByteArray GetData(qsizetype maxLen = -1) override;
    qsizetype BytesReceived() const override { return received_.size(); }

    // How long a connection attempt may take before it fails with sckTimedOut.
    void setConnectTimeout(int ms) { connectTimeoutMs_ = ms; }

private:
    void setState(int state) { state_ = state; }
    void readAvailable();
    void onStateChanged(int qtState);
    void onDisconnected();
    void onError(int qtError);
    void fail(int number, const QString &description);
    void release();

    QTcpSocket *socket_ = nullptr;
    QTimer *connectTimer_ = nullptr;
    QByteArray received_;
    int state_ = sckClosed;
    int connectTimeoutMs_ = 30000;
    bool inConnect_ = false;
    int deferredError_ = 0;
    QString deferredDescription_;
};

// A socket for tests: records what is sent; the test decides when the peer connects,
// refuses, sends bytes or closes. The events are emitted at once, from the call that
// causes them, except where autoAccept defers the connection to the event loop.
class FakeSocketControl : public SocketControl
{
    Q_OBJECT
public:
    using SocketControl::SocketControl;

    int State() const override { return state_; }
    bool Connect() override;
    void Close() override;
    bool SendData(const QByteArray &data) override;
    QByteArray GetData(qsizetype maxLen = -1) override;
    qsizetype BytesReceived() const override { return received_.size(); }

    // The pending Connect succeeds: state sckConnected and ConnectEvent.
    void acceptConnection();
    // The pending Connect fails: state sckError and ErrorEvent.
    void refuseConnection();
    // The peer sends bytes: DataArrival.
    void deliver(const QByteArray &bytes);
    // The peer closes: state sckClosing and CloseEvent.
    void peerClose();
    // Sets the state without any event.
    void setState(int state) { state_ = state; }
    // When set, every Connect is accepted from the event loop (a queued call).
    void setAutoAccept(bool on) { autoAccept_ = on; }

    // Everything sent since the last takeSent().
    QByteArray takeSent();
    const QByteArray &sent() const { return sent_; }
    int connectCount() const { return connectCount_; }
    int closeCount() const { return closeCount_; }
    // Host and port of the latest Connect.
    QString connectedHost;
    uint16_t connectedPort = 0;

private:
    QByteArray received_;
    QByteArray sent_;
    int state_ = sckClosed;
    int connectCount_ = 0;
    int closeCount_ = 0;
    bool autoAccept_ = false;
};

// Makes the socket control the client uses: a TcpSocketControl unless a test installed a
// factory.
using SocketFactory = std::function<std::unique_ptr<SocketControl>()>;
std::unique_ptr<SocketControl> createSocketControl();

// Installs a socket factory for the lifetime of the guard.
class ScopedSocketFactory
{
public:
    explicit ScopedSocketFactory(SocketFactory factory);
    ~ScopedSocketFactory();
    ScopedSocketFactory(const ScopedSocketFactory &) = delete;
    ScopedSocketFactory &operator=(const ScopedSocketFactory &) = delete;

private:
    SocketFactory previous_;
};

} // namespace quorvane::platform
