/*
 * Converts between seconds and the texts the tournament panels show, and reads numbers out of
 * control tags. Times go through UTC, so start texts compare by plain calendar arithmetic whatever
 * the machine's zone. Only the tick and year helpers read the platform clock. On bad input the
 * parsers return 0 or nothing instead of failing, so callers can pass empty tags.
 */
#include "match/match_time.h"

#include "platform/clock.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace quorvane::match {

namespace {

// A fixed zone keeps every formatted field independent of the local zone setting.
QDateTime Utc(int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

QString Two(int64_t v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// "MM-DD hh:mm:ss" in the given year, as seconds since 1970 (calendar arithmetic, no zone).
std::optional<int64_t> ReadStartText(const QString &text, int year)
{
    // The text must have exactly this layout, e.g. "03-15 20:30:00"; any other length or separator
    // is rejected.
    if (text.size() != 14 || text[2] != u'-' || text[5] != u' ' || text[8] != u':' ||
        text[11] != u':')
        return std::nullopt;
    auto num = [&](int at) -> int {
        const QChar a = text[at], b = text[at + 1];
        // isDigit also accepts digits of other scripts, which all lie above '9', so the second
        // test keeps only ASCII digits.
        if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
            return -1;
        return (a.unicode() - '0') * 10 + (b.unicode() - '0');
    };
    const int mo = num(0), d = num(3), h = num(6), mi = num(9), s = num(12);
    if (mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    // QDate rejects month 0 or 13 and days past the month's end, such as 02-30.
    const QDate date(year, mo, d);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch();
}

} // namespace

QString FormatLeftTime(int64_t seconds, bool asDate)
{
    if (asDate) {
        // The text is built from UTC fields and leaves the year out.
        const QDateTime t = Utc(seconds);
        return Two(t.date().month()) + u'-' + Two(t.date().day()) + u' ' + Two(t.time().hour()) +
               u':' + Two(t.time().minute()) + u':' + Two(t.time().second());
    }
    // Whole days are split off first: 90061 gives 1 day and 3661 left, which becomes "1天1小时1分1秒".
    // 86400 gives "1天0秒", because the remainder is 0.
    const int64_t days = seconds / 86400;
    const int64_t r = seconds % 86400;
    QString text;
    if (r <= 0) {
        text = QStringLiteral("0秒");
    } else if (r >= 3600) {
        text = QString::number(r / 3600) + QStringLiteral("小时");
        // Minutes appear only when at least 60 seconds remain past the hour, so 3605 gives
        // "1小时5秒".
        if (r % 3600 >= 60)
            text += QString::number((r % 3600) / 60) + QStringLiteral("分");
        if (r % 60 > 0)
            text += QString::number(r % 60) + QStringLiteral("秒");
    } else {
        if (r >= 60)
            text = QString::number(r / 60) + QStringLiteral("分");
        if (r % 60 > 0)
            text += QString::number(r % 60) + QStringLiteral("秒");
    }
    if (days > 0)
        text = QString::number(days) + QStringLiteral("天") + text;
    return text;
}

QString FormatHMS(int64_t seconds)
{
    // Hours do not wrap, so 90061 gives "25:01:01".
    if (seconds < 1)
        return QStringLiteral("00:00:00");
    return Two(seconds / 3600) + u':' + Two((seconds % 3600) / 60) + u':' + Two(seconds % 60);
}

QString FormatServerClock(int64_t seconds)
{
    return Utc(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Both texts are read in the same year, so "12-31 23:00:00" to "01-01 01:00:00" comes out
// negative.
std::optional<int64_t> StartTextDiff(const QString &from, const QString &to, int year)
{
    const auto a = ReadStartText(from, year);
    const auto b = ReadStartText(to, year);
    if (!a || !b)
        return std::nullopt;
    return *b - *a;
}

uint32_t NowTick()
{
    const uint32_t t = platform::clock().GetTickCount();
    // A real stamp that happens to be 0 is moved to 1, so a busy marker never reads as idle.
    return t == 0 ? 1 : t;
}

int StartTextYear()
{
    return platform::clock().now().date().year();
}

// Worked cases, with d = 600. In state 0, e = -120 gives 120, and any e after the start gives 3.
// In state 1, e = 100 gives 500, and e outside 0..600 gives 3. In any other state the result is
// the distance to the nearer side of the heat: e = -50 gives 50, and e = 700 gives 100.
int32_t CountdownSeconds(uint8_t cmstate, int64_t e, int32_t d)
{
    int64_t v = 0;
    if (cmstate == 0)
        v = e <= 0 ? -e : 3;
    else if (cmstate == 1)
        v = (e < 0 || e > d) ? 3 : d - e;
    else if (e < 0)
        v = -e;
    else if (e > d)
        v = e - d;
    else
        v = d - e;
    return int32_t(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

double LeadingNumber(const QString &text)
{
    // Accepts optional sign, digits and an optional fraction, with no exponent. " 12.5abc" gives
    // 12.5, "-.5" gives -0.5, and "abc" or "-" give 0.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digitsAt = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    bool any = i > digitsAt;
    if (i < text.size() && text[i] == u'.') {
        qsizetype j = i + 1;
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9')
            ++j;
        any = any || j > i + 1;
        i = j;
    }
    if (!any)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

int16_t LeadingInt16(const QString &text)
{
    const double v = std::nearbyint(LeadingNumber(text)); // the default mode: halves to even
    // The value is clamped before the cast, so "99999" gives 32767 and "-40000" gives -32768.
    return int16_t(std::clamp(v, -32768.0, 32767.0));
}

int32_t LeadingInt32(const QString &text)
{
    const double v = std::nearbyint(LeadingNumber(text));
    return int32_t(std::clamp(v, -2147483648.0, 2147483647.0));
}

QString NumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Whole values below 1e18 print through int64, so 1e6 gives "1000000". Other values use Qt's
    // shortest 'f' form, so 2.5 gives "2.5".
    if (value == std::floor(value) && std::fabs(value) < 1e18)
        return QString::number(int64_t(value));
    return QString::number(value, 'f', -1);
}

} // namespace quorvane::match
