// Under a window manager, every window that comes up over the table is in front of it: the
// screen shows the window's own pixels where the window stands, at whatever size the table
// takes on this screen (on 800x600 and 1024x768 it fills the screen).
#include "component/app/table_openers.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace quorvane::app::testing {
namespace {

constexpr int kShowLimitMs = 5000;

QSize ScreenSize()
{
    return QGuiApplication::primaryScreen()->size();
}

bool Near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
           qAbs(qBlue(a) - qBlue(b)) <= 8;
}

// The share of the window's visible pixels on the screen that the screen shows as the window
// draws them; 0 when none of it is on the screen.
double ShownShare(QWidget *w)
{
    const QRect onScreen = w->geometry() & QRect(QPoint(0, 0), ScreenSize());
    if (onScreen.isEmpty())
        return 0;
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QRegion shape = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
    int inside = 0, same = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QPoint local = onScreen.topLeft() - w->geometry().topLeft() + QPoint(x, y);
            if (!shape.contains(local) || !drawn.rect().contains(local))
                continue;
            ++inside;
            same += Near(drawn.pixel(local), screen.pixel(x, y));
        }
    }
    return inside ? double(same) / inside : 0;
}

class WindowsAboveTable : public AppTest
{
public:
    WindowsAboveTable() : AppTest(ScreenSize())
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
    const QSize screen = ScreenSize();
    std::cout << "table window " << form->width() << "x" << form->height() << " on a "
              << screen.width() << "x" << screen.height() << " screen" << std::endl;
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
            if (!w->geometry().intersects(QRect(QPoint(0, 0), screen)))
                continue;
            double share = 0;
            (void)QTest::qWaitFor(
                [&] {
                    share = w ? ShownShare(w) : 1;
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
