#include "app_fixture.h"
#include "support/mouse_events.h"

#include "media/gif/gif_timer.h"
#include "media/gif/uc_ani_gif.h"
#include "media/picture_resources.h"
#include "net/main_tick.h"
#include "net/receive.h"

#include "chat/emoticon_picker.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

// A frame timer fired by hand.
class HandTimer : public gif::GifTimer
{
public:
    explicit HandTimer(std::shared_ptr<Callback> tick) : tick_(std::move(tick)) {}
    bool Set(int intervalMs, Callback callback) override
    {
        *tick_ = intervalMs > 0 ? std::move(callback) : nullptr;
        return bool(*tick_);
    }
    void Kill() override { *tick_ = nullptr; }

private:
    std::shared_ptr<Callback> tick_;
};

// An emoticon record (chat kind 3) from the player named sender at seat flag.
GameMsg EmoticonRecord(uint8_t senderFlag, const QByteArray &sender, uint8_t id)
{
    GameMsg m;
    m.setCmd(19);
    m[6] = senderFlag;
    m[9] = 3;
    m[12] = id;
    m[16] = 0;
    for (qsizetype i = 0; i < sender.size(); ++i)
        m[217 + size_t(i)] = uint8_t(sender[i]);
    return m;
}

TEST_F(AppTest, AnEmoticonArrivesAnimatesOverItsSeatAndExpires)
{
    // Seated at flag 2; bob sits at flag 4, relative seat 1.
    client->hand.custom[1].seat = 4;
    client->hand.custom[1].name = QStringLiteral("bob");
    ucAniGIF *player = form->ucAni_BBQS[1];
    auto tick = std::make_shared<gif::GifTimer::Callback>();
    player->setFrameTimer(std::make_unique<HandTimer>(tick));

    GameMsg m = EmoticonRecord(4, "bob", 3);
    RecvHeader info;
    net::DecodeHeader(m, info);
    net().hooks.ChatReceive(info, m);

    EXPECT_TRUE(player->isVisible());
    ASSERT_GT(player->FrameCount(), 1);
    EXPECT_EQ(player->frameSet().canvasWidth, 64);
    // It animates on its own timer: the first tick finishes the frames, the next shows
    // frame 2.
    auto fire = [&tick] {
        ASSERT_TRUE(*tick);
        const gif::GifTimer::Callback callback = *tick;
        callback();
    };
    EXPECT_EQ(player->currentFrame(), 1);
    const QImage frame1 = player->composedImage();
    fire();
    fire();
    EXPECT_EQ(player->currentFrame(), 2);
    EXPECT_NE(player->composedImage(), frame1);

    // The main tick takes it away after 60 of its ticks, not before.
    for (int i = 0; i < 59; ++i)
        net::TimerBong_Timer(net());
    EXPECT_TRUE(player->isVisible());
    net::TimerBong_Timer(net());
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->FrameCount(), 0);
    EXPECT_FALSE(client->table.DBQS_flag);
}

TEST_F(AppTest, TheEmoticonPickersTabShowsItsWholeCaption)
{
    QTest::mouseClick(form->imgword1, Qt::LeftButton);
    QWidget *picker = TopLevel(QStringLiteral("frmBiaoqing"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    auto *tab = picker->findChild<QLabel *>(QStringLiteral("Img_dd"));
    ASSERT_NE(tab, nullptr);
    // Open, it wears its "on" face; the label holds the whole picture, so no letter is cut.
    const QPixmap on = media::LoadGifResPicture(768, QStringLiteral("GIF"));
    ASSERT_FALSE(on.isNull());
    EXPECT_EQ(tab->pixmap().toImage(), on.toImage());
    EXPECT_TRUE(QRect(QPoint(), tab->size()).contains(QRect(QPoint(), on.size())));
    EXPECT_TRUE(picker->rect().contains(tab->mapTo(picker, tab->rect().bottomRight())));
}

void SendMouse(QWidget *w, QEvent::Type type)
{
    quorvane::testing::SendMouse(w, type, Qt::LeftButton, w->rect().center());
}

int EmoticonsQueued(AppTest &t)
{
    int n = 0;
    for (const GameMsg &m : t.queued())
        n += m.cmd() == 19 && m[9] == 3;
    return n;
}

// Only a press and a release both on a control of the shown picker pick: a release that
// the opener's click left over, or a press from before the picker last showed, sends
// nothing and turns no page.
TEST_F(AppTest, OnlyAWholeClickInsideTheShownPickerSendsAnEmoticon)
{
    QTest::mouseClick(form->imgword1, Qt::LeftButton);
    auto *picker = qobject_cast<chat::EmoticonPicker *>(TopLevel(QStringLiteral("frmBiaoqing")));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    queued();

    // The release of the click that opened it, landing on any control.
    for (ucAniGIF *cell : picker->ucAni_DBQ)
        SendMouse(cell, QEvent::MouseButtonRelease);
    SendMouse(picker->Cmd_Dnp, QEvent::MouseButtonRelease);
    EXPECT_EQ(EmoticonsQueued(*this), 0);
    EXPECT_EQ(picker->curpage, 1);
    EXPECT_TRUE(picker->isVisible());

    // A press on the crying face, the picker closed by its opener before the release, then
    // opened again: the release alone is no click.
    ucAniGIF *cry = picker->ucAni_DBQ[2];
    SendMouse(cry, QEvent::MouseButtonPress);
    QTest::mouseClick(form->imgword1, Qt::LeftButton);
    ASSERT_FALSE(picker->isVisible());
    QTest::mouseClick(form->imgword1, Qt::LeftButton);
    ASSERT_TRUE(picker->isVisible());
    SendMouse(cry, QEvent::MouseButtonRelease);
    EXPECT_EQ(EmoticonsQueued(*this), 0);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(client->chat.DBQ_click_time, 0) << "nothing counts as a pick";

    // A whole click on a cell sends it and closes the picker; one on the page button turns.
    SendMouse(picker->Cmd_Dnp, QEvent::MouseButtonPress);
    SendMouse(picker->Cmd_Dnp, QEvent::MouseButtonRelease);
    EXPECT_EQ(picker->curpage, 2);
    SendMouse(cry, QEvent::MouseButtonPress);
    SendMouse(cry, QEvent::MouseButtonRelease);
    std::vector<GameMsg> sent;
    for (const GameMsg &m : queued())
        if (m.cmd() == 19 && m[9] == 3)
            sent.push_back(m);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][12], 11) << "page 2, cell 2";
    EXPECT_FALSE(picker->isVisible());
}

} // namespace
