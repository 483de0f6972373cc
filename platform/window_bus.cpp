/*
 * Carries messages between top-level windows of one user over local sockets: a registered
 * BusWindow listens on a socket file named from a hash of its title, the process id and a serial,
 * inside the runtime directory. FindWindow matches that hashed prefix and probes candidates newest
 * first. SendMessage, PostMessage and IsIconic call a window of this process directly. Otherwise
 * they write a fixed-size request over a connection cached by Links, and wait for a reply except
 * when posting. On the receiving side, onNewConnection checks each peer's user and onData splits
 * its stream into requests, runs the window procedure and writes the reply. localWindows, keyed by
 * socket path, decides which handles are served in-process.
 */
#include "platform/window_bus.h"

#include "platform/ending.h"
#include "platform/runtime_dir.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <QtEndian>
#include <cstdio>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::platform {

namespace {

// Requests and replies are fixed-size little-endian records on a stream.
constexpr uint32_t kRequestMagic = 0x31425651; // "QVB1"
constexpr uint32_t kReplyMagic = 0x31525651;   // "QVR1"
// A request holds magic, kind, msg, wParam and lParam, four bytes each at offsets 0, 4, 8, 12 and
// 16; a reply holds magic and then the 32-bit result.
constexpr qsizetype kRequestSize = 20;
constexpr qsizetype kReplySize = 8;
// A post gets no reply; a send and an iconic query each get exactly one reply record.
enum Kind : uint32_t { kPost = 1, kSend = 2, kQueryIconic = 3 };

// Negative means the real user id of this process; only setExpectedPeerUidForTesting changes it.
int expectedUid = -1;
// Counts registrations in this process, so two windows with one title, or one window registering
// again, never share a socket path.
int serial = 0;

uid_t ownUid()
{
    return expectedUid >= 0 ? static_cast<uid_t>(expectedUid) : ::getuid();
}

// The peer of a connected local socket must run as this user.
bool peerIsSameUser(qintptr fd)
{
    // A negative descriptor or a failing SO_PEERCRED query counts as another user.
    struct ucred cred = {};
    socklen_t len = sizeof cred;
    if (fd < 0 || ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ownUid();
}

QHash<QString, BusWindow *> &localWindows()
{
    static QHash<QString, BusWindow *> windows;
    return windows;
}

QString titlePrefix(const QString &title)
{
    // Only the first 32 hex characters of the SHA-256 digest are kept, so a title of any length or
    // characters gives a fixed-length prefix that is safe in a file name: "w-", 32 hex digits,
    // "-".
    const QByteArray digest =
        QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("w-") + QString::fromLatin1(digest) + QLatin1Char('-');
}

QByteArray request(uint32_t kind, uint32_t msg, int32_t wParam, int32_t lParam)
{
    QByteArray bytes(kRequestSize, '\0');
    char *p = bytes.data();
    qToLittleEndian<uint32_t>(kRequestMagic, p);
    qToLittleEndian<uint32_t>(kind, p + 4);
    qToLittleEndian<uint32_t>(msg, p + 8);
    qToLittleEndian<int32_t>(wParam, p + 12);
    qToLittleEndian<int32_t>(lParam, p + 16);
    return bytes;
}

// Open connections from this process to windows of other processes, one per window, so
// that what one process posts to one window arrives in order.
class Links
{
public:
    static Links &instance()
    {
        static Links links;
        return links;
    }

    // Reuses a cached link only while it is connected. Otherwise it connects anew, waiting at most
    // a second, and keeps the socket only if the peer runs as this user.
    QLocalSocket *get(const QString &path)
    {
        if (QLocalSocket *s = sockets_.value(path)) {
            if (s->state() == QLocalSocket::ConnectedState)
                return s;
            drop(path);
        }
        // Owned by the application, so the links still open end with it.
        auto *s = new QLocalSocket(QCoreApplication::instance());
        s->connectToServer(path);
        if (!s->waitForConnected(1000) || !peerIsSameUser(s->socketDescriptor())) {
            const bool refused = s->error() == QLocalSocket::ConnectionRefusedError ||
                                 s->error() == QLocalSocket::ServerNotFoundError;
            s->abort();
            delete s;
            // Refused or missing means nobody listens on the file, so it is removed as stale.
            if (refused)
                removeStale(path);
            return nullptr;
        }
        sockets_.insert(path, s);
        // Drops only if the map still holds this socket, so the late signal of an old link cannot
        // drop a newer one to the same path.
        QObject::connect(s, &QLocalSocket::disconnected, s, [this, path, s] {
            if (sockets_.value(path) == s)
                drop(path);
        });
        return s;
    }

    void drop(const QString &path)
    {
        if (QLocalSocket *s = sockets_.take(path)) {
            s->abort();
            // Deleted later, as drop can run inside this socket's own disconnected signal.
            s->deleteLater();
        }
    }

    // A socket file nobody listens on any more: the process that made it died.
    static void removeStale(const QString &path)
    {
        struct stat info = {};
        const QByteArray native = QFile::encodeName(path);
        // lstat does not follow a link; only a socket file owned by the real user is removed,
        // whatever setExpectedPeerUidForTesting says.
        if (::lstat(native.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
            info.st_uid == ::getuid())
            ::unlink(native.constData());
    }

    // Writes a request; on a broken cached link, tries once more on a fresh one.
    QLocalSocket *write(const QString &path, const QByteArray &bytes)
    {
        // Two attempts: the first may find a cached link the peer has closed, and get then
        // reconnects.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QLocalSocket *s = get(path);
            if (!s)
                return nullptr;
            if (s->write(bytes) == bytes.size() && s->waitForBytesWritten(1000))
                return s;
            // waitForBytesWritten can report false when the bytes already went out, so an empty
            // queue on a connected socket also counts as written.
            if (s->bytesToWrite() == 0 && s->state() == QLocalSocket::ConnectedState)
                return s; // written at once
            drop(path);
        }
        return nullptr;
    }

private:
    // QPointer makes a socket deleted elsewhere read as absent in get.
    QHash<QString, QPointer<QLocalSocket>> sockets_;
};

// A window of this process is present without any connection; otherwise a one-second connect and
// user check, closed at once. A refused or missing server removes the stale file.
bool probe(const QString &path)
{
    if (localWindows().contains(path))
        return true;
    QLocalSocket s;
    s.connectToServer(path);
    if (s.waitForConnected(1000)) {
        const bool ok = peerIsSameUser(s.socketDescriptor());
        s.abort();
        return ok;
    }
    if (s.error() == QLocalSocket::ConnectionRefusedError ||
        s.error() == QLocalSocket::ServerNotFoundError)
        Links::removeStale(path);
    return false;
}

} // namespace

WindowHandle FindWindow(const QString &title)
{
    if (title.isEmpty())
        return {};
    const QString dir = RuntimeDir();
    if (dir.isEmpty())
        return {};
    const QString prefix = titlePrefix(title);
    // The newest window of that title first, as a restarted program should win.
    const QFileInfoList entries = QDir(dir).entryInfoList({prefix + QLatin1Char('*')},
                                                          QDir::System | QDir::Files, QDir::Time);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        // The first candidate that answers as this user wins; stale ones before it are removed by
        // probe.
        if (probe(path))
            return WindowHandle{path};
    }
    return {};
}

