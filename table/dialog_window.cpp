/*
 * Implements DialogWindow, a frameless tool window that paints its own background picture and is
 * dragged through a WindowDrag by its body or by chosen children. It also holds the factories for
 * the list and name-label widgets of the result dialogs. Mouse moves that reach the body come out
 * again as bodyMouseMove.
 */
#include "table/dialog_window.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

namespace quorvane::table {

DialogWindow::DialogWindow(const QString &name, const QString &caption, QSize size, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(size);
    setMouseTracking(true);
    // Grips the window itself, so pressing on its body drags it.
    drag_.grip(*this);
    // Created hidden; the owner decides when to show it.
    hide();
}

void DialogWindow::setBackground(const QPixmap &picture)
{
    background_ = picture;
    update();
}

void DialogWindow::dragBy(QWidget *child)
{
    drag_.grip(*child);
}

void DialogWindow::centreOver(const QWidget &window, int extraTop)
{
    const QRect w = window.frameGeometry();
    // For example, a window frame at left 100 and 800 wide, with a 320-wide dialog, gives a left
    // of 100 + 240 = 340.
    move(w.left() + (w.width() - width()) / 2, w.top() + (w.height() - height()) / 2 + extraTop);
}

void DialogWindow::showInFront()
{
    show();
    raise();
}

void DialogWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // With no picture set, a flat brown fill keeps the window from painting blank.
    if (background_.isNull())
        p.fillRect(rect(), QColor(0x6b, 0x46, 0x2a));
    else
        p.drawPixmap(rect(), background_);
}

void DialogWindow::mouseMoveEvent(QMouseEvent *)
{
    // Moves of a drag never get here: the drag takes them.
    Q_EMIT bodyMouseMove();
}

QListWidget *MakeDialogList(QWidget *parent, const QString &name, QRect box, double points,
                            const QColor &text)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(box);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = list->font();
    f.setPointSizeF(points);
    f.setBold(true);
    list->setFont(f);
    QPalette pal = list->palette();
    // Same brown as the inset of the drawn panels, so lists blend into their frames.
    pal.setColor(QPalette::Base, QColor(150, 114, 74));
    pal.setColor(QPalette::Text, text);
    list->setPalette(pal);
    return list;
}

QLabel *MakeNameLabel(QWidget *parent, const QString &name, const QString &caption, int left,
                      int top)
{
    auto *id = new QLabel(caption, parent);
    id->setObjectName(name);
    id->setTextFormat(Qt::PlainText);
    id->setAlignment(Qt::AlignCenter);
    // Tw(570) is 577 / 15 = 38, so the centre is left + 19. The 140-pixel label then starts at
    // left - 51, and Tw(210) + 4 = 18 pixels gives its height.
    const int centre = left + Tw(570) / 2;
    id->setGeometry(centre - 70, top, 140, Tw(210) + 4);
    QFont f = id->font();
    f.setPointSizeF(10.5);
    f.setBold(true);
    id->setFont(f);
    QPalette pal = id->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 255, 128));
    id->setPalette(pal);
    return id;
}

} // namespace quorvane::table
