#include "core/state/match_state.h"
#include "match/match_panel_layout.h"
#include "match/match_records.h"
#include "match/sort_list_paint.h"

#include <gtest/gtest.h>

namespace quorvane::match {
namespace {

constexpr double kSmallX = 800.0 / 1024;
constexpr double kSmallY = 600.0 / 768;

// What changes with the screen: the ticker's place and font, and the lines a small screen
// moves down by 2 pixels. Everything else inside the panels stays where it is.
TEST(MatchPanelLayout, FollowsTheScreenSize)
{
    struct Case
    {
        double sx, sy;
        QRect ticker;
        int tickerFont, gap, countdownTop, prizeTop;
    };
    const Case cases[] = {
        {1.0, 1.0, QRect(156, 97, 728, 25), 12, 5, 85, 228},
        {kSmallX, kSmallY, QRect(122, 76, 569, 20), 10, 4, 87, 230},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sx);
        const MatchPanelLayout l = ComputeMatchPanelLayout(c.sx, c.sy);
        EXPECT_EQ(l.moveWord1, c.ticker);
        EXPECT_EQ(l.tickerFontSize, c.tickerFont);
        EXPECT_EQ(l.sideButtonGap, c.gap);
        EXPECT_EQ(l.rows[0].LblMathLeft.rect.top(), c.countdownTop);
        EXPECT_EQ(l.rows[0].LblMathNum.rect.top(), c.countdownTop); // the count sits beside it
        EXPECT_EQ(l.LblPrizeInfo.rect.top(), c.prizeTop);
        // Fixed places do not scale.
        EXPECT_EQ(l.rows[0].LblMathName.rect, QRect(25, 60, 175, 25));
        EXPECT_EQ(l.ImgCloseList[1], QPoint(592, 8));
        EXPECT_EQ(l.LblSortInfo[4].rect, QRect(356, 244, 241, 96));
    }
}

TEST(MatchPanelLayout, RowsRepeatAndTheCardCopiesTheRowLabels)
{
    for (const double s : {1.0, kSmallY}) {
        const MatchPanelLayout l = ComputeMatchPanelLayout(s, s);
        for (size_t k = 1; k < 5; ++k) {
            const auto &a = l.rows[k - 1];
            const auto &b = l.rows[k];
            EXPECT_EQ(b.ImgMatch, a.ImgMatch.translated(0, 65));
            EXPECT_EQ(b.LblMathName.rect, a.LblMathName.rect.translated(0, 65));
            EXPECT_EQ(b.LblMathStart.rect, a.LblMathStart.rect.translated(0, 65));
            EXPECT_EQ(b.LblMathLeft.rect, a.LblMathLeft.rect.translated(0, 65));
            EXPECT_EQ(b.LblMathNum.rect, a.LblMathNum.rect.translated(0, 65));
        }
        // The card lies at a row's picture: its first three lines land on the row's labels.
        const QPoint row = l.rows[3].ImgMatch.topLeft();
        EXPECT_EQ(l.LblInfoLMatch[0].rect.translated(row), l.rows[3].LblMathName.rect);
        EXPECT_EQ(l.LblInfoLMatch[1].rect.translated(row), l.rows[3].LblMathStart.rect);
        EXPECT_EQ(l.LblInfoLMatch[2].rect.translated(row), l.rows[3].LblMathLeft.rect);
        EXPECT_EQ(l.LblInfoLMatch[2].look.align, l.rows[0].LblMathLeft.look.align);
        EXPECT_EQ(l.LblInfoLMatch[6].rect.topLeft(), QPoint(96, 141));
    }
    const MatchPanelLayout l = ComputeMatchPanelLayout(1.0, 1.0);
    EXPECT_EQ(l.rows[0].LblMathStart.rect.left(), 202);
    // Detail values follow their captions; the note stays below the fee line.
    EXPECT_EQ(l.LblShowInfo[2].rect.left(), l.LblShowTip[2].rect.right() + 1);
    EXPECT_GT(l.LblNote.rect.top(), l.LblShowTip[3].rect.bottom());
    EXPECT_GT(ComputeMatchPanelLayout(kSmallX, kSmallY).LblNote.rect.top(),
              l.LblShowTip[3].rect.bottom());
    // Prize lines stack 2 pixels apart.
    EXPECT_EQ(l.LblPrizeLine(2).top(), l.LblPrizeLine(1).bottom() + 1 + 2);
    EXPECT_EQ(l.LblPrizeLine(0), l.LblPrizeInfo.rect);
}

// The header and the rows go through one painter: same columns, their own colour and size.
TEST(SortListLines, HeaderThenOneLinePerRow)
{
    MatchState m;
    initMatchData(m);
    std::vector<SortRow> rows{{1, QStringLiteral("甲"), 90, 0x00E5FF, 100},
                              {2, QStringLiteral("乙"), -5, 0x00FF03, 128}};
    const auto lines = SortListLines(m, rows);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].texts[1], QStringLiteral("昵称"));
    EXPECT_EQ(lines[0].colour, QColor(0x00, 0xFE, 0xFF)); // the list's fore colour, BGR
    EXPECT_EQ(lines[0].pixelSize, 16);
    EXPECT_EQ(lines[2].texts,
              (std::array{QStringLiteral("2"), QStringLiteral("乙"), QStringLiteral("-5")}));
    EXPECT_EQ(lines[2].colour, QColor(0x03, 0xFF, 0x00));
    EXPECT_DOUBLE_EQ(lines[2].baseline, 141);
    for (const SortLine &line : lines)
        EXPECT_EQ(line.x, (std::array{25.0, 80.0, 240.0}));
}

} // namespace
} // namespace quorvane::match