namespace {

// Sends a request to a window of another process and waits for its 32-bit answer.
std::optional<int32_t> ask(const QString &path, const QByteArray &req, int timeoutMs)
{
    Links &links = Links::instance();
    QLocalSocket *s = links.write(path, req);
    if (!s)
        return std::nullopt;
    // Blocks without an event loop, each wait up to timeoutMs, and loops because a reply may
    // arrive in pieces; a reply trickling in can take longer than timeoutMs in all.
    while (s->bytesAvailable() < kReplySize) {
        if (!s->waitForReadyRead(timeoutMs)) {
            links.drop(path); // a late answer must not be read as the next one's
            return std::nullopt;
        }
    }
    const QByteArray reply = s->read(kReplySize);
    // A wrong magic means the stream is out of step; dropping the link makes the next request use
    // a fresh connection.
    if (qFromLittleEndian<uint32_t>(reply.constData()) != kReplyMagic) {
        links.drop(path);
        return std::nullopt;
    }
    return qFromLittleEndian<int32_t>(reply.constData() + 4);
}

} // namespace

int32_t SendMessage(const WindowHandle &window, uint32_t msg, int32_t wParam, int32_t lParam,
                    bool *ok, int timeoutMs)
{
    std::optional<int32_t> result;
    // A local window is called synchronously, with no time-out; a null handle leaves result empty,
    // so *ok is false.
    if (BusWindow *local = localWindows().value(window.path))
        result = local->deliver(msg, wParam, lParam);
    else if (!window.isNull())
        result = ask(window.path, request(kSend, msg, wParam, lParam), timeoutMs);
    if (ok)
        *ok = result.has_value();
    // Failure returns 0, the same as a procedure answering 0; only *ok tells them apart.
    return result.value_or(0);
}

