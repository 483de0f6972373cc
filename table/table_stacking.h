#pragma once

#include <QObject>

class QWidget;

namespace quorvane::table {

// The table's stacking order, kept in one place. Controls on the table picture lie in
// layers: the table's own controls and the tiles (in whatever order the game raises them),
// then the table's panels and pop-ups. Raising a control raises it within its layer only, so
// a tile or play button never covers a panel, whatever order the records come in. The
// countdown digits always lie on their clock.
enum class TableLayer { Table = 0, Panel = 1 };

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
    void restack(QWidget *moved);

    QWidget *table_;
    bool busy_ = false;
};

} // namespace quorvane::table
