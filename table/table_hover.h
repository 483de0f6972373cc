#pragma once

#include <QObject>

namespace quorvane::table {

class MainForm;

// A move over the bare table: the table's buttons that show their hover picture get their
// normal picture back (and their mark cleared), and the player card is put away. Buttons
// whose mark is clear are not touched, so a plain move loads no picture. The tournament
// panel's and the prop label's own resets run from their modules' watchers of the table.
void Pic1_MouseMove(MainForm &form);

// The goods button's own hover: its hover picture, once until the table's reset.
void Bank_MouseMove(MainForm &form);
// The jade exchange button's own hover: its hover picture and Tag "1" on every move.
void ImgJadeExch_MouseMove(MainForm &form);

// Runs Pic1_MouseMove for every pointer move over the table picture box that no control on
// it takes, and the side buttons' own hover handlers for moves over them.
class TableHover : public QObject
{
    Q_OBJECT
public:
    explicit TableHover(MainForm &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainForm &form_;
    // Kept apart from the form: the table's own events still come while the form's
    // destructor has already run.
    QWidget *const table_;
};

} // namespace quorvane::table
