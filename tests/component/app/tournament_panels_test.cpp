#include "app_fixture.h"
#include "caption_ink.h"

#include "core/gbk.h"
#include "core/md5.h"
#include "match/match_panel_layout.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "media/picture_resources.h"
#include "net/main_tick.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QTimeZone>

using namespace quorvane;
using namespace quorvane::app::testing;
namespace {

// Seconds since 1970 of a moment of 2026.
int32_t At(int month, int day, int h, int mi, int s)
{
    return int32_t(
        QDateTime(QDate(2026, month, day), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch());
}

// A server record built field by field.
struct Rec
{
    GameMsg m;
    explicit Rec(uint8_t command) { m.setCmd(command); }
    Rec &u8(size_t at, uint8_t v)
    {
        m.b.at(at) = v;
        return *this;
    }
    Rec &le16(size_t at, uint16_t v) { return u8(at, uint8_t(v)).u8(at + 1, uint8_t(v >> 8)); }
    Rec &le32(size_t at, uint32_t v)
    {
        m.setLe32(at, v);
        return *this;
    }
    Rec &text(size_t at, const QString &t)
    {
        const QByteArray bytes = gbk::encode(t);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            m.b.at(at + size_t(i)) = uint8_t(bytes[i]);
        return *this;
    }
    operator const GameMsg &() const { return m; }
};

// Two matches, 8 "夜赛" and 7 "日赛", prizes in gold.
const QByteArray kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<cfg>
  <room_chip n="1"><roomchipnum1 id="1" num="30"/></room_chip>
  <matchinfo n="2">
    <m1 id="8" na="夜赛" rm="" mtype="1" ex="g:100" ut="200" utl="10" des="晚上的比赛" rl="积分前十名获奖" pz="1;g:1000|2-3;g:500"/>
    <m2 id="7" na="日赛" rm="" mtype="1" ex="g:50" ut="100" utl="4" des="" rl="" pz="1;g:300"/>
  </matchinfo>
</cfg>)";

// The same two matches with names as long as the stand-in table's, a description and the
// stand-in's four prize places.
const QByteArray kLongNames = R"(<?xml version="1.0" encoding="UTF-8"?>
<cfg>
  <room_chip n="1"><roomchipnum1 id="1" num="30"/></room_chip>
  <matchinfo n="2">
    <m1 id="8" na="新手积分赛" rm="" mtype="1" ex="g:100" ut="64" utl="4" des="每局按输赢积分，积分最高者为冠军。" rl="" pz="1;g:5000;3:20|2;g:2000;3:10|3;g:1000|4-10;3:5"/>
    <m2 id="7" na="高手积分赛" rm="" mtype="1" ex="g:50" ut="200" utl="10" des="" rl="" pz="1;g:300"/>
  </matchinfo>
</cfg>)";

// The program's set-up with tournaments switched on through server records that arrive on
// the socket and go through the receive ring, the decoder and the dispatcher.
class TournamentPanels : public AppTest
{
public:
    explicit TournamentPanels(QSize screen = {1280, 1024}) : AppTest(screen) {}

    // Delivers a record from the server and runs the main tick until it has been handled.
    void receive(const GameMsg &msg)
    {
        socket->deliver(QByteArray(reinterpret_cast<const char *>(msg.b.data()), kGameMsgSize));
        NetState &n = client->net;
        for (int tick = 0; tick < 10 && n.RecvRead != n.RecvWrite; ++tick)
            net::TimerBong_Timer(net());
        ASSERT_EQ(n.RecvRead, n.RecvWrite) << "record " << int(msg.cmd()) << " not taken";
    }

