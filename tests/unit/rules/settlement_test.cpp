#include "settlement_fixture.h"

#include "platform/app_env.h"
#include "platform/clock.h"
#include "rules/hand_record.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

void SetBombs(HandState &h, std::initializer_list<std::pair<int, int>> bombs)
{
    int j = 1;
    for (const auto &[type, tile] : bombs) {
        h.bomb[size_t(j)] = int16_t(type);
        h.bomb[size_t(j) + 1] = int16_t(tile);
        j += 2;
    }
    h.bomb[0] = int16_t(j - 1);
}

// The lines between the stake's empty line and the closing separator of the common block.
QStringList MiddleLines(const QStringList &list)
{
    const qsizetype from = list.indexOf(QStringLiteral("房间底金：100金币")) + 2;
    const qsizetype to = list.indexOf(QStringLiteral(" -------------------  "), from);
    return list.mid(from, to - from);
}

} // namespace

TEST(Settlement, WholeListOfAWinnerAndOfASeatWithoutEntry)
{
    SettlementFixture f;
    f.client->net.Detail[0].gold = 1000;
    f.client->net.Detail[1].gold = 50;
    f.client->hand.Beishu = 2;
    SetBombs(f.client->hand, {{10, 0x13}});
    f.settle(ResultMsg({{1, 200, 200, 3}}));

    const QStringList common = {
        QStringLiteral(" -------------------  "), QString(),
        QStringLiteral("房间底金：100金币"),      QString(),
        QStringLiteral("  关一家：  ×2"),         QStringLiteral("------------------- "),
        QStringLiteral("  3筒软炸：  ×2"),        QStringLiteral("  "),
        QStringLiteral("炸弹总倍数:2"),           QStringLiteral(" -------------------  ")};
    const QStringList seat0 = QStringList{QStringLiteral("   初始：1000")} + common +
                              QStringList{QStringLiteral("   总分：200金币"), QString(),
                                          QStringLiteral("得  分：200金币")};
    const QStringList seat1 = QStringList{QStringLiteral("   初始：50")} + common +
                              QStringList{QStringLiteral("    "), QStringLiteral("得  分：0金币")};
    EXPECT_EQ(f.view.lists[0], seat0);
    EXPECT_EQ(f.view.lists[1], seat1);
    EXPECT_EQ(f.view.lists[4], QStringList{QStringLiteral("最终分：200金币")});
    EXPECT_EQ(f.view.lists[5], QStringList{QStringLiteral("最终分：0金币")});
    EXPECT_EQ(f.view.nameColours[0], kColourWinnerName);
    EXPECT_FALSE(f.view.nameColours[1]); // no entry names it
    EXPECT_EQ(f.view.levels[0], QStringLiteral("第三级"));
    EXPECT_EQ(f.view.cash[0], QStringLiteral("1200金币"));
    ASSERT_EQ(f.view.handRows.size(), 1u);
    EXPECT_EQ(f.view.handRows[0].first[0], QStringLiteral("200      金币"));
    EXPECT_EQ(f.view.handRows[0].second, QStringLiteral("1           "));
    EXPECT_EQ(f.view.totals[0], QStringLiteral("200金币"));
}

