#pragma once

#include <QObject>

namespace quorvane::table {

class MainForm;

// The table's own pointer handlers: the player card and the whisper on the seats, the
// multipliers' tooltips, the location strip and Pic2's click.
// It only listens; the events go on to the controls' other handlers.
class TableEvents : public QObject
{
public:
    explicit TableEvents(MainForm &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listen(QWidget *w);
    MainForm &form_;
};

} // namespace quorvane::table
