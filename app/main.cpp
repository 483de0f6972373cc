#include "core/client.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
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
    QApplication app(argc, argv);
    auto client = std::make_unique<quorvane::Client>();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvane"));
    window.resize(1024, 768);
    window.show();
    scheduleScreenshot(window);
    return app.exec();
}
