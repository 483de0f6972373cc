// The table's pointer handlers on the real window: the player card, the whisper, the
// multipliers' tooltips and the hover pictures put back by a move over the bare table.
#include "app_fixture.h"
#include "support/mouse_events.h"

#include "core/user_detail.h"
#include "media/controls/inode_pic.h"
#include "media/picture_resources.h"
#include "table/player_card.h"
#include "table/rule_dialog.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace quorvane::app::testing {
namespace {

void Move(QWidget *w, QPoint at = {2, 2})
{
    quorvane::testing::SendMouse(w, QEvent::MouseMove, Qt::NoButton, at);
}

void Click(QWidget *w)
{
    quorvane::testing::SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2));
}

bool Shows(const QPixmap &shown, int id)
{
    return shown.toImage() == media::LoadGifResPicture(id, QStringLiteral("GIF")).toImage();
}

TEST(PlayerCard, OpensBesideItsSeat)
{
    const struct
    {
        int index;
        QPoint window;
        QRect pic1;
        double scale;
        QPoint at;
    } cases[] = {
        {0, {0, 0}, {0, 0, 1024, 768}, 1.0, {0, 323}},     // 42 % down
        {0, {0, 0}, {0, 0, 800, 600}, 0.78125, {0, 180}},  // 30 % on a small screen
        {3, {10, 5}, {8, 20, 1024, 764}, 1.0, {700, 109}}, // two thirds across, 11 % down
        {2, {0, 0}, {0, 0, 1000, 768}, 1.0, {333, 84}},    // the third is rounded down
    };
    for (const auto &c : cases)
        EXPECT_EQ(table::PlayerCardPlace(c.index, c.window, c.pic1, c.scale), c.at) << c.index;
}

TEST(PlayerCard, FillsItsLinesFromTheSeatsRecord)
{
    UserDetail d;
    d.username = QStringLiteral("bob");
    d.sex = 0;
    d.cardTitle = QStringLiteral("北京");
    d.points = 1234.5;
    d.member = 6;
    d.count1 = 7;
    d.count2 = 1;
    d.wins = 30;
    d.losses = 12;
    std::array<QString, 9> lines;
    table::FillPlayerCard(d, lines);
    EXPECT_EQ(lines, (std::array<QString, 9>{"bob", "女", "北京", "1234.5", "钻石会员", "7", "1",
                                             "30", "12"}));
    d.sex = 3;
    d.member = 7; // no such level: the line keeps what it showed
    table::FillPlayerCard(d, lines);
    EXPECT_EQ(lines[1], QStringLiteral("男"));
    EXPECT_EQ(lines[4], QStringLiteral("钻石会员"));
}

TEST_F(AppTest, TheCardComesOverASeatAndGoesOverTheTable)
{
    table::TableDialogs &d = form->dialogs();
    client->net.Detail[3].username = QStringLiteral("dave");
    Move(form->Cash[1]); // an empty seat shows nothing
    EXPECT_FALSE(d.dialogVisible(QStringLiteral("Information")));

    Move(form->Cash[3]);
    ASSERT_TRUE(d.dialogVisible(QStringLiteral("Information")));
    table::InformationDialog &card = d.information();
    EXPECT_EQ(card.Inf[0]->text(), QStringLiteral("dave"));
    const QPoint at = card.pos();
    EXPECT_EQ(at, table::PlayerCardPlace(3, form->pos(), form->Pic1->geometry(), 1.0));
    // A card that is up is neither moved nor refilled.
    client->net.Detail[2].username = QStringLiteral("carol");
    Move(form->Tou[2]);
    EXPECT_EQ(card.Inf[0]->text(), QStringLiteral("dave"));
    // A move passed on from a control is not a move over the table...
    Move(form->Pic1, form->Nid[2]->geometry().center());
    EXPECT_TRUE(d.dialogVisible(QStringLiteral("Information")));
    // ...the bare table is.
    Move(form->Pic1, {500, 250});
    EXPECT_FALSE(d.dialogVisible(QStringLiteral("Information")));
    // The prop plug-in reaches the same card through its hook.
    net().hooks.Tou_MouseMove(2);
    EXPECT_EQ(card.Inf[0]->text(), QStringLiteral("carol"));
}

TEST_F(AppTest, AClickOnAnAvatarSetsTheWhisper)
{
    auto *box = qobject_cast<QLineEdit *>(form->Chat);
    ASSERT_TRUE(box);
    ChatState &chat = client->chat;
    client->net.Detail[1].username = QStringLiteral("bob");
    client->net.Detail[2].username = QStringLiteral("carol");
    client->hand.custom[1].seat = 4;
    client->hand.custom[2].seat = 8;

    Click(form->Tou[1]);
    EXPECT_EQ(box->text(), QStringLiteral("你对bob说: "));
    box->setText(box->text() + QStringLiteral("hello"));
    Click(form->Tou[2]);
    EXPECT_EQ(box->text(), QStringLiteral("你对carol说: hello"));
    EXPECT_EQ(chat.WhisperTo, QStringLiteral("你对carol说: "));
    EXPECT_EQ(chat.WhisperSeat, 8);
    EXPECT_EQ(box->cursorPosition(), int(box->text().size()));
    // The same avatar again leaves the text as it was; the own avatar does nothing.
    Click(form->Tou[2]);
    Click(form->Tou[0]);
    EXPECT_EQ(box->text(), QStringLiteral("你对carol说: hello"));
    // Not seated: no whisper.
    client->table.InGame = false;
    Click(form->Tou[1]);
    EXPECT_EQ(box->text(), QStringLiteral("你对carol说: hello"));
}

TEST_F(AppTest, TheMultipliersExplainThemselvesOnlyInRoomsThatHaveThem)
{
    form->lblDifen1->setText(QStringLiteral("2"));
    Move(form->imgBeishu1);
    EXPECT_TRUE(form->lblDifen1->toolTip().isEmpty());
    client->table.isRoundMutiple = 1;
    Move(form->imgBeishu1);
    EXPECT_EQ(form->lblDifen1->toolTip(), QStringLiteral("骰子加倍 ×2"));
    EXPECT_EQ(form->imgBeishu1->toolTip(), QStringLiteral("骰子加倍 ×2"));

    form->lbwealth->setText(QStringLiteral("3"));
    Move(form->lbwealth);
    EXPECT_TRUE(form->Imgwealth->toolTip().isEmpty());
    client->net.isWealthMutiple = 3;
    Move(form->lbwealth);
    EXPECT_EQ(form->Imgwealth->toolTip(), QStringLiteral("财富加倍 ×3"));
}

TEST_F(AppTest, TheLocationStripPutsItsButtonsBack)
{
    // The location strip resets the buttons on and beside it.
    form->imgword2->setProperty("Tag", QStringLiteral("1"));
    media::LoadGifRes(666, QStringLiteral("GIF"), form->imgword2);
    form->BankHover = true;
    Move(form->imgLocation);
    EXPECT_TRUE(Shows(form->imgword2->pixmap(), 664));
    EXPECT_EQ(form->imgword2->property("Tag").toString(), QStringLiteral("0"));
    EXPECT_FALSE(form->BankHover);
}

} // namespace
} // namespace quorvane::app::testing
