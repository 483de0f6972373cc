#pragma once

#include <QString>
#include <cstdint>

namespace quorvane::shop {

// The numeric value of a text: blanks skipped, then the longest leading decimal number
// (sign, digits, point, exponent), or a hexadecimal one after "&H", or an octal one after
// "&O"; 0 when there is none.
double LeadingNumber(const QString &text);

// A value rounded to a whole number, halves to the even neighbour, then clamped into the
// range of the field it goes to.
int64_t RoundHalfEven(double v);
int32_t ToLong(double v);
int16_t ToInteger(double v);

// Shortest decimal text of a whole or fractional value, without separators.
QString NumberText(double v);

// A file name from outside text: letters, digits, '_', '-' and '.', not "." or "..".
bool IsPlainName(const QString &name);

} // namespace quorvane::shop
