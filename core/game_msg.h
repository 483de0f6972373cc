#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

} // namespace quorvane
