#pragma once

#include "net/net_context.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace quorvane::net {

// Steps of the SOCKS5 handshake: 0 nothing sent; 2 greeting sent, waiting for the method;
// 4 user name and password sent, waiting for the verdict; 6 connect request sent, waiting
// for the reply; 1, 3 and 5 while the request of that step is built and sent.
inline constexpr uint8_t kProxyIdle = 0;
inline constexpr uint8_t kProxyGreeting = 1;
inline constexpr uint8_t kProxyMethodWait = 2;
inline constexpr uint8_t kProxyAuth = 3;
inline constexpr uint8_t kProxyAuthWait = 4;
inline constexpr uint8_t kProxyConnect = 5;
inline constexpr uint8_t kProxyConnectWait = 6;

// The requests, byte for byte.
QByteArray ProxyGreeting();
QByteArray ProxyAuthRequest(const NetState &net);
// Connect to ServerHost:ServerPort: an IPv4 address when the host is four dotted numbers
// from 0 to 255, otherwise the host name itself.
QByteArray ProxyConnectRequest(const NetState &net);

// The four numbers of a dotted IPv4 address, or nothing when the text is not one.
std::optional<std::array<uint8_t, 4>> DottedIPv4(const QString &host);
// Whether ProxyConnectRequest can carry the host: an IPv4 address, or a name of 1 to 255
// single-byte characters.
bool ProxyCanReach(const QString &host);

// Connects to the proxy (pumping events until the socket has connected or failed), then
// starts the handshake; the main timer's link check watches the proxy connection from
// then on.
void ConnectViaProxy(NetContext &net);

// Builds and sends the request of step 1, 3 or 5 and moves step on to 2, 4 or 6.
void SendProxyRequest(NetContext &net, uint8_t &step);

// The socket's bytes arrived in the proxy ring: answers the proxy's reply once it is whole.
// When the connect reply is whole, the bytes after it go to the game ring, the login
// record goes out and the main timer runs.
void ProxyDataArrival(NetContext &net);

} // namespace quorvane::net
