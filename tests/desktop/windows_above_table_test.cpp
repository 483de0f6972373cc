// Under a window manager, every window that comes up over the table is in front of it: the
// screen shows the window's own pixels where the window stands, at whatever size the table
// takes on this screen (on 800x600 and 1024x768 it fills the screen).
#include "component/app/table_openers.h"
#include "desktop/screen_pixels.h"

#include <QPointer>
#include <QWindow>

namespace quorvane::app::testing {
namespace {

constexpr int kShowLimitMs = 5000;

class WindowsAboveTable : public AppTest
{
public:
    WindowsAboveTable() : AppTest(screen::Size())
    {
        form->show();
        form->activateWindow();
        tableUp = QTest::qWaitForWindowExposed(form.get(), kShowLimitMs) &&
                  QTest::qWaitForWindowActive(form.get(), kShowLimitMs);
    }
    bool tableUp = false;
};

TEST_F(WindowsAboveTable, EveryWindowOverTheTableShowsInFrontOfIt)
{
    ASSERT_TRUE(tableUp);
    const QSize screenSize = screen::Size();
    std::cout << "table window " << form->width() << "x" << form->height() << " on a "
              << screenSize.width() << "x" << screenSize.height() << " screen" << std::endl;
    for (const WindowOpener &o : TableWindowOpeners(*this)) {
        const QList<QWidget *> before = ShownWindows(form.get());
        o.open();
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : ShownWindows(form.get()))
            if (!before.contains(w))
                opened << w;
        ASSERT_FALSE(opened.isEmpty()) << o.what << " did not open";
        for (QPointer<QWidget> w : opened) {
            // Parked bubbles wait off the screen for their turn; the others show where
            // they stand.
            if (!w->geometry().intersects(QRect(QPoint(0, 0), screenSize)))
                continue;
            double share = 0;
            (void)QTest::qWaitFor(
                [&] {
                    share = w ? screen::ShownShare(w) : 1;
                    return share > 0.9;
                },
                kShowLimitMs);
            EXPECT_GT(share, 0.9) << o.what << " (" << (w ? w->objectName().toStdString() : "")
                                  << ") is behind the table: " << int(share * 100)
                                  << "% of it shows";
        }
        for (QPointer<QWidget> w : opened)
            if (w)
                w->hide();
        // The table has the keyboard again, as after the player closes a window.
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get(), kShowLimitMs);
    }
}

} // namespace
} // namespace quorvane::app::testing
