// The real client, started by the stand-in lobby, at the stand-in table with its three
// computer players: nobody touches it, so every own turn runs out and the client plays for
// the player, and between hands its ready countdown asks for the next one; the table deals,
// checks every move of the client, and settles.
#include "e2e/server/table_process.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

using quorvane::testing::TableProcess;

const QString kBin = QStringLiteral(QUORVANE_BIN_DIR);
const QString kLobbyTitle = QStringLiteral("Table Test Lobby");

QStringList LinesStarting(const QStringList &lines, const QString &word)
{
    QStringList found;
    for (const QString &l : lines)
        if (l.startsWith(word + QLatin1Char(' ')))
            found << l;
    return found;
}

TEST(TablePlay, TheClientPlaysTwoHandsThroughTimeOutsWithEveryServiceOff)
{
    // Seed 6 gives short hands; the client's clock shows 2 s, the computers think 250 ms.
    // No props, shop, tournament or computer chat: the table is the game alone.
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("6"), QStringLiteral("--turn-ms"),
                        QStringLiteral("1000"), QStringLiteral("--hands"), QStringLiteral("2"),
                        QStringLiteral("--no-props"), QStringLiteral("--no-shop"),
                        QStringLiteral("--no-match"), QStringLiteral("--no-chat")});
    ASSERT_NE(table.port(), 0);
    // The lobby keeps the goods catalogue in the line's goods folder.
    QTemporaryDir goods;
    ASSERT_TRUE(goods.isValid());
    const QString line =
        QStringLiteral("player$secret$127.0.0.1$%1$Room 1$0$$0$$$1$%2$Table$0$0$3$%3$")
            .arg(table.port())
            .arg(kLobbyTitle, goods.path());
    ChildProcess lobby(kBin + QStringLiteral("/quorvane-lobby"),
                       {QStringLiteral("--title"), kLobbyTitle, QStringLiteral("--launch"),
                        kBin + QStringLiteral("/quorvane"), line});
    ASSERT_TRUE(lobby.started());

    ASSERT_TRUE(table.waitForLine(QStringLiteral("login player"), 20000))
        << table.lines().join('\n').toStdString();
    // Nobody presses start: the first hand comes when the announced 15 s are up.
    ASSERT_TRUE(table.waitForLine(QStringLiteral("deal 1 "), 25000));
    ASSERT_TRUE(table.waitForLine(QStringLiteral("result 1 "), 240000))
        << table.lines().join('\n').toStdString();
    // After the result the client's ready countdown sends the start request by itself.
    ASSERT_TRUE(table.waitForLine(QStringLiteral("ready 0"), 60000))
        << table.lines().join('\n').toStdString();
    ASSERT_TRUE(table.waitForLine(QStringLiteral("result 2 "), 240000))
        << table.lines().join('\n').toStdString();

    const QStringList lines = table.lines();
    const QString log = lines.join('\n');
    // The client moved on every own turn by itself, and the table took every move.
    EXPECT_TRUE(lines.contains(QStringLiteral("pass 0"))) << log.toStdString();
    EXPECT_TRUE(LinesStarting(lines, QStringLiteral("refused")).isEmpty()) << log.toStdString();
    EXPECT_TRUE(LinesStarting(lines, QStringLiteral("timeout")).isEmpty()) << log.toStdString();
    EXPECT_EQ(LinesStarting(lines, QStringLiteral("deal")).size(), 2);
    // Each result's amounts sum to zero, and each seat's gold after the hand is its gold
    // before it (as the user list gave it) plus its amount: nothing else moves gold here.
    const QStringList results = LinesStarting(lines, QStringLiteral("result"));
    ASSERT_EQ(results.size(), 2);
    std::array<qint64, 4> gold = {10000, 8000, 12000, 9000};
    for (const QString &r : results) {
        const QStringList fields = r.split(QLatin1Char(' '));
        ASSERT_EQ(fields.size(), 11) << r.toStdString();
        ASSERT_EQ(fields[6], QStringLiteral("gold")) << r.toStdString();
        qint64 sum = 0;
        for (int k = 0; k < 4; ++k) {
            sum += fields[2 + k].toLongLong();
            gold[size_t(k)] += fields[2 + k].toLongLong();
            EXPECT_EQ(fields[7 + k].toLongLong(), gold[size_t(k)]) << r.toStdString();
        }
        EXPECT_EQ(sum, 0) << r.toStdString();
    }
    EXPECT_FALSE(log.contains(QStringLiteral("secret")));
    EXPECT_TRUE(lines.contains(QStringLiteral("services none"))) << log.toStdString();
    for (const char *service : {"props", "goods", "pool", "match", "chat"})
        EXPECT_TRUE(LinesStarting(lines, QLatin1String(service)).isEmpty()) << log.toStdString();

    // Stopping the lobby stops the client; the table then ends by itself.
    lobby.stop();
    EXPECT_TRUE(table.waitForLine(QStringLiteral("closed"), 10000));
}

} // namespace
