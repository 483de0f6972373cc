#include "app/font_warmup.h"
#include "app/program.h"
#include "app/startup_phases.h"
#include "table/main_form.h"

#include <QApplication>
#include <QTimer>
#include <memory>

namespace {

// Under Xvfb (scripts/run on a machine without a display) the window is saved to the file
// named by QUORVANE_SCREENSHOT and the client quits after QUORVANE_QUIT_AFTER_MS.
void scheduleScreenshot(QWidget &window)
{
    const QString file = qEnvironmentVariable("QUORVANE_SCREENSHOT");
    const int quitAfter = qEnvironmentVariableIntValue("QUORVANE_QUIT_AFTER_MS");
    if (file.isEmpty() || quitAfter <= 0)
        return;
    QTimer::singleShot(quitAfter, &window, [&window, file] {
        window.grab().save(file);
        QApplication::quit();
    });
}

} // namespace

int main(int argc, char **argv)
{
    quorvane::StartupPhases phases;
    QApplication app(argc, argv);
    phases.mark("application");
    std::thread fonts = quorvane::WarmUpFonts();
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // The table window is minimised, never closed, when the player leaves; the process
    // waits for the lobby. It ends through its own paths.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::unique_ptr<quorvane::Program> program = quorvane::BuildProgram();
    fonts.join();
    phases.mark("window built");
    quorvane::table::MainForm &window = *program->window;
    phases.watchFirstPaint(window);
    window.Form_Load();
    phases.mark("form loaded");
    scheduleScreenshot(window);
    return app.exec();
}
