// What the table shows around the hands, checked by pixels on the real window: the ready
// countdown's seconds between hands, the seat-change show's plate, and the seats' faces
// that the stand-in prop plug-in draws when props are on.
#include "table_game_fixture.h"

#include "net/main_tick.h"
#include "net/turn_countdown.h"
#include "platform/clock.h"

#include <QFile>
#include <QLabel>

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
    // The stand-in plug-in beside the program, as scripts/run lays it out.
    ASSERT_TRUE(QFile::link(QStringLiteral(QUORVANE_BIN_DIR "/plugin"),
                            dir.filePath(QStringLiteral("plugin"))));
    client->net.Prop_swicth = 1;
    const QImage table = form->Pic1->pixmap().toImage();
    client->hand.custom[0].seat = 0;
    receive(server::LoginAnswerRecord());
    for (int k = 0; k < server::kSeats; ++k) {
        receive(server::UserRecord(players[size_t(k)], k, kOwnSeat, k != kOwnSeat, true));
    }
    ASSERT_GT(client->table.Prop_GameDllState, 0);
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

} // namespace
} // namespace quorvane::app::testing
