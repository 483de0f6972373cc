/*
 * Drives the tournament view handlers on the fixture. The helper sets up ids 1..n with MIndex
 * cleared, so InitCurMatchShow has to resolve each match against the configuration. The tests then
 * page the match list five rows at a time, fill the detail column through ShowSortResult, and read
 * sign-up and ranking requests back from the send ring. Hover pictures, the folding arrow, panel
 * dragging and the slide frames are checked as well.
 */
#include "match/match_views.h"
#include "match_fixture.h"

namespace quorvane::match::testing {
namespace {

// Fixture helpers that set up n matches and show a page of them.
class MatchViews : public MatchTest
{
public:
    // n announced matches (ids 1..n), all configured, none resolved yet.
    void matches(int n)
    {
        std::vector<int32_t> ids;
        std::vector<std::pair<int32_t, int32_t>> starts;
        for (int i = 1; i <= n; ++i) {
            ids.push_back(i);
            // Match i starts at 13:i on June 1, so the matches start one minute apart.
            starts.push_back({i, At(6, 1, 13, i, 0)});
        }
        // Prizes: place 1 gets 100 gold, places 2-3 get 50 gold, and places 4-10 get 2 jade per
        // base.
        configure(ids, QStringLiteral("1;g:100|2-3;g:50|4-10;1:2"));
        announce(starts);
        // announce has already resolved MIndex; clearing it makes the view code look the
        // configuration up itself.
        for (int i = 1; i <= n; ++i)
            m().CurMatch[size_t(i)].MIndex = 0;
    }
    // InitCurMatchShow takes the page by reference and may clamp it, so the page is returned after
    // the call.
    int show(int page)
    {
        InitCurMatchShow(ctx, page);
        return page;
    }
};

TEST_F(MatchViews, PagesOfFiveRows)
{
    // Five matches fit one page, giving "1/1" and no down button. Showing the page resolves MIndex
    // and rebuilds prize texts with base 1, so 2 x 1 gives 2 jade.
    matches(5);
    EXPECT_EQ(show(1), 1);
    EXPECT_EQ(ui().LblshowPage[0].caption, QStringLiteral("1/1"));
    EXPECT_FALSE(ui().ImgDownpage[0].visible);
    EXPECT_EQ(m().CurMatch[3].MIndex, 3); // resolved
    EXPECT_EQ(m().CurMatch[1].PrizeTab[2][1], QStringLiteral("2个翡翠"));

    // Seven matches make two pages. Page 3 clamps to 2, which starts at match 6 (its tag), puts
    // the seventh name G in the second row and hides the third row. Pages 0 and -1 clamp to 1.
    matches(7);
    EXPECT_EQ(show(1), 1);
    EXPECT_EQ(ui().LblshowPage[0].caption, QStringLiteral("1/2"));
    EXPECT_TRUE(ui().ImgDownpage[0].visible);
    EXPECT_EQ(show(3), 2);
    EXPECT_EQ(ui().LblMathStart[0].tag, QStringLiteral("6"));
    EXPECT_EQ(ui().LblMathName[1].caption, QStringLiteral(" QuorvaneG"));
    EXPECT_FALSE(ui().ImgMatch[2].visible);
    EXPECT_EQ(show(0), 1);
    EXPECT_EQ(show(-1), 1);
    EXPECT_EQ(ui().Pic_matchDetail.tag, QStringLiteral("1"));

    // Page buttons: nothing beyond the ends.
    ImgUppage_Click(ctx, 0);
    EXPECT_EQ(ui().Pic_matchDetail.tag, QStringLiteral("1"));
    // Index 0 selects the match list's buttons. The page kept in Pic_matchDetail.tag moves from 1
    // to 2 and then stays at 2.
    ImgDownpage_Click(ctx, 0);
    EXPECT_EQ(ui().Pic_matchDetail.tag, QStringLiteral("2"));
    ImgDownpage_Click(ctx, 0);
    EXPECT_EQ(ui().Pic_matchDetail.tag, QStringLiteral("2"));
    EXPECT_EQ(ui().LblShowName.tag, QStringLiteral("6")); // the page's first row in detail
}

TEST_F(MatchViews, MatchWithoutConfigurationShowsNothing)
{
    // Match 2's id is not configured, so it stays unresolved with MIndex 0 and the call reports
    // false, while match 1 still resolves. The page goes through a temporary because it is taken
    // by reference.
    matches(2);
    m().CurMatch[2].CId = 99;
    EXPECT_FALSE(InitCurMatchShow(ctx, *std::make_unique<int>(1)));
    EXPECT_EQ(m().CurMatch[1].MIndex, 1);
    EXPECT_EQ(m().CurMatch[2].MIndex, 0);
    // With no matches, the call also returns false.
    m().CurMatchNum = 0;
    EXPECT_FALSE(InitCurMatchShow(ctx, *std::make_unique<int>(1)));
}

TEST_F(MatchViews, RowCountdownTexts)
{
    matches(3);
    show(1);
    // ShowState 90 with four sign-ups gives the countdown "1分30秒" and "4人已报名". ShowState 0, and a
    // heat with CMstate 2, leave the countdown empty.
    m().CurMatchShow[1].ShowState = 0;
    m().CurMatchShow[2].ShowState = 90;
    m().CurMatchShow[2].SignNum = 4;
    m().CurMatchShow[3].ShowState = 90;
    m().CurMatchShow[3].CMstate = 2;
    int page = 1;
    // The view is rebuilt on every call once resolved, so set the states in the records.
    for (int i = 1; i <= 3; ++i) {
        m().CurMatch[size_t(i)].ShowState = m().CurMatchShow[size_t(i)].ShowState;
        m().CurMatch[size_t(i)].CMstate = m().CurMatchShow[size_t(i)].CMstate;
        m().CurMatch[size_t(i)].SignNum = m().CurMatchShow[size_t(i)].SignNum;
    }
    BuildMyMatchList(m());
    InitCurMatchShow(ctx, page);
    EXPECT_TRUE(ui().LblMathLeft[0].caption.isEmpty());
    EXPECT_EQ(ui().LblMathLeft[1].caption, QStringLiteral("距离开赛时间：1分30秒"));
    EXPECT_EQ(ui().LblMathNum[1].caption, QStringLiteral("4人已报名"));
    EXPECT_TRUE(ui().LblMathLeft[2].caption.isEmpty());
}

TEST_F(MatchViews, FinishedHeatCard)
{
    matches(1);
    show(1);
    CurMatchInfo &r = m().CurMatch[1];
    // LStratTime equal to LFirstTime means the player took part. The card then shows at row 1 with
    // the place, the prize found for place 5 in LPrizeTab (range 4-10, 2 jade) and nike.
    r.LStratTime = r.LFirstTime = QStringLiteral("06-01 11:00:00");
    r.CLastFlg = true;
    r.Place = 5;
    r.nike = QStringLiteral("冠军");
    r.LPrizeTab = r.PrizeTab;
    BuildMyMatchList(m());
    int page = 1;
    InitCurMatchShow(ctx, page);
    EXPECT_TRUE(ui().LMatchShow.visible);
    EXPECT_EQ(ui().LMatchShowRow, 1);
    EXPECT_EQ(ui().LblInfoLMatch[3].caption, QStringLiteral("第5名"));
    EXPECT_EQ(ui().LblInfoLMatch[4].caption, QStringLiteral("2个翡翠"));
    EXPECT_EQ(ui().LblInfoLMatch[5].caption, QStringLiteral("冠军"));

    // Place 11 is outside every range, so the prize reads "无".
    r.Place = 11;
    BuildMyMatchList(m());
    InitCurMatchShow(ctx, page);
    EXPECT_EQ(ui().LblInfoLMatch[4].caption, QStringLiteral("无"));

    // When LStratTime differs from LFirstTime, the card shows LFirstTime as the time and "未参赛" for
    // both place and prize.
    r.LStratTime = QStringLiteral("06-01 10:00:00");
    BuildMyMatchList(m());
    InitCurMatchShow(ctx, page);
    EXPECT_EQ(ui().LblInfoLMatch[1].caption, QStringLiteral("06-01 11:00:00"));
    EXPECT_EQ(ui().LblInfoLMatch[3].caption, QStringLiteral("未参赛"));
    EXPECT_EQ(ui().LblInfoLMatch[4].caption, QStringLiteral("未参赛"));
}

TEST_F(MatchViews, DetailColumnAndSignUpState)
{
    matches(2);
    show(1);
    // utl and ut are shown as the "10-200" text in the second info label.
    m().MatchList[1].utl = 10;
    m().MatchList[1].ut = 200;
    const struct
    {
        uint8_t cp, cm;
        bool button;
        int mark;
    } rows[] = {{1, 0, false, 1526},
                {0, 0, true, 0},
                {0, 1, false, 1542},
                {0, 2, false, 1543},
                {2, 0, false, 0}};
    // Each row sets the two states, then checks whether the sign-up button shows or which mark
    // picture shows instead. Only CPstate 0 with CMstate 0 offers the button; CPstate 2 shows
    // neither.
    for (const auto &row : rows) {
        m().CurMatchShow[1].CPstate = row.cp;
        m().CurMatchShow[1].CMstate = row.cm;
        ShowSortResult(ctx, 1);
        EXPECT_EQ(ui().ImgSign.visible, row.button) << int(row.cp) << int(row.cm);
        EXPECT_EQ(ui().ImgShowSign.visible ? ui().ImgShowSign.picture : 0, row.mark);
    }
    EXPECT_EQ(ui().LblShowName.caption, QStringLiteral(" QuorvaneA"));
    EXPECT_EQ(ui().LblShowInfo[1].caption, QStringLiteral("10-200"));
    // Prize lines read "label: text", one per row of the view entry's table.
    ASSERT_GE(ui().LblPrizeInfo.size(), 3u);
    EXPECT_EQ(ui().LblPrizeInfo[1].caption, QStringLiteral("第2-3名: 50金币"));

    // A table whose first label is empty falls back to the configured one.
    m().CurMatchShow[1].PrizeTab = {PrizeRow{}};
    ShowSortResult(ctx, 1);
    EXPECT_EQ(ui().LblPrizeInfo[2].caption, QStringLiteral("第4-10名: 翡翠奖励×2"));

    // Out of range: emptied.
    ShowSortResult(ctx, 3);
    EXPECT_TRUE(ui().LblShowName.caption.isEmpty());
    EXPECT_TRUE(ui().LblShowName.tag.isEmpty());
}

TEST_F(MatchViews, SignUpButtonSendsOnce)
{
    matches(1);
    show(1);
    ShowSortResult(ctx, 1);
    ASSERT_TRUE(ui().ImgSign.visible);
    // The first click sends command 72 with match id 1 at offset 16 and sets the tag to "2". The
    // second click sends nothing more.
    ImgSign_Click(ctx);
    ImgSign_Click(ctx);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].cmd(), 72);
    EXPECT_EQ(sent()[0].le32(16), 1u);
    EXPECT_EQ(ui().ImgSign.tag, QStringLiteral("2"));
    // A stale index beyond the view sends nothing.
    ShowSortResult(ctx, 1);
    // LblShowName.tag holds the view index that the click acts on.
    ui().LblShowName.tag = QStringLiteral("9");
    ImgSign_Click(ctx);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(MatchViews, SortListPages)
{
    // Entry 0 is unused, and players 1..23 have falling scores. Pages hold ten rows, so firstRow 5
    // is moved to 21, the start of page 3. That page holds rows 21-23, all in the last sort
    // colour.
    std::vector<RoomChip> list(24);
    for (int p = 1; p <= 23; ++p)
        list[size_t(p)] = {QStringLiteral("n%1").arg(p), 100 - p};
    SortPage page;
    int firstRow = 5;
    EXPECT_TRUE(DrawSortList(m(), ui(), list, page, firstRow));
    EXPECT_EQ(firstRow, 21);
    EXPECT_EQ(page.pageText, QStringLiteral("3/3"));
    ASSERT_EQ(ui().SortRows.size(), 3u);
    EXPECT_EQ(ui().SortRows[2].nickname, QStringLiteral("n23"));
    EXPECT_EQ(ui().SortRows[0].color, 0xFFFFFFu);

    // From row 1, the first three places take the first three sort colours.
    firstRow = 1;
    DrawSortList(m(), ui(), list, page, firstRow);
    EXPECT_EQ(ui().SortRows.size(), 10u);
    EXPECT_EQ(ui().SortRows[0].color, 0x00E5FFu);
    EXPECT_EQ(ui().SortRows[2].color, 0xFFFE00u);

    // Ten players (size 11) draw ten rows but return false. Eleven players make two pages, with
    // row 11 alone on page 2. An empty list clears the rows and returns false.
    list.resize(11);
    firstRow = 1;
    EXPECT_FALSE(DrawSortList(m(), ui(), list, page, firstRow));
    EXPECT_EQ(ui().SortRows.size(), 10u);
    list.resize(12);
    firstRow = 11;
    EXPECT_TRUE(DrawSortList(m(), ui(), list, page, firstRow));
    EXPECT_EQ(ui().SortRows.size(), 1u);
    EXPECT_EQ(page.pageText, QStringLiteral("2/2"));
    list.resize(1);
    EXPECT_FALSE(DrawSortList(m(), ui(), list, page, firstRow));
    EXPECT_TRUE(ui().SortRows.empty());
}

TEST_F(MatchViews, RankingViewOpensForRunningHeatOnce)
{
    matches(1);
    show(1);
    CurMatchInfo &r = m().CurMatch[1];
    // The heat is running (CMstate 1) and has a SortList of 12 entries. The first press replaces
    // the match detail with the ranking panel, shows the refresh button and gives two pages.
    r.CMstate = 1;
    r.SortList.resize(12);
    ui().ListSort.tag = QStringLiteral("1");
    ui().Pic_matchDetail.visible = true;
    ImgShowSort_MouseDown(ctx);
    EXPECT_TRUE(ui().Pic_sortDetail.visible);
    EXPECT_FALSE(ui().Pic_matchDetail.visible);
    EXPECT_EQ(ui().ImgRefresh.picture, 1554);
    EXPECT_TRUE(ui().ImgRefresh.visible);
    EXPECT_EQ(ui().LblshowPage[1].caption, QStringLiteral("1/2"));
    ImgShowSort_MouseDown(ctx); // closes
    EXPECT_FALSE(ui().Pic_sortDetail.visible);
    ImgShowSort_MouseDown(ctx);
    EXPECT_EQ(sent().size(), 1u); // within 15.5 s: one request
    // Index 1 pages the ranking list, and its page is stored in LblSortInfo[0].tag.
    ImgDownpage_Click(ctx, 1);
    EXPECT_EQ(ui().LblSortInfo[0].tag, QStringLiteral("2"));

    // A heat not being played: no request, no refresh button, the last heat's time.
    ImgShowSort_MouseDown(ctx);
    r.CMstate = 0;
    r.LStratTime = QStringLiteral("06-01 09:00:00");
    // Reopened for a heat that is not running, the panel shows LStratTime, sends nothing, and
    // refresh sends nothing either.
    ImgShowSort_MouseDown(ctx);
    EXPECT_FALSE(ui().ImgRefresh.visible);
    EXPECT_EQ(ui().LblSortTime.caption, QStringLiteral("06-01 09:00:00"));
    EXPECT_EQ(sent().size(), 1u);
    ImgRefresh_Click(ctx);
    EXPECT_EQ(sent().size(), 1u);
}

} // namespace
} // namespace quorvane::match::testing

