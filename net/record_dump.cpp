/*
 * Formats one game record as a single trace line. The decoded header fields and the session bytes
 * come first, then every byte as two hex digits. Credential bytes of client login and reconnect
 * records are printed as "**".
 */
#include "net/record_dump.h"

#include "net/receive.h"

namespace quorvane::net {

bool IsMaskedByte(const GameMsg &msg, RecordFrom from, size_t i)
{
    const uint8_t c = msg.b[msg::kCmd];
    // Only records the client sends are masked, and only for the login and reconnect commands;
    // server records always print in full.
    return from == RecordFrom::Client && (c == cmd::CMD_LOGIN || c == cmd::CMD_RECONNECT) &&
           i >= kCredentialFirst && i <= kCredentialLast;
}

QString DumpRecord(const GameMsg &msg, RecordFrom from)
{
    RecvHeader h;
    DecodeHeader(msg, h);
    QString out = QStringLiteral("cmd %1 seat %2 byte5 %3 byte7 %4 values %5,%6,%7,%8 session "
                                 "%9%10 |")
                      .arg(h.cmd)
                      .arg(h.seat)
                      .arg(h.byte5)
                      .arg(h.byte7)
                      .arg(h.Value[0])
                      .arg(h.Value[1])
                      .arg(h.Value[2])
                      .arg(h.Value[3])
                      .arg(msg.b[msg::kSession], 2, 16, QLatin1Char('0'))
                      .arg(msg.b[msg::kSession + 1], 2, 16, QLatin1Char('0'));
    // Digits by table: a formatted argument per byte made the trace the tick's main cost.
    static constexpr char kHex[] = "0123456789abcdef";
    out.reserve(out.size() + int(kGameMsgSize) * 3);
    for (size_t i = 0; i < kGameMsgSize; ++i) {
        out += QLatin1Char(' ');
        if (IsMaskedByte(msg, from, i)) {
            out += QLatin1String("**");
        } else {
            // High nibble first, then low. Example: byte 0x3c prints as "3c".
            out += QLatin1Char(kHex[msg.b[i] >> 4]);
            out += QLatin1Char(kHex[msg.b[i] & 15]);
        }
    }
    return out;
}

} // namespace quorvane::net
