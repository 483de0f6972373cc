#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quorvane::platform {

// Shows an OK-only message box and returns when it has been answered. A missing title
// gives the application's default title (its name). In the application the box is modal
// (other timers and sockets keep running meanwhile); under the offscreen platform it is
// one line "messagebox: TITLE: TEXT" on standard error, answered at once; under a
// ScopedMessageBoxSink the sink gets it.
void MessageBox(const QString &text, const std::optional<QString> &title = std::nullopt);

// The title a box without one gets.
QString DefaultMessageBoxTitle();

struct ShownMessageBox
{
    QString title;
    QString text;
    bool operator==(const ShownMessageBox &) const = default;
};

using MessageBoxSink = std::function<void(const ShownMessageBox &)>;

// Sends every message box to a sink for the lifetime of the guard.
class ScopedMessageBoxSink
{
public:
    explicit ScopedMessageBoxSink(MessageBoxSink sink);
    ~ScopedMessageBoxSink();
    ScopedMessageBoxSink(const ScopedMessageBoxSink &) = delete;
    ScopedMessageBoxSink &operator=(const ScopedMessageBoxSink &) = delete;

private:
    MessageBoxSink previous_;
};

// The usual sink of a test: keeps every box in order.
class MessageBoxCapture
{
public:
    MessageBoxCapture() : guard_([this](const ShownMessageBox &box) { shown.push_back(box); }) {}
    std::vector<ShownMessageBox> shown;

private:
    ScopedMessageBoxSink guard_;
};

} // namespace quorvane::platform
