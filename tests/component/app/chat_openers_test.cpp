#include "app_fixture.h"

#include "media/controls/inode_pic.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QMouseEvent>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

TEST_F(AppTest, TheTableOpensEveryChatWindow)
{
    table::TableDialogs &d = form->dialogs();
    auto shown = [&d](const char *name) {
        return d.dialogVisible(QString::fromLatin1(name));
    };

    // The chat button toggles the log, topmost, its lower right corner at the popup corner.
    d.AnNiu_Click(1);
    ASSERT_TRUE(shown("Talk"));
    QWidget *talk = TopLevel(QStringLiteral("Talk"));
    ASSERT_TRUE(talk);
    EXPECT_TRUE(talk->windowFlags() & Qt::WindowStaysOnTopHint);
    d.AnNiu_Click(1);
    EXPECT_FALSE(shown("Talk"));
    // Alt then C only opens it.
    d.chat.OpenTalk();
    d.chat.OpenTalk();
    EXPECT_TRUE(shown("Talk"));

    // Clicked on the table: the phrase window closes the log; the emoticon picker closes the
    // phrases.
    QTest::mouseClick(form->imgword2, Qt::LeftButton);
    EXPECT_TRUE(shown("huifu"));
    EXPECT_FALSE(shown("Talk"));
    QTest::mouseClick(form->imgword1, Qt::LeftButton);
    EXPECT_TRUE(shown("frmBiaoqing"));
    EXPECT_FALSE(shown("huifu"));
    QTest::mouseClick(form->imgword1, Qt::LeftButton);
    EXPECT_FALSE(shown("frmBiaoqing"));
    // The chat label opens the log and closes it again.
    QTest::mouseClick(form->Lbchat, Qt::LeftButton);
    EXPECT_TRUE(shown("Talk"));
    QTest::mouseClick(form->Lbchat, Qt::LeftButton);
    EXPECT_FALSE(shown("Talk"));

    // Unloaded windows are made anew on their next use.
    EXPECT_TRUE(d.unloadDialog(QStringLiteral("Talk")));
    EXPECT_FALSE(TopLevel(QStringLiteral("Talk")));
    EXPECT_FALSE(d.unloadDialog(QStringLiteral("NoSuchWindow")));
}

TEST_F(AppTest, TheTableButtonsOpenTheirDialogs)
{
    table::TableDialogs &d = form->dialogs();
    const struct
    {
        int button;
        const char *dialog;
    } cases[] = {{1, "Talk"}, {3, "VosSet"}, {5, "Score"},
                 {6, "Hero"}, {7, "rule"},   {8, "frmExit"}};
    for (const auto &c : cases) {
        QWidget *b = form->AnNiu[size_t(c.button)];
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(d.dialogVisible(QString::fromLatin1(c.dialog))) << c.dialog;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(d.dialogVisible(QString::fromLatin1(c.dialog))) << c.dialog;
    }
    // The window's close button is the exit button.
    ASSERT_TRUE(form->ImgClose[0]);
    QTest::mouseClick(form->ImgClose[0], Qt::LeftButton);
    EXPECT_TRUE(d.exitVisible());
    EXPECT_FALSE(ended.ended());
}

TEST_F(AppTest, TheChatOpenersShowTheirHoverPictureOnce)
{
    for (QLabel *opener : {form->imgword1, form->imgword2}) {
        const qint64 normal = opener->pixmap().cacheKey();
        auto move = [opener] {
            QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), opener->mapToGlobal(QPointF(5, 5)),
                          Qt::NoButton, Qt::NoButton, {});
            QCoreApplication::sendEvent(opener, &e);
        };
        move();
        EXPECT_EQ(opener->property("Tag").toString(), "1");
        const qint64 hover = opener->pixmap().cacheKey();
        EXPECT_NE(hover, normal);
        move();
        EXPECT_EQ(opener->pixmap().cacheKey(), hover);
    }
}

} // namespace
