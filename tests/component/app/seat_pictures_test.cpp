// What the table shows around the hands, checked by pixels on the real window: the ready
// countdown's seconds between hands, the seat-change show's plate, and the seats' faces
// that the stand-in prop plug-in draws when props are on, which bring up the player card
// and the whisper as the table's own avatars do.
#include "support/mouse_events.h"
#include "table_game_fixture.h"

#include "net/main_tick.h"
#include "net/turn_countdown.h"
#include "platform/clock.h"
#include "table/player_card.h"
#include "table/rule_dialog.h"
#include "table/table_dialogs.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace quorvane::app::testing {
namespace {

// Pixels of the table's picture inside r that are close to the colour.
int PixelsLike(const QImage &shot, const QRect &r, QColor colour)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) < 60 &&
                 std::abs(c.green() - colour.green()) < 60 &&
                 std::abs(c.blue() - colour.blue()) < 60;
        }
    }
    return n;
}

// Pixels inside r where the table shows something other than its own picture.
int PixelsDrawn(const QImage &shot, const QImage &table, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += shot.pixel(x, y) != table.pixel(x, y);
    return n;
}

using SeatPictures = TableGameTest;

TEST_F(SeatPictures, TheReadyCountdownShowsItsSecondsGreenThenRed)
{
    platform::ManualClock clock;
    platform::ScopedClock useClock(clock);
    seatPlayers();
    server::TableGame game(11, {10000, 10000, 10000, 10000});
    playHand(game);
    ASSERT_TRUE(client->net.ReadyCountdownOn);
    QLabel *number = form->Number;
    ASSERT_TRUE(number->isVisible());
    ASSERT_TRUE(form->Time_Img->isVisible());

    int seenGreen = 0, seenRed = 0;
    while (client->net.ReadyCountdownOn && client->net.CountdownSeconds > 1) {
        clock.advance(1000);
        net::TimerBong_Timer(net());
        const int seconds = client->net.CountdownSeconds;
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(number->isVisible());
        EXPECT_EQ(number->text(), QString::number(seconds));
        const QImage shot = form->Pic1->grab().toImage();
        const QColor colour = seconds > 5 ? QColor(0, 255, 0) : QColor(255, 0, 0);
        // The digits stand on the clock, in their colour.
        EXPECT_GT(PixelsLike(shot, number->geometry(), colour), 8);
        (seconds > 5 ? seenGreen : seenRed)++;
    }
    EXPECT_GT(seenGreen, 0);
    EXPECT_GT(seenRed, 0);
}

TEST_F(SeatPictures, TheSeatChangeShowStandsOnItsPlate)
{
    const QImage table = form->Pic1->pixmap().toImage();
    net::StartSeatChangeShow(net());
    QLabel *plate = form->ImgShuffle;
    ASSERT_TRUE(plate->isVisible());
    ASSERT_TRUE(form->LblShuffle->isVisible());
    EXPECT_FALSE(plate->pixmap().isNull());
    EXPECT_TRUE(plate->geometry().contains(form->LblShuffle->geometry()));
    const QImage shot = form->Pic1->grab().toImage();
    const QRect r = plate->geometry();
    EXPECT_GT(PixelsDrawn(shot, table, r), r.width() * r.height() / 2);
}

TEST_F(SeatPictures, WithPropsOnTheStandInPlugInDrawsEverySeatsFace)
{
    const QImage table = form->Pic1->pixmap().toImage();
    ASSERT_NO_FATAL_FAILURE(seatPlayers(true));
    const QImage shot = form->Pic1->grab().toImage();
    for (int rel = 0; rel < 4; ++rel) {
        SCOPED_TRACE(rel);
        QLabel *own = form->Tou[size_t(rel)];
        if (rel > 0)
            EXPECT_FALSE(own->isVisible()) << "the plug-in draws the seat";
        const QRect r = own->geometry();
        EXPECT_GT(PixelsDrawn(shot, table, r), r.width() * r.height() / 2);
    }
    net().PropObj.reset();
}

// A mouse event near a portrait's corner.
void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at = {4, 4})
{
    quorvane::testing::SendMouse(w, type, button, at);
}

TEST_F(SeatPictures, ThePlugInsPortraitsBringUpTheCardAndTheWhisper)
{
    ASSERT_NO_FATAL_FAILURE(seatPlayers(true));
    net::TimerBong_Timer(net()); // the plug-in's greeting
    std::array<QLabel *, 4> portrait{};
    for (int rel = 0; rel < 4; ++rel) {
        portrait[size_t(rel)] =
            form->Pic1->findChild<QLabel *>(QStringLiteral("PropSeat%1").arg(rel));
        ASSERT_TRUE(portrait[size_t(rel)] && portrait[size_t(rel)]->isVisible()) << rel;
    }
    table::TableDialogs &d = form->dialogs();
    auto cardUp = [&d] {
        return d.dialogVisible(QStringLiteral("Information"));
    };
    quorvane::testing::EventCounter table(QEvent::MouseMove);
    form->Pic1->installEventFilter(&table);

    for (int k = 0; k < 3; ++k)
        SendMouse(portrait[1], QEvent::MouseMove, Qt::NoButton, {4 + k, 4});
    EXPECT_EQ(table.count, 0) << "a move the table saw would put the card away";
    EXPECT_EQ(net().PropObj->CheckSendBuff(), 1) << "one request for the moves of a tick";
    net::TimerBong_Timer(net());
    ASSERT_TRUE(cardUp());
    EXPECT_EQ(d.information().Inf[0]->text(), QStringLiteral("bot1"));
    EXPECT_EQ(d.information().pos(),
              table::PlayerCardPlace(1, form->pos(), form->Pic1->geometry(), 1.0));
    SendMouse(portrait[1], QEvent::MouseMove, Qt::NoButton);
    net::TimerBong_Timer(net());
    EXPECT_TRUE(cardUp());

    // Onto the bare table: the table's reset puts the card away.
    const QPoint bare = portrait[1]->geometry().bottomLeft() + QPoint(0, 40);
    ASSERT_EQ(form->Pic1->childAt(bare), nullptr);
    SendMouse(form->Pic1, QEvent::MouseMove, Qt::NoButton, bare);
    EXPECT_FALSE(cardUp());
    // The own portrait shows the own card.
    SendMouse(portrait[0], QEvent::MouseMove, Qt::NoButton);
    net::TimerBong_Timer(net());
    ASSERT_TRUE(cardUp());
    EXPECT_EQ(d.information().Inf[0]->text(), QStringLiteral("alice"));

    auto *box = qobject_cast<QLineEdit *>(form->Chat);
    ASSERT_TRUE(box);
    auto click = [&](int rel, Qt::MouseButton button) {
        SendMouse(portrait[size_t(rel)], QEvent::MouseButtonPress, button);
        SendMouse(portrait[size_t(rel)], QEvent::MouseButtonRelease, button);
        net::TimerBong_Timer(net());
    };
    click(2, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("你对bot2说: "));
    EXPECT_EQ(client->chat.WhisperSeat, 4);
    click(3, Qt::RightButton);
    click(0, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("你对bot2说: "));
    click(3, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("你对bot3说: "));
    net().PropObj.reset();
}

} // namespace
} // namespace quorvane::app::testing
