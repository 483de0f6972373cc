#pragma once

#include "core/client.h"
#include "net/hooks.h"
#include "platform/prop_plugin.h"
#include "platform/socket_control.h"
#include "platform/timer_control.h"

#include <QObject>
#include <functional>
#include <memory>

namespace quorvane::net {

class FrmOtherExit;
class FrmReconnect;

// Who wrote a record: the client (sent) or the server (received).
enum class RecordFrom { Client, Server };

// The network layer's objects around the client's state: the socket, the main timer, the
// prop plug-in object and the hooks into the modules above. One per run; a test builds a
// fresh one around a fresh Client.
class NetContext : public QObject
{
    Q_OBJECT
public:
    // Takes the given socket, or makes one with createSocketControl().
    explicit NetContext(Client &client, std::unique_ptr<platform::SocketControl> socket = nullptr,
                        QObject *parent = nullptr);
    ~NetContext() override;

    Client &client;
    NetHooks hooks;
    // The TCP client control.
    std::unique_ptr<platform::SocketControl> Winsock1;
    // The main timer: 50 ms, disabled until start-up enables it.
    platform::TimerControl TimerBong;
    // The keep-alive timer: 5000 ms, disabled until the login answer enables it.
    platform::TimerControl TimerKeepAlive;
    // The prop plug-in object; not set until the plug-in has been created.
    std::unique_ptr<platform::PropPlugin> PropObj;
    // The connection's two dialogs, created on first use (net/other_exit.h,
    // net/reconnect_dialog.h).
    std::unique_ptr<FrmOtherExit> frmOtherExit;
    std::unique_ptr<FrmReconnect> frmReconnect;
    // Sees every record the tick sends or the decoder takes; for debugging traces.
    std::function<void(RecordFrom, const GameMsg &)> traceRecord;
};

// The socket's events.
void Winsock1_DataArrival(NetContext &net);
void Winsock1_Close(NetContext &net);
void Winsock1_Connect(NetContext &net);

// The plug-in counts as loaded while its state is above 0 (and the object exists).
bool PropLoaded(const NetContext &net);

// Whether the lobby's window, looked up anew by LobbyTitle, exists.
bool LobbyWindowFound(const NetContext &net);

} // namespace quorvane::net
