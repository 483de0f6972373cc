// A player leaves the stand-in table during a hand through the exit dialog and comes back
// through the lobby's reconnect message: the whole program against the table process, with
// the prop plug-in's chests. What the player then meets is a table it can play: the hand it
// left ends with its result, every seat's gold as the table counts it (the chests' gold and
// the pool prize drawn once it is ready again in it), and the next hand deals the player its
// tiles.
#include "e2e/app/program_fixture.h"
#include "e2e/server/table_process.h"

#include "core/client.h"
#include "media/controls/inode_pic.h"
#include "platform/app_env.h"
#include "platform/window_bus.h"
#include "table/main_form.h"

#include <QLabel>
#include <QRegularExpression>

namespace quorvane {
namespace {

using namespace quorvane::testing;

const QString kLobbyTitle = QStringLiteral("Come Back Lobby");
const QString kTableTitle = QStringLiteral("Come Back Table");

using ComeBackE2E = ProgramE2E;

TEST_F(ComeBackE2E, APlayerWhoLeftAHandComesBackToATableItCanPlay)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("6"), QStringLiteral("--turn-ms"),
                        QStringLiteral("1000"), QStringLiteral("--hands"), QStringLiteral("2"),
                        QStringLiteral("--no-chat")});
    ASSERT_NE(table.port(), 0);
    LobbyLaunch launch;
    ASSERT_TRUE(launch.start(table.port(), kLobbyTitle, kTableTitle));
    ASSERT_TRUE(launch.waitForFiles({QStringLiteral("goods/site3/iteminfo.xml")}));

    platform::ScopedProgramFolder folder(launch.dir.path());
    platform::ScopedCommandLine commandLine(launch.line);
    platform::ScopedScreenSize screen({1280, 1024});
    const std::unique_ptr<Program> program = BuildProgram();
    table::MainForm &window = *program->window;
    Client &client = *program->client;
    window.Form_Load();

    // In the first hand, with the player's tiles dealt, the player leaves.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return client.table.Start_Game && client.hand.custom[0].sum == 29; }, 60000))
        << table.lines().join('\n').toStdString();
    QTest::mouseClick(window.AnNiu[8], Qt::LeftButton);
    QWidget *exit = TopLevel(QStringLiteral("frmExit"));
    ASSERT_NE(exit, nullptr);
    auto *confirm = exit->findChild<QLabel *>(QStringLiteral("pbCloseMe"));
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(table.waitForLine(QStringLiteral("dropped 0")));
    EXPECT_FALSE(client.table.Start_Game);
    EXPECT_EQ(client.hand.custom[0].sum, 0);

    // The lobby's reconnect message: the table plays the hand out and sends its result.
    ASSERT_TRUE(platform::PostMessage(platform::FindWindow(kTableTitle), 0x16, 0, 0));
    ASSERT_TRUE(table.waitForLine(QStringLiteral("back 0 next-hand"), 20000))
        << table.lines().join('\n').toStdString();
    ASSERT_TRUE(table.waitForLine(QStringLiteral("result 1 "), 20000));
    const QString result =
        table.lines().filter(QRegularExpression(QStringLiteral("^result 1 "))).first();
    const QStringList fields = result.split(QLatin1Char(' '));
    ASSERT_EQ(fields.size(), 11) << result.toStdString();
    std::array<double, 4> gold{};
    for (int k = 0; k < 4; ++k)
        gold[size_t(k)] = fields[7 + k].toDouble();
    // Once the client is ready again (its countdown runs out after the chest show) a
    // computer player draws the first hand's pool prize, paid into its gold.
    ASSERT_TRUE(table.waitForLine(QStringLiteral("pool notice "), 60000))
        << table.lines().join('\n').toStdString();
    const QStringList prize = table.lines()
                                  .filter(QRegularExpression(QStringLiteral("^pool notice ")))
                                  .first()
                                  .split(QLatin1Char(' '));
    ASSERT_EQ(prize.size(), 6);
    const int winner = prize[2].toInt();
    ASSERT_GE(winner, 1);
    ASSERT_LE(winner, 3);
    gold[size_t(winner)] = prize[5].toDouble();
    // The player's seat is the first (seat flag 1), so relative and table seats are the same.
    const auto goldAgrees = [&] {
        if (client.hand.custom[0].seat != 1)
            return false;
        for (int k = 0; k < 4; ++k)
            if (client.net.Detail[size_t(k)].gold != gold[size_t(k)])
                return false;
        return true;
    };
    // The chest show runs first; once the hand is settled every seat's gold is the table's.
    ASSERT_TRUE(QTest::qWaitFor(goldAgrees, 30000))
        << result.toStdString() << " client: " << client.net.Detail[0].gold << " "
        << client.net.Detail[1].gold << " " << client.net.Detail[2].gold << " "
        << client.net.Detail[3].gold;
    EXPECT_FALSE(table.lines().filter(QStringLiteral("props scores")).isEmpty());

    // The next hand comes with the player's ready countdown, and deals the player its tiles.
    ASSERT_TRUE(table.waitForLine(QStringLiteral("deal 2 "), 60000))
        << table.lines().join('\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return client.table.Start_Game && client.hand.custom[0].sum == 29; }, 20000));
    // The seats listed at that deal bring the gold the client already shows.
    EXPECT_TRUE(goldAgrees());
    EXPECT_FALSE(ended.ended());
    launch.lobby->stop();
}

} // namespace
} // namespace quorvane
