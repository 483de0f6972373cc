#include "app/subsystems.h"
#include "core/client.h"
#include "shop/shop_context.h"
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // The table window is minimised, never closed, when the player leaves; the process
    // waits for the lobby. It ends through its own paths.
    QApplication::setQuitOnLastWindowClosed(false);
    auto client = std::make_unique<quorvane::Client>();
    quorvane::shop::ShopContext shop(*client);
    quorvane::table::MainForm window(*client);
    quorvane::InstallSubsystems(window, shop);
    window.Form_Load();
    scheduleScreenshot(window);
    return app.exec();
}
