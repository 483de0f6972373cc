/*
 * Records named start-up phases with their milliseconds since construction, but only when
 * QUORVANE_STARTUP_PHASES names a file; the watched window's first paint adds "first paint" and
 * writes every phase marked so far, one per line.
 */
#include "app/startup_phases.h"

#include <QEvent>
#include <QFile>
#include <QWidget>

namespace quorvane {

StartupPhases::StartupPhases() : file_(qEnvironmentVariable("QUORVANE_STARTUP_PHASES"))
{
    clock_.start();
}

void StartupPhases::mark(const char *name)
{
    // Nanoseconds over 1e6 give milliseconds, e.g. 2,500,000 ns is written as 2.50.
    if (!file_.isEmpty())
        phases_.emplace_back(name, double(clock_.nsecsElapsed()) / 1e6);
}

void StartupPhases::watchFirstPaint(QWidget &window)
{
    if (!file_.isEmpty())
        window.installEventFilter(this);
}

bool StartupPhases::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        // Removed first, so later paints neither mark again nor rewrite the file.
        watched->removeEventFilter(this);
        mark("first paint");
        QFile out(file_);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const auto &[name, ms] : phases_)
                out.write(
                    QStringLiteral("%1 %2\n").arg(QLatin1String(name)).arg(ms, 0, 'f', 2).toUtf8());
    }
    // False lets the paint reach the window.
    return false;
}

} // namespace quorvane
