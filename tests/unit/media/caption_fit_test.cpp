#include "media/controls/caption_fit.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace quorvane::media;

namespace {

// A caption of several lines, written with CR LF as the exchange window writes its prices, is
// narrowed by what its widest line needs, and not at all when every line fits.
TEST(CaptionFit, ACaptionOfSeveralLinesFitsByItsWidestLine)
{
    QFont font;
    font.setPointSize(9);
    const QFontMetricsF metrics(font);
    const QString shortLine = QStringLiteral("翡翠200个");
    const QString longLine = QStringLiteral("1张手机充值卡10元");
    const double wide = CaptionWidth(metrics, longLine);
    ASSERT_GT(wide, CaptionWidth(metrics, shortLine));

    const QString two = shortLine + QStringLiteral("\r\n") + longLine + QStringLiteral("\r\n");
    EXPECT_DOUBLE_EQ(CaptionWidth(metrics, two), wide);
    const struct
    {
        double room;
        double squeeze;
    } cases[] = {
        {wide, 1.0},
        {wide * 0.8, 0.8},
        {wide * 0.5, kNarrowestCaption},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_NEAR(CaptionSqueeze(metrics, two, c.room), c.squeeze, 1e-9);
    }
    // One line with its line break is as wide as the line.
    EXPECT_DOUBLE_EQ(CaptionSqueeze(metrics, shortLine + QStringLiteral("\r\n"),
                                    CaptionWidth(metrics, shortLine)),
                     1.0);
}

} // namespace
