#include "app_fixture.h"

#include "core/gbk.h"
#include "core/md5.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "media/picture_resources.h"
#include "net/main_tick.h"

#include <QDateTime>
#include <QLabel>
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
    <m1 id="8" na="夜赛" rm="" mtype="1" ex="g:100" ut="200" utl="10" des="晚上的比赛" rl="" pz="1;g:1000|2-3;g:500"/>
    <m2 id="7" na="日赛" rm="" mtype="1" ex="g:50" ut="100" utl="4" des="" rl="" pz="1;g:300"/>
  </matchinfo>
</cfg>)";

// The program's set-up with tournaments switched on through server records that arrive on
// the socket and go through the receive ring, the decoder and the dispatcher.
class TournamentPanels : public AppTest
{
public:
    explicit TournamentPanels(QSize screen = {1280, 1024}) : AppTest(screen)
    {
        QFile f(dir.filePath(QStringLiteral("cfg.xml")));
        if (f.open(QIODevice::WriteOnly))
            f.write(kConfig);
    }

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
        const uint32_t start = uint32_t(At(6, 1, 13, 0, 0));
        Rec list(82);
        list.u8(16, 2).le32(17, 8).le32(21, start).le32(25, 600).le16(29, 1);
        list.le32(31, 7).le32(35, start + 3600).le32(39, 600).le16(43, 1);
        receive(Rec(80)
                    .text(16, Md5OfBytes(kConfig))
                    .text(48, QStringLiteral("http://127.0.0.1:9/cfg.xml")));
        receive(list);
        receive(Rec(74).u8(16, 1).le32(17, 8).le32(21, start).u8(25, 1));
    }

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

} // namespace
