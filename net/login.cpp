/*
 * Builds and sends the login record and the reconnect request. StartupConnect and
 * SendReconnectRequest open the socket, either directly or through the proxy. On the direct path
 * NeedLogin and LoginTick hand the send to the main tick, whose login step reaches LoginStep.
 * LoginStep waits in the event loop until the socket is connected, then writes LoginMsg with the
 * current session code. BuildLoginMsg must have filled LoginMsg before that send, and the NetState
 * flags NeedLogin, LoggedIn and Connecting record how far the login has got.
 */
#include "net/login.h"

#include "net/lobby_link.h"
#include "net/proxy.h"
#include "net/send_queue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace quorvane::net {

namespace {

void WriteBytes(GameMsg &msg, size_t at, size_t size, const QString &text)
{
    // The field is zeroed first, so a shorter text leaves zeros behind it: "bob" in the name field
    // fills bytes 16 to 18 and leaves 19 to 31 at zero.
    std::fill_n(msg.b.begin() + qsizetype(at), size, uint8_t(0));
    const qsizetype n = std::min<qsizetype>(text.size(), qsizetype(size));
    for (qsizetype i = 0; i < n; ++i)
        msg.b[at + size_t(i)] = uint8_t(text.at(i).unicode());
}

// A connection that could not be made: nothing is sent and nothing waits for it.
void LoginConnectionFailed(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    // Clearing NeedLogin stops the main tick from trying this login again.
    net.NeedLogin = false;
    net.LoginTick = 0;
    net.Connecting = false;
    ctx.hooks.view().sysmsgAdd(0, QStringLiteral("连接服务器失败！"));
}

} // namespace

bool IsSingleByteText(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool FitsByteField(const QString &text, size_t size)
{
    // A 17-character ASCII name fails for the 16-byte name field, as does any text holding a
    // character at or above 0x80.
    return size_t(text.size()) <= size && IsSingleByteText(text);
}

void BuildLoginMsg(NetState &net, const QString &name, const QString &credential)
{
    GameMsg &m = net.LoginMsg;
    m.b[2] = 0;
    m.setCmd(cmd::CMD_LOGIN);
    m.b[14] = 1;
    WriteBytes(m, kLoginNameAt, kLoginNameSize, name);
    WriteBytes(m, kLoginCredentialAt, kLoginCredentialSize, credential);
}

void StartupConnect(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    switch (net.ProxyType) {
    case 0:
        ctx.Winsock1->RemoteHost = net.ServerHost;
        ctx.Winsock1->RemotePort = net.ServerPort;
        ctx.Winsock1->Connect();
        // With NeedLogin set and LoginTick at 0, the main tick's login step sends the record once
        // its counter reaches kLoginEvery.
        ctx.TimerBong.setEnabled(true);
        net.NeedLogin = true;
        net.LoginTick = 0;
        break;
    case 5:
        // The proxy path sends the login itself, so the tick must not.
        net.NeedLogin = false;
        ConnectViaProxy(ctx);
        break;
    default:
        break;
    }
}

bool WaitForSocketConnected(NetContext &ctx)
{
    for (;;) {
        switch (ctx.Winsock1->State()) {
        case platform::sckConnected:
            return true;
        case platform::sckClosed:
        case platform::sckClosing:
        case platform::sckError:
            return false;
        default:
            break;
        }
        // Sleep in the event loop until something happens (at most 50 ms), never spinning.
        QTimer wake;
        wake.setSingleShot(true);
        // The single-shot timer makes processEvents return within 50 ms even when no other event
        // arrives, so the state is polled again; any other state, such as still connecting, keeps
        // the loop going.
        wake.start(50);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void LoginStep(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    PostToLobby(ctx, LOBBY_MSG_CONNECT);
    if (!WaitForSocketConnected(ctx)) {
        LoginConnectionFailed(ctx);
        return;
    }
    net.Connecting = true;
    PostToLobby(ctx, LOBBY_MSG_CONNECTED);
    // The session code is copied in at send time, so a code changed after BuildLoginMsg still goes
    // out.
    net.LoginMsg.b[msg::kSession] = net.SessionCode[0];
    net.LoginMsg.b[msg::kSession + 1] = net.SessionCode[1];
    ctx.Winsock1->SendData(QByteArray(reinterpret_cast<const char *>(net.LoginMsg.data()),
                                      qsizetype(net.LoginMsg.size())));
    if (ctx.traceRecord)
        ctx.traceRecord(RecordFrom::Client, net.LoginMsg);
    // LoggedIn lets the main tick's link check watch the socket.
    net.LoggedIn = true;
    net.ReconnectTick = 0;
    net.NeedLogin = false;
    net.LoginTick = 0;
    if (PropLoaded(ctx))
        ctx.PropObj->rec_state(3, true);
}

void TimerKeepAlive_Timer(NetContext &ctx)
{
    GameMsg keepAlive;
    keepAlive.setCmd(cmd::CMD_KEEP_ALIVE);
    keepAlive.b[msg::kSeat] = ctx.client.hand.custom[0].seat;
    SendGameMsg(ctx.client, keepAlive);
}

void SendReconnectRequest(NetContext &ctx, GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableView &view = ctx.hooks.view();
    view.sysmsgClear(0);
    view.sysmsgClear(1);
    view.sysmsgAdd(0, QStringLiteral("正在重新连接服务器..."));
    msg.setCmd(cmd::CMD_RECONNECT);
    msg.b[msg::kSession] = net.SessionCode[0];
    msg.b[msg::kSession + 1] = net.SessionCode[1];
    msg.setLe32(msg::kUserId, net.UserId);
    // With ProxyRaw set, arriving bytes go straight into the receive ring instead of the proxy
    // buffer.
    net.ProxyRaw = true;
    ctx.Winsock1->Close();
    switch (net.ProxyType) {
    case 0:
        ctx.Winsock1->Connect();
        net.NeedLogin = true;
        net.LoginTick = 0;
        break;
    case 5:
        net.NeedLogin = false;
        ConnectViaProxy(ctx);
        break;
    default:
        break;
    }
}

} // namespace quorvane::net
