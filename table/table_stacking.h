#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace quorvane::table {

// The table's stacking order, kept in one place. Controls on the table picture lie in
// layers: the table's own controls and the tiles (in whatever order the game raises them),
// then the marks the game brings to the front when it shows them (the countdown clock and its
// digits, the ready marks, the reward shows), then the table's panels and pop-ups. Raising a
// control raises it within its layer only, so a tile never covers a countdown, a ready mark
// or a panel, whatever order the records come in. The countdown digits always lie on their
// clock.
enum class TableLayer { Table = 0, Marks = 1, Panel = 2 };

// The layer of a control by its name.
TableLayer LayerOf(const QWidget *control);

// Watches the table picture: every control put on it, shown on it or moved up or down its
// stack is put back into its layer.
class TableStacking : public QObject
{
public:
    explicit TableStacking(QWidget *table);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Notes the control's layer and role from its name; a control is named before it shows
    // or moves, and is looked at again whenever it does.
    void learn(QWidget *control);
    void restack(QWidget *moved);

    QWidget *table_;
    bool busy_ = false;
    // The table's controls above its own layer, and the countdown's digits and clock: a
    // restack then compares pointers, not names (tiles are raised many times a hand).
    QHash<const QWidget *, TableLayer> layers_;
    QPointer<QWidget> rider_;
    QPointer<QWidget> ridden_;
};

} // namespace quorvane::table
