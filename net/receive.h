#pragma once

#include "core/game_msg.h"
#include "net/net_context.h"

namespace quorvane::net {

// Fills a header from a record: command, bytes 5 and 7, the seat nibble of byte 6 and the
// low bytes 9, 11, 13, 15 of the four header values. byte16 is left as it was.
void DecodeHeader(const GameMsg &msg, RecvHeader &info);

// Takes the record at RecvRead off the receive ring into Msg, decodes its header into
// Rinfo, does the work of commands 2 (byte 16 kept) and 3 (a seat's user name), runs the
// chat receive for command 19, and leaves RecvRead at the start of the next record,
// whichever way that work ends. The caller checks that a whole record waits.
void ReadRecvMsg(NetContext &net);

} // namespace quorvane::net
