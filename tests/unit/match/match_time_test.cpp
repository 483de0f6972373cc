/*
 * Checks the time and number text helpers on fixed inputs. It covers length and date texts from
 * FormatLeftTime, the server clock and hour-minute-second texts, differences between start texts
 * read in a given year, the countdown for each match state, and reading a number from the front of
 * a text.
 */
#include "match_fixture.h"

namespace quorvane::match::testing {
namespace {

TEST(MatchTime, LengthTexts)
{
    // Zero parts are dropped in most rows, yet a whole day gives "1天0秒", and zero or negative
    // lengths give "0秒".
    const struct
    {
        int64_t s;
        const char *text;
    } rows[] = {
        {59, "59秒"},
        {60, "1分"},
        {3601, "1小时1秒"},
        {5400, "1小时30分"},
        {90061, "1天1小时1分1秒"},
        {86400, "1天0秒"},
        {0, "0秒"},
        {-5, "0秒"},
        {3660, "1小时1分"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(FormatLeftTime(r.s, false), QString::fromUtf8(r.text)) << r.s;
}

TEST(MatchTime, DateAndClockTexts)
{
    // With true, FormatLeftTime gives a month-day clock text without the year; FormatServerClock
    // adds the year.
    EXPECT_EQ(FormatLeftTime(At(12, 13, 14, 26, 40), true), QStringLiteral("12-13 14:26:40"));
    EXPECT_EQ(FormatLeftTime(At(1, 2, 3, 4, 5), true), QStringLiteral("01-02 03:04:05"));
    EXPECT_EQ(FormatServerClock(At(1, 2, 3, 4, 5)), QStringLiteral("2026-01-02 03:04:05"));
    // FormatHMS clamps negatives to zero and lets hours pass two digits: 360000 s is 100 h.
    EXPECT_EQ(FormatHMS(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(FormatHMS(-3), QStringLiteral("00:00:00"));
    EXPECT_EQ(FormatHMS(59), QStringLiteral("00:00:59"));
    EXPECT_EQ(FormatHMS(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(FormatHMS(360000), QStringLiteral("100:00:00"));
}

TEST(MatchTime, StartTextsCompareInOneYear)
{
    // The result is the second text's time minus the first's, both read in the given year: 12:05
    // minus 12:00 is 300 s.
    EXPECT_EQ(
        StartTextDiff(QStringLiteral("06-01 12:00:00"), QStringLiteral("06-01 12:05:00"), 2026),
        300);
    // January 1 against December 31 of the same year: almost a year in the past.
    EXPECT_EQ(
        StartTextDiff(QStringLiteral("12-31 23:00:00"), QStringLiteral("01-01 01:00:00"), 2026),
        -(364 * 86400 + 22 * 3600));
    // Unreadable texts and February 29 of a common year give nothing.
    EXPECT_FALSE(StartTextDiff(QString(), QStringLiteral("01-01 01:00:00"), 2026));
    // 2026 has no February 29, so the text does not parse; in 2028 the same pair is 86400 s apart.
    EXPECT_FALSE(
        StartTextDiff(QStringLiteral("02-29 00:00:00"), QStringLiteral("03-01 00:00:00"), 2026));
    EXPECT_EQ(
        StartTextDiff(QStringLiteral("02-29 00:00:00"), QStringLiteral("03-01 00:00:00"), 2028),
        86400);
    EXPECT_FALSE(
        StartTextDiff(QStringLiteral("13-01 00:00:00"), QStringLiteral("01-01 00:00:00"), 2026));
}

TEST(MatchTime, CountdownRule)
{
    // Traced rows with d = 600. In state 0, e = -120 shows 120. In state 1, e = 100 shows 600 -
    // 100 = 500, while e outside 0..600 shows 3. In state 2, e = -7 shows 7 and e = 700 shows 700
    // - 600 = 100.
    const struct
    {
        uint8_t state;
        int64_t e;
        int32_t d;
        int32_t shown;
    } rows[] = {
        {0, -120, 600, 120}, {0, 0, 600, 0},     {0, 5, 600, 3},  {1, -1, 600, 3},
        {1, 601, 600, 3},    {1, 100, 600, 500}, {2, -7, 600, 7}, {2, 700, 600, 100},
        {2, 100, 600, 500},  {5, 650, 600, 50},
    };
    for (const auto &r : rows)
        EXPECT_EQ(CountdownSeconds(r.state, r.e, r.d), r.shown) << int(r.state) << " " << r.e;
}

TEST(MatchTime, NumericValueOfTexts)
{
    // LeadingNumber skips leading spaces and reads a signed decimal prefix, giving 0 when there is
    // none. LeadingInt16 rounds halves to even and clamps at 32767.
    EXPECT_EQ(LeadingNumber(QStringLiteral("  12abc")), 12);
    EXPECT_EQ(LeadingNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(LeadingNumber(QStringLiteral("2.5x")), 2.5);
    EXPECT_EQ(LeadingNumber(QStringLiteral("abc")), 0);
    EXPECT_EQ(LeadingNumber(QString()), 0);
    EXPECT_EQ(LeadingInt16(QStringLiteral("2.5")), 2); // halves to even
    EXPECT_EQ(LeadingInt16(QStringLiteral("3.5")), 4);
    EXPECT_EQ(LeadingInt16(QStringLiteral("99999999")), 32767);
    // Large values are printed in full digits, with no exponent.
    EXPECT_EQ(NumberText(1e15), QStringLiteral("1000000000000000"));
    EXPECT_EQ(NumberText(-40), QStringLiteral("-40"));
}

} // namespace
} // namespace quorvane::match::testing
