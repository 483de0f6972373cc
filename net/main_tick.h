#pragma once

#include "net/net_context.h"

#include <QString>

namespace quorvane::net {

// Thresholds of the main tick's counters, in ticks of 50 ms.
inline constexpr int kLoginEvery = 4;
inline constexpr int kBlinkEvery = 8;
inline constexpr int kBubbleTicks = 40;
inline constexpr int kEmoticonTicks = 60;
inline constexpr int kVipFrameTicks = 10;
inline constexpr int kChestTicksPerSecond = 20;
// Receive steps without a record, during a hand, before the client leaves the table.
inline constexpr int32_t kRecvWatchdogLimit = 5000;
// The first VIP icon picture: picture 896 + 4 x level + frame.
inline constexpr int kVipPictureBase = 896;

// The main tick: moves at most one queued record out and one received record in, sends
// the login, checks the link and steps the table's timed displays. It disables TimerBong
// on entry and enables it again on every way out.
void TimerBong_Timer(NetContext &net);

// The number at the start of a text, as the plug-in writes seats and key codes: leading
// blanks skipped, an optional sign, digits, an optional fraction and exponent; 0 when the
// text starts with none.
double LeadingNumber(const QString &text);

} // namespace quorvane::net
