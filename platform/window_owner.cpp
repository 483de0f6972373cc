#include "platform/window_owner.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace quorvane::platform {

namespace {

// Lives as a child of the owned window and renews the window system's link on each show.
// The show event comes after the native window is made and before it is mapped, which is
// when a window manager reads the link.
class OwnerLink : public QObject
{
public:
    OwnerLink(QWidget &window, QWidget *owner) : QObject(&window), window_(window), owner_(owner)
    {
        setObjectName(QStringLiteral("windowOwnerLink"));
        window.installEventFilter(this);
        apply();
    }

    void setOwner(QWidget *owner)
    {
        owner_ = owner;
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        QWindow *handle = window_.windowHandle();
        if (!handle)
            return;
        QWindow *ownerHandle = owner_ ? owner_->window()->windowHandle() : nullptr;
        if (ownerHandle != handle && handle->transientParent() != ownerHandle)
            handle->setTransientParent(ownerHandle);
    }

    QWidget &window_;
    QPointer<QWidget> owner_;
};

OwnerLink *LinkOf(const QWidget &window)
{
    return dynamic_cast<OwnerLink *>(
        window.findChild<QObject *>(QStringLiteral("windowOwnerLink"), Qt::FindDirectChildrenOnly));
}

} // namespace

void SetWindowOwner(QWidget &window, QWidget *owner)
{
    if (OwnerLink *link = LinkOf(window))
        link->setOwner(owner);
    else
        new OwnerLink(window, owner);
}

} // namespace quorvane::platform