bool PostMessage(const WindowHandle &window, uint32_t msg, int32_t wParam, int32_t lParam)
{
    if (window.isNull())
        return false;
    if (BusWindow *local = localWindows().value(window.path)) {
        // The local post goes through the event loop so it returns at once like a remote one; the
        // QPointer skips a window destroyed before the call runs.
        QPointer<BusWindow> target(local);
        QMetaObject::invokeMethod(
            local,
            [target, msg, wParam, lParam] {
                if (target)
                    target->deliver(msg, wParam, lParam);
            },
            Qt::QueuedConnection);
        return true;
    }
    // True only means the request was written, not that the window has handled it.
    return Links::instance().write(window.path, request(kPost, msg, wParam, lParam)) != nullptr;
}

bool IsWindow(const WindowHandle &window)
{
    return !window.isNull() && probe(window.path);
}

bool IsIconic(const WindowHandle &window)
{
    if (window.isNull())
        return false;
    if (BusWindow *local = localWindows().value(window.path))
        return local->isMinimized();
    // A failed or timed-out query reads as not minimised.
    return ask(window.path, request(kQueryIconic, 0, 0, 0), 5000).value_or(0) != 0;
}

int32_t CallWindowProc(const WindowProc &proc, const WindowHandle &hwnd, uint32_t msg,
                       int32_t wParam, int32_t lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// ---- BusWindow ----

BusWindow::BusWindow(const QString &title, QWidget *widget, QObject *parent)
    : QObject(parent), title_(title), widget_(widget)
{
    proc_ = [this](const WindowHandle &hwnd, uint32_t msg, int32_t wParam, int32_t lParam) {
        return DefWindowProc(hwnd, msg, wParam, lParam);
    };
    // Registration can fail (empty title, no runtime directory, listen error); the window then
    // exists with a null handle and isRegistered is false.
    registerTitle();
}

BusWindow::~BusWindow()
{
    unregister();
}

bool BusWindow::isRegistered() const
{
    return server_ && server_->isListening();
}

void BusWindow::setTitle(const QString &title)
{
    // The same title is registered again when the earlier attempt did not succeed.
    if (title == title_ && isRegistered())
        return;
    unregister();
    title_ = title;
    registerTitle();
}

void BusWindow::registerTitle()
{
    if (title_.isEmpty())
        return;
    const QString dir = RuntimeDir();
    if (dir.isEmpty())
        return;
    const QString path =
        dir + QLatin1Char('/') + titlePrefix(title_) +
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    server_ = new QLocalServer(this);
    // The socket file is limited to this user; each connection's peer is checked in
    // onNewConnection as well.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A leftover file at this path can only come from an earlier process with the same pid.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        std::fprintf(stderr, "window bus: cannot listen on %s: %s\n", qPrintable(path),
                     qPrintable(server_->errorString()));
        delete server_;
        server_ = nullptr;
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &BusWindow::onNewConnection);
    handle_ = WindowHandle{path};
    localWindows().insert(path, this);
    // The socket file goes away with the process, also when it ends through EndProgram.
    AddEndHook(this, [this] { unregister(); });
}

void BusWindow::unregister()
{
    // The end hook goes first, so ending the program later does not call unregister on a window
    // already gone.
    RemoveEndHooks(this);
    if (!handle_.isNull())
        localWindows().remove(handle_.path);
    handle_ = {};
    for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
        // Detached from this before the abort, so their disconnected handlers do not edit buffers_
        // while it is being walked; deleted later, as one may be the socket whose handler is
        // running.
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
    }
    buffers_.clear();
    if (server_) {
        server_->close(); // removes the socket file
        // Deleted later, as unregister can run from a window procedure called under
        // onNewConnection.
        server_->deleteLater();
        server_ = nullptr;
    }
}

