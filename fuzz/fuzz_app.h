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

// A T built afresh for one input and destroyed at its end, in the same memory every time:
// the client's state is large (its rings), and mapping, clearing and unmapping a new block
// per input was a good part of a run's time. Destroyed at the end of the input, so what it
// allocated is freed there and the fuzzer does not take it for a leak.
template <class T> class Reused
{
public:
    Reused() : object_(std::construct_at(reinterpret_cast<T *>(storage))) {}
    ~Reused() { std::destroy_at(object_); }
    Reused(const Reused &) = delete;
    Reused &operator=(const Reused &) = delete;

    T &operator*() const { return *object_; }
    T *operator->() const { return object_; }

private:
    alignas(T) static inline unsigned char storage[sizeof(T)];
    T *object_;
};

} // namespace quorvane::fuzz
