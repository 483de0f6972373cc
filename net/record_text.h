#pragma once

#include "core/game_msg.h"

#include <QString>
#include <cstddef>

// The text fields of received records, each read by its own rule. Offsets are record
// positions; every read stays inside the 272 bytes.
namespace quorvane::net {

// Bytes first to last, one character each, up to the first 0 byte: a byte below 0x80 is its
// ASCII character, any other byte whatever the code page makes of it alone.
QString SingleByteText(const GameMsg &msg, size_t first, size_t last);

// One byte as a single-byte character of the code page.
QChar SingleByteChar(uint8_t byte);

// Bytes first to last scanned as GBK: a byte below 0x80 is one character, a higher byte
// leads a pair with the byte after it, even when that byte lies just past last. With
// stopAtZero the text ends at the first 0 byte; otherwise a 0 byte is a NUL character.
QString ScannedText(const GameMsg &msg, size_t first, size_t last, bool stopAtZero);

// The text before the first NUL character.
QString UpToNul(const QString &text);

// A whole number as the classic decimal text (no fraction, no group separators); other
// values in the shortest form that keeps 15 digits.
QString NumberText(double value);

// True for an http or https address with a host: the only pages the panels may show.
bool IsWebAddress(const QString &url);

} // namespace quorvane::net
