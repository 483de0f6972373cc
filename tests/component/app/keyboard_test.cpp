#include "app_fixture.h"

#include "core/gbk.h"
#include "media/controls/inode_pic.h"
#include "table/result_dialogs.h"
#include "table/score_dialog.h"
#include "table/sound_settings_dialog.h"
#include "table/table_dialogs.h"
#include "table/table_window_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

QString TextOf(const GameMsg &m)
{
    QByteArray raw;
    for (size_t i = 16; i < 216 && m.b[i]; ++i)
        raw.append(char(m.b[i]));
    return gbk::decode(raw);
}

TEST_F(AppTest, TypingOnTheTableGoesToTheChatBoxAndEnterSendsIt)
{
    ASSERT_FALSE(ended.ended());
    auto *box = qobject_cast<QLineEdit *>(chatBox());
    ASSERT_TRUE(box);
    form->Pic1->setFocus();
    ASSERT_TRUE(form->Pic1->hasFocus());

    // The key moves the focus; it is not typed itself.
    QTest::keyClick(form->Pic1, Qt::Key_H);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->text().isEmpty());
    QTest::keyClicks(box, QStringLiteral("hi"));
    QTest::keyClick(box, Qt::Key_Return);
    const std::vector<GameMsg> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 19);
    EXPECT_EQ(sent[0][6], 2);
    EXPECT_EQ(TextOf(sent[0]), QStringLiteral("alice说道: hi"));
    EXPECT_TRUE(box->text().isEmpty());

    // The send button sends the box's text without the flood guard.
    box->setText(QStringLiteral("again"));
    QTest::mouseClick(form->AnNiu[0], Qt::LeftButton);
    const std::vector<GameMsg> second = queued();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(TextOf(second[0]), QStringLiteral("alice说道: again"));

    // Minimised, the table does not take the focus away.
    form->Pic1->setFocus();
    form->showMinimized();
    QTest::keyClick(form->Pic1, Qt::Key_H);
    EXPECT_FALSE(box->hasFocus());
}

TEST_F(AppTest, EscOnTheTableTogglesTheExitDialogAndAltThenCOpensTheChatLog)
{
    table::TableDialogs &d = form->dialogs();
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_Escape);
    EXPECT_TRUE(d.exitVisible());
    EXPECT_EQ(d.exitDialog().geometry().center(), form->frameGeometry().center());
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_Escape);
    EXPECT_FALSE(d.exitVisible());

    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_Alt);
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_C);
    EXPECT_TRUE(d.dialogVisible(QStringLiteral("Talk")));
}

TEST_F(AppTest, F1InTheChatBoxHidesTheGame)
{
    table::TableDialogs &d = form->dialogs();
    d.AnNiu_Click(3);
    d.AnNiu_Click(5);
    d.AnNiu_Click(8);
    ASSERT_TRUE(d.soundSettings().isVisible());
    ASSERT_TRUE(d.results().score().isVisible());
    ASSERT_TRUE(d.exitVisible());
    lobby.clear();

    QWidget *box = chatBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_TRUE(client->table.BossKey);
    EXPECT_TRUE(client->net.BossKeyHidden);
    EXPECT_EQ(client->net.NextTurnSeconds, 0);
    EXPECT_TRUE(form->isMinimized());
    EXPECT_FALSE(d.soundSettings().isVisible());
    EXPECT_FALSE(d.results().score().isVisible());
    EXPECT_FALSE(d.exitLoaded());
    EXPECT_TRUE(lobby.messages().contains(net::testing::kMinimize));
    EXPECT_FALSE(ended.ended());
}

TEST_F(AppTest, TheWindowsCloseUnloadsTheExitDialogAndEnds)
{
    table::TableDialogs &d = form->dialogs();
    d.AnNiu_Click(8);
    ASSERT_TRUE(d.exitLoaded());
    form->close();
    EXPECT_FALSE(d.exitLoaded());
    EXPECT_TRUE(ended.ended());
}

} // namespace

