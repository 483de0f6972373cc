#pragma once

#include <QCoreApplication>

namespace quorvane::fuzz {

// The application object the fuzzed code needs, built once per process, with Qt's
// messages silenced so the fuzzer's output stays readable.
inline void EnsureApp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return new QCoreApplication(argc, argv);
    }();
    (void)app;
}

} // namespace quorvane::fuzz
