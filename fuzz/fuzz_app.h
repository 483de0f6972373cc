#pragma once

#include "core/waits.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <memory>

namespace quorvane::fuzz {

// What every target needs once per process: the application object, Qt's messages silenced
// so the fuzzer's output stays readable, message boxes answered at once, and no real waits
// or pauses (a pause of the client's would cost a run its speed, not find a fault).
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
    static platform::ScopedMessageBoxSink boxes([](const platform::ShownMessageBox &) {});
    static ScopedPauses noPauses({[](float) {},
                                  [](float) {
                                  }});
    (void)app;
}

// A freshly built T for each input, in the same memory every time: the client's state is
// large (its rings), and mapping, clearing and unmapping a new block per input was a good
// part of a run's time. The previous input's T is destroyed first, so nothing carries over.
template <class T> T &FreshEachInput()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T *object = nullptr;
    if (object)
        std::destroy_at(object);
    object = std::construct_at(reinterpret_cast<T *>(storage));
    return *object;
}

} // namespace quorvane::fuzz