    // The configuration is announced, then the match list and the player's own heats.
    void switchOn()
    {
        QFile f(dir.filePath(QStringLiteral("cfg.xml")));
        if (f.open(QIODevice::WriteOnly))
            f.write(config);
        f.close();
        const uint32_t start = uint32_t(At(6, 1, 13, 0, 0));
        Rec list(82);
        list.u8(16, 2).le32(17, 8).le32(21, start).le32(25, 600).le16(29, 1);
        list.le32(31, 7).le32(35, start + 3600).le32(39, 600).le16(43, 1);
        receive(Rec(80)
                    .text(16, Md5OfBytes(config))
                    .text(48, QStringLiteral("http://127.0.0.1:9/cfg.xml")));
        receive(list);
        receive(Rec(74).u8(16, 1).le32(17, 8).le32(21, start).u8(25, 1));
    }

    // A record for heat 8 (it starts at 13:00 on June 1) with the place and score.
    void place8(uint8_t command, uint32_t place, uint32_t score)
    {
        receive(Rec(command)
                    .le32(16, 8)
                    .le32(20, uint32_t(At(6, 1, 13, 0, 0)))
                    .le32(24, place)
                    .le32(28, score));
    }
    // A record that changes nothing shown, after which the panels show the model again.
    void refresh() { receive(Rec(90).le32(16, 0)); }
    // Opens a panel (0 match list, 1 ranking) with its side button.
    QWidget *open(int panel)
    {
        auto *button =
            on<media::inode_pic>(form->Pic1, panel == 0 ? "ImgShowMatch" : "ImgShowSort");
        QWidget *box = on<QWidget>(form->Pic1, panel == 0 ? "Pic_matchDetail" : "Pic_sortDetail");
        if (button && box)
            QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 18));
        return box;
    }
    // The visible label of a panel at a place of it.
    static QLabel *labelAt(QWidget *panel, QPoint at)
    {
        for (QLabel *l : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->pos() == at && l->isVisible())
                return l;
        return nullptr;
    }
    // Whether the image shows a picture resource at a place.
    static bool ShowsPicture(const QImage &img, QPoint at, int id)
    {
        const QImage pic = media::LoadGifResPicture(id, QStringLiteral("GIF")).toImage();
        if (pic.isNull())
            return false;
        int opaque = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                const QColor c = pic.pixelColor(x, y);
                if (c.alpha() < 255)
                    continue; // the panel shows through
                ++opaque;
                if (img.pixelColor(at + QPoint(x, y)) != c)
                    return false;
            }
        return opaque > 0;
    }

    // The pointer moves over a control.
    static void MoveOver(QWidget *w, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    // The match configuration the program folder holds when the tournament is switched on.
    QByteArray config = kConfig;

    template <typename T> T *on(QWidget *parent, const char *name)
    {
        return parent->findChild<T *>(QString::fromLatin1(name));
    }
    // The visible label of a panel with this text.
    QLabel *label(QWidget *panel, const QString &text)
    {
        for (QLabel *l : panel->findChildren<QLabel *>())
            if (l->text() == text && l->isVisible())
                return l;
        return nullptr;
    }
    // Whether a pixel of the colour lies in the rectangle of the image.
    static bool HasColour(const QImage &img, const QRect &r, const QColor &c)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    }
};

