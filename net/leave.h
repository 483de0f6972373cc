#pragma once

#include "net/net_context.h"

namespace quorvane::net {

// The pause of LeaveTable, in seconds: longer after the server said the seat was kept.
inline constexpr float kLeavePause = 0.4f;
inline constexpr float kLeavePauseAfterReconnect = 0.8f;

// The hand-record file, deleted whenever the client resets.
inline constexpr const char *kHandRecordFile = "info.dw";

// The leave record: command 16 and the own seat flag, every other byte 0.
GameMsg LeaveRecord(const Client &client);

// Tells the server the player leaves (the leave record straight to the socket, only while
// connected), stops the main tick and keep-alive and clears the table's leave-sensitive
// displays. Does not close the socket. Pauses 0.4 s (0.8 s after a kept seat) handling
// events meanwhile.
void LeaveTable(NetContext &net);

// Closes the connection and returns every table, seat and connection state to idle; the
// table window is minimised. A caller that resets before LeaveTable sends no leave record.
void ResetClient(NetContext &net);

// Clears the seats' per-hand data.
void ResetHandData2(NetContext &net);

} // namespace quorvane::net
