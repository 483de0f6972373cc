// The whole program's set-up against the stand-in table with its services on (the
// default), and the stand-in lobby keeping the files a table reads: nobody touches the
// table, two hands are played through time-outs. What a player sees is looked at on the
// window: the tournament's side buttons once its configuration is downloaded and checked,
// the prize pool on the prize bar, a computer player's quick phrase in the chat log, and at
// a hand's end the prop plug-in's chest show before the result sheet.
#include "e2e/app/program_fixture.h"
#include "e2e/server/table_process.h"

#include "app/program.h"
#include "core/client.h"
#include "core/line_list.h"
#include "core/md5.h"
#include "media/sound.h"
#include "media/sound_fake.h"
#include "platform/app_env.h"
#include "platform/ending.h"
#include "platform/message_box.h"
#include "table/main_form.h"
#include "tools/server/stand_in_phrases.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvane {
namespace {

using namespace quorvane::testing;

const QString kLobbyTitle = QStringLiteral("Services Lobby");

bool Showing(QWidget *w)
{
    return w && w->isVisible();
}

// The digits the prize bar's labels show, left to right.
QString PrizeBarDigits(QWidget &window)
{
    QString digits;
    for (int i = 0; i < 12; ++i)
        if (auto *l = window.findChild<QLabel *>(QStringLiteral("Lb_prize%1").arg(i)); Showing(l))
            digits += l->text();
    return digits;
}

// A line of the chat log in which a computer player says one of the table's quick phrases.
bool PhraseInChatLog()
{
    QWidget *talk = TopLevel(QStringLiteral("Talk"));
    auto *log = talk ? talk->findChild<LineList *>() : nullptr;
    if (!log)
        return false;
    const QString all = log->lines().join(QString());
    for (int list = 1; list <= 2; ++list)
        for (const QString &phrase : server::StandInPhrases(list))
            if (all.contains(QStringLiteral("说道: ") + phrase) &&
                all.contains(QStringLiteral("电脑")))
                return true;
    return false;
}

using TableServicesE2E = ProgramE2E;

TEST_F(TableServicesE2E, APlayerMeetsPropsShopTournamentAndChat)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("6"), QStringLiteral("--turn-ms"),
                        QStringLiteral("1000"), QStringLiteral("--hands"), QStringLiteral("2")});
    ASSERT_NE(table.port(), 0);

    // The client's folder as build/bin has it (the prop plug-ins), and a program for the
    // lobby to start there: the client itself runs in this process.
    LobbyLaunch launch;
    ASSERT_TRUE(launch.start(table.port(), kLobbyTitle, QStringLiteral("Quorvane")));
    // The lobby provides the rules, the quick phrases and the jade tasks beside the client.
    ASSERT_TRUE(launch.waitForFiles(
        {QStringLiteral("rule.ini"), QStringLiteral("chat.ini"), QStringLiteral("jadetask.xml")}));
    const QTemporaryDir &dir = launch.dir;

    platform::ScopedProgramFolder folder(dir.path());
    platform::ScopedCommandLine commandLine(launch.line);
    platform::ScopedScreenSize screen({1280, 1024});
    const std::unique_ptr<Program> program = BuildProgram();
    table::MainForm &window = *program->window;
    window.Form_Load();

    const QString configFile = dir.filePath(QStringLiteral("quorvane-match.xml"));
    bool buttonsShown = false, configCheckedFirst = false;
    QString poolShown;
    bool phraseSeen = false;
    bool chestShowSeen = false, sheetSeen = false, sheetBeforeChests = false;
    const QDeadlineTimer deadline(300000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!buttonsShown && Showing(window.findChild<QWidget *>(QStringLiteral("ImgShowMatch")))) {
            buttonsShown = true;
            // Shown only once the downloaded file is there and has the announced digest.
            configCheckedFirst = QFile::exists(configFile) && program->client->match.MatchUIReady;
        }
        if (poolShown.isEmpty())
            poolShown = PrizeBarDigits(window);
        phraseSeen = phraseSeen || PhraseInChatLog();
        const auto *prompt = window.findChild<QLabel *>(QStringLiteral("LbProp"));
        const bool chests = Showing(const_cast<QLabel *>(prompt)) &&
                            prompt->text().contains(QStringLiteral("宝箱"));
        const bool sheet = Showing(TopLevel(QStringLiteral("Score")));
        if (sheet && !sheetSeen && !chestShowSeen)
            sheetBeforeChests = true;
        chestShowSeen = chestShowSeen || chests;
        sheetSeen = sheetSeen || sheet;
        if (sheetSeen && table.lines().filter(QStringLiteral("result 2 ")).size() == 1)
            break;
    }
    // The heat of two hands ends with its champion, after the second result.
    EXPECT_TRUE(table.waitForLine(QStringLiteral("match champion"), 10000));
    const QStringList lines = table.lines();
    const QString log = lines.join('\n');

    EXPECT_TRUE(lines.contains(QStringLiteral("services props shop match chat")))
        << log.toStdString();
    // The tournament: the configuration fetched over HTTP, then the side buttons.
    EXPECT_TRUE(lines.contains(QStringLiteral("match config fetched"))) << log.toStdString();
    EXPECT_TRUE(buttonsShown);
    EXPECT_TRUE(configCheckedFirst);
    EXPECT_FALSE(Md5OfFile(configFile).isEmpty());
    // The prize bar shows the pool the table announced first.
    const QStringList pools = lines.filter(QRegularExpression(QStringLiteral("^pool \\d+$")));
    ASSERT_FALSE(pools.isEmpty()) << log.toStdString();
    EXPECT_EQ(poolShown, pools.first().mid(5));
    // A computer player's quick phrase in the chat log.
    EXPECT_TRUE(phraseSeen) << log.toStdString();
    // The prop scores come before the result, and the chest show before the result sheet.
    EXPECT_FALSE(lines.filter(QStringLiteral("props scores")).isEmpty()) << log.toStdString();
    EXPECT_TRUE(chestShowSeen);
    EXPECT_TRUE(sheetSeen);
    EXPECT_FALSE(sheetBeforeChests);

    // Nobody prints the credential.
    EXPECT_FALSE(log.contains(QStringLiteral("secret")));
    QFile lobbyLog(dir.filePath(QStringLiteral("lobby.log")));
    ASSERT_TRUE(lobbyLog.open(QIODevice::ReadOnly));
    EXPECT_FALSE(lobbyLog.readAll().contains("secret"));
    EXPECT_FALSE(ended.ended());
    launch.lobby->stop();
}

} // namespace
} // namespace quorvane