TEST_F(TournamentPanels, RecordsShowTheButtonsAndFillThePanels)
{
    auto *showMatch = on<media::inode_pic>(form->Pic1, "ImgShowMatch");
    QWidget *list = on<QWidget>(form->Pic1, "Pic_matchDetail");
    ASSERT_TRUE(showMatch && list);
    EXPECT_FALSE(showMatch->isVisible());

    switchOn();
    ASSERT_TRUE(client->match.MatchUIReady);
    EXPECT_TRUE(showMatch->isVisible());
    EXPECT_EQ(showMatch->pos(), QPoint(3, 160));
    EXPECT_EQ(showMatch->iCaption(), QStringLiteral(" Quorvane."));
    EXPECT_TRUE(on<QLabel>(form->Pic1, "ImgOpenMatchBtn")->isVisible());

    QTest::mousePress(showMatch, Qt::LeftButton, {}, QPoint(40, 18));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->geometry(), QRect(202, 184, 620, 400));
    ASSERT_TRUE(label(list, QStringLiteral(" Quorvane夜赛")));
    EXPECT_TRUE(label(list, QStringLiteral("06-01 14:00:00"))); // the second row
    EXPECT_TRUE(label(list, QStringLiteral("晚上的比赛")));     // the detail of the first
    EXPECT_TRUE(label(list, QStringLiteral("第2-3名: 500金币")));

    // On screen: the first row's picture under its labels, its name in yellow.
    QImage shot = form->Pic1->grab().toImage();
    const QImage row = media::LoadGifResPicture(1522, QStringLiteral("GIF")).toImage();
    ASSERT_FALSE(row.isNull());
    const QPoint rowAt = list->pos() + QPoint(15, 55);
    for (const QPoint p : {QPoint(3, 26), QPoint(320, 4), QPoint(160, 49)})
        EXPECT_EQ(shot.pixelColor(rowAt + p), row.pixelColor(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(
        HasColour(shot, QRect(list->pos() + QPoint(25, 60), QSize(175, 25)), QColor(255, 255, 0)));

    // The champion of heat 8: a finished-heat card over the second row, and the ticker.
    receive(Rec(89)
                .le32(16, 8)
                .le32(20, uint32_t(At(6, 1, 11, 0, 0)))
                .text(24, QStringLiteral("冠军甲"))
                .text(56, QStringLiteral("一台电脑")));
    QLabel *ended = label(list, QStringLiteral("已结束"));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(label(list, QStringLiteral("冠军甲")));
    EXPECT_TRUE(label(list, QStringLiteral("日赛").prepend(QStringLiteral(" Quorvane"))));
    const QRect endedOnPanel(ended->mapTo(list, QPoint(0, 0)), ended->size());
    EXPECT_EQ(endedOnPanel.top(), 55 + 65 + 30); // the countdown line of the second row
    shot = form->Pic1->grab().toImage();
    EXPECT_TRUE(HasColour(shot, endedOnPanel.translated(list->pos()), QColor(255, 255, 255)));

    media::moveWord *ticker = form->moveWord1;
    ASSERT_TRUE(ticker);
    EXPECT_EQ(ticker->geometry(), QRect(156, 97, 728, 25));
    EXPECT_TRUE(ticker->isVisible());
    EXPECT_EQ(ticker->queued(), 1);
    ticker->Timer1_Timer(); // its first tick takes the text
    EXPECT_EQ(ticker->currentText(), QStringLiteral("06-01 11:00:00的比赛已经结束，玩家冠军甲夺得了"
                                                    "冠军，获得了一台电脑奖励！"));

    // Leaving the table puts the buttons away and closes the panel.
    net().hooks.ResetClient();
    EXPECT_FALSE(showMatch->isVisible());
    EXPECT_FALSE(list->isVisible());
}

TEST_F(TournamentPanels, PanelsShowTheirCloseButtonsMatchNameAndRules)
{
    switchOn();
    place8(77, 3, 120);
    QWidget *list = open(0);
    ASSERT_TRUE(list && list->isVisible());
    QImage shot = list->grab().toImage();
    EXPECT_TRUE(ShowsPicture(shot, QPoint(592, 8), 1514)) << "close button of the list";
    QLabel *name = labelAt(list, QPoint(377, 22));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral(" Quorvane夜赛"));
    EXPECT_TRUE(HasColour(shot, name->geometry(), QColor(255, 255, 0)));

    QWidget *ranking = open(1);
    ASSERT_TRUE(ranking && ranking->isVisible());
    EXPECT_FALSE(list->isVisible());
    shot = ranking->grab().toImage();
    EXPECT_TRUE(ShowsPicture(shot, QPoint(592, 8), 1514)) << "close button of the ranking";
    QLabel *rules = labelAt(ranking, QPoint(356, 244));
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->text(), QStringLiteral("比赛规则：积分前十名获奖"));
    EXPECT_TRUE(HasColour(shot, rules->geometry(), QColor(255, 197, 96)));
    QLabel *own = labelAt(ranking, QPoint(486, 80));
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->text().startsWith(QStringLiteral("3/"))) << own->text().toStdString();
}