namespace quorvane::match::testing {
namespace {

TEST_F(MatchViews, HoverPicturesLoadOnceAndResetToNormal)
{
    // A row's hover picture is loaded only when the row is not already hovered.
    // MatchListHoverReset later sets the row and the close button back to their normal pictures,
    // but leaves the sign-up picture alone while its tag is "2". A hidden up button is never
    // changed.
    ImgMatch_MouseMove(ctx, 2);
    EXPECT_EQ(ui().ImgMatch[2].picture, 1523);
    ui().ImgMatch[2].picture = 0;
    ImgMatch_MouseMove(ctx, 2); // already hovered: not loaded again
    EXPECT_EQ(ui().ImgMatch[2].picture, 0);
    ImgMatch_MouseMove(ctx, 7); // no such row
    ImgDownpage_MouseMove(ctx, 0);
    ImgDownpage_MouseMove(ctx, 1);
    EXPECT_EQ(ui().ImgDownpage[0].picture, 1539);
    EXPECT_EQ(ui().ImgDownpage[1].picture, 1533);
    ImgUppage_MouseMove(ctx, 0); // hidden: nothing
    EXPECT_EQ(ui().ImgUppage[0].picture, 0);

    // The button is visible but disabled with tag "2", the state a sign-up click leaves behind.
    ui().ImgSign = Ctl(true, false);
    ui().ImgSign.tag = QStringLiteral("2");
    ui().ImgSign.picture = 1544;
    ImgSign_MouseMove(ctx);
    MatchListHoverReset(ctx);
    EXPECT_EQ(ui().ImgSign.picture, 1544); // after a sign-up the picture stays
    EXPECT_EQ(ui().ImgMatch[2].picture, 1522);
    EXPECT_EQ(ui().ImgCloseList[0].picture, 1514);
}

TEST_F(MatchViews, ArrowFoldsTheMatchButton)
{
    client->table.ScaleX = 0.78125;
    ui().ImgShowMatch = Ctl(true, true);
    ui().ImgShowMatch.left = 50;
    // The first MouseUp folds the match button away. The second shows it again at 3 x ScaleX
    // rather than at its earlier left of 50, with the arrow 94 units to its right.
    ImgOpenMatchBtn_MouseMove(ctx);
    EXPECT_EQ(ui().ImgOpenMatchBtn.picture, 1565);
    ImgOpenMatchBtn_MouseUp(ctx);
    EXPECT_FALSE(ui().ImgShowMatch.visible);
    EXPECT_EQ(ui().ImgOpenMatchBtn.picture, 1562);
    ImgOpenMatchBtn_MouseUp(ctx);
    EXPECT_TRUE(ui().ImgShowMatch.visible);
    EXPECT_DOUBLE_EQ(ui().ImgShowMatch.left, 3 * 0.78125);
    EXPECT_DOUBLE_EQ(ui().ImgOpenMatchBtn.left, 3 * 0.78125 + 94);
}

TEST(MatchPanels, DragFollowsFromFiveUnitsAndReleaseMovesFully)
{
    // Only button 1 starts a drag. A move of 4 in x and y returns nothing, 5 in x returns the
    // offset, and other buttons are ignored. Release returns the full offset from the press, 14 -
    // 10 = 4 on each axis, and ends the drag.
    PanelDrag drag;
    drag.press(2, 10, 10); // right button: no drag
    EXPECT_FALSE(drag.move(1, 30, 30));
    drag.press(1, 10, 10);
    EXPECT_FALSE(drag.move(1, 14, 14));
    EXPECT_FALSE(drag.move(2, 30, 30));
    EXPECT_EQ(drag.move(1, 15, 10), (std::pair{5.0, 0.0}));
    EXPECT_FALSE(drag.release(2, 14, 14));
    EXPECT_EQ(drag.release(1, 14, 14), (std::pair{4.0, 4.0}));
    EXPECT_FALSE(drag.move(1, 30, 30));
}

TEST(MatchPanels, SlideGrowsFromTheButtonToTheCentre)
{
    // Ten frames run from the button at (3,160) to a 620x400 panel at (202,100). Frame k is k/10
    // of the panel's size and its corner has moved k/10 of the way; the first width comes from
    // float 0.1, and the last frame is exact.
    const auto f = SlideFrames(620, 400, 202, 100, 3, 160);
    EXPECT_DOUBLE_EQ(f[0].width, double(0.1f) * 620);
    EXPECT_DOUBLE_EQ(f[0].left, 3 + (202 - 3) / 10.0);
    EXPECT_DOUBLE_EQ(f[4].top, 160 + 5 * (100 - 160) / 10.0); // slides up and right
    EXPECT_EQ(f[9].width, 620);
    EXPECT_EQ(f[9].height, 400);
    EXPECT_EQ(f[9].left, 202);
    EXPECT_EQ(f[9].top, 100);
    // With start and target both at (5,5), every frame keeps left 5.
    const auto inPlace = SlideFrames(620, 400, 5, 5, 5, 5);
    for (const SlideFrame &s : inPlace)
        EXPECT_EQ(s.left, 5);
}

} // namespace
} // namespace quorvane::match::testing
