// The lobby is a program of its own: it restores and minimises its window when the window bus
// brings it the system command, whenever that is, and a window manager brings a restored
// window to the front. Each time the table comes back (the hand's result after the boss key,
// the hand start, the player's return after the boss key) it must end in front of the lobby
// with the keyboard, however late the lobby carries out its command.
#include "component/app/table_game_fixture.h"
#include "desktop/lobby_program.h"
#include "desktop/screen_pixels.h"
#include "support/child_process.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace quorvane::app::testing {
namespace {

constexpr int kShowLimitMs = 5000;
// Time for the window manager to carry out what the lobby and the table asked of it.
constexpr int kSettleMs = 1500;
// How long after its answer a late lobby carries out a command.
constexpr int kLateMs = 700;
const QRgb kLobbyColour = qRgb(255, 0, 255);
const char kLobbyModeVar[] = "QV_FRONT_LOBBY";

QRect ScreenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// The share of the area's pixels that the screen shows in this colour.
double ColourShare(const QRect &area, QRgb colour)
{
    const QImage shown = screen::Pixels(area);
    if (shown.isNull())
        return 0;
    int same = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            same += screen::Near(shown.pixel(x, y), colour);
    return double(same) / (shown.width() * shown.height());
}

void Say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class TableInFrontOfLobby : public TableGameTest, public ::testing::WithParamInterface<const char *>
{
public:
    TableInFrontOfLobby() : TableGameTest(ScreenRect().size())
    {
        // The lobby program takes the title over from the fixture's lobby in this process.
        lobby.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_DESKTOP_CHILD"), QStringLiteral("1"));
        env.insert(QString::fromLatin1(kLobbyModeVar), QString::fromLatin1(GetParam()));
        lobbyProgram = std::make_unique<ChildProcess>(QCoreApplication::applicationFilePath(),
                                                      QStringList{}, env);
        (void)QTest::qWaitFor(
            [&] {
                for (const QString &line : lobbyProgram->lines()) {
                    const QStringList f = line.split(QLatin1Char(' '));
                    if (f.size() == 5 && f[0] == QLatin1String("up"))
                        lobbyRect = QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
                }
                return !lobbyRect.isEmpty();
            },
            10000);
        if (lobbyRect.isEmpty())
            return;
        form->show();
        form->activateWindow();
        tableUp = QTest::qWaitForWindowExposed(form.get(), kShowLimitMs) &&
                  QTest::qWaitForWindowActive(form.get(), kShowLimitMs);
        seatPlayers();
    }
    ~TableInFrontOfLobby() override { lobbyProgram->stop(); }

    platform::WindowHandle lobbyWindow() const { return platform::FindWindow(kLobbyTitle); }

    // Waits until the lobby has carried out every command it received; then the last one's
    // word ("restored", "minimised"), or nothing when it has not.
    QString lobbySettled()
    {
        // What the lobby said before answering is in the pipe by now.
        while (lobbyProgram->process().waitForReadyRead(20)) {
        }
        QString last;
        (void)QTest::qWaitFor(
            [&] {
                int got = 0, done = 0;
                last.clear();
                for (const QString &line : lobbyProgram->lines()) {
                    if (line.startsWith(QLatin1String("got ")))
                        ++got;
                    else if (line.startsWith(QLatin1String("restored ")) ||
                             line.startsWith(QLatin1String("minimised "))) {
                        ++done;
                        last = line.section(QLatin1Char(' '), 0, 0);
                    }
                }
                return got > 0 && got == done;
            },
            kShowLimitMs);
        return last;
    }

    // The boss key on the table picture: the table and the lobby go down.
    void pressBossKey()
    {
        form->Pic1->setFocus();
        QTest::keyClick(form->Pic1, Qt::Key_F1);
        ASSERT_TRUE(client->table.BossKey);
        ASSERT_TRUE(form->isMinimized());
        ASSERT_EQ(lobbySettled(), QStringLiteral("minimised"));
    }

    // The player brings the lobby up over the table, as from a task bar.
    void playerOpensLobby()
    {
        platform::SendMessage(lobbyWindow(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
        ASSERT_EQ(lobbySettled(), QStringLiteral("restored"));
        double shown = 0;
        (void)QTest::qWaitFor(
            [&] {
                shown = ColourShare(lobbyRect, kLobbyColour);
                return shown > 0.9;
            },
            kShowLimitMs);
        ASSERT_GT(shown, 0.9) << "the lobby does not show where it stands";
    }

    // Once the window manager has done what it was asked: the table has the keyboard and no
    // part of the lobby shows over it.
    void expectTableInFront(const char *when)
    {
        QTest::qWait(kSettleMs);
        const QRect overlap = lobbyRect & form->frameGeometry();
        ASSERT_FALSE(overlap.isEmpty());
        bool active = false;
        double lobbyShown = 1;
        (void)QTest::qWaitFor(
            [&] {
                active = QApplication::activeWindow() == form.get();
                lobbyShown = ColourShare(overlap, kLobbyColour);
                return active && lobbyShown < 0.01;
            },
            kShowLimitMs);
        EXPECT_TRUE(active) << when << ": the table does not have the keyboard (active window: "
                            << (QApplication::activeWindow()
                                    ? QApplication::activeWindow()->objectName().toStdString()
                                    : std::string("none of the table's"))
                            << ")";
        EXPECT_LT(lobbyShown, 0.01) << when << ": the lobby shows over " << int(lobbyShown * 100)
                                    << "% of the table where it stands";
    }

    std::unique_ptr<ChildProcess> lobbyProgram;
    QRect lobbyRect;
    bool tableUp = false;
};

TEST_P(TableInFrontOfLobby, AfterTheHandsResultBringsItBack)
{
    ASSERT_TRUE(tableUp);
    server::TableGame game(7, {10000, 10000, 10000, 10000});
    playHand(game, [this](const char *what) {
        if (std::string_view(what) == "deal")
            pressBossKey();
    });
    ASSERT_FALSE(HasFailure());
    // The result restored the table, then the lobby.
    EXPECT_FALSE(form->isMinimized());
    ASSERT_EQ(lobbySettled(), QStringLiteral("restored"));
    EXPECT_FALSE(platform::IsIconic(lobbyWindow()));
    expectTableInFront("after the hand's result");
}

TEST_P(TableInFrontOfLobby, AfterTheHandStartBringsItBack)
{
    ASSERT_TRUE(tableUp);
    form->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isActiveWindow(); }, kShowLimitMs));
    playerOpensLobby();
    server::TableGame game(11, {10000, 10000, 10000, 10000});
    bool checked = false;
    playHand(game, [&](const char *what) {
        if (std::string_view(what) != "deal" || checked)
            return;
        checked = true;
        EXPECT_FALSE(form->isMinimized());
        EXPECT_EQ(lobbySettled(), QStringLiteral("minimised"));
        expectTableInFront("after the hand start");
    });
    EXPECT_TRUE(checked);
}

