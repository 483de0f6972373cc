#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

// The one GBK (code page 936) codec of the client: wire texts, INI files and MD5 input all
// go through it. The table is ICU's "GBK" (Microsoft's code page 936, so 0x80 is the euro
// sign); a character it cannot represent becomes '?' (0x3F).
namespace quorvane::gbk {

QByteArray encode(const QString &text);
// Decodes a whole byte string; a byte sequence that is not valid GBK becomes U+FFFD.
QString decode(const QByteArray &bytes);

// The character of one double-byte code, or U+FFFD when the pair is not valid GBK.
QChar decodePair(uint8_t lead, uint8_t trail);

enum class StopAtZero { No, Yes };

// The rule for texts in received records: a byte below 0x80 is one character; a byte of
// 0x80 or above leads a double-byte character with the byte after it. A lead byte in the
// last position has no trail inside the field and is dropped. With StopAtZero::Yes
// decoding ends at the first zero byte; otherwise a zero byte gives a NUL character.
QString decodeRecordText(std::span<const uint8_t> field, StopAtZero stop = StopAtZero::Yes);

// True when the first character of ch takes one byte in GBK (unrepresentable characters
// count as one byte, as they are written as '?').
bool IsSingleByteChar(const QString &ch);

} // namespace quorvane::gbk
