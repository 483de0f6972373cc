// Under a window manager, with the real pointer (the X server sends the moves and the
// click): pointing at a seat's avatar brings up that player's card, moving on to the table
// puts it away, and a click on another player's avatar starts a whisper in the chat box.
// Both with the stand-in prop plug-in's portraits over the avatars and with the table's own.
#include "component/app/table_game_fixture.h"
#include "desktop/screen_pixels.h"
#include "support/child_process.h"
#include "support/mouse_events.h"

#include "table/player_card.h"
#include "table/rule_dialog.h"
#include "table/table_dialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <optional>

namespace quorvane::app::testing {
namespace {

constexpr int kLimitMs = 5000;
constexpr int kSettleMs = 150; // time for the window system to deliver a pointer move

// Moves the X pointer, as the player's mouse does.
void PointAt(QPoint global)
{
    QCursor::setPos(global);
    QTest::qWait(kSettleMs);
}

// A left click where the pointer stands, made by the X server's test extension.
::testing::AssertionResult ClickWhereThePointerIs()
{
    QProcess xdotool;
    EndWithThisProcess(xdotool);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    if (!xdotool.waitForFinished(kLimitMs) || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0) {
        xdotool.kill();
        xdotool.waitForFinished(kLimitMs);
        return ::testing::AssertionFailure()
               << "xdotool could not click (scripts/setup installs it)";
    }
    QTest::qWait(kSettleMs);
    return ::testing::AssertionSuccess();
}

class AvatarCard : public TableGameTest, public ::testing::WithParamInterface<bool>
{
public:
    AvatarCard() : TableGameTest(screen::Size())
    {
        form->show();
        form->activateWindow();
        tableUp = QTest::qWaitForWindowExposed(form.get(), kLimitMs) &&
                  QTest::qWaitForWindowActive(form.get(), kLimitMs);
    }
    ~AvatarCard() override { net().PropObj.reset(); }

    // What the player sees as seat rel's avatar: the plug-in's portrait, or the table's own.
    QLabel *avatar(int rel) const
    {
        if (GetParam())
            return form->Pic1->findChild<QLabel *>(QStringLiteral("PropSeat%1").arg(rel));
        return form->Tou[size_t(rel)];
    }

    bool cardUp() { return form->dialogs().dialogVisible(QStringLiteral("Information")); }

    // A point of the bare table, on the screen, that no card covers.
    std::optional<QPoint> bareTable()
    {
        QWidget *table = form->Pic1;
        const QSize cardSize = form->dialogs().information().size();
        QRegion cards;
        for (int rel = 0; rel < 4; ++rel)
            cards += QRect(
                table::PlayerCardPlace(rel, form->pos(), table->geometry(), client->table.ScaleX),
                cardSize);
        const QRect onScreen(QPoint(0, 0), screen::Size());
        for (int y = table->height() / 2; y < table->height(); y += 8) {
            for (int x = table->width() / 2; x < table->width(); x += 8) {
                const QPoint at = table->mapToGlobal(QPoint(x, y));
                if (!table->childAt(QPoint(x, y)) && !cards.contains(at) && onScreen.contains(at) &&
                    QApplication::widgetAt(at) == table)
                    return at;
            }
        }
        return std::nullopt;
    }

    bool tableUp = false;
};

TEST_P(AvatarCard, PointingShowsTheCardAndAClickWhispers)
{
    ASSERT_TRUE(tableUp);
    ASSERT_NO_FATAL_FAILURE(seatPlayers(GetParam()));
    for (int rel = 1; rel < 4 && GetParam(); ++rel) {
        ASSERT_FALSE(form->Tou[size_t(rel)]->isVisible()) << "the plug-in draws seat " << rel;
    }
    QTest::qWait(kSettleMs);
    const std::optional<QPoint> bare = bareTable();
    ASSERT_TRUE(bare) << "no bare table to point at";
    table::InformationDialog &card = form->dialogs().information();
    quorvane::testing::EventCounter hidden(QEvent::Hide);
    card.installEventFilter(&hidden);

    const char *names[4] = {"alice", "bot1", "bot2", "bot3"};
    for (int rel = 0; rel < 4; ++rel) {
        SCOPED_TRACE(rel);
        QLabel *seat = avatar(rel);
        ASSERT_TRUE(seat && seat->isVisible());
        PointAt(*bare);
        ASSERT_FALSE(cardUp());
        // Onto the avatar and about on it: the card comes and stays.
        const QRect r = seat->rect().adjusted(4, 4, -4, -4);
        PointAt(seat->mapToGlobal(r.center()));
        EXPECT_TRUE(QTest::qWaitFor([this] { return cardUp(); }, kLimitMs));
        EXPECT_EQ(card.Inf[0]->text(), QString::fromLatin1(names[rel]));
        hidden.count = 0;
        for (const QPoint p : {r.topLeft(), r.bottomRight(), r.topRight(), r.center()})
            PointAt(seat->mapToGlobal(p));
        EXPECT_TRUE(cardUp());
        EXPECT_EQ(hidden.count, 0) << "the card went while the pointer stayed on the avatar";
        // On to the table: it goes.
        PointAt(*bare);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !cardUp(); }, kLimitMs));
    }

    auto *box = qobject_cast<QLineEdit *>(form->Chat);
    ASSERT_TRUE(box);
    for (const int rel : {1, 3}) {
        PointAt(avatar(rel)->mapToGlobal(avatar(rel)->rect().center()));
        ASSERT_TRUE(ClickWhereThePointerIs());
        const QString whisper =
            QStringLiteral("你对") + QString::fromLatin1(names[rel]) + QStringLiteral("说: ");
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->text() == whisper; }, kLimitMs))
            << "the chat box shows \"" << box->text().toStdString() << "\"";
    }
    // The own avatar takes no whisper.
    PointAt(avatar(0)->mapToGlobal(avatar(0)->rect().center()));
    ASSERT_TRUE(ClickWhereThePointerIs());
    QTest::qWait(4 * kSettleMs);
    EXPECT_EQ(box->text(), QStringLiteral("你对bot3说: "));
}

INSTANTIATE_TEST_SUITE_P(Avatars, AvatarCard, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "PlugInPortraits" : "TableAvatars");
                         });

} // namespace
} // namespace quorvane::app::testing
