#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs under one application object, so widgets, timers and sockets
// behave as they do in the client. CTest sets the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
