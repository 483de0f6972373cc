#include "platform/window_drag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace quorvane::platform {

WindowDrag::WindowDrag(QWidget &window, Qt::MouseButtons buttons)
    : window_(window), buttons_(buttons)
{
    // Moves with no button reach the window too, so that a press whose release went to a
    // control of the window is forgotten at the next move.
    window_.setMouseTracking(true);
}

WindowDrag::~WindowDrag()
{
    cancel();
}

bool WindowDrag::press(QWidget &on, const QMouseEvent &event)
{
    cancel();
    if (!(event.button() & buttons_))
        return false;
    button_ = event.button();
    pressedAt_ = event.globalPosition().toPoint();
    // Where the pointer is on the window, as the window system says with the press: the
    // window's own idea of its place can lag behind the window manager's placing it.
    grab_ = on.mapTo(&window_, event.position().toPoint());
    on_ = &on;
    return true;
}

bool WindowDrag::move(const QMouseEvent &event)
{
    if (!held())
        return false;
    // The release went elsewhere (to a control the press went through, say).
    if (!(event.buttons() & button_)) {
        cancel();
        return false;
    }
    const QPoint at = event.globalPosition().toPoint();
    if (!moving_) {
        if ((at - pressedAt_).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance())
            return true;
        moving_ = true;
        // The rest of the drag comes here, not to a control under the pointer, whose release
        // would count as a click on it.
        if (on_ && on_->isVisible())
            on_->grabMouse();
    }
    window_.move(at - grab_);
    return true;
}

bool WindowDrag::release(const QMouseEvent &event)
{
    if (!held() || event.button() != button_)
        return false;
    cancel();
    return true;
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    // Only a mouse event may be taken as one: the window sees every other kind here too.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return press(*static_cast<QWidget *>(watched), *static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return move(*static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return release(*static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

void WindowDrag::cancel()
{
    if (on_ && QWidget::mouseGrabber() == on_)
        on_->releaseMouse();
    on_ = nullptr;
    button_ = Qt::NoButton;
    moving_ = false;
}

} // namespace quorvane::platform