TEST(Settlement, CommonLinesBySpringBombsAndSkyBomb)
{
    struct Case
    {
        const char *name;
        uint8_t spring;
        bool skyBomb;
        std::vector<std::pair<int, int>> bombs;
        int beishu;
        QString multiplierCaption;
        QStringList expected;
    };
    const QString total4 = QStringLiteral("炸弹总倍数:4");
    const std::vector<Case> cases = {
        {"no shut-out hides the bombs",
         0,
         false,
         {{10, 0x13}},
         2,
         {},
         {QStringLiteral("     平局"), QString(), QStringLiteral("炸弹总倍数:2")}},
        {"no shut-out still shows the sky bomb",
         0,
         true,
         {{13, 0x45}},
         64,
         {},
         {QStringLiteral("     平局"), QString(), QStringLiteral("  天炸  封顶"),
          QStringLiteral("炸弹总倍数:64")}},
        {"spring 3 has no spring lines but bombs",
         3,
         false,
         {{11, 0x27}},
         4,
         {},
         {QStringLiteral("  7条硬炸：  ×4"), QStringLiteral("  "), total4}},
        {"two soft bombs and a rocket in play order",
         2,
         false,
         {{10, 0x13}, {10, 0x86}, {12, 0x85}},
         16,
         {},
         {QStringLiteral("  关两家：  ×4"), QStringLiteral("------------------- "),
          QStringLiteral("  3筒软炸：  ×2"), QStringLiteral("  "),
          QStringLiteral("  发财软炸：  ×2"), QStringLiteral("  "), QStringLiteral("  火箭：  ×4"),
          QStringLiteral("  "), QStringLiteral("炸弹总倍数:16")}},
        {"hard bomb of the wild tile shown without the sky-bomb flag",
         3,
         false,
         {{11, 0x45}},
         4,
         {},
         {QStringLiteral("  5万硬炸：  ×4"), QStringLiteral("  "), total4}},
        {"hard bomb of the wild tile left out with the sky-bomb flag",
         3,
         true,
         {{11, 0x45}},
         4,
         {},
         {QStringLiteral("  天炸  封顶"), total4}},
        {"sky bomb and unknown types add nothing of their own",
         3,
         false,
         {{13, 0x45}, {7, 0x11}},
         4,
         {},
         {total4}},
        {"no multiplier line only when all three say nothing", 3, false, {}, 0, {}, {}},
        {"the shown multiplier above 1 brings the line",
         3,
         false,
         {},
         0,
         QStringLiteral("2"),
         {QStringLiteral("炸弹总倍数:0")}},
        {"a caption that is no number counts as 0", 3, false, {}, 0, QStringLiteral("x"), {}},
        {"right after a deal",
         1,
         false,
         {},
         1,
         {},
         {QStringLiteral("  关一家：  ×2"), QStringLiteral("------------------- "),
          QStringLiteral("炸弹总倍数:1")}},
    };
    for (const Case &c : cases) {
        SettlementFixture f;
        HandState &h = f.client->hand;
        h.Beishu = c.beishu;
        h.bomb[0] = 0;
        int j = 1;
        for (const auto &[type, tile] : c.bombs) {
            h.bomb[size_t(j)] = int16_t(type);
            h.bomb[size_t(j) + 1] = int16_t(tile);
            j += 2;
        }
        h.bomb[0] = int16_t(j - 1);
        f.view.multiplier = c.multiplierCaption;
        GameMsg m = ResultMsg({{1, 10, 10}}, 100, 1, c.spring);
        m[112] = c.skyBomb ? 1 : 0;
        f.settle(m);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(MiddleLines(f.view.lists[size_t(s)]), c.expected) << c.name << " seat " << s;
    }
}

