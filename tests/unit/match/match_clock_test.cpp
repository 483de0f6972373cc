/*
 * Tests the periodic pass done by refreshLeftTime. The fixture configures match 11, marks the UI
 * ready and the player in the game, and each tick advances the fake clock before running one pass.
 * A pass does nothing until a command 81 record supplies the server time. After that it advances
 * that time in whole seconds, sends sign-ups near a heat's start, rotates the match button's text
 * lines and fills the table and list labels.
 */
#include "match/match_views.h"
#include "match_fixture.h"

namespace quorvane::match::testing {
namespace {

class MatchClock : public MatchTest
{
public:
    MatchClock()
    {
        configure({11});
        m().MatchUIReady = true;
        client->table.InGame = true;
        ui().ImgShowMatch.enabled = true;
    }
    // Feeds a command 81 record whose little-endian 32-bit value at byte 16 is the server time.
    void serverTime(int32_t t) { parse(Rec(81).le32(16, uint32_t(t))); }
    // The clock moves before the pass, so tick(0) runs a pass at the current tick without
    // advancing time.
    void tick(int64_t ms = 50)
    {
        clock.advance(ms);
        refreshLeftTime(ctx);
    }
    // Counts the sent messages with command 72, the sign-up request.
    int signUps()
    {
        int n = 0;
        for (const GameMsg &g : sent())
            n += g.cmd() == 72;
        return n;
    }
    // A fixed server time that every announced start in these tests is measured from.
    const int32_t now = At(6, 1, 12, 0, 0);
};

TEST_F(MatchClock, NoPassUntilServerTimeThenOncePerSecond)
{
    announce({{11, now + 600}});
    // With no server time received yet, the pass leaves the server-time label empty.
    refreshLeftTime(ctx);
    EXPECT_TRUE(ui().LblServerTime.caption.isEmpty());
    serverTime(now);
    tick(0);
    EXPECT_EQ(ui().LblServerTime.caption, QStringLiteral("2026-06-01 12:00:00"));
    tick(999);
    EXPECT_EQ(m().ServerTime, now);
    tick(1000); // 1999 ms after the pass: one second, the rest dropped
    EXPECT_EQ(m().ServerTime, now + 1);
    // Had the leftover 999 ms been kept, this tick would have reached now + 2.
    tick(999);
    EXPECT_EQ(m().ServerTime, now + 1);
    // Not in the game: nothing.
    client->table.InGame = false;
    tick(5000);
    EXPECT_EQ(m().ServerTime, now + 1);
}

TEST_F(MatchClock, SignUpRequestsWithinTheLead)
{
    // The lead is in seconds, and the heat at now + 299 lies inside 300. The first pass therefore
    // sends one sign-up and stamps UpdTick.
    m().SignRefreshLead = 300;
    announce({{11, now + 299}});
    serverTime(now);
    tick(0);
    EXPECT_EQ(signUps(), 1);
    EXPECT_NE(m().CurMatch[1].UpdTick, 0u);
    tick(1000);
    EXPECT_EQ(signUps(), 1); // sent once until UpdTick is reset

    // With the start moved to now + 303, the request comes again only when the distance falls to
    // exactly 300 s. The boundary of the lead therefore counts as within it.
    announce({{11, now + 303}});
    tick(1000); // now + 2: 301 s away
    EXPECT_EQ(signUps(), 1);
    tick(1000); // 300 s away
    EXPECT_EQ(signUps(), 2);
}

TEST_F(MatchClock, MatchButtonLines)
{
    // The heat started 3600 - 61 s before now and lasts 3600 s, so 61 s remain. This shows as 剩2分
    // (minutes rounded up), and after one more second 60 s show as 剩1分.
    announce({{11, now - 3600 + 61}}, 3600);
    CurMatchInfo &r = m().CurMatch[1];
    r.CPstate = 1;
    r.CMstate = 1;
    r.HeatScore = 12;
    r.Place = 3;
    serverTime(now);
    tick(0);
    ASSERT_EQ(m().MatchTipLines.size(), 5);
    EXPECT_EQ(m().MatchTipLines[1], QStringLiteral("12积分"));
    EXPECT_EQ(m().MatchTipLines[2], QStringLiteral("第3名"));
    EXPECT_EQ(m().MatchTipLines[3], QStringLiteral("剩2分结束"));
    EXPECT_EQ(ui().ImgShowMatch.caption, QStringLiteral(" Quorvane."));
    EXPECT_EQ(ui().ImgShowMatch.tag, QStringLiteral("1"));
    tick(1000);
    EXPECT_EQ(m().MatchTipLines[3], QStringLiteral("剩1分结束"));
    tick(120000);
    EXPECT_EQ(m().MatchTipLines[3], QStringLiteral("剩1分结束"));
    EXPECT_EQ(ui().ImgShowMatch.caption, QStringLiteral("12积分")); // 14.5 s passed

    r.CMstate = 0;
    // A start 61 s after the current server time becomes 60 s after this pass's one-second step,
    // shown as 剩1分开始 in a four-line list.
    r.StratTime = FormatLeftTime(m().ServerTime + 61, true);
    tick(1000);
    ASSERT_EQ(m().MatchTipLines.size(), 4);
    EXPECT_EQ(m().MatchTipLines[2], QStringLiteral("剩1分开始"));
    EXPECT_EQ(ui().ImgShowMatch.caption, QStringLiteral(" Quorvane.")); // restarts at once
}

TEST_F(MatchClock, ThreeLinesCycleEveryFourteenAndAHalfSeconds)
{
    // With the first prize text cleared, the second line falls back to 奖励丰富.
    m().MatchList[1].PrizeTab[0][1].clear();
    announce({{11, now + 600}});
    serverTime(now);
    tick(0);
    EXPECT_EQ(m().MatchTipLines,
              (QStringList{QStringLiteral(" Quorvane."), QStringLiteral("奖励丰富"),
                           QStringLiteral("点击报名")}));
    QStringList shown{ui().ImgShowMatch.caption};
    for (int i = 0; i < 3; ++i) {
        tick(14000); // no change yet
        EXPECT_EQ(ui().ImgShowMatch.caption, shown.last());
        tick(14500);
        shown << ui().ImgShowMatch.caption;
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral(" Quorvane."), QStringLiteral("奖励丰富"),
                                  QStringLiteral("点击报名"), QStringLiteral(" Quorvane.")}));

