#include "net/net_context.h"

#include "net/main_tick.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "platform/window_bus.h"

#include <cstdio>

namespace quorvane::net {

namespace {

constexpr int kTimerBongInterval = 50;

// A full ring ends the program, as a full receive buffer always has: the lobby comes
// back, and the one line on standard error says why.
void EndOnOverflow(NetContext &net, const char *what)
{
    std::fprintf(stderr,
                 "quorvane: %s full, the server sent more than the client can hold; "
                 "ending\n",
                 what);
    std::fflush(stderr);
    net.hooks.RestoreLobbyWindow();
    platform::EndProgram(1);
}

} // namespace

NetContext::NetContext(Client &c, std::unique_ptr<platform::SocketControl> socket, QObject *parent)
    : QObject(parent), client(c),
      Winsock1(socket ? std::move(socket) : platform::createSocketControl()),
      TimerBong(kTimerBongInterval, false)
{
    connect(Winsock1.get(), &platform::SocketControl::DataArrival, this,
            [this](qsizetype) { Winsock1_DataArrival(*this); });
    connect(Winsock1.get(), &platform::SocketControl::CloseEvent, this,
            [this] { Winsock1_Close(*this); });
    connect(Winsock1.get(), &platform::SocketControl::ConnectEvent, this,
            [this] { Winsock1_Connect(*this); });
    connect(&TimerBong, &platform::TimerControl::Timer, this, [this] { TimerBong_Timer(*this); });
}

NetContext::~NetContext()
{
    Winsock1->disconnect(this);
}

void Winsock1_DataArrival(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    const QByteArray bytes = ctx.Winsock1->GetData();
    if (bytes.isEmpty())
        return;
    if (net.ProxyRaw) {
        for (char c : bytes) {
            const int32_t next = (net.RecvWrite + 1) % kRingSize;
            if (next == net.RecvRead) {
                EndOnOverflow(ctx, "receive buffer");
                return;
            }
            net.RecvBuf[size_t(net.RecvWrite)] = uint8_t(c);
            net.RecvWrite = next;
        }
        net.DataPending = true;
        net.RecvTick = 0;
    } else {
        for (char c : bytes) {
            const int32_t next = (net.ProxyWritePos + 1) % kProxyRingSize;
            if (next == net.ProxyReadPos) {
                EndOnOverflow(ctx, "proxy buffer");
                return;
            }
            net.ProxyBuf[size_t(net.ProxyWritePos)] = uint8_t(c);
            net.ProxyWritePos = next;
        }
        ctx.hooks.ProxyDataArrival();
    }
}

void Winsock1_Close(NetContext &ctx)
{
    // The main tick notices the lost connection.
    ctx.Winsock1->Close();
}

void Winsock1_Connect(NetContext &)
{
    // Whoever connects waits for the socket's state instead.
}

bool PropLoaded(const NetContext &net)
{
    return net.client.table.Prop_GameDllState > 0 && net.PropObj != nullptr;
}

bool LobbyWindowFound(const NetContext &net)
{
    return !platform::FindWindow(net.client.net.LobbyTitle).isNull();
}

} // namespace quorvane::net
