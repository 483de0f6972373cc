/*
 * Routes pointer events from each seat's four controls, the multiplier and wealth labels, the
 * location strip and Pic2 to the table's handlers, and always lets them through. The constructor
 * turns on mouse tracking and installs this filter on each watched control; Pic2 gets the filter
 * without tracking. eventFilter then turns left-button releases into seat or Pic2 clicks, and
 * moves into the seat card or a tooltip.
 */
#include "table/table_events.h"

#include "table/main_form.h"
#include "table/player_card.h"

#include <QLabel>
#include <QMouseEvent>

namespace quorvane::table {

TableEvents::TableEvents(MainForm &form) : QObject(&form), form_(form)
{
    // All sixteen seat controls are watched, so a move over any of them reaches its seat's
    // handler.
    for (int s = 0; s < 4; ++s) {
        for (QWidget *w : {static_cast<QWidget *>(form.Tou[size_t(s)]),
                           static_cast<QWidget *>(form.Nid[size_t(s)]),
                           static_cast<QWidget *>(form.Cash[size_t(s)]),
                           static_cast<QWidget *>(form.Level[size_t(s)])})
            listen(w);
    }
    for (QWidget *w :
         {form.imgBeishu1, form.lblDifen1, form.Imgwealth, form.lbwealth, form.imgLocation})
        listen(w);
    form.Pic2->installEventFilter(this);
}

void TableEvents::listen(QWidget *w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

bool TableEvents::eventFilter(QObject *watched, QEvent *event)
{
    MainForm &f = form_;
    const QEvent::Type type = event->type();
    // Only these two mouse event types are handled; that is what makes the QMouseEvent cast below
    // valid.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Gives the index 0 to 3 of the seat whose control is the watched object, or -1.
    auto seatOf = [&](const std::array<QLabel *, 4> &controls) {
        for (int s = 0; s < 4; ++s)
            if (controls[size_t(s)] == watched)
                return s;
        return -1;
    };
    if (type == QEvent::MouseButtonRelease) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Only the avatar takes a click; a release on a seat's name, cash or level label does
        // nothing here.
        const int seat = seatOf(f.Tou);
        if (seat >= 0)
            Tou_Click(f, seat);
        else if (watched == f.Pic2)
            Pic2_Click(f);
        return false;
    }
    // A move over any of a seat's controls runs the same handler, e.g. a move over Cash[2] calls
    // Tou_MouseMove with seat 2.
    for (const auto *controls : {&f.Tou, &f.Nid, &f.Cash, &f.Level}) {
        const int seat = seatOf(*controls);
        if (seat >= 0) {
            Tou_MouseMove(f, seat);
            return false;
        }
    }
    if (watched == f.imgBeishu1 || watched == f.lblDifen1)
        DiceDoublingTip(f);
    else if (watched == f.Imgwealth || watched == f.lbwealth)
        WealthDoublingTip(f);
    else if (watched == f.imgLocation)
        imgLocation_MouseMove(f);
    return false;
}

} // namespace quorvane::table
