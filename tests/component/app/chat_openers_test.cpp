#include "app_fixture.h"

#include "table/table_dialogs.h"

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

QWidget *TopLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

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

    // The phrase window closes the log; the emoticon picker closes the phrases.
    d.chat.imgword2_Click();
    EXPECT_TRUE(shown("huifu"));
    EXPECT_FALSE(shown("Talk"));
    d.chat.imgword1_Click();
    EXPECT_TRUE(shown("frmBiaoqing"));
    EXPECT_FALSE(shown("huifu"));
    d.hideDialog(QStringLiteral("frmBiaoqing"));
    EXPECT_FALSE(shown("frmBiaoqing"));
    // The chat label opens the log and closes it again.
    d.chat.Lbchat_Click();
    EXPECT_TRUE(shown("Talk"));
    d.chat.Lbchat_Click();
    EXPECT_FALSE(shown("Talk"));

    // Unloaded windows are made anew on their next use.
    EXPECT_TRUE(d.unloadDialog(QStringLiteral("Talk")));
    EXPECT_FALSE(TopLevel(QStringLiteral("Talk")));
    EXPECT_FALSE(d.unloadDialog(QStringLiteral("NoSuchWindow")));
}

} // namespace
