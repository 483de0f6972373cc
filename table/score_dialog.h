#pragma once

#include "table/dialog_window.h"

#include <array>

class QLabel;
class QListWidget;

namespace quorvane::table {

// The result sheet Score "战绩板": per seat column a head picture, a name, the settlement's
// lines and the final line. Hidden, never unloaded; the settlement fills it, the record
// reader refills it with an older hand.
class ScoreDialog : public DialogWindow
{
    Q_OBJECT
public:
    explicit ScoreDialog(QWidget *owner);

    std::array<QLabel *, 4> Tou{};
    std::array<QLabel *, 4> ID{};
    std::array<QListWidget *, 8> State{}; // 0..3 the seats' lines, 4..7 their final lines
    std::array<QLabel *, 2> Image1{};     // the two close targets

Q_SIGNALS:
    // Either close target was clicked.
    void closeClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace quorvane::table