TEST_P(TableInFrontOfLobby, AfterThePlayerComesBackFromTheBossKey)
{
    ASSERT_TRUE(tableUp);
    pressBossKey();
    playerOpensLobby();
    form->showNormal();
    EXPECT_FALSE(client->table.BossKey);
    EXPECT_EQ(lobbySettled(), QStringLiteral("minimised"));
    expectTableInFront("after the boss key's return");
}

INSTANTIATE_TEST_SUITE_P(LobbyRestoring, TableInFrontOfLobby,
                         ::testing::Values("now", "after", "late"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

} // namespace

bool LobbyProgramWanted()
{
    return !qEnvironmentVariableIsEmpty(kLobbyModeVar);
}

// The lobby's part, run as a program of its own by the tests below (kLobbyModeVar set): a
// window in one colour, on the bus under the lobby's title, that restores or minimises
// itself with the bus's standard handling "now" (while the table waits for the answer),
// "after" (right after answering) or "late" (some time after answering).
int RunLobbyProgram()
{
    const QString mode = qEnvironmentVariable(kLobbyModeVar);
    QWidget window;
    window.setWindowTitle(kLobbyTitle);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(kLobbyColour));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // Most of the screen, so that it shows around any window of the table's own.
    const QRect screen = ScreenRect();
    window.setGeometry(screen.adjusted(screen.width() / 10, screen.height() / 10,
                                       -screen.width() / 10, -screen.height() / 10));
    platform::BusWindow bus(kLobbyTitle, &window);
    const platform::WindowProc standard = bus.windowProc();
    int received = 0;
    bus.setWindowProc(
        [&](const platform::WindowHandle &hwnd, uint32_t msg, int32_t wParam, int32_t lParam) {
            if (msg != platform::WM_SYSCOMMAND)
                return 0;
            const int n = ++received;
            Say(QStringLiteral("got %1").arg(n));
            const auto carryOut = [&, hwnd, msg, wParam, lParam, n] {
                standard(hwnd, msg, wParam, lParam);
                Say(QStringLiteral("%1 %2")
                        .arg(wParam == platform::SC_RESTORE ? QStringLiteral("restored")
                                                            : QStringLiteral("minimised"))
                        .arg(n));
            };
            if (mode == QLatin1String("now"))
                carryOut();
            else
                QTimer::singleShot(mode == QLatin1String("late") ? kLateMs : 0, &window, carryOut);
            return 0;
        });
    if (!bus.isRegistered()) {
        Say(QStringLiteral("lobby: not on the bus"));
        return 1;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kShowLimitMs)) {
        Say(QStringLiteral("lobby: its window did not show"));
        return 1;
    }
    const QRect g = window.geometry();
    Say(QStringLiteral("up %1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    // Until the tests stop it, or their program has gone.
    const pid_t parent = getppid();
    for (int waited = 0; waited < 240000 && getppid() == parent; waited += 100)
        QTest::qWait(100);
    return 0;
}

} // namespace quorvane::app::testing