// Each way of closing a panel closes it in the tournament state, so the next record that
// refreshes the panels leaves it closed.
TEST_F(TournamentPanels, ClosedPanelsStayClosedAcrossRefreshes)
{
    switchOn();
    place8(77, 3, 120);
    for (int panel = 0; panel < 2; ++panel) {
        for (const bool byEsc : {false, true}) {
            SCOPED_TRACE(testing::Message() << "panel " << panel << (byEsc ? " Esc" : " close"));
            QWidget *box = open(panel);
            ASSERT_TRUE(box && box->isVisible());
            if (byEsc) {
                QTest::keyClick(form->Pic1, Qt::Key_Escape);
            } else {
                QLabel *close = labelAt(box, QPoint(592, 8));
                ASSERT_TRUE(close);
                MoveOver(close, QPoint(12, 12));
                EXPECT_TRUE(ShowsPicture(box->grab().toImage(), QPoint(592, 8), 1515));
                QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(12, 12));
            }
            EXPECT_FALSE(box->isVisible());
            refresh();
            EXPECT_FALSE(box->isVisible());
            // The pointer leaves over the table; the side button opens the panel again at
            // the first press, with the close button's normal picture.
            MoveOver(form->Pic1, QPoint(500, 400));
            open(panel);
            EXPECT_TRUE(box->isVisible());
            EXPECT_TRUE(ShowsPicture(box->grab().toImage(), QPoint(592, 8), 1514));
            open(panel);
            EXPECT_FALSE(box->isVisible());
        }
    }
}

// The match button's caption draws, and the countdown pass turns it to the next line
// every 14.5 seconds.
TEST_F(TournamentPanels, MatchButtonCaptionTurnsWithTheClock)
{
    platform::ManualClock clock;
    platform::ScopedClock scoped(clock);
    clock.advance(100000); // a tick of 0 reads as no clock at all
    auto *button = on<media::inode_pic>(form->Pic1, "ImgShowMatch");
    ASSERT_TRUE(button);
    switchOn();
    const QColor gold(255, 204, 50);
    const QImage bare = media::LoadGifResPicture(1511, QStringLiteral("GIF")).toImage();
    ASSERT_FALSE(HasColour(bare, bare.rect(), gold)) << "the picture has no caption colour";
    auto drawn = [button] {
        return button->grab().toImage();
    };
    EXPECT_EQ(button->iCaption(), QStringLiteral(" Quorvane."));
    EXPECT_TRUE(HasColour(drawn(), bare.rect(), gold)) << "the caption is drawn";

    // The server's clock an hour before the heat the player signed up for; every second
    // a countdown pass runs.
    receive(Rec(81).le32(16, uint32_t(At(6, 1, 12, 0, 0))));
    auto seconds = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1000);
            net::TimerBong_Timer(net());
        }
    };
    net::TimerBong_Timer(net());
    EXPECT_EQ(button->iCaption(), QStringLiteral(" Quorvane."));
    const QImage first = drawn();
    seconds(14);
    EXPECT_EQ(button->iCaption(), QStringLiteral(" Quorvane.")) << "a line stays 14.5 seconds";
    seconds(1);
    EXPECT_TRUE(button->iCaption().endsWith(QStringLiteral("人已报名")))
        << button->iCaption().toStdString();
    const QImage second = drawn();
    EXPECT_NE(second, first);
    EXPECT_TRUE(HasColour(second, bare.rect(), gold));
    seconds(15);
    EXPECT_EQ(button->iCaption(), QStringLiteral("剩60分开始"));

    // The same pass writes the table's match labels for the signed-up heat.
    QWidget *plate = on<QWidget>(form->Pic1, "pic_matchinfo");
    ASSERT_TRUE(plate);
    EXPECT_TRUE(plate->isVisible());
    EXPECT_EQ(on<QLabel>(plate, "lbl_matchinfo1")->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->lbl_matchtime->isVisible());
}

