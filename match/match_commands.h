#pragma once

#include "core/game_msg.h"

#include <QString>

namespace quorvane::match {

class MatchContext;

// The tournament parser: every record of commands 72 to 99, routed by its command byte.
void MatchCmdParse(MatchContext &ctx, const GameMsg &msg);
// Command 47: the tournament standing of the players at the table.
void MsgDecode_47(MatchContext &ctx, const GameMsg &msg);
// One pass of the tournament clock; the main tick calls it every 50 ms.
void refreshLeftTime(MatchContext &ctx);

// A GBK text of a record from byte start: ends at a zero byte or after byte last; a byte of
// 0x80 or more and the byte after it (also beyond last) form one character.
QString DecodeMatchText(const GameMsg &msg, size_t start, size_t last);

} // namespace quorvane::match
