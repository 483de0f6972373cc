/*
 * Tests how records from the server change the match state and UI. The fixture configures matches
 * 11 and 22, announces one heat for each an hour apart, and marks the UI ready. Rec places values
 * at fixed byte offsets from byte 16 on, and parse hands the record to the decoder. sent(), talk
 * and ticker capture outgoing messages, chat lines and ticker lines. Each test follows one
 * command: 72 to 92 for the match flow and 47 for the table standing.
 */
#include "match/match_requests.h"
#include "match_fixture.h"

namespace quorvane::match::testing {
namespace {

class MatchCommands : public MatchTest
{
public:
    MatchCommands()
    {
        configure({11, 22});
        announce({{11, t1}, {22, t2}});
        m().MatchUIReady = true;
    }
    const int32_t t1 = At(6, 1, 13, 0, 0);
    const int32_t t2 = At(6, 1, 14, 0, 0);
    // How t1 appears inside texts: month-day and time.
    const QString k1 = QStringLiteral("06-01 13:00:00");
    // CurMatch counts from 1, so index 1 is match 11, the first configured.
    CurMatchInfo &r1() { return m().CurMatch[1]; }
};

TEST_F(MatchCommands, RequestsCarryIdAndSessionCode)
{
    // The full comparison with want checks that every byte but the command, the id and the session
    // code stays zero.
    client->net.SessionCode = {0xAB, 0xCD};
    SendMatchSignUp(*client, 0x01020304);
    clock.advance(10);
    SendServerTimeQuery(*client);
    SendMatchSortQuery(*client, 7);
    const auto out = sent();
    ASSERT_EQ(out.size(), 3u);
    GameMsg want;
    want.setCmd(72);
    // The id 0x01020304 is stored little-endian at bytes 16 to 19.
    want.b[16] = 4, want.b[17] = 3, want.b[18] = 2, want.b[19] = 1;
    want.b[260] = 0xAB, want.b[261] = 0xCD;
    EXPECT_EQ(out[0], want);
    EXPECT_EQ(out[1].cmd(), 81);
    EXPECT_EQ(out[1].le32(16), 0u);
    EXPECT_EQ(out[2].cmd(), 79);
    EXPECT_EQ(out[2].le32(16), 7u);
    // 5010 is the fixture clock's 5000 plus the 10 ms step taken before the query.
    EXPECT_EQ(m().TimeQueryTick, 5010u); // set although no socket is connected
}

TEST_F(MatchCommands, SignUpAnswer)
{
    // Result 0: only the chat line.
    parse(Rec(72).le32(16, 11).le32(20, t1).u8(24, 0).text(31, QStringLiteral("名额已满")));
    EXPECT_EQ(r1().CPstate, 0);
    EXPECT_EQ(talk, QStringList{QStringLiteral("报名(06-01 13:00:00)：名额已满")});

    // Result 1 for the current heat: signed up, counted, view rebuilt.
    parse(Rec(72).le32(16, 11).le32(20, t1).u8(24, 1).le16(25, 57).le32(27, 2));
    EXPECT_EQ(r1().CPstate, 1);
    EXPECT_EQ(r1().SignNum, 57);
    EXPECT_NE(r1().UpdTick, 0u);
    EXPECT_EQ(r1().PrizeTab[0][1], QStringLiteral("100金币+10个翡翠"));
    EXPECT_EQ(m().CurMatchShow[1].CPstate, 1);

    // Result 1 for the following heat moves it into StratTime without a rebuild.
    CurMatchInfo &r2 = m().CurMatch[2];
    // NextTime is set to the record's start, t2 + 7200, so the answer concerns the following heat.
    r2.NextTime = FormatLeftTime(t2 + 7200, true);
    parse(Rec(72).le32(16, 22).le32(20, t2 + 7200).u8(24, 1).le16(25, 3));
    EXPECT_EQ(r2.StratTime, r2.NextTime);
    EXPECT_EQ(r2.CPstate, 1);
    EXPECT_EQ(m().CurMatchShow[2].CPstate, 0);

    // An earlier heat than the current one: no change.
    parse(Rec(72).le32(16, 11).le32(20, t1 - 60).u8(24, 1).le16(25, 99));
    EXPECT_EQ(r1().SignNum, 57);
}

TEST_F(MatchCommands, SignUpWhileOffSwitchesOff)
{
    ui().ImgShowMatch = {true, true};
    // With MatchUIReady false, a sign-up answer switches tournaments off and hides the button
    // instead of signing up.
    m().MatchUIReady = false;
    parse(Rec(72).le32(16, 11).le32(20, t1).u8(24, 1));
    EXPECT_FALSE(m().MatchOn);
    EXPECT_FALSE(ui().ImgShowMatch.visible);
    EXPECT_EQ(r1().CPstate, 0);
    EXPECT_TRUE(talk.isEmpty());
}

TEST_F(MatchCommands, WithdrawnAndEmptyMessage)
{
    r1().CPstate = 1;
    // Command 73 with result 1 withdraws the sign-up.
    parse(Rec(73).le32(16, 11).u8(24, 1));
    EXPECT_EQ(r1().CPstate, 0);
    EXPECT_TRUE(talk.isEmpty()); // an empty text adds no line
}

TEST_F(MatchCommands, MyHeatsOrderTwoTimesAndBuildView)
{
    announce({{11, t1}, {22, t2}});
    r1().StratTime.clear();
    ui().Pic_matchDetail.visible = false;
    Rec rec(74);
    rec.u8(16, 2);
    // Entries are 9 bytes each, starting at byte 17: id, start and state. Match 11 lists t1 + 3600
    // in state 0 and t1 in state 2. The earlier start becomes StratTime and the later one
    // NextTime, an hour apart.
    rec.le32(17, 11).le32(21, t1 + 3600).u8(25, 0);
    rec.le32(26, 11).le32(30, t1).u8(34, 2);
    parse(rec);
    EXPECT_TRUE(m().MyListReceived);
    EXPECT_EQ(r1().StratTime, k1);
    EXPECT_EQ(r1().NextTime, QStringLiteral("06-01 14:00:00"));
    EXPECT_EQ(r1().NextDuration, 3600);
    EXPECT_EQ(r1().NextStrDuration, QStringLiteral("1小时"));
    // State 2 means the joined heat is being played, so the ranking button appears, tagged with
    // the match id.
    EXPECT_EQ(r1().CMstate, 1);
    EXPECT_TRUE(ui().ImgShowSort.visible);
    EXPECT_EQ(ui().ListSort.tag, QStringLiteral("11"));
    EXPECT_TRUE(m().MatchUIReady);
    EXPECT_TRUE(ui().ImgShowMatch.visible);
    EXPECT_EQ(ui().ImgOpenMatchBtn.picture, 1564);
    EXPECT_EQ(m().CurMatchShowNum, 2);
}

TEST_F(MatchCommands, MyHeatsCountBeyondTheRecordReadsWhatFits)
{
    Rec rec(74);
    // A count of 255 runs past the record's end, but the entries that fit are still read, so match
    // 22 ends up signed up.
    rec.u8(16, 255);
    for (int k = 0; k < 27; ++k)
        rec.le32(17 + 9 * k, 22).le32(21 + 9 * k, t2);
    parse(rec);
    EXPECT_EQ(m().CurMatch[2].CPstate, 1);
    // N = 0 still marks the list received and builds the view.
    m().MatchUIReady = false;
    m().MyListReceived = false;
    parse(Rec(74));
    EXPECT_TRUE(m().MyListReceived);
    EXPECT_TRUE(m().MatchUIReady);
}

TEST_F(MatchCommands, HeatStartedForSignedUpAndNot)
{
    r1().CPstate = 1;
    // Command 75 state 1 for a signed-up heat starts play. It sets CMstate and getCmd75_3, shows
    // the ranking button, and adds the start notice followed by the record's text.
    parse(Rec(75).le32(16, 11).le32(20, t1).u8(24, 1).text(25, QStringLiteral("开始")));
    EXPECT_EQ(r1().CMstate, 1);
    EXPECT_EQ(m().getCmd75_3, 1);
    EXPECT_TRUE(ui().ImgShowSort.visible);
    EXPECT_EQ(talk, (QStringList{k1 + QStringLiteral("比赛开始了！"), QStringLiteral("开始")}));

    CurMatchInfo &r2 = m().CurMatch[2];
    // For a heat without a sign-up, the start clears StratTime and getCmd75_3, and the match
    // leaves the shown list.
    parse(Rec(75).le32(16, 22).le32(20, t2).u8(24, 1));
    EXPECT_TRUE(r2.StratTime.isEmpty());
    EXPECT_EQ(r2.CMstate, 1);
    EXPECT_EQ(m().getCmd75_3, 0);
    EXPECT_EQ(m().CurMatchShowNum, 1); // dropped out of the view
}

TEST_F(MatchCommands, HeatEndedMovesToLastFieldsAndPromotesNext)
{
    r1().CPstate = 1;
    r1().CMstate = 1;
    r1().SignNum = 30;
    // With value 2, as in SignUpAnswer, PrizeTab reads 100金币+10个翡翠, which the end must copy into
    // LPrizeTab.
    GetPrizeText(m(), 11, 2, QString());
    r1().NextTime = QStringLiteral("06-01 15:00:00");
    r1().NextDuration = 600;
    r1().NextStrDuration = QStringLiteral("10分");
    // State 2 moves start, count and prizes into the L fields. It then promotes NextTime with its
    // duration and clears the sign-up, play state and count.
    parse(Rec(75).le32(16, 11).le32(20, t1).u8(24, 2));
    EXPECT_EQ(r1().LStratTime, k1);
    EXPECT_EQ(r1().LSignNum, 30);
    EXPECT_EQ(r1().LPrizeTab[0][1], QStringLiteral("100金币+10个翡翠"));
    EXPECT_EQ(r1().StratTime, QStringLiteral("06-01 15:00:00"));
    EXPECT_EQ(r1().Duration, 600);
    EXPECT_TRUE(r1().NextTime.isEmpty());
    EXPECT_EQ(r1().CPstate, 0);
    EXPECT_EQ(r1().CMstate, 0);
    EXPECT_EQ(r1().SignNum, 0);
    EXPECT_EQ(talk, QStringList{k1 + QStringLiteral("比赛结束了！")});
}

TEST_F(MatchCommands, HeatStateForOtherHeatOnlyTalksAndRebuilds)
{
    m().CurMatchShowNum = 0;
    // A start one second off t1 is another heat. StratTime stays, only the text is spoken, and the
    // view is rebuilt from 0 to 2 entries.
    parse(Rec(75).le32(16, 11).le32(20, t1 + 1).u8(24, 2).text(25, QStringLiteral("x")));
    EXPECT_EQ(r1().StratTime, k1);
    EXPECT_EQ(talk, QStringList{QStringLiteral("x")});
    EXPECT_EQ(m().CurMatchShowNum, 2);
    // Ignored while tournaments are off and nothing downloads.
    m().MatchOn = false;
    parse(Rec(75).le32(16, 11).le32(20, t1).u8(24, 2).text(25, QStringLiteral("y")));
    EXPECT_EQ(talk.size(), 1);
}

TEST_F(MatchCommands, PlaceAndFinalPlace)
{
    r1().SignNum = 120;
    r1().Place = 5;
    // SortList keeps index 0 empty. Index 1 is the leader with 100 points.
    r1().SortList = {RoomChip{}, RoomChip{QStringLiteral("lead"), 100}};
    // Command 77 with place 0 keeps the stored place. The score 60 is 40 behind the leader, which
    // LblSortInfo[2] shows.
    parse(Rec(77).le32(16, 11).le32(20, t1).le32(24, 0).le32(28, 60));
    EXPECT_EQ(r1().Place, 5);
    EXPECT_EQ(r1().HeatScore, 60);
    EXPECT_EQ(ui().LblSortInfo[0].caption, QStringLiteral("5/120"));
    EXPECT_EQ(ui().LblSortInfo[2].caption, QStringLiteral("40"));
    EXPECT_TRUE(ui().ImgShowSort.visible);

    r1().PrizeTab = {{QStringLiteral("第1名"), QStringLiteral("p1"), {}},
                     {QStringLiteral("第2-3名"), QStringLiteral("p23"), {}}};
    m().SortQueryTick = 9;
    // Command 78 is the final place: 150 points is 50 ahead of the leader, shown as -50. It clears
    // SortQueryTick and names the prize of the row whose range 第2-3名 covers place 2.
    parse(Rec(78).le32(16, 11).le32(20, t1).le32(24, 2).le32(28, 150));
    EXPECT_EQ(r1().Place, 2);
    EXPECT_EQ(m().SortQueryTick, 0u);
    EXPECT_EQ(ui().LblSortInfo[2].caption, QStringLiteral("-50"));
    EXPECT_EQ(talk, (QStringList{QStringLiteral("恭喜您在06-01 13:00:00开始的比赛中取得第2名!"),
                                 QStringLiteral("获得p23!")}));
    EXPECT_EQ(ui().LblInfoLMatch[4].caption, QStringLiteral("无"));

    talk.clear();
    // A final place of 0 shows 无排名 and adds no chat line.
    parse(Rec(78).le32(16, 11).le32(20, t1).le32(24, 0).le32(28, 0));
    EXPECT_EQ(ui().LblSortInfo[0].caption, QStringLiteral("无排名"));
    EXPECT_TRUE(talk.isEmpty());
    // A place beyond 16 bits is refused.
    parse(Rec(77).le32(16, 11).le32(20, t1).le32(24, 70000).le32(28, 1));
    // 70000 is above 65535, so the score 1 is not stored, and HeatScore keeps the 0 from the
    // record before.
    EXPECT_EQ(r1().HeatScore, 0);
}

TEST_F(MatchCommands, RankingPagesAndOwnPlace)
{
    client->net.Detail[0].username = QStringLiteral("me");
    ui().Pic_sortDetail.visible = true;
    auto page = [&](int first, int n) {
        Rec rec(79);
        // Rows are 36 bytes each, from byte 28: a name, then a 32-bit score 32 bytes later. Place
        // 8 carries the player's own name, and each score is 1000 minus the place.
        rec.le32(16, 11).le32(20, t1).le16(24, uint16_t(first)).le16(26, uint16_t(n));
        for (int k = 0; k < n; ++k) {
            const int p = first + k;
            rec.text(28 + 36 * size_t(k),
                     p == 8 ? QStringLiteral("me") : QStringLiteral("玩家%1").arg(p));
            rec.le32(60 + 36 * size_t(k), uint32_t(1000 - p));
        }
        parse(rec);
    };
    // Six places plus the empty index 0 make seven entries. The view shows six rows and no
    // next-page button yet.
    page(1, 6);
    EXPECT_EQ(r1().SortList.size(), 7u);
    EXPECT_EQ(r1().SortList[3].Key, QStringLiteral("玩家3"));
    EXPECT_EQ(ui().SortRows.size(), 6u);
    EXPECT_FALSE(ui().ImgDownpage[1].visible);
    page(7, 6);
    // The own name at place 8 sets Place 8 and score 1000 - 8 = 992. Ten rows fit on a page, so
    // twelve places make two pages.
    EXPECT_EQ(r1().Place, 8);
    EXPECT_EQ(r1().HeatScore, 992);
    EXPECT_EQ(ui().SortRows.size(), 10u);
    EXPECT_EQ(ui().LblshowPage[1].caption, QStringLiteral("1/2"));
    EXPECT_TRUE(ui().ImgDownpage[1].visible);
    page(13, 6);
    EXPECT_EQ(ui().SortRows.front().place, 1); // not redrawn
    EXPECT_EQ(ui().LblshowPage[1].caption, QStringLiteral("1/2"));
    // A shorter fresh ranking drops the places above it.
    page(1, 3);
    EXPECT_EQ(r1().SortList.size(), 4u);
}

TEST_F(MatchCommands, RankingRecordsOutsideTheLayoutAreIgnored)
{
    // Seven rows is more than one record takes, place 0 comes before the first, and 32767 is
    // refused too. Each case leaves only the empty entry.
    for (const auto &[first, n] : {std::pair{1, 7}, std::pair{0, 2}, std::pair{32767, 2}}) {
        parse(Rec(79).le32(16, 11).le32(20, t1).le16(24, uint16_t(first)).le16(26, uint16_t(n)));
        EXPECT_EQ(r1().SortList.size(), 1u) << first << " " << n;
    }
}

TEST_F(MatchCommands, MatchListReplacesRecords)
{
    Rec rec(82);
    rec.u8(16, 3);
    // Entries are 14 bytes each from byte 17: id, start, duration in seconds and a 16-bit prize
    // base. 5400 s reads as 1小时30分.
    rec.le32(17, 5).le32(21, uint32_t(At(12, 13, 6, 40, 0))).le32(25, 5400).le16(29, 4);
    // A start of 0xFFFFFFFF leaves StratTime empty.
    rec.le32(31, 6).le32(35, 0xFFFFFFFF).le32(39, 60).le16(43, 1);
    rec.le32(45, 7).le32(49, uint32_t(t1)).le32(53, 60).le16(57, 1);
    parse(rec);
    ASSERT_EQ(m().CurMatchNum, 3);
    EXPECT_EQ(m().CurMatch[1].StratTime, QStringLiteral("12-13 06:40:00"));
    EXPECT_EQ(m().CurMatch[1].ds, QStringLiteral("1小时30分"));
    EXPECT_EQ(m().CurMatch[1].PrizeBase, 4);
    EXPECT_TRUE(m().CurMatch[2].StratTime.isEmpty());
    EXPECT_EQ(m().CurMatch[2].ds, QStringLiteral("1分"));

    // N = 0 or no configuration announced: off, records kept.
    parse(Rec(82));
    EXPECT_FALSE(m().MatchOn);
    EXPECT_EQ(m().CurMatchNum, 3);
}

TEST_F(MatchCommands, MatchListCountBeyondTheRecordIsCut)
{
    Rec rec(82);
    // A count of 200 is cut to the 17 entries that fit in the record. The 17th has id 100 + 16.
    rec.u8(16, 200);
    for (int i = 0; i < 17; ++i)
        rec.le32(17 + 14 * i, uint32_t(100 + i)).le32(21 + 14 * i, uint32_t(t1));
    parse(rec);
    EXPECT_EQ(m().CurMatchNum, 17);
    EXPECT_EQ(m().CurMatch[17].CId, 116);
}

TEST_F(MatchCommands, NextTimeHeldWhileAHeatRuns)
{
    m().getCmd75_3 = 1;
    // Command 83 while getCmd75_3 is set only stores t1 + 7200 as NextTime and clears the flag.
    // The same record with the flag clear then promotes it.
    parse(Rec(83).le32(16, 11).le32(20, uint32_t(t1 + 7200)).le32(24, 600));
    EXPECT_EQ(r1().StratTime, k1);
    EXPECT_EQ(r1().NextTime, QStringLiteral("06-01 15:00:00"));
    EXPECT_EQ(m().getCmd75_3, 0);
    parse(Rec(83).le32(16, 11).le32(20, uint32_t(t1 + 7200)).le32(24, 600));
    EXPECT_EQ(r1().StratTime, QStringLiteral("06-01 15:00:00"));
    EXPECT_EQ(r1().Duration, 600);
    EXPECT_TRUE(r1().NextTime.isEmpty());
    // Unknown id: nothing, and getCmd75_3 stays.
    m().getCmd75_3 = 1;
    parse(Rec(83).le32(16, 99).le32(20, uint32_t(t1)));
    EXPECT_EQ(m().getCmd75_3, 1);
    // A negative start promotes an empty start.
    m().getCmd75_3 = 0;
    parse(Rec(83).le32(16, 11).le32(20, 0x80000000u));
    EXPECT_TRUE(r1().StratTime.isEmpty());
}

TEST_F(MatchCommands, CountScoreAndChampion)
{
    // Command 87 sets the count (44) and the jade value 3 for the current heat. A start 5 s off is
    // another heat and changes nothing.
    parse(Rec(87).le32(16, 11).le32(20, t1).le16(24, 44).le32(26, 3));
    EXPECT_EQ(r1().SignNum, 44);
    EXPECT_EQ(r1().PrizeTab[0][1], QStringLiteral("100金币+15个翡翠"));
    parse(Rec(87).le32(16, 11).le32(20, t1 + 5).le16(24, 1));
    EXPECT_EQ(r1().SignNum, 44);
    // Command 88 sets only the jade value.
    parse(Rec(88).le32(16, 11).le32(20, t1).le32(24, 4));
    EXPECT_EQ(r1().PrizeTab[0][1], QStringLiteral("100金币+20个翡翠"));

    r1().LStratTime = QStringLiteral("06-01 11:00:00");
    // Command 89 names the champion of the heat at LStratTime: a 32-character nickname at 24 and
    // the prize at 56. It also opens sign-up for the next heat with a ticker line and a rebuilt
    // view.
    parse(Rec(89)
              .le32(16, 11)
              .le32(20, At(6, 1, 11, 0, 0))
              .text(24, QString(32, u'n'))
              .text(56, QStringLiteral("一台电脑")));
    EXPECT_EQ(r1().nike, QString(32, u'n'));
    EXPECT_EQ(r1().LFirstPri, QStringLiteral("一台电脑"));
    EXPECT_TRUE(r1().CLastFlg);
    EXPECT_EQ(talk, (QStringList{QStringLiteral("冠军(06-01 11:00:00)：") + QString(32, u'n'),
                                 QStringLiteral("冠军奖励：一台电脑"),
                                 QStringLiteral("下一场比赛开始接受报名!")}));
    ASSERT_EQ(ticker.size(), 2);
    EXPECT_EQ(ticker[1], k1 + QStringLiteral("的比赛开始接受报名，请大家点击左上按钮参与报名！"));
    EXPECT_EQ(m().CurMatchShowNum, 3);
}

TEST_F(MatchCommands, GoldChanges)
{
    QStringList cash;
    // Records seat number and caption, so the calls can be checked in order.
    ctx.hooks.SetCashCaption = [&](int seat, const QString &c) {
        cash << QString::number(seat) + c;
    };
    client->net.Detail[0].gold = 300;
    // Losing 500 from 300 leaves 0 rather than a negative amount, and %D in the text is replaced
    // by the amount.
    parse(Rec(91).u8(16, 1).le32(17, 500).text(25, QStringLiteral("你输了%D金币")));
    EXPECT_EQ(client->net.Detail[0].gold, 0);
    EXPECT_EQ(talk, QStringList{QStringLiteral("你输了500金币")});
    client->net.Detail[2].uid = QStringLiteral("u2");
    client->net.Detail[0].uid = QStringLiteral("me");
    parse(Rec(92).u8(16, 0).le32(17, 70).text(25, QStringLiteral("u2")));
    parse(Rec(92).u8(16, 0).le32(17, 70).text(25, QStringLiteral("me")));
    EXPECT_EQ(client->net.Detail[2].gold, 70);
    EXPECT_EQ(client->net.Detail[0].gold, 0);
    // Captions read seat then text: 0 and 0金币 from command 91, then 2 and 70金币 for u2. The record
    // for the own uid changes neither gold nor caption.
    EXPECT_EQ(cash, (QStringList{QStringLiteral("00金币"), QStringLiteral("270金币")}));
}

TEST_F(MatchCommands, RoutingToShopAndIgnoredCommands)
{
    std::vector<int> shop;
    ctx.hooks.ShopCommand = [&](RecvHeader &, GameMsg &msg) {
        shop.push_back(msg.cmd());
    };
    // Of commands 72 to 99, only 85, 86 and 93 to 95 reach the shop hook. The others in this set
    // are dropped.
    for (int c = 72; c <= 99; ++c)
        if (c == 85 || c == 86 || c >= 93)
            parse(Rec(uint8_t(c)));
    EXPECT_EQ(shop, (std::vector<int>{85, 86, 93, 94, 95}));
    // Command 90 carries the sign-up lead in seconds, as used by the clock tests.
    parse(Rec(90).le32(16, 300));
    EXPECT_EQ(m().SignRefreshLead, 300);
}

TEST_F(MatchCommands, TableStandingRecord)
{
    m().MatchSeat[3].username = QStringLiteral("keep");
    client->hand.custom[1].seat = 4;
    client->net.SeatUserName[2] = QStringLiteral("x");
    int resets = 0;
    ctx.hooks.ResetIdNum = [&] {
        ++resets;
    };
    Rec rec(47);
    // The value at 16 is shown in lbl_matchinfo[2], and the seat count is at 24. Seats are 28
    // bytes each from 28: a name of at most 16 bytes, the score at +20 and the place at +24.
    rec.le32(16, 4000).le32(24, 2);
    rec.text(28, QStringLiteral("abcdefghijklmnop")).le32(48, 120).le32(52, 3); // 16 bytes
    // The zero byte at 61 ends the second name, so zz after it is not read.
    rec.text(56, QStringLiteral("abcde")).u8(61, 0).text(62, QStringLiteral("zz")).le32(76, 5);
    MsgDecode_47(ctx, rec);
    EXPECT_EQ(m().MatchSeat[0].username, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(m().MatchSeat[0].match_score, 120);
    EXPECT_EQ(m().MatchSeat[0].match_sort, 3);
    EXPECT_EQ(m().MatchSeat[1].username, QStringLiteral("abcde"));
    EXPECT_EQ(m().MatchSeat[3].username, QStringLiteral("keep"));
    EXPECT_EQ(ui().lbl_matchinfo[2].caption, QStringLiteral("4000"));
    // Decoding calls ResetIdNum once and clears the hand seats and seat names. Seat 3 is left
    // untouched because only two seats were sent.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(client->hand.custom[1].seat, 0);
    EXPECT_TRUE(client->net.SeatUserName[2].isEmpty());
    // A count beyond the four seats fills the four.
    MsgDecode_47(ctx, Rec(47).le32(24, 0xFFFFFFFF).text(28 + 84, QStringLiteral("four")));
    EXPECT_EQ(m().MatchSeat[3].username, QStringLiteral("four"));
}

TEST(MatchText, DecoderTakesTrailBeyondTheField)
{
    GameMsg msg;
    msg.b[254] = 'a';
    msg.b[255] = 0xC4;
    msg.b[256] = 0xE3; // 你
    // The field ends at 255, but the two-byte character that starts there is completed from byte
    // 256.
    EXPECT_EQ(DecodeMatchText(msg, 254, 255), QStringLiteral("a你"));
    msg.b[271] = 0xC4;
    // A lone lead byte followed by zero decodes to an empty string.
    EXPECT_EQ(DecodeMatchText(msg, 271, 300), QString());
}

} // namespace
} // namespace quorvane::match::testing
