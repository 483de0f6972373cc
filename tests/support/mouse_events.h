#pragma once

// Mouse events and event counts for tests that drive controls directly, without a window
// system to deliver the pointer.
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace quorvane::testing {

// Sends one mouse event to `w` at `at` (its own coordinates). A press holds `button` down; a
// move or a release holds none.
inline void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button,
                  type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Counts the events of one type that reach the objects it is installed on.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == type_;
        return false;
    }

private:
    QEvent::Type type_;
};

} // namespace quorvane::testing