TEST_F(TournamentPanels, TableMatchLabelsShowCommand47)
{
    QWidget *plate = on<QWidget>(form->Pic1, "pic_matchinfo");
    ASSERT_TRUE(plate);
    EXPECT_FALSE(plate->isVisible()) << "no match at this table yet";
    switchOn();
    receive(Rec(47)
                .le32(16, 4321)
                .le32(24, 1)
                .text(28, QStringLiteral("alice"))
                .le32(48, 900)
                .le32(52, 2));
    ASSERT_TRUE(plate->isVisible());
    // On the table, and clear of the wild tile's panel.
    EXPECT_TRUE(form->Pic1->rect().contains(plate->geometry()));
    EXPECT_FALSE(plate->geometry().intersects(form->Dorrow->geometry()));
    QLabel *x = on<QLabel>(plate, "lbl_matchinfo2");
    ASSERT_TRUE(x && x->isVisible());
    EXPECT_EQ(x->text(), QStringLiteral("4321"));
    EXPECT_EQ(on<QLabel>(plate, "lbl_matchinfo0")->text(), QStringLiteral("比赛倒计时"));
    const QImage shot = form->Pic1->grab().toImage();
    EXPECT_TRUE(HasColour(shot, x->geometry().translated(plate->pos()), QColor(255, 204, 50)));

    // Leaving the table puts the information away until the next table sends its own.
    net().hooks.ResetClient();
    EXPECT_FALSE(plate->isVisible());
}

// On a screen smaller than 1024 x 768 the window lays itself out after the panels exist;
// they follow it.
class TournamentPanelsSmallScreen : public TournamentPanels
{
public:
    TournamentPanelsSmallScreen() : TournamentPanels({800, 600}) {}
};

TEST_F(TournamentPanelsSmallScreen, PlacedForTheSmallScreen)
{
    ASSERT_LT(client->table.ScaleX, 1.0);
    EXPECT_EQ(form->moveWord1->geometry(), QRect(122, 76, 569, 20));
    EXPECT_EQ(form->moveWord1->surfaceFont().pointSize(), 10);
    switchOn();
    auto *showMatch = on<media::inode_pic>(form->Pic1, "ImgShowMatch");
    ASSERT_TRUE(showMatch->isVisible());
    EXPECT_EQ(showMatch->pos(), QPoint(2, 125));
    EXPECT_EQ(on<QWidget>(form->Pic1, "ImgShowSort")->pos(),
              QPoint(2, 125 + showMatch->height() + 4));
    QTest::mousePress(showMatch, Qt::LeftButton, {}, QPoint(40, 18));
    QWidget *list = on<QWidget>(form->Pic1, "Pic_matchDetail");
    QLabel *start = label(list, QStringLiteral("06-01 13:00:00"));
    ASSERT_TRUE(start);
    // The first row's count line lies 2 pixels lower than on a large screen, beside its
    // countdown line.
    std::vector<int> below;
    for (QLabel *l : list->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->x() == start->x() && l != start && l->y() < 100)
            below.push_back(l->y());
    EXPECT_EQ(below, std::vector<int>{87});
}

// The ranking panel's picture carries a caption beside each value the standing fills in:
// on the value's line, left of its box and clear of it, on the screen at every size.
class RankingCaptions : public TournamentPanels, public ::testing::WithParamInterface<QSize>
{
public:
    RankingCaptions() : TournamentPanels(GetParam()) {}

    // Drawn pixels of the panel's picture: the captions are light on its dark ground.
    static bool Ink(const QImage &art, int x, int y) { return qGray(art.pixel(x, y)) > 100; }
};

