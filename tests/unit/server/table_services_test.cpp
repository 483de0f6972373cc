// The stand-in table's services driven without a socket, their records read back with the
// client's own tournament handlers: the ranking pages and the seats' standing as the ranking
// view and the seats show them, and gold that the table and the client count alike.
#include "stand_in_goods.h"
#include "table_services.h"
#include "unit/match/match_fixture.h"

#include <QRegularExpression>

namespace quorvane::server {
namespace {

using match::testing::MatchTest;

std::array<TablePlayer, kSeats> Players()
{
    std::array<TablePlayer, kSeats> p;
    const char *accounts[] = {"player", "bot1", "bot2", "bot3"};
    const QString shown[] = {QStringLiteral("player"), QStringLiteral("电脑一号"),
                             QStringLiteral("电脑二号"), QStringLiteral("电脑三号")};
    for (size_t k = 0; k < p.size(); ++k) {
        p[k].account = QLatin1String(accounts[k]);
        p[k].display = shown[k];
    }
    return p;
}

class TableServicesTest : public MatchTest
{
public:
    TableServicesTest()
    {
        configure({TableServices::kMatchId});
        client->net.Detail[0].username = QStringLiteral("player");
        client->net.Detail[0].gold = 10000;
    }
    // The records sent since the last call, and forgets them.
    std::vector<GameMsg> take() { return std::exchange(out, {}); }
    QStringList lines(const QString &start) const
    {
        return report.filter(QRegularExpression(start));
    }

    std::array<TablePlayer, kSeats> players = Players();
    TableGame game{7, {10000, 8000, 12000, 9000}};
    std::vector<GameMsg> out;
    QStringList report;
    TableServices services{ServiceSwitches{},
                           7,
                           players,
                           game,
                           [this](const GameMsg &m) { out.push_back(m); },
                           [this](const QString &l) {
                               report << l;
                           }};
};

TEST_F(TableServicesTest, TheRankingAndTheStandingAreWhatTheClientShows)
{
    ASSERT_TRUE(services.start());
    services.loggedIn();
    for (const GameMsg &m : take())
        if (m.cmd() != 80) // the configuration is already in place here
            parse(m);
    const CurMatchInfo &heat = m().CurMatch.at(1);
    // The sign-up count agrees with the player's own sign-up: all of the ranking's field.
    EXPECT_EQ(heat.SignNum, 14);

    // A ranking request is answered page by page, six places a record.
    GameMsg ask;
    ask.setCmd(79);
    ask.setLe32(16, TableServices::kMatchId);
    ui().Pic_sortDetail.visible = true;
    ASSERT_TRUE(services.handle(ask));
    const std::vector<GameMsg> pages = take();
    ASSERT_EQ(pages.size(), 3u);
    for (const GameMsg &p : pages)
        parse(p);
    EXPECT_EQ(lines(QStringLiteral("^match ranking")),
              (QStringList{QStringLiteral("match ranking 1 6"), QStringLiteral("match ranking 7 6"),
                           QStringLiteral("match ranking 13 2")}));
    ASSERT_EQ(heat.SortList.size(), 15u);
    QStringList names;
    for (size_t p = 1; p < heat.SortList.size(); ++p)
        names << heat.SortList[p].Key;
    for (const TablePlayer &seat : players)
        EXPECT_TRUE(names.contains(seat.display)) << seat.display.toStdString();
    for (size_t p = 2; p < heat.SortList.size(); ++p)
        EXPECT_GE(heat.SortList[p - 1].Value, heat.SortList[p].Value) << p;
    // The player found itself, and the view has a second page to turn to.
    EXPECT_EQ(heat.SortList[size_t(heat.Place)].Key, QStringLiteral("player"));
    EXPECT_EQ(heat.HeatScore, TableServices::kHeatBase);
    EXPECT_EQ(ui().LblshowPage[1].caption, QStringLiteral("1/2"));
    EXPECT_TRUE(ui().ImgDownpage[1].visible);

    // The seats' standing before a deal: each seat's score and its place in that ranking.
    ASSERT_TRUE(services.sendStanding());
    const std::vector<GameMsg> standing = take();
    ASSERT_EQ(standing.size(), 1u);
    match::MsgDecode_47(ctx, standing[0]);
    EXPECT_EQ(ui().lbl_matchinfo[2].caption, QStringLiteral("5000"));
    for (const TablePlayer &seat : players) {
        const MatchSeatInfo *found = nullptr;
        for (const MatchSeatInfo &s : m().MatchSeat)
            if (s.username == seat.account)
                found = &s;
        ASSERT_NE(found, nullptr) << seat.account.toStdString();
        ASSERT_GE(found->match_sort, 1);
        EXPECT_EQ(heat.SortList[size_t(found->match_sort)].Key, seat.display);
        EXPECT_EQ(found->match_score, heat.SortList[size_t(found->match_sort)].Value);
    }
    EXPECT_EQ(lines(QStringLiteral("^match standing ")).size(), 1);
}

TEST_F(TableServicesTest, WhatThePlayerSpendsAndTheChestsGiveIsInTheTablesGold)
{
    ASSERT_TRUE(services.start());
    // A purchase of 43 cigarettes at the catalogue's price, charged as the client is told.
    GameMsg buy;
    buy.setCmd(93);
    buy[16] = 2;
    buy.setLe32(17, kCigarettesId);
    buy.setLe32(21, 43);
    ASSERT_TRUE(services.handle(buy));
    services.emoticonShown();
    for (const GameMsg &m : take())
        if (m.cmd() == 91)
            parse(m);
    const int64_t spent = 43 * kCigarettePrice + kEmoticonPrice;
    EXPECT_EQ(game.gold(0), 10000 - spent);
    EXPECT_EQ(client->net.Detail[0].gold, double(game.gold(0)));
    EXPECT_EQ(lines(QStringLiteral("^goods charge ")),
              (QStringList{QStringLiteral("goods charge buy 8600 gold 1400"),
                           QStringLiteral("goods charge emoticon 50 gold 1350")}));

    // More than the player can pay for is refused and costs nothing.
    buy.setLe32(21, 10);
    services.handle(buy);
    EXPECT_EQ(game.gold(0), 1350);
    EXPECT_EQ(lines(QStringLiteral("^goods refused 2$")).size(), 1);
    take();

    // The prop scores sent before a result are added to the seats' gold.
    Settlement s;
    s.winner = 2;
    services.beforeResult(s);
    const std::vector<GameMsg> sent = take();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].cmd(), cmd::CMD_PROP_SCORE);
    const std::array<int64_t, kSeats> before = {1350, 8000, 12000, 9000};
    for (int k = 0; k < kSeats; ++k)
        EXPECT_EQ(game.gold(k), before[size_t(k)] + int32_t(sent[0].le32(16 + 4 * size_t(k)))) << k;
    EXPECT_EQ(game.gold(2), 12000 + 300); // the winner's two chests
}

} // namespace
} // namespace quorvane::server
