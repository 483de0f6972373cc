// The stand-in table's players as the real table window shows them: each seat's face is the
// one its result sheet shows, and the player card agrees with the seat (the sex with the face,
// the membership with the VIP badge, the hands won and lost with the hands played, also when
// the table lists the seats again).
#include "support/mouse_events.h"
#include "table_game_fixture.h"
#include "table_players.h"

#include "core/user_detail.h"
#include "media/picture_resources.h"
#include "net/main_tick.h"
#include "net/user_list.h"
#include "table/result_dialogs.h"
#include "table/rule_dialog.h"
#include "table/score_dialog.h"
#include "table/table_dialogs.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

using StandInSeats = TableGameTest;

QImage Pixels(const QPixmap &p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(StandInSeats, EachSeatShowsTheResultSheetsFaceAndItsCardAgreesWithTheSeat)
{
    ASSERT_NO_FATAL_FAILURE(seat(server::StandInPlayers(), true));
    net::TimerBong_Timer(net()); // the plug-in's greeting
    table::TableDialogs &d = form->dialogs();
    const QStringList members = {QStringLiteral("非会员"),   QStringLiteral("初级会员"),
                                 QStringLiteral("高级会员"), QStringLiteral("白银会员"),
                                 QStringLiteral("黄金会员"), QStringLiteral("铂金会员"),
                                 QStringLiteral("钻石会员")};
    int vips = 0;
    for (int rel = 0; rel < 4; ++rel) {
        SCOPED_TRACE(rel);
        const UserDetail &u = client->net.Detail[size_t(rel)];
        // With props on, the plug-in's portrait stands in the seat's place: the same face as
        // the seat's picture on the result sheet.
        QLabel *face = form->Pic1->findChild<QLabel *>(QStringLiteral("PropSeat%1").arg(rel));
        ASSERT_TRUE(face && face->isVisible());
        const QPixmap sheet = d.results().score().Tou[size_t(rel)]->pixmap();
        ASSERT_FALSE(sheet.isNull());
        EXPECT_TRUE(Pixels(face->pixmap()) == Pixels(sheet))
            << "the table's face is not the sheet's";
        const int picture = net::FacePictureNumber(u.face);
        EXPECT_TRUE(Pixels(sheet) == Pixels(media::LoadGifResPicture(
                                         media::ResIdValue(client->media.TouResId[size_t(picture)]),
                                         QStringLiteral("GIF"))))
            << "the sheet's face is not the face picture " << picture;

        // The card, brought up by pointing at the face.
        const QPoint bare = face->geometry().bottomLeft() + QPoint(0, 40);
        quorvane::testing::SendMouse(form->Pic1, QEvent::MouseMove, Qt::NoButton, bare);
        quorvane::testing::SendMouse(face, QEvent::MouseMove, Qt::NoButton, {4, 4});
        net::TimerBong_Timer(net());
        ASSERT_TRUE(d.dialogVisible(QStringLiteral("Information")));
        const auto &card = d.information().Inf;
        EXPECT_EQ(card[0]->text(), u.username);
        // Pictures 10 to 19 are women's faces.
        EXPECT_EQ(card[1]->text(), picture >= 10 ? QStringLiteral("女") : QStringLiteral("男"));
        // A VIP badge and the membership it stands for, or neither.
        const bool badge = form->img_vip[size_t(rel)]->isVisible();
        ASSERT_GE(u.vip, 0);
        ASSERT_LE(u.vip, 6);
        EXPECT_EQ(badge, u.vip > 0);
        EXPECT_EQ(card[4]->text(), members[u.vip]);
        if (badge) {
            ++vips;
            EXPECT_TRUE(Pixels(form->img_vip[size_t(rel)]->pixmap()) ==
                        Pixels(media::LoadGifResPicture(896 + 4 * u.vip, QStringLiteral("GIF"))))
                << "the badge is not that of VIP level " << u.vip;
        }
    }
    EXPECT_EQ(vips, 1); // 电脑二号, whose card says 白银会员
    EXPECT_EQ(client->net.Detail[2].username, QStringLiteral("电脑二号"));
    net().PropObj.reset();
}

TEST_F(StandInSeats, TheCardsWinsAndLossesStayTrueWhenTheTableListsTheSeatsAgain)
{
    std::array<server::TablePlayer, server::kSeats> roster = server::StandInPlayers();
    ASSERT_NO_FATAL_FAILURE(seat(roster, false));
    std::array<int64_t, server::kSeats> gold{};
    for (int k = 0; k < server::kSeats; ++k)
        gold[size_t(k)] = roster[size_t(k)].gold;
    server::TableGame game(11, gold);
    std::array<int, server::kSeats> won{};
    for (int hand = 1; hand <= 3; ++hand) {
        SCOPED_TRACE(hand);
        const server::Settlement s = playHand(game);
        ++won[size_t(s.winner)];
        server::AddToPoints(roster, s);
        server::TakeFromGame(roster, game);
        // The client counted the hand itself; then the table lists the seats again, as it
        // does before a deal, with its own counts: the cards stay as they were.
        const std::array<UserDetail, 4> counted = client->net.Detail;
        for (int k = 0; k < server::kSeats; ++k)
            receive(server::UserRecord(roster[size_t(k)], k, kOwnSeat, true, false));
        for (int rel = 0; rel < 4; ++rel) {
            SCOPED_TRACE(rel);
            const UserDetail &now = client->net.Detail[size_t(rel)];
            EXPECT_EQ(now.wins, won[size_t(rel)]);
            EXPECT_EQ(now.losses, hand - won[size_t(rel)]);
            EXPECT_EQ(now.wins, counted[size_t(rel)].wins);
            EXPECT_EQ(now.losses, counted[size_t(rel)].losses);
            EXPECT_EQ(now.points, counted[size_t(rel)].points);
            EXPECT_EQ(now.gold, counted[size_t(rel)].gold);
        }
    }
}

} // namespace
} // namespace quorvane::app::testing
