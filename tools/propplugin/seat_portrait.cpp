#include "tools/propplugin/seat_portrait.h"

#include <QMouseEvent>

namespace quorvane::propplugin {

SeatPortrait::SeatPortrait(QWidget *parent) : QLabel(parent)
{
    // Moves without a button pressed come only to widgets that track the mouse.
    setMouseTracking(true);
}

void SeatPortrait::mouseMoveEvent(QMouseEvent *event)
{
    if (onMove)
        onMove();
    event->accept();
}

void SeatPortrait::mouseReleaseEvent(QMouseEvent *event)
{
    // The press went on to the table as it does from the client's own avatar; only the
    // release is the portrait's.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        onClick();
    event->accept();
}

void SeatPortrait::leaveEvent(QEvent *event)
{
    if (onLeave)
        onLeave();
    QLabel::leaveEvent(event);
}

} // namespace quorvane::propplugin
