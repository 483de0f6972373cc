#pragma once

#include "core/game_msg.h"
#include "core/user_detail.h"

#include <QString>
#include <cstddef>

namespace quorvane::net {

// Where the table user record (command 20) keeps what the list handler reads itself.
namespace users {
inline constexpr size_t kUid = 168;          // to 183, the account name
inline constexpr size_t kUidLast = 183;      //
inline constexpr size_t kReady = 208;        // 1: the ready mark shows
inline constexpr size_t kUserSeat = 226;     // low four bits: the described user's seat flag
inline constexpr size_t kWealth = 234;       // to 237, the table's wealth multiple
inline constexpr size_t kDiceDoubling = 238; // 1: the dice-points doubling rule is on
inline constexpr size_t kGoldCap = 240;      // 1: the personal gold cap rule is on
inline constexpr size_t kNoProps = 255;      // 0: props allowed at this table
} // namespace users

// Text rules of the record: the mixed display name (a byte of 0x80 or more leads a pair,
// except at the field's last byte) and the double-byte pairs (n pairs from first, ending at
// the first pair whose lead byte is 0).
QString MixedText(const GameMsg &msg, size_t first, size_t last);
QString PairText(const GameMsg &msg, size_t first, int pairs);

// Fills every field of dinfo except voiceByte from a table user record, little-endian
// numbers and GBK texts; nothing of the entry's previous occupant survives.
void DecodeUserInfo(UserDetail &dinfo, const GameMsg &msg);

// The player card's fields (name, face, sex, titles, points, membership, the stored values,
// counts, wins and losses) emptied. Every clearing path empties at least these; each says
// what else goes.
void ClearPlayerCard(UserDetail &d);

} // namespace quorvane::net