TEST(Settlement, EntryLinesByCapsAndDoubling)
{
    struct Case
    {
        const char *name;
        EntryRow entry;
        int beishu;
        double cap;
        int16_t round;
        QString dice;
        int32_t wealthOn;
        QString wealth;
        QStringList expected; // after the common block, before the gold-change lines
    };
    const QString capLine = QStringLiteral("炸弹封顶\u3000") + QStringLiteral("64倍");
    const std::vector<Case> cases = {
        {"capped at ratio 1",
         {1, 1280, 1280, 0, false, true},
         64,
         64,
         0,
         QStringLiteral("1"),
         0,
         QStringLiteral("0"),
         {capLine, QStringLiteral("   总分：1280金币"), QString()}},
        {"uncapped with dice doubling",
         {1, -600, -600},
         1,
         64,
         1,
         QStringLiteral("3"),
         0,
         QStringLiteral("0"),
         {QStringLiteral("   小计:-200金币"), QStringLiteral("   骰子加倍 ×3"),
          QStringLiteral("   总分：-600金币"), QString()}},
        {"capped with dice and wealth: divisor dice x wealth x ratio",
         {1, 1200, 1200, 0, false, true},
         128,
         64,
         1,
         QStringLiteral("2"),
         1,
         QStringLiteral("3"),
         {capLine, QStringLiteral("   小计:100金币"), QStringLiteral("   骰子加倍 ×2"),
          QStringLiteral("   财富加倍 ×3"), QStringLiteral("   总分：600金币"), QString()}},
        {"wealth only, truncating toward zero",
         {1, -7, -7},
         1,
         64,
         0,
         QStringLiteral("1"),
         1,
         QStringLiteral("2"),
         {QStringLiteral("   小计:-3金币"), QStringLiteral("   财富加倍 ×2"),
          QStringLiteral("   总分：-7金币"), QString()}},
        {"multiplier over the cap without the cap flag leaves an empty line",
         {1, 100, 100},
         128,
         64,
         0,
         QStringLiteral("1"),
         0,
         QStringLiteral("0"),
         {QString(), QStringLiteral("   总分：100金币"), QString()}},
        {"capped ratio that rounds to 0 divides by 1",
         {1, 90, 90, 0, false, true},
         16,
         64,
         1,
         QStringLiteral("3"),
         0,
         QStringLiteral("0"),
         {capLine, QStringLiteral("   小计:30金币"), QStringLiteral("   骰子加倍 ×3"),
          QStringLiteral("   总分：90金币"), QString()}},
        {"no gold change: no cap line but subtotal and total",
         {1, 300, 0, 0, false, true},
         64,
         64,
         1,
         QStringLiteral("3"),
         0,
         QStringLiteral("0"),
         {QStringLiteral("   小计:100金币"), QStringLiteral("   骰子加倍 ×3"),
          QStringLiteral("   总分：300金币"), QString()}},
        {"dice caption rounding to 0 gives no subtotal",
         {1, 300, 300},
         1,
         64,
         1,
         QStringLiteral("0.4"),
         0,
         QStringLiteral("0"),
         {QStringLiteral("   骰子加倍 ×0.4"), QStringLiteral("   总分：300金币"), QString()}},
    };
    for (const Case &c : cases) {
        SettlementFixture f;
        HandState &h = f.client->hand;
        h.Beishu = c.beishu;
        h.dblBombFengDing = c.cap;
        f.view.dice = c.dice;
        SettlementContext ctx = f.context();
        ctx.inputs.isRoundMutiple = c.round;
        ctx.inputs.isWealthMutiple = c.wealthOn;
        ctx.inputs.strWealthMutiple = c.wealth;
        f.settle(ResultMsg({c.entry}, 100, 1, 3), ctx);
        const QStringList &list = f.view.lists[0];
        const qsizetype from = list.lastIndexOf(QStringLiteral(" -------------------  ")) + 1;
        const qsizetype to = list.indexOf(QRegularExpression(QStringLiteral("得  分.*")), from);
        QStringList entry = list.mid(from, to - from);
        if (!entry.isEmpty() && entry.last() == QStringLiteral("    "))
            entry.removeLast();
        EXPECT_EQ(entry, c.expected) << c.name;
    }
}