TEST_P(RankingCaptions, EveryValueHasACaptionBesideItsBox)
{
    switchOn();
    // Heat 8 is being played: the panel shows its start time.
    receive(Rec(75).le32(16, 8).le32(20, uint32_t(At(6, 1, 13, 0, 0))).u8(24, 1));
    place8(77, 10, 600);
    QWidget *ranking = open(1);
    ASSERT_TRUE(ranking && ranking->isVisible());
    EXPECT_TRUE(form->Pic1->rect().contains(ranking->geometry()));
    const QImage art =
        media::LoadGifResPicture(match::kRankingPanelPicture, QStringLiteral("GIF")).toImage();
    ASSERT_EQ(art.size(), QSize(620, 400));
    const QImage shot = ranking->grab().toImage();
    const QColor red(255, 0, 0);

    const struct
    {
        const char *what;
        QPoint at;        // where the value's label stands on the panel
        int captionsFrom; // left edge of the room the caption has on the value's line
    } values[] = {
        {"start time", {344, 16}, 200},
        {"place", {486, 80}, 356},
        {"score", {486, 130}, 356},
        {"behind the leader", {486, 185}, 356},
    };
    for (const auto &v : values) {
        SCOPED_TRACE(v.what);
        QLabel *value = labelAt(ranking, v.at);
        ASSERT_TRUE(value) << "the value stands where it belongs";
        EXPECT_FALSE(value->text().isEmpty());
        const QRect box = value->geometry();
        EXPECT_TRUE(HasColour(shot, box, red)) << "the value shows";
        // The caption: drawn on the value's line before the box, and shown as drawn.
        int caption = 0, covered = 0, underBox = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = v.captionsFrom; x < box.left(); ++x) {
                if (!Ink(art, x, y))
                    continue;
                ++caption;
                covered += shot.pixel(x, y) != art.pixel(x, y);
            }
            for (int x = box.left(); x <= std::min(box.right(), art.width() - 1); ++x)
                underBox += Ink(art, x, y);
        }
        EXPECT_GT(caption, 40) << "a caption beside the value";
        EXPECT_EQ(covered, 0) << "nothing lies over the caption";
        EXPECT_EQ(underBox, 0) << "the value's box stands on plain ground";
    }
    // The gap to the leader keeps its fixed, centred box.
    EXPECT_EQ(labelAt(ranking, QPoint(486, 185))->size(), QSize(58, 20));
}

