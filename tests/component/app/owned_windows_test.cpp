// Every window that comes up over the table is owned by the table window, so a window
// manager keeps it above the table and minimises it with the table.
#include "table_openers.h"

#include <QWindow>

namespace quorvane::app::testing {
namespace {

// What the window system is told about whose the window is.
QWindow *OwnerOf(QWidget *w)
{
    return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

TEST_F(AppTest, EveryWindowOverTheTableBelongsToTheTableWindow)
{
    ASSERT_TRUE(form->windowHandle());
    for (const WindowOpener &o : TableWindowOpeners(*this)) {
        const QList<QWidget *> before = ShownWindows(form.get());
        o.open();
        QList<QWidget *> opened;
        for (QWidget *w : ShownWindows(form.get()))
            if (!before.contains(w))
                opened << w;
        ASSERT_FALSE(opened.isEmpty()) << o.what << " did not open";
        for (QWidget *w : opened) {
            EXPECT_EQ(OwnerOf(w), form->windowHandle())
                << o.what << ": " << w->objectName().toStdString();
            // Closed again, so the next one is seen on its own.
            w->hide();
        }
    }
}

// The window system reads the owner when a window is shown, so the link is renewed on every
// show, whatever became of it while the window was hidden.
TEST_F(AppTest, TheOwnerIsRenewedOnEveryShow)
{
    form->dialogs().AnNiu_Click(1);
    QWidget *talk = TopLevel(QStringLiteral("Talk"));
    ASSERT_TRUE(talk && talk->isVisible());
    EXPECT_EQ(OwnerOf(talk), form->windowHandle());
    talk->windowHandle()->setTransientParent(nullptr);
    talk->hide();
    form->dialogs().AnNiu_Click(1);
    EXPECT_TRUE(talk->isVisible());
    EXPECT_EQ(OwnerOf(talk), form->windowHandle());
}

} // namespace
} // namespace quorvane::app::testing
