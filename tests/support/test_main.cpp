#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// Every test program runs under one application object, so widgets, timers and sockets
// behave as they do in the client. CTest sets the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder (window bus, instance lock) per test program, shared with the
    // processes it starts, so tests never meet a real lobby or another test's windows.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("QUORVANE_RUNTIME_DIR")) {
        runtime.emplace(QDir::tempPath() + QStringLiteral("/qv-test-XXXXXX"));
        if (runtime->isValid())
            qputenv("QUORVANE_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
