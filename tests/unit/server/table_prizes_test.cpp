// The stand-in table's prize draws as the client's shop reads them: the ticker's notices,
// the prize ranking (大奖列表) and the winners' gold tell the same story.
#include "table_players.h"
#include "table_services.h"
#include "unit/shop/shop_fixture.h"

#include "shop/prizes.h"
#include "shop/shop_hooks.h"

#include <QDateTime>
#include <QRegularExpression>

namespace quorvane::server {
namespace {

class TablePrizes : public shop::testing::ShopTest
{
public:
    // What the table sent since the last call, read by the client's shop.
    void deliver()
    {
        for (const GameMsg &m : std::exchange(out, {}))
            shop::ShopCmdParse(ctx, m);
    }
    // The prize ranking button pressed on a closed panel; the table answers what it sends.
    void openRanking()
    {
        ASSERT_TRUE(shop::OnPrizeSortButton(ctx, false));
        const std::vector<GameMsg> queued = sent();
        for (size_t i = asked; i < queued.size(); ++i)
            services.handle(queued[i]);
        asked = queued.size();
        deliver();
    }
    // The winners the client holds, newest first, as "name amount".
    QStringList held() const
    {
        QStringList list;
        for (size_t i = 1; i < client->shop.WinnerList.size(); ++i) {
            const PrizeWinner &w = client->shop.WinnerList[i];
            if (w.ID > 0)
                list << QStringLiteral("%1 %2").arg(w.Text1).arg(w.Value2);
        }
        return list;
    }

    std::array<TablePlayer, kSeats> players = StandInPlayers();
    TableGame game{5, {10000, 8000, 12000, 9000}};
    std::vector<GameMsg> out;
    QStringList report;
    TableServices services{ServiceSwitches{},
                           5,
                           players,
                           game,
                           [this](const GameMsg &m) { out.push_back(m); },
                           [this](const QString &l) {
                               report << l;
                           }};
    size_t asked = 0;
};

TEST_F(TablePrizes, TheRankingListsThePoolWinsTheTickerAnnouncedAndTheirGoldGoesToTheWinners)
{
    // Before any draw the table names no winner.
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_TRUE(held().isEmpty());
    EXPECT_EQ(report.last(), QStringLiteral("pool ranking 0"));

    const QDateTime from = QDateTime::currentDateTime();
    std::array<int64_t, kSeats> gold{};
    for (int k = 0; k < kSeats; ++k)
        gold[size_t(k)] = game.gold(k);
    for (int hand = 1; hand <= 5; ++hand) {
        Settlement s;
        s.winner = hand % kSeats;
        services.afterResult(s, hand);
        deliver();
        // The draw waits until the player asks to start again: by then the client has settled
        // the hand, so its result sheet's starting gold is the hand's own.
        if (hand == 1)
            EXPECT_TRUE(held().isEmpty());
        services.drawDuePrize();
        deliver();
    }
    const QDateTime to = QDateTime::currentDateTime();

    // What the ticker announced, oldest first; the winners' gold rose by the prizes.
    const QRegularExpression notice(QStringLiteral("^恭喜(.+)在奖池抽奖中获得(\\d+)金币！$"));
    QStringList announced;
    for (const auto &t : view.ticker) {
        const QRegularExpressionMatch m = notice.match(t.text);
        if (!m.hasMatch())
            continue;
        announced.prepend(m.captured(1) + QLatin1Char(' ') + m.captured(2));
        int seat = -1;
        for (int k = 0; k < kSeats; ++k)
            if (players[size_t(k)].display == m.captured(1))
                seat = k;
        ASSERT_GT(seat, 0) << m.captured(1).toStdString();
        gold[size_t(seat)] += m.captured(2).toLongLong();
    }
    ASSERT_EQ(announced.size(), 3); // every other hand draws a prize
    for (int k = 0; k < kSeats; ++k)
        EXPECT_EQ(game.gold(k), gold[size_t(k)]) << k;

    // The client holds exactly those wins, newest first, without opening the panel again,
    // each at the table's time of the draw.
    EXPECT_EQ(held(), announced);
    const QString shown = shop::PrizeTimeText(client->shop.WinnerList[1].Time);
    const QString fmt = QStringLiteral("MM-dd hh:mm");
    EXPECT_TRUE(shown == from.toString(fmt) || shown == to.toString(fmt)) << shown.toStdString();
    EXPECT_EQ(shop::PrizeRows(client->shop).size(), 3u);

    // A client that forgot them (it left the table) asks for the whole list and gets the same.
    shop::ResetPrizeLists(client->shop);
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_EQ(held(), announced);
    EXPECT_EQ(report.last(), QStringLiteral("pool ranking 3"));
}

} // namespace
} // namespace quorvane::server