WindowProc BusWindow::setWindowProc(WindowProc proc)
{
    WindowProc previous = std::move(proc_);
    proc_ = std::move(proc);
    // Handing back the replaced procedure lets the new one pass messages on through
    // CallWindowProc.
    return previous;
}

int32_t BusWindow::deliver(uint32_t msg, int32_t wParam, int32_t lParam)
{
    // A copy: the procedure may replace itself while it runs.
    const WindowProc proc = proc_;
    // handle_ is null when the window is not registered.
    return CallWindowProc(proc, handle_, msg, wParam, lParam);
}

int32_t BusWindow::DefWindowProc(const WindowHandle &, uint32_t msg, int32_t wParam, int32_t)
{
    if (msg != WM_SYSCOMMAND)
        return 0;
    // The low four bits of a system command are the system's own.
    switch (wParam & 0xFFF0) {
    case SC_RESTORE:
        minimized_ = false;
        if (widget_) {
            widget_->showNormal();
            widget_->raise();
            widget_->activateWindow();
        }
        break;
    case SC_MINIMIZE:
        minimized_ = true;
        if (widget_)
            widget_->showMinimized();
        break;
    default:
        break;
    }
    return 0;
}

bool BusWindow::isMinimized() const
{
    // An attached widget decides; minimized_ only follows the commands when there is no widget or
    // it was destroyed.
    if (widget_)
        return widget_->isMinimized();
    return minimized_;
}

void BusWindow::setExpectedPeerUidForTesting(int uid)
{
    // Changes the user that both outgoing and incoming connections must match.
    expectedUid = uid;
}

void BusWindow::onNewConnection()
{
    // A window procedure may destroy this window while it runs.
    QPointer<BusWindow> self(this);
    // Checked on every pass, as onData may run a procedure that destroys or unregisters this
    // window.
    while (self && server_ && server_->hasPendingConnections()) {
        QLocalSocket *socket = server_->nextPendingConnection();
        if (!peerIsSameUser(socket->socketDescriptor())) {
            std::fprintf(stderr, "window bus: refused a connection from another user\n");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        buffers_.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Deleted only if still tracked, since unregister or onData may have deleted it
            // already.
            if (buffers_.remove(socket))
                socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would otherwise wait for more data.
        if (socket->bytesAvailable() > 0)
            onData(socket);
    }
}

void BusWindow::onData(QLocalSocket *socket)
{
    QPointer<BusWindow> self(this);
    QPointer<QLocalSocket> alive(socket);
    if (!buffers_.contains(socket))
        return;
    // For example 45 bytes buffered give two requests handled and 5 bytes kept.
    buffers_[socket].append(socket->readAll());
    for (;;) {
        // A procedure run by deliver may destroy this window or the socket, or unregister; each is
        // checked again before the next request.
        if (!self || !alive || !buffers_.contains(socket))
            return;
        QByteArray &buffer = buffers_[socket];
        if (buffer.size() < kRequestSize)
            return;
        // Take the request out before handling it: a handler that pumps events may get
        // the next request of this connection handled meanwhile, still in order.
        const QByteArray req = buffer.left(kRequestSize);
        buffer.remove(0, kRequestSize);
        const char *p = req.constData();
        const uint32_t kind = qFromLittleEndian<uint32_t>(p + 4);
        // A bad magic or unknown kind closes the connection with no reply, dropping the bytes
        // still buffered.
        if (qFromLittleEndian<uint32_t>(p) != kRequestMagic ||
            (kind != kPost && kind != kSend && kind != kQueryIconic)) {
            buffers_.remove(socket);
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
            return;
        }
        const uint32_t msg = qFromLittleEndian<uint32_t>(p + 8);
        const int32_t wParam = qFromLittleEndian<int32_t>(p + 12);
        const int32_t lParam = qFromLittleEndian<int32_t>(p + 16);
        const int32_t result =
            kind == kQueryIconic ? (isMinimized() ? 1 : 0) : deliver(msg, wParam, lParam);
        // A post is never answered, nor is a sender that has disconnected meanwhile.
        if (kind != kPost && alive && alive->state() == QLocalSocket::ConnectedState) {
            QByteArray reply(kReplySize, '\0');
            qToLittleEndian<uint32_t>(kReplyMagic, reply.data());
            qToLittleEndian<int32_t>(result, reply.data() + 4);
            alive->write(reply);
            alive->flush();
        }
    }
}

} // namespace quorvane::platform