// A ranking of two pages: the page text shows whole between the previous-page arrow above it
// and the next-page arrow below it, clear of both.
TEST_P(RankingCaptions, ThePageTextShowsClearOfItsArrows)
{
    switchOn();
    receive(Rec(75).le32(16, 8).le32(20, uint32_t(At(6, 1, 13, 0, 0))).u8(24, 1));
    QWidget *ranking = open(1);
    ASSERT_TRUE(ranking && ranking->isVisible());
    // Fourteen players, six to a record, as the stand-in table sends them.
    for (int first = 1; first <= 14; first += 6) {
        const int n = std::min(6, 15 - first);
        Rec page(79);
        page.le32(16, 8).le32(20, uint32_t(At(6, 1, 13, 0, 0))).le16(24, uint16_t(first));
        page.le16(26, uint16_t(n));
        for (int k = 0; k < n; ++k) {
            const size_t at = 28 + 36 * size_t(k);
            page.text(at, QStringLiteral("玩家%1").arg(first + k));
            page.le32(at + 32, uint32_t(2000 - 100 * (first + k)));
        }
        receive(page);
    }
    QLabel *pageText = labelAt(ranking, QPoint(280, 282));
    ASSERT_TRUE(pageText);
    EXPECT_EQ(pageText->text(), QStringLiteral("1/2"));
    const QRect ink = InkOf(ranking, pageText);
    ExpectWholeInItsBox(pageText, ink, BoxOf(ranking, pageText));
    for (const QPoint at : {QPoint(310, 256), QPoint(310, 310)}) {
        QLabel *arrow = labelAt(ranking, at);
        ASSERT_TRUE(arrow && !arrow->pixmap().isNull()) << at.y();
        // At least two pixels of the panel between the text and the arrow.
        EXPECT_FALSE(ink.adjusted(-2, -2, 2, 2).intersects(arrow->geometry())) << at.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RankingCaptions, kLayoutSizes, WidthName);

// The match list at each screen size, filled from records as the stand-in table sends them.
class TournamentCaptions : public TournamentPanels, public ::testing::WithParamInterface<QSize>
{
public:
    TournamentCaptions() : TournamentPanels(GetParam()) { config = kLongNames; }

    // The columns where a label draws on the panel: what changes when it is hidden.
    static std::pair<int, int> InkColumns(QWidget *panel, QLabel *label, const QImage &shown)
    {
        label->hide();
        const QImage bare = panel->grab().toImage();
        label->show();
        int first = shown.width(), last = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != bare.pixel(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
};

TEST_P(TournamentCaptions, EveryCaptionShowsWholeInItsOwnBoxAndTheMarkOverTheName)
{
    switchOn();
    // A finished heat's card over the second row repeats a row's labels.
    receive(Rec(89)
                .le32(16, 8)
                .le32(20, uint32_t(At(6, 1, 11, 0, 0)))
                .text(24, QStringLiteral("冠军甲"))
                .text(56, QStringLiteral("一台电脑")));
    QWidget *list = open(0);
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_TRUE(label(list, QStringLiteral(" Quorvane新手积分赛")));
    const QImage shown = list->grab().toImage();

    // The captions on show: the card hides the labels of the row it lies over.
    QLabel *ended = label(list, QStringLiteral("已结束"));
    ASSERT_TRUE(ended);
    const QWidget *card = ended->parentWidget();
    std::vector<QLabel *> captions;
    for (QLabel *l : list->findChildren<QLabel *>()) {
        const bool covered = l->parentWidget() == list && card->geometry().contains(l->geometry());
        if (l->isVisible() && !l->text().isEmpty() && l->pixmap().isNull() && !covered)
            captions.push_back(l);
    }
    ASSERT_GE(captions.size(), 20u);
    for (QLabel *l : captions) {
        const QRect box(l->mapTo(list, QPoint(0, 0)), l->size());
        const auto [first, last] = InkColumns(list, l, shown);
        ASSERT_LE(first, last) << l->text().toStdString() << " draws nothing";
        // A caption cut by its box has ink in the box's edge column on the side it runs to.
        const Qt::Alignment h = l->alignment() & Qt::AlignHorizontal_Mask;
        if (h != Qt::AlignLeft) {
            EXPECT_GT(first, box.left()) << l->text().toStdString();
        }
        if (h != Qt::AlignRight) {
            EXPECT_LT(last, box.right()) << l->text().toStdString();
        }
        // No two captions share a place.
        for (QLabel *other : captions) {
            if (other != l && other->parentWidget() == l->parentWidget()) {
                EXPECT_FALSE(l->geometry().intersects(other->geometry()))
                    << l->text().toStdString() << " / " << other->text().toStdString();
            }
        }
    }
    // The signed-up mark lies across the name's box and shows whole over it.
    EXPECT_TRUE(ShowsPicture(shown, QPoint(464, 16), 1526));
}

// Every kind of line the match button turns through draws inside the button, the long ones
// narrowed: a cut caption has ink in the button's edge columns.
TEST_P(TournamentCaptions, TheMatchButtonsLinesDrawInsideTheButton)
{
    switchOn();
    auto *button = on<media::inode_pic>(form->Pic1, "ImgShowMatch");
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_EQ(button->size(), QSize(95, 36));
    button->setiCaption(QString());
    const QImage bare = button->grab().toImage();
    for (const char *line : {" Quorvane.", "1600积分", "第10名", "剩55分结束", "点击查看排名",
                             "14人已报名", "剩55分开始", "点击查看详细", "5000金币+2...",
                             "翡翠奖励×20...", "奖励丰富", "点击报名"}) {
        SCOPED_TRACE(line);
        button->setiCaption(QString::fromUtf8(line));
        const QImage shown = button->grab().toImage();
        int first = shown.width(), last = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != bare.pixel(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LE(first, last) << "draws nothing";
        // Clear of the picture's two-pixel frame at both sides.
        EXPECT_GT(first, 1);
        EXPECT_LT(last, shown.width() - 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TournamentCaptions, kLayoutSizes, WidthName);

} // namespace
