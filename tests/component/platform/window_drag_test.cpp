#include "platform/window_drag.h"

#include "support/mouse_events.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

inline void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "(" << p.x() << "," << p.y() << ")";
}

using quorvane::platform::WindowDrag;

namespace {

constexpr QPoint kWindowAt(100, 100);
constexpr QPoint kPressAt(150, 120); // on the screen, inside the window

int Distance()
{
    return QGuiApplication::styleHints()->startDragDistance();
}

// One mouse event on the screen: `by` from the press point, `held` the buttons down after it.
struct Step
{
    QEvent::Type type;
    QPoint by;
    Qt::MouseButton button;
    Qt::MouseButtons held;
};

// A window that passes its mouse events to the helper and keeps what it said of each.
class DragWindow : public QWidget
{
public:
    explicit DragWindow(Qt::MouseButtons buttons) : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        drag.setButtons(buttons);
        resize(200, 150);
    }
    WindowDrag drag{*this};

    // What the helper said of each event, in order.
    std::vector<bool> taken;

    void send(const Step &s)
    {
        const QPoint global = kPressAt + s.by;
        QMouseEvent e(s.type, mapFromGlobal(global), global, s.button, s.held, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &e);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override { taken.push_back(drag.press(*this, *e)); }
    void mouseMoveEvent(QMouseEvent *e) override { taken.push_back(drag.move(*e)); }
    void mouseReleaseEvent(QMouseEvent *e) override { taken.push_back(drag.release(*e)); }
};

Step Press(Qt::MouseButton b = Qt::LeftButton)
{
    return {QEvent::MouseButtonPress, {}, b, b};
}
Step Move(QPoint by, Qt::MouseButtons held = Qt::LeftButton)
{
    return {QEvent::MouseMove, by, Qt::NoButton, held};
}
Step Release(QPoint by, Qt::MouseButton b = Qt::LeftButton)
{
    return {QEvent::MouseButtonRelease, by, b, Qt::NoButton};
}

TEST(WindowDrag, OnlyAPointerThatGoesTheDragDistanceWithTheButtonHeldMovesTheWindow)
{
    const int d = Distance();
    ASSERT_GT(d, 2);
    struct Case
    {
        const char *name;
        Qt::MouseButtons buttons; // the window's drag buttons
        std::vector<Step> steps;
        QPoint moved;
    } cases[] = {
        {"a click", Qt::LeftButton, {Press(), Release({})}, {}},
        {"a shake under the drag distance",
         Qt::LeftButton,
         {Press(), Move({d / 2, d - d / 2 - 1}), Move({-(d - 1), 0}), Release({1, 1})},
         {}},
        {"a click, then the pointer moves",
         Qt::LeftButton,
         {Press(), Release({}), Move({60, 40}, Qt::NoButton), Move({-90, 30}, Qt::NoButton)},
         {}},
        {"a drag: the window keeps the pointer where it was pressed",
         Qt::LeftButton,
         {Press(), Move({d, 0}), Move({45, -30}), Release({45, -30})},
         {45, -30}},
        {"the release ends the drag",
         Qt::LeftButton,
         {Press(), Move({45, 30}), Release({45, 30}), Move({90, 90}, Qt::NoButton),
          Move({120, 90}, Qt::LeftButton)},
         {45, 30}},
        {"the release went elsewhere: a move without the button ends the press",
         Qt::LeftButton,
         {Press(), Move({3, 0}), Move({60, 0}, Qt::NoButton), Move({80, 20})},
         {}},
        {"a button that does not drag",
         Qt::LeftButton,
         {Press(Qt::RightButton), Move({45, 30}, Qt::RightButton),
          Release({45, 30}, Qt::RightButton)},
         {}},
        {"a window dragged by the right button too",
         Qt::LeftButton | Qt::RightButton,
         {Press(Qt::RightButton), Move({45, 30}, Qt::RightButton),
          Release({45, 30}, Qt::RightButton)},
         {45, 30}},
    };
    for (const Case &c : cases) {
        DragWindow w(c.buttons);
        w.move(kWindowAt);
        for (const Step &s : c.steps)
            w.send(s);
        EXPECT_EQ(w.pos(), kWindowAt + c.moved) << c.name;
        EXPECT_FALSE(w.drag.held()) << c.name;
    }
}

TEST(WindowDrag, SaysWhichEventsWereTheDrags)
{
    const int d = Distance();
    DragWindow w(Qt::LeftButton);
    w.move(kWindowAt);
    // Moves while the button is held are the drag's even before the window moves, so the
    // window does not treat them as hovering; a move with no press is not.
    for (const Step &s :
         {Move({5, 5}, Qt::NoButton), Press(Qt::RightButton), Release({}, Qt::RightButton), Press(),
          Move({1, 0}), Move({d, 0}), Release({d, 0}), Release({d, 0})})
        w.send(s);
    EXPECT_EQ(w.taken, (std::vector<bool>{false, false, false, true, true, true, true, false}));
    EXPECT_FALSE(w.drag.moving());
}

// Under a window manager the window's own idea of its place can lag behind where the manager
// put it; the press says where the pointer is on the window, and the window follows that.
TEST(WindowDrag, FollowsThePointerFromWhereItWasPressedNotFromAStalePlace)
{
    DragWindow w(Qt::LeftButton);
    w.move(0, 0);                // what the window believes
    const QPoint real(272, 164); // where it stands
    const QPoint on(30, 20);
    QMouseEvent press(QEvent::MouseButtonPress, on, real + on, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QMouseEvent move(QEvent::MouseMove, on + QPoint(60, 40), real + on + QPoint(60, 40),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
    EXPECT_EQ(w.pos(), real + QPoint(60, 40));
}

// A press on a control that leaves it to the window (a picture button, say) drags the window;
// after a drag the release reaches the window, not the control, which would take it for a
// click now that it has come along under the pointer. A click is still the control's. The
// window is a grip of the drag, as the table's windows are.
TEST(WindowDrag, ADragThatStartsOnAControlIsNoClickOnIt)
{
    for (const bool drag : {false, true}) {
        QWidget w(nullptr, Qt::FramelessWindowHint);
        w.resize(200, 150);
        WindowDrag windowDrag(w);
        windowDrag.grip(w);
        auto *control = new QLabel(&w);
        control->setGeometry(40, 10, 60, 30);
        quorvane::testing::EventCounter releases(QEvent::MouseButtonRelease);
        control->installEventFilter(&releases);
        w.move(kWindowAt);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QPoint on(50, 20);
        // Through the window, as the window system delivers them.
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, on);
        if (drag) {
            QTest::mouseMove(w.windowHandle(), on + QPoint(45, 30));
            ASSERT_TRUE(windowDrag.moving());
            EXPECT_EQ(QWidget::mouseGrabber(), &w);
        }
        // The window follows the pointer: the pointer is still over the same spot of it.
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, on);
        EXPECT_EQ(releases.count, drag ? 0 : 1) << (drag ? "drag" : "click");
        EXPECT_EQ(w.pos(), kWindowAt + (drag ? QPoint(45, 30) : QPoint())) << drag;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

} // namespace
