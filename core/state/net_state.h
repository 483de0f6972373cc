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

// What the hand record stores of a seat's player.
struct JuPlayerRec
{
    QString name;
    QString PicIndex; // the face picture number as decimal text
};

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
    // The silent reconnection: seconds of its start countdown, attempts made.
    int16_t ReconnCountdown = 0;
    int16_t ReconnAttempts = 0;

    // Where to connect, from the lobby's command line. The credential and the proxy
    // password are secrets: never written to a log, a trace or a message.
    QString LoginCredential;
    QString ServerHost;
    uint16_t ServerPort = 0;
    int16_t ProxyType = 0; // 0 direct, 5 through a SOCKS5 proxy, any other: no connection
    QString ProxyHost;
    uint16_t ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPassword;
    uint8_t ProxyUserLen = 0; // lengths in characters, as the user/password request sends them
    uint8_t ProxyPasswordLen = 0;
    uint8_t ProxyStep = 0; // the SOCKS5 handshake's step

    QString LobbyTitle;  // exact title of the lobby's window; empty finds none
    QString GameCaption; // the table window's caption when the caption switch is set
    bool CaptionFlag = false;

    // Table membership: the login answer, the table user list, the quit, leave and
    // reconnection notices.
    int16_t TableUserCount = 0;    // table user records since the last reset; never below 0
    bool ReconnectNoticed = false; // a reconnection-state record came; leaving pauses longer
    bool ExitingFlag = false;      // the exit dialog's leave button is under way
    QString WebPanelUrl;           // the first web panel's page, from the login answer
    QString SiteHostName = QStringLiteral("www.quorvane.com"); // in the welcome line
    int16_t Prop_swicth = 0; // command-line field 14; 1 allows the prop plug-in

    // Start button, countdowns and boss key, as the handlers here set them.
    bool StartButtonActive = false; // the start button uses its first picture pair
    int16_t TimeoutLimit = 0;       // own time-outs before the game hides itself; 0 never
    int16_t NextTurnSeconds = 0;    // the countdown's value after a time-out
    int16_t CountdownSeconds = 0;
    bool ReadyCountdownOn = false;   // the ready countdown between hands runs
    bool SkipReadyCountdown = false; // the ready countdown ends at its next step
    bool BossKeyPressed = false;     // F1 was pressed in the table window since start-up
    bool BossKeyHidden = false;      // the boss key has hidden the game
    bool OtherExitCancel = false;    // the other-exit dialog was cancelled
    bool animation_flag = false;     // the table's start countdown animation runs

    // The seat-change display and the table's wealth multiplier.
    bool ShufflePlaced = false;     // the seat-change controls are placed for this table
    bool ShuffleRunning = false;    // its text animation runs
    bool SeatChangePending = false; // show it when the table returns to idle
    int32_t isWealthMutiple = 0;
    std::array<int32_t, 4> SeatWealthMutiple{}; // by relative seat

    // Per relative seat: running totals since the login, and what the hand record stores.
    std::array<double, 4> zongFen{};
    std::array<JuPlayerRec, 4> JuPlayer;

    // Props and rewards: the plug-in's end-of-hand show and the reward step's timer.
    int16_t EndShowState = 0;      // 1 the plug-in's end-of-hand show defers the settlement
    bool PropExitDeferred = false; // the deferred settlement stops the plug-in
    bool PrizeEndFlag = false;     // the reward step closes the reward pictures when due
    uint32_t PrizeEndTime = 0;     // milliseconds of the tick count when it was armed
    bool g_buy_smoke_defer = false;
};

} // namespace quorvane
