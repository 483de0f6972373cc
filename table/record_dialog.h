#pragma once

#include "table/dialog_window.h"

#include <array>

class QLabel;
class QListWidget;

namespace quorvane::table {

// The history Hero "英雄榜": one row per finished hand since the last reset (the hand number
// and each seat's result) and each seat's running total. Clicking a row selects it in every
// list; double-clicking it asks for that hand's result sheet.
class RecordDialog : public DialogWindow
{
    Q_OBJECT
public:
    explicit RecordDialog(QWidget *owner);

    QListWidget *Num = nullptr;
    std::array<QListWidget *, 4> Grade{};
    std::array<QLabel *, 4> sunScore{};
    std::array<QLabel *, 4> Tou{};
    std::array<QLabel *, 4> ID{};
    std::array<QLabel *, 2> Image1{};

    // Every list selects the given row (Num is list -1); rows past a list's end select none.
    void selectRow(int row);
    // Each Grade list that holds rows shows its last row at the top.
    void scrollToNewest();

Q_SIGNALS:
    // A row of Num (fromGrade false) or of a Grade list was double-clicked; row is -1 when
    // none was selected.
    void rowDoubleClicked(int row, bool fromGrade);
    void closeClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool syncing_ = false;
};

} // namespace quorvane::table
