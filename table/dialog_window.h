#pragma once

#include "platform/window_drag.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QListWidget;

namespace quorvane::table {

// Twips of the dialogs' design, as pixels (15 twips to the pixel).
constexpr int Tw(int twips)
{
    return (twips + 7) / 15;
}

// A borderless dialog of the table: a tool window of the table window drawn from its own
// background picture and dragged with the mouse pressed on its body. Dialogs are single
// instances, shown and hidden by their owners.
class DialogWindow : public QWidget
{
    Q_OBJECT
public:
    DialogWindow(const QString &name, const QString &caption, QSize size, QWidget *owner);

    void setBackground(const QPixmap &picture);
    const QPixmap &background() const { return background_; }
    // The mouse buttons that drag the window from its body (the left one by default).
    void setDragButtons(Qt::MouseButtons buttons) { drag_.setButtons(buttons); }
    // Pressing on child also drags the window.
    void dragBy(QWidget *child);

    // Centred over a window's frame: Left = its Left + (its Width - Width) / 2, Top likewise,
    // plus extraTop pixels.
    void centreOver(const QWidget &window, int extraTop = 0);
    // Shown without taking the table's place in front: visible and raised.
    void showInFront();

Q_SIGNALS:
    // The mouse moved over the body, off every child control.
    void bodyMouseMove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap background_;
    platform::WindowDrag drag_{*this};
};

// A list of the result dialogs: the brown ground RGB(150,114,74), bold text of the given
// size and colour, no frame, no horizontal scroll bar.
QListWidget *MakeDialogList(QWidget *parent, const QString &name, QRect box, double points,
                            const QColor &text);
// A player's name label of the result dialogs: centred on the design's 570-twip box at left,
// wide enough for a whole name, bold light yellow, plain text.
QLabel *MakeNameLabel(QWidget *parent, const QString &name, const QString &caption, int left,
                      int top);

} // namespace quorvane::table
