/*
 * Checks the tournament record helpers on the fixture. It covers what initMatchData resets, id
 * lookups that never return entry 0 or id 0, and the view list BuildMyMatchList makes from
 * announced matches. It also covers how prize texts are rebuilt from the configuration for a base,
 * and how a place is matched to a prize row.
 */
#include "match_fixture.h"

namespace quorvane::match::testing {
namespace {

using MatchRecords = MatchTest;

TEST_F(MatchRecords, StartFormAfterInit)
{
    m().CurMatchNum = 3;
    m().MatchOn = true;
    // Calling initMatchData over changed fields shows that it clears the count and the switch,
    // sets the sort colours, row height and column widths, and leaves only the unused entry 0 in
    // CurMatch.
    initMatchData(m());
    EXPECT_EQ(m().CurMatchNum, 0);
    EXPECT_FALSE(m().MatchOn);
    EXPECT_EQ(m().SortColor, (std::array<uint32_t, 4>{0x00E5FF, 0x00FF03, 0xFFFE00, 0xFFFFFF}));
    EXPECT_EQ(m().SortRowHeight, 28);
    EXPECT_EQ(m().SortColWidth, (std::array<int16_t, 3>{55, 160, 90}));
    EXPECT_EQ(m().CurMatch.size(), 1u);
    // With no matches, any id gives index 0, the value every lookup uses for "not found".
    EXPECT_EQ(FindCurMatchIndex(m(), 5), 0);
}

TEST_F(MatchRecords, LookupsNeverMatchIdZeroOrEntryZero)
{
    // Id 0 is both configured (entry 2) and announced (entry 1), yet looking up 0 still gives 0.
    // Id 9 is found at slot 2 of CurMatch and slot 3 of MatchList.
    configure({7, 0, 9});
    announce({{0, At(6, 1, 13, 0, 0)}, {9, At(6, 1, 13, 0, 0)}});
    EXPECT_EQ(FindCurMatchIndex(m(), 0), 0);
    EXPECT_EQ(FindCurMatchIndex(m(), 9), 2);
    EXPECT_EQ(FindMatchIndex(m(), 0), 0);
    EXPECT_EQ(FindMatchIndex(m(), 9), 3);
    // A count beyond what the array holds is never followed.
    m().CurMatchNum = 50;
    // CurMatchNum says 50 but only two entries exist; the search stops at the array's end and
    // returns 0.
    EXPECT_EQ(FindCurMatchIndex(m(), 77), 0);
}

TEST_F(MatchRecords, ViewListsCurrentHeatThenFinishedHeat)
{
    configure({1, 2, 3});
    announce({{1, At(6, 1, 13, 0, 0)}, {2, At(6, 1, 14, 0, 0)}, {3, At(6, 1, 15, 0, 0)}});
    m().CurMatch[2].StratTime.clear(); // no heat, no champion: not listed
    CurMatchInfo &c = m().CurMatch[3];
    c.LFirstTime = QStringLiteral("06-01 11:00:00");
    c.CLastFlg = true;
    c.CPstate = 1;
    c.CMstate = 1;
    c.SignNum = 40;
    // Match 3 has a finished heat. It is listed once as a current heat, keeping its sign-up count,
    // and once more at the end as the finished heat, with LFirstTime as its start and its states
    // and count zeroed.
    BuildMyMatchList(m());
    ASSERT_EQ(m().CurMatchShowNum, 3);
    EXPECT_EQ(m().CurMatchShow[1].CId, 1);
    EXPECT_EQ(m().CurMatchShow[2].CId, 3);
    EXPECT_FALSE(m().CurMatchShow[2].CLastFlg);
    EXPECT_EQ(m().CurMatchShow[2].SignNum, 40);
    const CurMatchInfo &last = m().CurMatchShow[3];
    EXPECT_TRUE(last.CLastFlg);
    EXPECT_EQ(last.StratTime, QStringLiteral("06-01 11:00:00"));
    EXPECT_EQ(last.CPstate, 0);
    EXPECT_EQ(last.CMstate, 0);
    EXPECT_EQ(last.SignNum, 0);

    m().CurMatchNum = 0;
    BuildMyMatchList(m());
    EXPECT_EQ(m().CurMatchShowNum, 0);
}

TEST_F(MatchRecords, PrizeTextTurnsJadeIntoPieces)
{
    // Three ranges with base 3: place 1 gets gold plus 5 x 3 = 15 jade, places 2-3 get 2.5 x 3 =
    // 7.5 shown as 7, and places 4-10 get gold only.
    configure({4}, QStringLiteral("1;g:1000;1:5|2-3;1:2.5|4-10;g:5"));
    announce({{4, At(6, 1, 13, 0, 0)}});
    CurMatchInfo &r = m().CurMatch[1];
    EXPECT_TRUE(GetPrizeText(m(), 4, 3, QString()));
    EXPECT_EQ(r.PrizeTab[0][1], QStringLiteral("1000金币+15个翡翠"));
    EXPECT_EQ(r.PrizeTab[1][1], QStringLiteral("7个翡翠")); // 2.5 x 3, fraction dropped
    EXPECT_EQ(r.PrizeTab[2][1], QStringLiteral("5金币"));
    // Taken afresh from the configuration each time; 0 uses PrizeBase.
    r.PrizeBase = 0;
    EXPECT_TRUE(GetPrizeText(m(), 4, 0, QString()));
    EXPECT_EQ(r.PrizeTab[0][1], QStringLiteral("1000金币+0个翡翠"));
    // A negative base is multiplied as is: 5 x -3 gives -15. Passing the record's own start time
    // counts as the same heat.
    EXPECT_TRUE(GetPrizeText(m(), 4, -3, r.StratTime));
    EXPECT_EQ(r.PrizeTab[0][1], QStringLiteral("1000金币+-15个翡翠"));
    // Another heat, an unknown match or an unresolved configuration change nothing.
    EXPECT_FALSE(GetPrizeText(m(), 4, 1, QStringLiteral("06-02 13:00:00")));
    EXPECT_FALSE(GetPrizeText(m(), 5, 1, QString()));
    // MIndex 9 lies past the configuration, so nothing is rebuilt and the earlier text stays.
    r.MIndex = 9;
    EXPECT_FALSE(GetPrizeText(m(), 4, 1, QString()));
    EXPECT_EQ(r.PrizeTab[0][1], QStringLiteral("1000金币+-15个翡翠"));
}

TEST_F(MatchRecords, PrizeForPlaceUsesFirstCoveringRow)
{
    // Rows are tried in order, and a label must read 第N名 or 第N-M名. Place 3 hits 第2-3名 before
    // 第3-5名. A label without a number, or with two dashes, never matches, and places 6 and 0 find
    // no row.
    const PrizeTable t = {
        {QStringLiteral("第1名"), QStringLiteral("a"), {}},
        {QStringLiteral("第2-3名"), QStringLiteral("b"), {}},
        {QStringLiteral("名"), QStringLiteral("short"), {}},
        {QStringLiteral("第4-6-8名"), QStringLiteral("never"), {}},
        {QStringLiteral("第3-5名"), QStringLiteral("c"), {}},
    };
    EXPECT_EQ(PrizeForPlace(t, 1), QStringLiteral("a"));
    EXPECT_EQ(PrizeForPlace(t, 3), QStringLiteral("b"));
    EXPECT_EQ(PrizeForPlace(t, 5), QStringLiteral("c"));
    EXPECT_FALSE(PrizeForPlace(t, 6));
    EXPECT_FALSE(PrizeForPlace(t, 0));
}

} // namespace
} // namespace quorvane::match::testing
