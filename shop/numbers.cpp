/*
 * Reads the leading number out of loose text, rounds half to even, and clamps the result to 32- or
 * 16-bit integers. It also formats numbers as short text and checks plain file names.
 */
#include "shop/numbers.h"

#include <cmath>
#include <limits>

namespace quorvane::shop {

double LeadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // "&H1F" reads as hex 31 and "&O17" as octal 15, stopping at the first non-digit; "&H" with no
    // digits gives 0.
    if (i + 1 < n && text[i] == '&') {
        const QChar p = text[i + 1].toUpper();
        const int base = p == 'H' ? 16 : p == 'O' ? 8 : 0;
        if (base) {
            qsizetype j = i + 2;
            double v = 0;
            while (j < n) {
                bool ok = false;
                const int d = QString(text[j]).toInt(&ok, base);
                if (!ok)
                    break;
                v = v * base + d;
                ++j;
            }
            return v;
        }
    }
    const qsizetype start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    // Only ASCII digits count: "12abc" gives 12, while "-" or "abc" gives 0.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    // An exponent is kept only when digits follow it: "1.5e3x" gives 1500 and "2e" gives 2.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        qsizetype ed = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++ed;
        }
        if (ed)
            end = j;
    }
    bool ok = false;
    const double v = text.mid(start, end - start).toDouble(&ok);
    // Text outside the double range, such as "1e999", gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

int64_t RoundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Values beyond ±9e18 are pinned there, inside int64's range, so the cast cannot overflow. In
    // rounding, 2.5 gives 2 and 3.5 gives 4.
    constexpr double lim = 9.0e18;
    if (v > lim)
        return int64_t(lim);
    if (v < -lim)
        return int64_t(-lim);
    return int64_t(std::nearbyint(v)); // the default rounding mode is to nearest even
}

int32_t ToLong(double v)
{
    const int64_t r = RoundHalfEven(v);
    // Out-of-range values saturate, so 3e9 gives 2147483647.
    if (r > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

int16_t ToInteger(double v)
{
    const int64_t r = RoundHalfEven(v);
    // Out-of-range values saturate, so 40000 gives 32767.
    if (r > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (r < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(r);
}

QString NumberText(double v)
{
    // Whole values under 1e15 print without a decimal point (3.0 as "3"); others use 15
    // significant digits.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(int64_t(v));
    return QString::number(v, 'g', 15);
}

bool IsPlainName(const QString &name)
{
    // Only ASCII letters, digits, '_', '-' and '.' pass, and never "..": "a.b" passes, while
    // "a..b" and "a/b" fail.
    if (name.isEmpty() || name == "." || name == ".." || name.contains(".."))
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '_' || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace quorvane::shop
