#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <vector>

class QWidget;

namespace quorvane {

// The start-up's phases, timed from main(), for scripts/bench-footprint: with
// QUORVANE_STARTUP_PHASES naming a file, each phase is written there as "name milliseconds"
// once the window has painted for the first time. Without it nothing is kept.
class StartupPhases : public QObject
{
public:
    StartupPhases();
    void mark(const char *name);
    // Marks "first paint" and writes the file when the window first paints.
    void watchFirstPaint(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString file_;
    QElapsedTimer clock_;
    std::vector<std::pair<const char *, double>> phases_;
};

} // namespace quorvane
