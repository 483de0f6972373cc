/*
 * Runs a SOCKS5 handshake with a proxy before the game link starts. ConnectViaProxy empties both
 * rings, opens the socket to the proxy and sends the greeting. Each proxy reply lands in the proxy
 * ring, and ProxyDataArrival judges it by the waiting step in ProxyStep. SendProxyRequest then
 * sends the next request, moves the step from odd to even and empties the proxy ring, so the next
 * reply always starts at read offset 0. A bad reply goes through Fail, which sets the step idle,
 * shows a message and closes the socket. A whole connect reply goes through ConnectedThrough,
 * which hands any extra bytes to the game ring, sends the login record and enables the main timer.
 */
#include "net/proxy.h"

#include "net/lobby_link.h"
#include "net/login.h"
#include "net/send_queue.h"
#include "platform/message_box.h"

#include <QStringList>

namespace quorvane::net {

namespace {

constexpr uint8_t kSocksVersion = 5;
constexpr uint8_t kAuthVersion = 1;
constexpr uint8_t kMethodNone = 0;
constexpr uint8_t kMethodUserPassword = 2;
constexpr uint8_t kAddressIPv4 = 1;
constexpr uint8_t kAddressName = 3;
constexpr uint8_t kAddressIPv6 = 4;

// Bytes waiting in the proxy ring between its read and write indices.
int32_t ProxyBytesWaiting(const NetState &net)
{
    return RingUsed(net.ProxyReadPos, net.ProxyWritePos, kProxyRingSize);
}

// Reads the byte i places past the read index, wrapping at the ring size, without consuming it.
uint8_t ProxyByte(const NetState &net, int32_t i)
{
    return net.ProxyBuf[size_t((net.ProxyReadPos + i) % kProxyRingSize)];
}

// The length of the whole connect reply, once enough of it has arrived to tell; 0 while
// that is not known yet, -1 for an address type that does not exist.
int32_t ConnectReplyLength(const NetState &net)
{
    const int32_t have = ProxyBytesWaiting(net);
    if (have < 4)
        return 0;
    // Byte 3 of the reply is the address type; it fixes how long the bound address that follows
    // is.
    switch (ProxyByte(net, 3)) {
    case kAddressIPv4:
        return 4 + 4 + 2;
    case kAddressIPv6:
        return 4 + 16 + 2;
    case kAddressName:
        // A name carries its own length in byte 4. Example: length 11 gives 4 + 1 + 11 + 2 = 18
        // bytes in all.
        return have < 5 ? 0 : 4 + 1 + ProxyByte(net, 4) + 2;
    default:
        return -1;
    }
}

void Fail(NetContext &ctx, const QString &text)
{
    // Later arrivals on this connection are not answered again.
    ctx.client.net.ProxyStep = kProxyIdle;
    platform::MessageBox(text);
    ctx.Winsock1->Close();
}

// The proxy has connected through: the rest of what arrived belongs to the game.
void ConnectedThrough(NetContext &ctx, int32_t replyLength)
{
    NetState &net = ctx.client.net;
    // Skips the reply itself; whatever follows it in the proxy ring is already game data.
    net.ProxyReadPos = (net.ProxyReadPos + replyLength) % kProxyRingSize;
    QByteArray rest;
    while (net.ProxyReadPos != net.ProxyWritePos) {
        rest.append(char(net.ProxyBuf[size_t(net.ProxyReadPos)]));
        net.ProxyReadPos = (net.ProxyReadPos + 1) % kProxyRingSize;
    }
    // Empties the proxy ring once its remaining bytes are copied out.
    ResetProxyBuffer(net);
    // Cleared again at the start of ConnectViaProxy; set only here, once the tunnel is through.
    net.ProxyRaw = true;
    if (!rest.isEmpty()) {
        // The game ring was emptied when the proxy connection began, so this always fits.
        for (char c : rest) {
            net.RecvBuf[size_t(net.RecvWrite)] = uint8_t(c);
            net.RecvWrite = (net.RecvWrite + 1) % kRingSize;
        }
        // Flags the copied bytes as waiting and zeroes RecvTick, just as for data that arrives
        // from the socket.
        net.DataPending = true;
        net.RecvTick = 0;
    }
    PostToLobby(ctx, LOBBY_MSG_CONNECTED);
    ctx.hooks.view().sysmsgClear(0);
    ctx.hooks.view().sysmsgAdd(0, QStringLiteral("连接代理服务器成功！"));
    // Sent as it stands: bytes 260-261 hold what the last reconnect request wrote, if any.
    ctx.Winsock1->SendData(QByteArray(reinterpret_cast<const char *>(net.LoginMsg.data()),
                                      qsizetype(net.LoginMsg.size())));
    if (ctx.traceRecord)
        ctx.traceRecord(RecordFrom::Client, net.LoginMsg);
    // The main timer runs only once the game link is through the proxy.
    ctx.TimerBong.setEnabled(true);
}

// Keeps only the low byte of each UTF-16 unit, one byte per character, with no encoding step.
QByteArray Latin1Bytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(char(uint8_t(c.unicode())));
    return out;
}

} // namespace

QByteArray ProxyGreeting()
{
    // The greeting offers exactly the two methods, none and user/password, that the method reply
    // check accepts.
    return QByteArray("\x05\x02\x00\x02", 4);
}

QByteArray ProxyAuthRequest(const NetState &net)
{
    QByteArray req;
    req.append(char(kAuthVersion));
    // The length byte is followed by the name cut to that many characters; the password is sent
    // the same way.
    req.append(char(net.ProxyUserLen));
    req.append(Latin1Bytes(net.ProxyUser.left(net.ProxyUserLen)));
    req.append(char(net.ProxyPasswordLen));
    req.append(Latin1Bytes(net.ProxyPassword.left(net.ProxyPasswordLen)));
    return req;
}

