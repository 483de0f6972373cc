#pragma once

#include "core/game_msg.h"
#include "core/user_detail.h"

#include <QString>
#include <array>
#include <cstdint>

namespace quorvane {

// Size of each record ring: 512 records. The indexes advance byte by byte modulo this size.
inline constexpr int32_t kRingSize = 0x22000;
// Size of the ring for the proxy's handshake replies.
inline constexpr int32_t kProxyRingSize = 1024;

// State of the connection, the record rings, the main tick and table membership.
struct NetState
{
    // The record being handled, as it arrived, and its decoded header.
    GameMsg Msg;
    RecvHeader Rinfo;
    std::array<QString, 4> SeatUserName; // by absolute seat
    std::array<UserDetail, 4> Detail;    // by relative seat

    // Receive ring: what arrived from the server, not yet decoded.
    std::array<uint8_t, kRingSize> RecvBuf{};
    int32_t RecvRead = 0;
    int32_t RecvWrite = 0;
    // Send ring: records queued for the main tick to send.
    std::array<uint8_t, kRingSize> SendBuf{};
    int32_t SendRead = 0;
    int32_t SendWrite = 0;
    bool SendPending = false; // a record was queued since the send ring last ran empty
    int SendIdleTick = 0;     // ticks since the last record was queued
    bool DataPending = false; // bytes arrived on the game link since the last reset
    int RecvTick = 0;         // ticks since the last arrival of bytes
    // Records a full send ring could not take (the ring never overwrites unsent records).
    uint32_t SendDropped = 0;

    // Ring for the proxy's handshake replies, and where arriving bytes go.
    std::array<uint8_t, kProxyRingSize> ProxyBuf{};
    int32_t ProxyWritePos = 0;
    int32_t ProxyReadPos = 0;
    bool ProxyRaw = true; // true: arriving bytes belong to the game link

    std::array<uint8_t, 2> SessionCode{}; // kept from received records, put into sent ones
    uint8_t ActionTag = 0;                // stamped into byte 7 of every action record
    QString ChatText;                     // the chat text the next chat record carries

    // Main tick counters (each raised by 1 at the start of a tick).
    int LoginTick = 0;
    int BlinkTick = 0;
    int ReconnectTick = 0;
    int BubbleTick = 0;
    int32_t DBQS_Tick = 0;
    int32_t RecvWatchdog = 0; // receive steps without a record during a hand

    // Login and connection.
    bool NeedLogin = false;        // send the login record once the socket is connected
    bool LoggedIn = false;         // the login record went out on this connection
    bool Connecting = false;       // a connection and login are under way
    bool ReconnectAllowed = false; // the login answer allowed a silent reconnection
    GameMsg LoginMsg;
    uint32_t UserId = 0;

    QString LobbyTitle; // exact title of the lobby's window; empty finds none
};

} // namespace quorvane
