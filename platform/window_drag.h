#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

namespace quorvane::platform {

// Moves a top-level window with a mouse button held down on it, as a caption drag does. A
// click moves nothing: the window starts to follow the pointer only once the pointer has gone
// the platform's drag distance from the press with the button still held, and follows it
// until that button is released, keeping the pointer on the spot it was pressed on.
//
// The window moves itself rather than handing the move to the window manager: a manager's
// move that begins after a quick click's release would keep the window on the pointer with
// no button held.
//
// Whatever the window is dragged by (its body, children that drag it) is made a grip, whose
// mouse events the drag then takes for itself; or the window passes on those events, each call
// saying whether the event belonged to the drag. The window gets mouse tracking.
class WindowDrag : public QObject
{
public:
    explicit WindowDrag(QWidget &window, Qt::MouseButtons buttons = Qt::LeftButton);
    ~WindowDrag();

    // A press on `widget` (the window or a child of it) drags the window: the drag takes the
    // mouse events it needs there, and the rest go on as usual.
    void grip(QWidget &widget) { widget.installEventFilter(this); }

    // The mouse buttons that drag the window.
    void setButtons(Qt::MouseButtons buttons) { buttons_ = buttons; }

    // A press of one of the buttons on `on` (the window or a child of it) is remembered and
    // taken: true. Any other press is not the drag's.
    bool press(QWidget &on, const QMouseEvent &event);
    // A move while the pressed button is held is the drag's (true), whether or not the
    // pointer has yet gone far enough to move the window.
    bool move(const QMouseEvent &event);
    // The release of the pressed button ends the press, a click or a drag: true.
    bool release(const QMouseEvent &event);
    // Forgets the press, as a release would.
    void cancel();

    // A press is held.
    bool held() const { return button_ != Qt::NoButton; }
    // The window follows the pointer.
    bool moving() const { return moving_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    Qt::MouseButtons buttons_;
    Qt::MouseButton button_ = Qt::NoButton;
    QPoint pressedAt_; // the pointer at the press, screen coordinates
    QPoint grab_;      // the pointer on the window at the press, the window's coordinates
    QPointer<QWidget> on_;
    bool moving_ = false;
};

} // namespace quorvane::platform