std::optional<std::array<uint8_t, 4>> DottedIPv4(const QString &host)
{
    // Exactly four parts are needed. Example: "1.2.3" and "1.2.3.4.5" give nothing.
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const QString &p = parts.at(i);
        if (p.isEmpty() || p.size() > 3)
            return std::nullopt;
        int value = 0;
        for (const QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255)
            return std::nullopt;
        out[size_t(i)] = uint8_t(value);
    }
    return out;
}

bool ProxyCanReach(const QString &host)
{
    // An empty host is refused; a name must also pass FitsByteField with a limit of 255.
    return DottedIPv4(host) || (!host.isEmpty() && FitsByteField(host, 255));
}

QByteArray ProxyConnectRequest(const NetState &net)
{
    // The fixed head of the connect request; the address type, the address and the port follow.
    QByteArray req("\x05\x01\x00", 3);
    if (const auto ip = DottedIPv4(net.ServerHost)) {
        req.append(char(kAddressIPv4));
        for (uint8_t b : *ip)
            req.append(char(b));
    } else {
        // Cut to 255 characters so the length fits its single byte.
        const QByteArray name = Latin1Bytes(net.ServerHost.left(255));
        req.append(char(kAddressName));
        req.append(char(name.size()));
        req.append(name);
    }
    // The port goes high byte first. Example: 8080 goes out as 0x1F, 0x90.
    req.append(char(net.ServerPort >> 8));
    req.append(char(net.ServerPort & 0xFF));
    return req;
}

void SendProxyRequest(NetContext &ctx, uint8_t &step)
{
    NetState &net = ctx.client.net;
    QByteArray req;
    // Only the three sending steps build a request; any other step returns with step unchanged and
    // nothing sent.
    switch (step) {
    case kProxyGreeting:
        req = ProxyGreeting();
        break;
    case kProxyAuth:
        req = ProxyAuthRequest(net);
        break;
    case kProxyConnect:
        req = ProxyConnectRequest(net);
        break;
    default:
        return;
    }
    // The step moves to its waiting value before the send, so a reply handled at once already
    // finds the right step.
    ++step;
    // Emptied before the send, so the reply to this request is read from offset 0.
    ResetProxyBuffer(net);
    ctx.Winsock1->SendData(req);
}

void ConnectViaProxy(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    // Both rings are emptied here; ConnectedThrough relies on the game ring being empty.
    ResetRingBuffers(net);
    net.ProxyRaw = false;
    // A connection still open (to the game server or an earlier proxy) must not carry the
    // handshake.
    if (ctx.Winsock1->State() != platform::sckClosed)
        ctx.Winsock1->Close();
    ctx.Winsock1->RemoteHost = net.ProxyHost;
    ctx.Winsock1->RemotePort = net.ProxyPort;
    ctx.Winsock1->Connect();
    // On failure Connecting is cleared and LoggedIn is left as it was.
    if (!WaitForSocketConnected(ctx)) {
        net.Connecting = false;
        ctx.hooks.view().sysmsgAdd(0, QStringLiteral("连接代理服务器失败！"));
        return;
    }
    net.Connecting = true;
    net.ProxyStep = kProxyIdle;
    ResetProxyBuffer(net);
    net.ProxyStep = kProxyGreeting;
    SendProxyRequest(ctx, net.ProxyStep);
    // Logged in only once the greeting is out, with the reconnect tick started from 0.
    net.LoggedIn = true;
    net.ReconnectTick = 0;
}

void ProxyDataArrival(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    // Every reply is judged by its first two bytes, so nothing happens until two have arrived.
    if (ProxyBytesWaiting(net) < 2)
        return;
    const uint8_t r0 = ProxyByte(net, 0);
    const uint8_t r1 = ProxyByte(net, 1);
    switch (net.ProxyStep) {
    case kProxyMethodWait:
        if (r0 == kSocksVersion && (r1 == kMethodNone || r1 == kMethodUserPassword)) {
            // The proxy's chosen method decides whether user name and password are sent or the
            // connect request follows at once.
            net.ProxyStep = r1 == kMethodUserPassword ? kProxyAuth : kProxyConnect;
            SendProxyRequest(ctx, net.ProxyStep);
        } else {
            Fail(ctx, QStringLiteral("请求代理失败！"));
        }
        break;
    case kProxyAuthWait:
        if (r0 == kAuthVersion && r1 == 0) {
            net.ProxyStep = kProxyConnect;
            SendProxyRequest(ctx, net.ProxyStep);
        } else {
            Fail(ctx, QStringLiteral("代理服务器用户验证失败！"));
        }
        break;
    case kProxyConnectWait: {
        // The version and the success code are checked before the reply's length is worked out.
        if (r0 != kSocksVersion || r1 != 0) {
            Fail(ctx, QStringLiteral("通过代理连接主站失败！"));
            break;
        }
        const int32_t length = ConnectReplyLength(net);
        if (length < 0) {
            Fail(ctx, QStringLiteral("通过代理连接主站失败！"));
            break;
        }
        // A length of 0 means the address type or name length has not arrived yet; this call
        // returns and leaves the bytes for the next arrival.
        if (length == 0 || ProxyBytesWaiting(net) < length)
            break; // the rest of the reply is still on its way
        ConnectedThrough(ctx, length);
        break;
    }
    // Idle (after Fail) and the sending steps ignore whatever arrives.
    default:
        break;
    }
}

} // namespace quorvane::net
