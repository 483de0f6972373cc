/*
 * Keeps a window in front for a short while after raising it. BringToFront reuses the window's
 * FrontClaim child, found by object name, or makes one. start raises and activates the window,
 * arms a two-second single-shot timer and installs an application-wide event filter. While the
 * timer runs, each change of the application's state away from active raises and activates the
 * window again. The timer's end, or the first key press, mouse press or wheel event anywhere in
 * the application, stops the timer and removes the filter.
 */
#include "platform/window_front.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quorvane::platform {

namespace {

// Long enough for a window manager to carry out another program's restore, and a late one.
constexpr int kClaimMs = 2000;

// Lives as a child of the window while it claims the front.
class FrontClaim : public QObject
{
public:
    explicit FrontClaim(QWidget &window) : QObject(&window), window_(window)
    {
        setObjectName(QStringLiteral("frontClaim"));
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { end(); });
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (timer_.isActive() && state != Qt::ApplicationActive)
                        reclaim();
                });
    }

    void start()
    {
        // Removing first keeps a repeated start to a single filter entry.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        timer_.start(kClaimMs);
        reclaim();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            end();
            break;
        default:
            break;
        }
        // The event is never eaten, so the player's first input still reaches its target.
        return QObject::eventFilter(watched, event);
    }

private:
    void reclaim()
    {
        // A hidden or minimised window is not forced up.
        if (!window_.isVisible() || window_.isMinimized())
            return;
        window_.raise();
        window_.activateWindow();
    }

    void end()
    {
        timer_.stop();
        qApp->removeEventFilter(this);
    }

    QWidget &window_;
    QTimer timer_;
};

} // namespace

void BringToFront(QWidget &window)
{
    // Repeated calls for one window find the same direct child and restart its claim; the cast
    // rejects another child bearing that name.
    auto *claim = dynamic_cast<FrontClaim *>(
        window.findChild<QObject *>(QStringLiteral("frontClaim"), Qt::FindDirectChildrenOnly));
    if (!claim)
        claim = new FrontClaim(window);
    claim->start();
}

} // namespace quorvane::platform