    // A configured prize text becomes the second line.
    m().MatchList[1].PrizeTab[0][1] = QStringLiteral("1000金币+翡翠奖励×5");
    // A single empty line makes the next pass build the lines afresh from the new prize text.
    m().MatchTipLines = QStringList{QString()};
    tick(1000);
    EXPECT_EQ(m().MatchTipLines[1], QStringLiteral("1000金币+...")); // seven characters
}

TEST_F(MatchClock, TableLabelsAndMatchListRows)
{
    // The heat started 100 s ago and lasts 3600 s, leaving 3500 s = 58 min 20 s. Each label below
    // shows this in its own format.
    announce({{11, now - 100}}, 3600);
    CurMatchInfo &r = m().CurMatch[1];
    r.CPstate = 1;
    r.CMstate = 1;
    r.SignNum = 9;
    // The player's list and the first shown page must exist before the pass can fill their rows.
    BuildMyMatchList(m());
    int page = 1;
    ASSERT_TRUE(InitCurMatchShow(ctx, page));
    ui().Pic_matchDetail.visible = true;
    ShowSortResult(ctx, 1);
    serverTime(now);
    tick(0);
    EXPECT_EQ(ui().lbl_matchinfo[0].caption, QStringLiteral("00:58:20"));
    EXPECT_EQ(ui().lbl_matchinfo[1].caption, QStringLiteral("9"));
    EXPECT_FALSE(ui().lbl_matchtime.visible);
    EXPECT_EQ(ui().LblMathLeft[0].caption, QStringLiteral("距离结束时间：58分20秒"));
    EXPECT_EQ(ui().LblMathNum[0].caption, QStringLiteral("9人已报名"));
    EXPECT_EQ(ui().LblShowLeftTime.caption, QStringLiteral("剩余时间：58分20秒"));
    EXPECT_EQ(ui().LblShowLeftTimeFontSize, 18);
}

TEST_F(MatchClock, ServerTimeRequestOnlyWithTheMatchListOpen)
{
    announce({{11, now + 600}});
    BuildMyMatchList(m());
    int page = 1;
    ASSERT_TRUE(InitCurMatchShow(ctx, page));
    serverTime(now);
    ui().Pic_sortDetail.visible = true; // the ranking view ends every pass early
    ui().Pic_matchDetail.visible = true;
    // Three minutes with the ranking view open send nothing and fill no list row.
    tick(181000);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(ui().LblMathLeft[0].caption.isEmpty());
    ui().Pic_sortDetail.visible = false;
    // Once the ranking view closes, the next pass asks for the server time with command 81.
    tick(1000);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].cmd(), 81);
    tick(1000);
    EXPECT_EQ(sent().size(), 1u); // one request waits for its answer
}

TEST_F(MatchClock, RefreshButtonComesBackAfterFifteenAndAHalfSeconds)
{
    // A running heat with a ranking query just made (SortQueryTick) and the refresh button
    // disabled with tag 2.
    announce({{11, now - 10}});
    m().CurMatch[1].CMstate = 1;
    ui().ListSort.tag = QStringLiteral("11");
    ui().Pic_sortDetail.visible = true;
    ui().ImgRefresh = Ctl(true, false);
    ui().ImgRefresh.tag = QStringLiteral("2");
    serverTime(now);
    m().SortQueryTick = NowTick();
    // 15 s is still inside the 15.5 s wait. The next second passes it, so the button comes back
    // with picture 1552 and the query stamp is cleared.
    tick(15000);
    EXPECT_FALSE(ui().ImgRefresh.enabled);
    tick(1000);
    EXPECT_TRUE(ui().ImgRefresh.enabled);
    EXPECT_EQ(ui().ImgRefresh.picture, 1552);
    EXPECT_EQ(m().SortQueryTick, 0u);
    EXPECT_EQ(ui().LblSortInfo[3].caption, QStringLiteral("还有59分34秒"));
}

} // namespace
} // namespace quorvane::match::testing
