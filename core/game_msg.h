#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvane {

inline constexpr size_t kGameMsgSize = 272;

// Byte offsets of the record's fixed fields.
namespace msg {
inline constexpr size_t kCmd = 3;
inline constexpr size_t kSeat = 6;
inline constexpr size_t kByte7 = 7;
inline constexpr size_t kHeader = 8;   // four 16-bit big-endian values
inline constexpr size_t kPayload = 16; // to 259
inline constexpr size_t kSession = 260;
inline constexpr size_t kUserId = 268; // 32-bit little-endian
} // namespace msg

// Command numbers (byte 3), named after what the record carries.
namespace cmd {
inline constexpr uint8_t CMD_HAND_START = 1;
inline constexpr uint8_t CMD_TABLE_STATE = 2; // decoded: byte 16 kept
inline constexpr uint8_t CMD_SEAT_NAME = 3;   // decoded: a seat's user name
inline constexpr uint8_t CMD_BANKER_DICE = 4;
inline constexpr uint8_t CMD_IGNORED_5 = 5;
inline constexpr uint8_t CMD_SEAT_PLAY = 6;
inline constexpr uint8_t CMD_ACTION = 7; // the player's play or pass, client to server
inline constexpr uint8_t CMD_HAND_REVEAL = 8;
inline constexpr uint8_t CMD_HAND_RESULT = 9;
inline constexpr uint8_t CMD_ANIMATION = 13;
inline constexpr uint8_t CMD_IGNORED_15 = 15;
inline constexpr uint8_t CMD_LEAVE = 16;
inline constexpr uint8_t CMD_IGNORED_17 = 17;
inline constexpr uint8_t CMD_LOGIN = 18;
inline constexpr uint8_t CMD_CHAT = 19;
inline constexpr uint8_t CMD_TABLE_USERS = 20;
inline constexpr uint8_t CMD_QUIT_IN_COUNTDOWN = 21;
inline constexpr uint8_t CMD_USER_LEFT = 22;
inline constexpr uint8_t CMD_PLAYER_READY = 23;
inline constexpr uint8_t CMD_KEEP_ALIVE = 24;
inline constexpr uint8_t CMD_RECONNECT = 28;
inline constexpr uint8_t CMD_RECONNECT_STATE = 29;
inline constexpr uint8_t CMD_PROP_INFO = 44;
inline constexpr uint8_t CMD_PROP = 45;
inline constexpr uint8_t CMD_PROP_SCORE = 46;
inline constexpr uint8_t CMD_MATCH_TABLE = 47;
inline constexpr uint8_t CMD_MATCH_FIRST = 72; // tournament, shop and prize records
inline constexpr uint8_t CMD_MATCH_LAST = 99;
} // namespace cmd

// The 272-byte record exchanged with the game server, the same in both directions.
// Records are cut from the stream purely by counting bytes.
struct GameMsg
{
    std::array<uint8_t, kGameMsgSize> b{};

    uint8_t &operator[](size_t i) { return b.at(i); }
    uint8_t operator[](size_t i) const { return b.at(i); }
    uint8_t *data() { return b.data(); }
    const uint8_t *data() const { return b.data(); }
    static constexpr size_t size() { return kGameMsgSize; }

    uint8_t cmd() const { return b[msg::kCmd]; }
    void setCmd(uint8_t c) { b[msg::kCmd] = c; }

    uint16_t be16(size_t at) const { return uint16_t(b.at(at) << 8 | b.at(at + 1)); }
    uint32_t be32(size_t at) const
    {
        return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 |
               uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
    }
    uint32_t le32(size_t at) const
    {
        return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
               uint32_t(b.at(at + 3)) << 24;
    }
    uint64_t le64(size_t at) const { return uint64_t(le32(at)) | uint64_t(le32(at + 4)) << 32; }
    void setBe16(size_t at, uint16_t v)
    {
        b.at(at) = uint8_t(v >> 8);
        b.at(at + 1) = uint8_t(v);
    }
    void setLe32(size_t at, uint32_t v)
    {
        for (size_t i = 0; i < 4; ++i)
            b.at(at + i) = uint8_t(v >> (8 * i));
    }

    bool operator==(const GameMsg &) const = default;
};

// The header of the current received record, as the receive decoder fills it.
struct RecvHeader
{
    int16_t cmd = 0;   // byte 3
    uint8_t byte5 = 0; // byte 5
    uint8_t seat = 0;  // low four bits of byte 6: a seat flag
    uint8_t byte7 = 0; // byte 7
    // Bytes 9, 11, 13, 15: only the low byte of each big-endian header value is kept.
    std::array<int16_t, 4> Value{};
    uint8_t byte16 = 0; // byte 16 of command 2 only
};

// A bounds-checked reader over a record (or any byte field). A read past the end gives
// zero and clears the validity flag instead of touching memory, so a handler reads every
// field it needs and accepts the record only when ok() still holds at the end.
class RecordReader
{
public:
    explicit RecordReader(const GameMsg &msg) : bytes_(msg.b.data(), msg.b.size()) {}
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    RecordReader(GameMsg &&) = delete; // would dangle

    bool ok() const { return ok_; }
    size_t size() const { return bytes_.size(); }
    // Clears the flag; for a value that is inside the record but out of its range.
    void fail() { ok_ = false; }

    uint8_t u8(size_t at)
    {
        if (at >= bytes_.size()) {
            ok_ = false;
            return 0;
        }
        return bytes_[at];
    }
    uint16_t be16(size_t at) { return has(at, 2) ? uint16_t(bytes_[at] << 8 | bytes_[at + 1]) : 0; }
    uint16_t le16(size_t at) { return has(at, 2) ? uint16_t(bytes_[at] | bytes_[at + 1] << 8) : 0; }
    uint32_t be32(size_t at)
    {
        if (!has(at, 4))
            return 0;
        return uint32_t(bytes_[at]) << 24 | uint32_t(bytes_[at + 1]) << 16 |
               uint32_t(bytes_[at + 2]) << 8 | bytes_[at + 3];
    }
    uint32_t le32(size_t at)
    {
        if (!has(at, 4))
            return 0;
        return uint32_t(bytes_[at]) | uint32_t(bytes_[at + 1]) << 8 |
               uint32_t(bytes_[at + 2]) << 16 | uint32_t(bytes_[at + 3]) << 24;
    }
    uint64_t le64(size_t at)
    {
        if (!has(at, 8))
            return 0;
        return uint64_t(le32(at)) | uint64_t(le32(at + 4)) << 32;
    }
    // The n bytes from at; an empty span (and the flag cleared) when they do not fit.
    std::span<const uint8_t> bytes(size_t at, size_t n)
    {
        if (!has(at, n))
            return {};
        return bytes_.subspan(at, n);
    }
    // An index read from the record, accepted only below bound; otherwise the flag is
    // cleared and 0 returned, so the caller never indexes with it.
    size_t index(size_t at, size_t bound)
    {
        const uint8_t v = u8(at);
        if (v >= bound) {
            ok_ = false;
            return 0;
        }
        return v;
    }

private:
    bool has(size_t at, size_t n)
    {
        if (at > bytes_.size() || n > bytes_.size() - at) {
            ok_ = false;
            return false;
        }
        return true;
    }

    std::span<const uint8_t> bytes_;
    bool ok_ = true;
};

} // namespace quorvane
