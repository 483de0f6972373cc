// The table's panels and pop-ups stay in front of the tiles through a whole hand: they are
// opened before the deal, so every tile the deal, the plays and the reveal raise comes later.
#include "table_game_fixture.h"

#include "media/gif/uc_ani_gif.h"
#include "media/picture_resources.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

// Panels by name, with a place for those whose owner places them only when it opens them.
struct PanelAt
{
    const char *name;
    QRect place; // empty: where its owner put it
};

const PanelAt kPanels[] = {
    {"Pic_buy", {}},
    {"Pic_chipinfo", {}},
    {"Pic_prizesort", {}},
    {"Pic_matchDetail", {180, 330, 300, 260}},
    {"Pic_sortDetail", {560, 330, 300, 260}},
    {"ucAni_BBQS0", {}},
    {"ucAni_BBQS1", {}},
    {"ucAni_BBQS2", {}},
    {"ucAni_BBQS3", {}},
    {"ImgProp0", {420, 560, 64, 56}},
    {"LbProp", {600, 575, 260, 30}},
};

class Stacking : public TableGameTest
{
public:
    void openPanels()
    {
        for (const PanelAt &p : kPanels) {
            auto *w = form->Pic1->findChild<QWidget *>(QString::fromLatin1(p.name));
            ASSERT_NE(w, nullptr) << p.name;
            if (!p.place.isEmpty())
                w->setGeometry(p.place);
            if (auto *player = qobject_cast<ucAniGIF *>(w))
                player->LoadAnimatedGIF_Array(media::LoadResBytes(667 + 3));
            w->show();
            w->raise();
            panels.push_back(w);
        }
        auto *chest = qobject_cast<QLabel *>(panels[9]);
        ASSERT_NE(chest, nullptr);
        chest->setPixmap(media::LoadGifResPicture(450, QStringLiteral("GIF")));
        auto *label = qobject_cast<QLabel *>(panels[10]);
        ASSERT_NE(label, nullptr);
        label->setText(QStringLiteral("道具：鲜花送给电脑一号"));
        label->setStyleSheet(QStringLiteral("color: yellow; background: rgb(60, 30, 10);"));
    }

    QImage shot() const { return form->Pic1->grab().toImage(); }

    // Where a panel draws, the table looks the same with and without the tiles: no tile
    // shows through or over it. Counts the panel pixels that a shown tile lies under.
    void expectPanelsOnTop(const std::string &when)
    {
        std::vector<QLabel *> shownTiles;
        for (QLabel *tile : form->MJ_Image)
            if (tile->isVisible())
                shownTiles.push_back(tile);
        std::vector<QWidget *> open;
        for (QWidget *p : panels)
            if (p->isVisible())
                open.push_back(p);
        const QImage all = shot();
        for (QLabel *tile : shownTiles)
            tile->hide();
        const QImage noTiles = shot();
        for (QWidget *p : open)
            p->hide();
        const QImage bare = shot();
        for (QWidget *p : open)
            p->show();
        for (QLabel *tile : shownTiles)
            tile->show();

        openCounts.push_back(int(open.size()));
        for (QWidget *p : open) {
            // The rounded corners let the table show through; the inside must not.
            const QRect r = p->geometry().adjusted(8, 8, -8, -8).intersected(form->Pic1->rect());
            int wrong = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    if (noTiles.pixel(x, y) == bare.pixel(x, y))
                        continue; // the panel draws nothing of its own here
                    const bool underTile =
                        std::any_of(shownTiles.begin(), shownTiles.end(),
                                    [x, y](QLabel *t) { return t->geometry().contains(x, y); });
                    covered += underTile;
                    wrong += all.pixel(x, y) != noTiles.pixel(x, y);
                }
            }
            EXPECT_EQ(wrong, 0) << when << ": tiles drawn over " << p->objectName().toStdString();
        }
    }

    std::vector<QWidget *> panels;
    std::vector<int> openCounts; // panels open at each check
    long covered = 0;
};

TEST_F(Stacking, PanelsStayInFrontOfTilesThroughTheDealThePlaysAndTheReveal)
{
    seatPlayers();
    openPanels();
    server::TableGame game(7, {10000, 10000, 10000, 10000});
    int plays = 0;
    playHand(game, [&](const char *what) {
        const std::string w(what);
        if (w == "play" && ++plays > 6)
            return; // the first plays are enough to raise played tiles over the middle
        expectPanelsOnTop(w);
    });
    EXPECT_GT(plays, 0);
    // Nothing in the hand closes the panels.
    for (int n : openCounts)
        EXPECT_EQ(n, int(std::size(kPanels)));
    // The check meant something: tiles lay under the panels.
    EXPECT_GT(covered, 1000);
}

// The countdown clock, its digits and the ready marks lie above every tile they meet, the
// tiles laid out before they were shown (the deal) and those laid out after (the plays and
// the reveal). Each is shown over a dealt tile, as the game shows them, brought to the front.
TEST_F(Stacking, CountdownAndReadyMarksStayAboveTilesLaidOutBeforeAndAfter)
{
    seatPlayers();
    std::vector<QWidget *> marks = {form->Time_Img, form->Number};
    for (QLabel *ok : form->OK)
        marks.push_back(ok);
    auto stackIndex = [this](const QWidget *w) {
        return form->Pic1->children().indexOf(const_cast<QWidget *>(w));
    };
    long met = 0;
    auto expectAbove = [&](const std::string &when) {
        for (QWidget *mark : marks) {
            if (!mark->isVisible())
                continue;
            for (QLabel *tile : form->MJ_Image) {
                if (!tile->isVisible() || !tile->geometry().intersects(mark->geometry()))
                    continue;
                ++met;
                EXPECT_GT(stackIndex(mark), stackIndex(tile))
                    << when << ": " << tile->objectName().toStdString() << " over "
                    << mark->objectName().toStdString();
            }
        }
    };
    server::TableGame game(7, {10000, 10000, 10000, 10000});
    playHand(game, [&](const char *what) {
        if (std::string(what) == "deal") {
            std::vector<QLabel *> dealt;
            for (QLabel *tile : form->MJ_Image)
                if (tile->isVisible())
                    dealt.push_back(tile);
            ASSERT_GT(dealt.size(), marks.size());
            for (size_t i = 0; i < marks.size(); ++i) {
                QWidget *mark = marks[i];
                mark->move(dealt[i * dealt.size() / marks.size()]->pos());
                mark->show();
                mark->raise();
            }
            form->Number->setText(QStringLiteral("15"));
        }
        expectAbove(what);
    });
    // The hand showed them over tiles all along.
    EXPECT_GT(met, 50);
}

} // namespace
} // namespace quorvane::app::testing
