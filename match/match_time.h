#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace quorvane::match {

// seconds after 1970-01-01 00:00:00 as "MM-DD hh:mm:ss" (asDate), or a length such as
// "1天1小时1分1秒" (negative and 0 give "0秒").
QString FormatLeftTime(int64_t seconds, bool asDate);
// seconds as "hh:mm:ss" (hours may have more digits); below 1 gives "00:00:00".
QString FormatHMS(int64_t seconds);
// The server clock as "yyyy-MM-dd HH:mm:ss".
QString FormatServerClock(int64_t seconds);

// to - from in seconds, both "MM-DD hh:mm:ss" texts read in the given year; nothing when
// either text is not such a date of that year (empty, or February 29 of a common year).
std::optional<int64_t> StartTextDiff(const QString &from, const QString &to, int year);
// The year start texts are read in: the local clock's.
int StartTextYear();

// The seconds the countdown texts show for a heat in state cmstate, of length duration,
// elapsed seconds after its start (negative before it).
int32_t CountdownSeconds(uint8_t cmstate, int64_t elapsed, int32_t duration);

// The numeric value of a text: the number its beginning spells (after leading spaces),
// 0 when none; rounded halves to even.
double LeadingNumber(const QString &text);
// The same, rounded to a whole number, halves to even, clamped to 16 bits.
int16_t LeadingInt16(const QString &text);
int32_t LeadingInt32(const QString &text);

// The millisecond tick, never 0 (0 marks "no tick" in the tournament state).
uint32_t NowTick();

// A whole number as plain decimal text (no exponent, no grouping).
QString NumberText(double value);

} // namespace quorvane::match
