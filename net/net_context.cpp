#include "net/net_context.h"

#include "net/login.h"
#include "net/login_answer.h"
#include "net/main_tick.h"
#include "net/other_exit.h"
#include "net/reconnect_dialog.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "platform/window_bus.h"

#include <cstdio>

namespace quorvane::net {

namespace {

constexpr int kTimerBongInterval = 50;

// A full ring means the server has sent far more than the client can take: the lobby
// comes back, one line on standard error says why, and the program ends.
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

// Appends bytes to a ring byte by byte. False when the ring is full: the write index would
// catch up with the read index, so the bytes from there on are not written.
template <size_t N>
bool AppendToRing(std::array<uint8_t, N> &ring, int32_t &write, int32_t read,
                  const QByteArray &bytes)
{
    for (char c : bytes) {
        const int32_t next = (write + 1) % int32_t(N);
        if (next == read)
            return false;
        ring[size_t(write)] = uint8_t(c);
        write = next;
    }
    return true;
}

} // namespace

NetContext::NetContext(Client &c, std::unique_ptr<platform::SocketControl> socket, QObject *parent)
    : QObject(parent), client(c),
      Winsock1(socket ? std::move(socket) : platform::createSocketControl()),
      TimerBong(kTimerBongInterval, false), TimerKeepAlive(kKeepAliveMs, false)
{
    connect(Winsock1.get(), &platform::SocketControl::DataArrival, this,
            [this](qsizetype) { Winsock1_DataArrival(*this); });
    connect(Winsock1.get(), &platform::SocketControl::CloseEvent, this,
            [this] { Winsock1_Close(*this); });
    connect(Winsock1.get(), &platform::SocketControl::ConnectEvent, this,
            [this] { Winsock1_Connect(*this); });
    connect(&TimerBong, &platform::TimerControl::Timer, this, [this] { TimerBong_Timer(*this); });
    connect(&TimerKeepAlive, &platform::TimerControl::Timer, this,
            [this] { TimerKeepAlive_Timer(*this); });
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
        // An arrival restarts the receive step's two-tick wait only when no whole record was
        // waiting before it: otherwise bytes coming faster than every two ticks would keep
        // the waiting records from ever being taken, until the ring filled.
        const bool recordWaiting = RecvBytesWaiting(net) >= int32_t(kGameMsgSize);
        if (!AppendToRing(net.RecvBuf, net.RecvWrite, net.RecvRead, bytes)) {
            EndOnOverflow(ctx, "receive buffer");
            return;
        }
        net.DataPending = true;
        if (!recordWaiting)
            net.RecvTick = 0;
    } else {
        if (!AppendToRing(net.ProxyBuf, net.ProxyWritePos, net.ProxyReadPos, bytes)) {
            EndOnOverflow(ctx, "proxy buffer");
            return;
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
