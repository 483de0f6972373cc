/*
 * Builds the four seats' player records and keeps them in step with the game. StandInPlayers fills
 * each seat through the local Player helper, which starts a seat's points at a tenth of its gold.
 * TakeFromGame copies each seat's gold, wins and losses from a TableGame. AddToPoints moves each
 * seat's points by a settlement's amounts.
 */
#include "table_players.h"

namespace quorvane::server {

namespace {

TablePlayer Player(const char *account, const QString &display, const char *face,
                   const QString &title, const QString &level, int levelNumber, int64_t gold,
                   bool computer, int vip = 0)
{
    TablePlayer p;
    p.account = QLatin1String(account);
    p.display = display;
    p.face = QLatin1String(face);
    p.title = title;
    p.level = level;
    p.levelNumber = levelNumber;
    p.gold = gold;
    p.computer = computer;
    p.vip = vip;
    // Integer division: 10000 gold starts the card at 1000 points, and 8000 at 800.
    p.points = gold / 10;
    return p;
}

} // namespace

std::array<TablePlayer, kSeats> StandInPlayers()
{
    const QString computer = QStringLiteral("电脑");
    return {Player("player", QStringLiteral("player"), "m1", QStringLiteral("新手"),
                   QStringLiteral("第一级"), 1, 10000, false),
            Player("bot1", QStringLiteral("电脑一号"), "m3", computer, QStringLiteral("第三级"), 3,
                   8000, true),
            Player("bot2", QStringLiteral("电脑二号"), "w2", computer, QStringLiteral("第五级"), 5,
                   12000, true, 3),
            Player("bot3", QStringLiteral("电脑三号"), "m7", computer, QStringLiteral("第二级"), 2,
                   9000, true)};
}

void TakeFromGame(std::array<TablePlayer, kSeats> &players, const TableGame &game)
{
    for (int k = 0; k < kSeats; ++k) {
        TablePlayer &p = players[size_t(k)];
        p.gold = game.gold(k);
        p.wins = game.wins(k);
        p.losses = game.losses(k);
    }
}

void AddToPoints(std::array<TablePlayer, kSeats> &players, const Settlement &hand)
{
    for (size_t k = 0; k < players.size(); ++k) {
        TablePlayer &p = players[k];
        p.points += hand.amounts[k];
        // A sum that falls below zero is set to 1, while one that lands on exactly 0 stays 0. For
        // example, 300 points and a hand amount of -500 give -200, which becomes 1.
        if (p.points < 0)
            p.points = 1;
    }
}

} // namespace quorvane::server
