#pragma once

#include <QLabel>
#include <functional>

namespace quorvane::propplugin {

// A seat's portrait on the client's table. It stands where the client's own avatar stood,
// so it tells the plug-in of the pointer over it and of left clicks on it. It keeps the
// moves it reports: passed on, they would reach the table as moves over the bare table.
class SeatPortrait : public QLabel
{
public:
    explicit SeatPortrait(QWidget *parent);

    std::function<void()> onMove;  // each pointer move over the portrait
    std::function<void()> onLeave; // the pointer has left it
    std::function<void()> onClick; // a left click released on it

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

} // namespace quorvane::propplugin
