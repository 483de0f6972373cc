// The table's match information plate stands where it covers nothing of the play, at each
// screen size, through a whole dealt hand: no tile of the walls, the hands, the plays, the
// reveal or the turned-up pile, no seat panel, button or other control of the table.
#include "table_game_fixture.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

class MatchPlate : public TableGameTest, public ::testing::WithParamInterface<QSize>
{
public:
    MatchPlate() : TableGameTest(GetParam()) {}

    QWidget *plate() const
    {
        return form->Pic1->findChild<QWidget *>(QStringLiteral("pic_matchinfo"));
    }

    // The plate and the time label that takes the countdown's place on it, on the table.
    std::vector<QRect> plateRects() const
    {
        return {plate()->geometry(), form->lbl_matchtime->geometry()};
    }

    // Every shown control of the table that one of the plate's rectangles meets.
    void expectNothingUnder(const std::string &when)
    {
        ASSERT_TRUE(plate()->isVisible()) << when;
        for (QWidget *w :
             form->Pic1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w == plate() || w == form->lbl_matchtime || !w->isVisible())
                continue;
            for (const QRect &r : plateRects()) {
                EXPECT_FALSE(r.intersects(w->geometry()))
                    << when << ": the plate covers " << w->objectName().toStdString();
            }
            tiles += w->objectName().startsWith(QLatin1String("MJ_Image"));
        }
    }

    int tiles = 0; // tiles shown at the checks
};

TEST_P(MatchPlate, CoversNoTileSeatPanelOrButtonThroughAHand)
{
    // The table's match record shows the plate; the seats are told again after it.
    GameMsg standing;
    standing.setCmd(47);
    standing.setLe32(16, 4321);
    receive(standing);
    seatPlayers();
    ASSERT_TRUE(plate()->isVisible());
    for (const QRect &r : plateRects())
        EXPECT_TRUE(form->Pic1->rect().contains(r));

    // The side buttons that come with a match stand below it, shown or not yet.
    for (const char *name : {"ImgShowMatch", "ImgShowSort", "ImgOpenMatchBtn"}) {
        auto *button = form->Pic1->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        for (const QRect &r : plateRects())
            EXPECT_FALSE(r.intersects(button->geometry())) << name;
    }

    // By pixels: the table's own picture under the plate is felt, not its frame or a seat's
    // panel.
    std::vector<QWidget *> shown;
    for (QWidget *w : form->Pic1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            shown.push_back(w);
    for (QWidget *w : shown)
        w->hide();
    const QImage bare = form->Pic1->grab().toImage();
    for (QWidget *w : shown)
        w->show();
    int notFelt = 0;
    for (const QRect &r : plateRects()) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = bare.pixelColor(x, y);
                notFelt += !(c.green() > c.red() + 20 && c.green() > c.blue());
            }
        }
    }
    EXPECT_EQ(notFelt, 0);

    server::TableGame game(7, {10000, 10000, 10000, 10000});
    playHand(game, [this](const char *what) { expectNothingUnder(what); });
    EXPECT_GT(tiles, 1000) << "the hand laid its tiles out";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MatchPlate, kLayoutSizes, WidthName);

} // namespace
} // namespace quorvane::app::testing