TEST(Settlement, UserRecordsTotalsAndSeatsSeenFromTheOwnSeat)
{
    // Own seat flag 4: flag 4 is seat 0, 8 seat 1, 1 seat 2, 2 seat 3.
    SettlementFixture f(4);
    auto &D = f.client->net.Detail;
    D[0] = {};
    D[0].gold = 100;
    D[0].points = 10;
    D[1].gold = 50;
    D[1].points = 5;
    D[2].gold = 0;
    D[2].points = 0;
    D[3].gold = 30;
    D[3].points = 3;
    f.client->net.zongFen = {1, 2, 3, 4};
    f.settle(ResultMsg({{4, 500, 400}, {8, -200, -80}, {1, 0, 0}, {2, -300, -30}}));

    const HandState &h = f.client->hand;
    EXPECT_EQ(h.custom[0].score_ju, 500);
    EXPECT_EQ(h.custom[1].score_ju, -200);
    EXPECT_EQ(h.custom[2].score_ju, 0);
    EXPECT_EQ(h.custom[3].score_ju, -300);
    EXPECT_EQ(h.defen, (std::array<double, 4>{400, -80, 0, -30}));
    EXPECT_EQ(f.client->net.zongFen, (std::array<double, 4>{401, -78, 3, -26}));
    // Gold never below 0; points below 0 become 1.
    EXPECT_EQ(D[0].gold, 500);
    EXPECT_EQ(D[1].gold, 0);
    EXPECT_EQ(D[1].points, 1);
    EXPECT_EQ(D[3].gold, 0);
    EXPECT_EQ(D[3].points, 1);
    EXPECT_EQ(D[0].points, 410);
    EXPECT_EQ((std::array<int32_t, 4>{D[0].wins, D[1].wins, D[2].wins, D[3].wins}),
              (std::array<int32_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ((std::array<int32_t, 4>{D[0].losses, D[1].losses, D[2].losses, D[3].losses}),
              (std::array<int32_t, 4>{0, 1, 0, 1}));
    EXPECT_EQ(f.view.nameColours[0], kColourWinnerName);
    EXPECT_EQ(f.view.nameColours[2], kColourOtherName); // no change is no win
    EXPECT_EQ(f.view.totals[1], QStringLiteral("-78金币"));
}

TEST(Settlement, AmountsAreLittleEndianMagnitudesAndTheStakeBigEndian)
{
    SettlementFixture f;
    GameMsg m = ResultMsg({{1, 0, 0}}, 0x01020304, 2);
    // 0x0000000102030405 as the score, 2^53 + 1 as the gold change (rounds to 2^53).
    const uint8_t score[8] = {0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0};
    const uint8_t gold[8] = {0x01, 0, 0, 0, 0, 0, 0x20, 0};
    for (size_t k = 0; k < 8; ++k) {
        m[28 + k] = score[k];
        m[64 + k] = gold[k];
    }
    m[24] = 1;
    m[60] = 0;
    f.client->net.Detail[0].gold = 1e16;
    f.settle(m);
    EXPECT_EQ(f.client->hand.custom[0].score_ju, 0x0102030405);
    EXPECT_EQ(f.client->hand.defen[0], -9007199254740992.0);
    EXPECT_EQ(f.view.lists[0][3], QStringLiteral("房间底金：16909060金币"));
    EXPECT_TRUE(f.view.lists[0].contains(QStringLiteral("得  分：-9.00719925474099E+15金条")));
}

TEST(Settlement, EntriesWithoutASeatFlagAreLeftOut)
{
    SettlementFixture f;
    f.client->net.Detail[0].gold = 100;
    f.client->hand.defen = {7, 7, 7, 7}; // what the hand reset left
    const SettlementResult r =
        f.settle(ResultMsg({{0, 50, 50}, {3, 50, 50}, {16, 50, 50}, {255, 50, 50}}));
    EXPECT_TRUE(r.settled);
    EXPECT_EQ(f.client->net.Detail[0].gold, 100);
    EXPECT_EQ(f.client->hand.defen[0], 7); // a seat no entry names keeps what the reset gave
    EXPECT_EQ(f.client->net.zongFen[0], 7);
    for (const SeatHand &s : f.client->hand.custom)
        EXPECT_EQ(s.score_ju, 0);
    for (const auto &c : f.view.nameColours)
        EXPECT_FALSE(c);
}

TEST(Settlement, WinnersGetTheNoteAndTheGoldCapLine)
{
    SettlementFixture f;
    GameMsg m = ResultMsg({{1, 100, 100, 0, true}, {2, 50, 50}, {4, -150, -150}});
    PutNote(m, QStringLiteral("恭喜发财"), true);
    f.settle(m);
    const auto tail = [&](int s) {
        return f.view.lists[size_t(s)].mid(f.view.lists[size_t(s)].size() - 4);
    };
    EXPECT_EQ(tail(0),
              (QStringList{QString(), QStringLiteral("   金币封顶"), QStringLiteral("恭喜发财"),
                           QStringLiteral("得  分：100金币")}));
    EXPECT_EQ(tail(1).mid(2),
              (QStringList{QStringLiteral("恭喜发财"), QStringLiteral("得  分：50金币")}));
    EXPECT_FALSE(f.view.lists[2].contains(QStringLiteral("恭喜发财")));
    EXPECT_EQ(f.client->hand.ResultNote, QStringLiteral("恭喜发财"));

    // The same note without byte 113 is kept but not shown.
    SettlementFixture g;
    GameMsg n = ResultMsg({{1, 100, 100}});
    PutNote(n, QStringLiteral("恭喜"), false);
    g.settle(n);
    EXPECT_FALSE(g.view.lists[0].contains(QStringLiteral("恭喜")));
    EXPECT_EQ(g.client->hand.ResultNote, QStringLiteral("恭喜"));
}

TEST(Settlement, PropScoreTextColourAndValue)
{
    SettlementFixture f;
    f.client->net.Detail[0].gold = 10;
    SettlementContext ctx = f.context();
    ctx.inputs.propScoreText[0] = QStringLiteral("道具00000255|12");
    ctx.inputs.propScoreValue[0] = -50;
    f.settle(ResultMsg({{1, 20, 20}}), ctx);
    const QStringList &l = f.view.lists[0];
    EXPECT_EQ(l.mid(l.size() - 5),
              (QStringList{QStringLiteral("得  分：20金币"), QString(), QStringLiteral("道具"),
                           QStringLiteral("12"), QString()}));
    EXPECT_EQ(f.view.colours[0], 12u);
    EXPECT_EQ(f.client->hand.defen[0], -30);
    EXPECT_EQ(f.client->net.Detail[0].gold, -20); // no floor for the prop score
    EXPECT_EQ(f.view.lists[4], QStringList{QStringLiteral("最终分：-30金币")});
    EXPECT_EQ(f.view.sounds, QStringList{QStringLiteral("/snd/sys150.wav")});
}

TEST(Settlement, TableStateForTheNextHand)
{
    struct Case
    {
        const char *name;
        bool watch, boss, minimised, sound;
        int64_t ownGold;
        int countdown;
        QString sound_;
    };
    const std::vector<Case> cases = {
        {"plain win", false, false, false, true, 5, 15, QStringLiteral("/snd/sys121.wav")},
        {"no change plays the losing sound", false, false, false, true, 0, 15,
         QStringLiteral("/snd/sys150.wav")},
        {"boss key", false, true, false, true, -5, 1, QStringLiteral("/snd/sys150.wav")},
        {"watching", true, false, false, false, 5, -1, {}},
        {"minimised", false, false, true, true, 5, 15, QStringLiteral("/snd/sys121.wav")},
    };
    for (const Case &c : cases) {
        SettlementFixture f;
        TableState &t = f.client->table;
        t.WatchMode = c.watch;
        t.Start_Game = t.BackToIdle = t.TableFlags[2] = true;
        f.client->media.SoundOn = c.sound;
        f.view.minimised = c.minimised;
        NetState &net = f.client->net;
        net.BossKeyHidden = c.boss;
        net.JuPlayer[1] = {QStringLiteral("张三"), QStringLiteral("12")};
        platform::ManualClock clock;
        clock.advance(123456);
        platform::ScopedClock useClock(clock);
        const SettlementResult r = f.settle(ResultMsg({{1, c.ownGold, c.ownGold}}));
        EXPECT_TRUE(r.settled) << c.name;
        EXPECT_FALSE(r.propExit) << c.name;
        EXPECT_EQ(net.ReadyCountdownOn, !c.watch) << c.name;
        // The ready countdown's seconds count from the settlement.
        EXPECT_EQ(t.ReadyStepTime, c.watch ? 0.0 : clock.secondsSinceMidnight()) << c.name;
        EXPECT_EQ(net.CountdownSeconds, c.watch ? 0 : c.countdown) << c.name;
        EXPECT_EQ(f.view.countdown, c.countdown) << c.name;
        EXPECT_TRUE(net.PrizeEndFlag) << c.name;
        EXPECT_EQ(net.PrizeEndTime, 123456u) << c.name;
        EXPECT_EQ(net.EndShowState, 2) << c.name;
        EXPECT_FALSE(t.Start_Game || t.BackToIdle || t.TableFlags[2]) << c.name;
        EXPECT_EQ(f.view.sysLines[0], QStringLiteral("请点击【继续】按钮继续游戏！")) << c.name;
        EXPECT_EQ(f.view.sysLines[1], QStringLiteral("游戏将在15秒内开始")) << c.name;
        EXPECT_EQ(f.view.sounds, c.sound_.isEmpty() ? QStringList{} : QStringList{c.sound_})
            << c.name;
        EXPECT_EQ(f.view.centred, c.minimised ? 0 : 1) << c.name;
        EXPECT_EQ(f.view.names[1], c.minimised ? QString() : QStringLiteral("张三")) << c.name;
        EXPECT_EQ(f.view.heads[1], c.minimised ? -1 : 512) << c.name;
        EXPECT_EQ(f.view.heads[0], -1) << c.name; // no picture index
    }
}

TEST(Settlement, OneRecordIsSettledOnce)
{
    SettlementFixture f;
    f.client->net.Detail[0].gold = 100;
    const GameMsg m = ResultMsg({{1, 10, 10}});
    EXPECT_TRUE(f.settle(m).settled);
    EXPECT_FALSE(f.settle(m).settled); // the deferred caller after the result handler
    EXPECT_EQ(f.client->net.Detail[0].gold, 110);
    EXPECT_EQ(f.client->table.Ju_num, 1);
    EXPECT_EQ(f.view.handRows.size(), 1u);

    // A different record, a new deal or a re-armed settlement goes through.
    EXPECT_TRUE(f.settle(ResultMsg({{1, 20, 20}})).settled);
    f.client->hand.DealTiles[0] = 0x11;
    EXPECT_TRUE(f.settle(ResultMsg({{1, 20, 20}})).settled);
    ArmSettlement(f.client->hand);
    EXPECT_TRUE(f.settle(ResultMsg({{1, 20, 20}})).settled);
    EXPECT_EQ(f.client->net.Detail[0].gold, 170);
    EXPECT_EQ(f.client->table.Ju_num, 4);
    EXPECT_EQ(f.client->net.zongFen[0], 70);
}

TEST(Settlement, OtherRecordsAreNotSettled)
{
    SettlementFixture f;
    GameMsg m = ResultMsg({{1, 10, 10}});
    m.setCmd(0); // the held copy before any result record arrived
    EXPECT_FALSE(f.settle(m).settled);
    EXPECT_EQ(f.client->table.Ju_num, 0);
    EXPECT_TRUE(f.view.lists[0].isEmpty());
    EXPECT_FALSE(QFile::exists(f.file()));
}

TEST(Settlement, HandListRowsAndTheSavedRecord)
{
    SettlementFixture f;
    f.client->table.Ju_num = 8;
    f.client->net.JuPlayer[0] = {QStringLiteral("李四"), QStringLiteral("3")};
    f.settle(ResultMsg({{1, 1500, 1500}}));
    ASSERT_EQ(f.view.handRows.size(), 1u);
    EXPECT_EQ(f.view.handRows[0].second, QStringLiteral("9           "));
    EXPECT_EQ(f.view.handRows[0].first[0], QStringLiteral("1500     金币"));

    const auto rec = ReadJuRecord(9, f.file());
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->names[0], QStringLiteral("李四"));
    EXPECT_EQ(rec->picIndex[0], 3);
    // What the dialog shows comes back, blanks at the ends trimmed by the reader.
    QStringList expected;
    for (const QString &line : f.view.lists[0])
        expected << (line.trimmed().isEmpty() ? QStringLiteral(" ") : line.trimmed());
    EXPECT_EQ(rec->lists[0], expected);
    EXPECT_EQ(rec->lists[4], f.view.lists[4]);
    EXPECT_EQ(rec->colours[0], 0u);
}

TEST(Settlement, Texts)
{
    EXPECT_EQ(LevelName(1), QStringLiteral("第一级"));
    EXPECT_EQ(LevelName(10), QStringLiteral("第十级"));
    EXPECT_EQ(LevelName(11), QStringLiteral("第十一级"));
    EXPECT_EQ(LevelName(20), QStringLiteral("第二十级"));
    EXPECT_EQ(LevelName(39), QStringLiteral("第三十九级"));
    EXPECT_EQ(LevelName(40), QStringLiteral("第四十级"));
    EXPECT_TRUE(LevelName(0).isEmpty());
    EXPECT_TRUE(LevelName(41).isEmpty());

    EXPECT_EQ(NumberText(0), QStringLiteral("0"));
    EXPECT_EQ(NumberText(-600), QStringLiteral("-600"));
    EXPECT_EQ(NumberText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(NumberText(123456789012345), QStringLiteral("123456789012345"));
    EXPECT_EQ(NumberText(1e20), QStringLiteral("1E+20"));

    EXPECT_EQ(PadRight(QStringLiteral("9"), 12), QStringLiteral("9           "));
    EXPECT_EQ(PadRight(QStringLiteral("中文"), 3), QStringLiteral("中文 "));
    EXPECT_EQ(PadRight(QStringLiteral("1234567890"), 9), QStringLiteral("1234567890"));
}

TEST(Settlement, LevelsOnlyForOneToForty)
{
    SettlementFixture f;
    f.settle(ResultMsg({{1, 1, 1, 0}, {2, 1, 1, 41}, {4, 1, 1, 40}, {8, 1, 1, 1}}));
    EXPECT_TRUE(f.view.levels[0].isEmpty());
    EXPECT_TRUE(f.view.levels[1].isEmpty());
    EXPECT_EQ(f.view.levels[2], QStringLiteral("第四十级"));
    EXPECT_EQ(f.view.levels[3], QStringLiteral("第一级"));
}

TEST(Settlement, PluginScoresAreUsedUpAndAPendingCloseIsAskedFor)
{
    SettlementFixture f;
    TableState &t = f.client->table;
    NetState &net = f.client->net;
    t.ScoreNames = {QStringLiteral("宝箱00000255"), QString(), QStringLiteral("x00000000")};
    t.ScoreValues = {5, 9, -2};
    t.ScoreTexts = {QStringLiteral("extra")};
    net.EndShowState = 1;
    net.PropExitDeferred = true;
    t.Prop_GameDllState = 1;
    f.view.dice = QStringLiteral("2");
    SettlementContext ctx = SettlementContextOf(*f.client, f.view);
    EXPECT_EQ(ctx.inputs.diceCaption, QStringLiteral("2"));
    ctx.recordFile = f.file();
    const SettlementResult r = f.settle(ResultMsg({{1, 10, 10}, {4, -10, -10}}), ctx);
    EXPECT_TRUE(r.propExit);
    EXPECT_EQ(net.EndShowState, 1); // left as it is while the plug-in closes
    EXPECT_EQ(f.client->hand.defen[0], 15);
    EXPECT_EQ(f.client->hand.defen[1], 0); // no text: the value is not used
    EXPECT_EQ(f.client->hand.defen[2], -12);
    EXPECT_EQ(t.ScoreNames, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(t.ScoreValues, (std::vector<double>{0, 9, 0}));
    EXPECT_TRUE(t.ScoreTexts.isEmpty());
    EXPECT_EQ(f.view.colours[0], 255u);
    EXPECT_EQ(f.view.colours[2], 0u);

    // Without the plug-in nothing is to close.
    SettlementFixture g;
    g.client->net.PropExitDeferred = true;
    EXPECT_FALSE(g.settle(ResultMsg({{1, 10, 10}})).propExit);
}

TEST(Settlement, TwoEntriesForOneSeat)
{
    SettlementFixture f;
    f.client->net.Detail[0].gold = 100;
    f.settle(ResultMsg({{1, 30, 30}, {1, -20, -20}}));
    EXPECT_EQ(f.client->hand.defen[0], -20);
    EXPECT_EQ(f.client->hand.custom[0].score_ju, -20);
    EXPECT_EQ(f.client->net.Detail[0].gold, 110);
    EXPECT_EQ(f.view.lists[0].count(QStringLiteral("   总分：-20金币")), 2);
    EXPECT_EQ(f.view.nameColours[0], kColourOtherName);
}

// Any bytes and any bomb list: nothing is read or written outside the arrays, and every
// seat's list ends with its gold-change line.
TEST(Settlement, AnyRecordAndBombListStayInBounds)
{
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        auto client = std::make_unique<Client>();
        HandState &h = client->hand;
        for (int s = 0; s < 4; ++s)
            h.custom[size_t(s)].seat = uint8_t(next() % 16);
        for (auto &v : h.bomb)
            v = int16_t(next());
        h.bomb[0] = int16_t(int(next() % 200) - 50);
        h.Beishu = int32_t(next() % 300) - 10;
        h.dblBombFengDing = double(int(next() % 200) - 20);
        GameMsg m;
        for (auto &b : m.b)
            b = uint8_t(next());
        m.setCmd(9);
        const auto rec = ReadResultRecord(m, h.custom[0].seat);
        ASSERT_TRUE(rec);
        SettlementInputs in;
        in.isRoundMutiple = int16_t(next() % 2);
        in.isWealthMutiple = int32_t(next() % 2);
        in.diceCaption = QString::number(int(next() % 7) - 1);
        in.strWealthMutiple = QString::number(double(next() % 50) / 10);
        const SettlementOutcome out = ComputeSettlement(*rec, in, h, client->net.Detail,
                                                        client->net.zongFen, client->table.Ju_num);
        for (int s = 0; s < 4; ++s) {
            ASSERT_FALSE(out.State[size_t(s)].isEmpty());
            EXPECT_TRUE(out.State[size_t(s)].last().startsWith(QStringLiteral("得  分：")));
            EXPECT_GE(client->net.Detail[size_t(s)].gold, 0);
        }
    }
}
