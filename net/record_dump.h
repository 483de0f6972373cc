#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

#include <QString>

namespace quorvane::net {

// The credential's bytes in the login and reconnect records the client writes.
inline constexpr size_t kCredentialFirst = 32;
inline constexpr size_t kCredentialLast = 259;

// Whether byte i of a record is masked in a dump: the credential of the login (18) and
// reconnect (28) records the client writes.
bool IsMaskedByte(const GameMsg &msg, RecordFrom from, size_t i);

// One line for a trace: the command, the header fields, the session code and every byte in
// hexadecimal. The credential bytes of the client's login and reconnect records print as
// "**", so a trace never holds the credential.
QString DumpRecord(const GameMsg &msg, RecordFrom from);

} // namespace quorvane::net