namespace {

TEST_F(AppTest, EscHidesTheGoodsWindow)
{
    table::TableDialogs &d = form->dialogs();
    QTest::mouseClick(form->Bank, Qt::LeftButton);
    QWidget *goods = TopLevel(QStringLiteral("FrmGoods"));
    ASSERT_NE(goods, nullptr);
    ASSERT_TRUE(goods->isVisible());
    // Titled, and centred over the table window.
    EXPECT_EQ(goods->windowTitle(), QStringLiteral("仓库"));
    EXPECT_LE((goods->geometry().center() - form->geometry().center()).manhattanLength(), 2);

    // One Esc hides the goods window and, with no shop panel open, opens the exit dialog.
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_Escape);
    EXPECT_FALSE(goods->isVisible());
    EXPECT_TRUE(d.exitVisible());
    // With a shop panel open, Esc hides the goods window and that panel, nothing more.
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_Escape);
    ASSERT_FALSE(d.exitVisible());
    QTest::mouseClick(form->Bank, Qt::LeftButton);
    auto *buy = form->Pic1->findChild<QWidget *>(QStringLiteral("Pic_buy"));
    ASSERT_NE(buy, nullptr);
    buy->show();
    form->Pic1->setFocus();
    QTest::keyClick(form->Pic1, Qt::Key_Escape);
    EXPECT_FALSE(goods->isVisible());
    EXPECT_FALSE(buy->isVisible());
    EXPECT_FALSE(d.exitVisible());
}

TEST_F(AppTest, EveryWindowOfTheTableAnswersToItsName)
{
    table::TableDialogs &d = form->dialogs();
    QTest::mouseClick(form->Bank, Qt::LeftButton);
    QTest::mouseClick(form->ImgJadeExch, Qt::LeftButton);
    QTest::mouseClick(form->imgword2, Qt::LeftButton);
    QTest::mouseClick(form->imgword1, Qt::LeftButton);
    for (int button : {3, 5, 6, 7, 8})
        d.AnNiu_Click(button);
    form->view().showOtherExit();
    const QStringList names(std::begin(table::kDialogsUnloadedOnClose),
                            std::end(table::kDialogsUnloadedOnClose));
    QStringList open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == form.get() || !w->isVisible())
            continue;
        open << w->objectName();
        EXPECT_TRUE(names.contains(w->objectName()))
            << "a window named \"" << w->objectName().toStdString() << "\" titled \""
            << w->windowTitle().toStdString() << "\"";
    }
    // The emoticon window is titled in the client's words, not by its inner name.
    EXPECT_EQ(TopLevel(QStringLiteral("frmBiaoqing"))->windowTitle(), QStringLiteral("动态表情"));
    for (const char *name : {"FrmGoods", "exchangeFrm", "frmBiaoqing", "frmOtherExit", "frmExit"})
        EXPECT_TRUE(open.contains(QString::fromLatin1(name))) << name;
}

} // namespace

namespace {

// The table's pictures, buttons and panels are clicked without taking the keyboard from the
// table, so its Esc reaches the table's key handler. Only the text boxes, the notice lists
// and the panels that answer keys themselves take it.
TEST_F(AppTest, AClickOnTheTablesPicturesLeavesTheKeyboardWithTheTable)
{
    const QStringList ownKeys = {QStringLiteral("Pic_prizesort"), QStringLiteral("Pic_matchDetail"),
                                 QStringLiteral("Pic_sortDetail"), QStringLiteral("Sysmsg0"),
                                 QStringLiteral("Sysmsg1")};
    int checked = 0;
    for (QWidget *w : form->Pic1->findChildren<QWidget *>()) {
        ++checked;
        if (!(w->focusPolicy() & Qt::ClickFocus) || qobject_cast<QLineEdit *>(w))
            continue;
        EXPECT_TRUE(ownKeys.contains(w->objectName()))
            << w->metaObject()->className() << " \"" << w->objectName().toStdString() << "\" in \""
            << (w->parentWidget() ? w->parentWidget()->objectName().toStdString() : "")
            << "\" takes the keyboard on a click";
    }
    EXPECT_GT(checked, 200);

    // By the mouse: the prize bar, its buttons, the goods and jade buttons and the location
    // strip keep the keyboard where it was, on the table.
    for (const char *name : {"Pic_prize", "Img_buy_bt", "Img_yan", "Lb_mysmoke", "Bank",
                             "ImgJadeExch", "imgLocation"}) {
        SCOPED_TRACE(name);
        auto *w = form->Pic1->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        form->Pic1->setFocus();
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(QApplication::focusWidget(), form->Pic1);
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-200, -200));
    }
}

} // namespace
