#pragma once

#include "platform/window_bus.h"

#include <QWidget>
#include <cstdio>
#include <memory>

class QLabel;
class QListWidget;
class QProcess;

namespace quorvane::lobby {

// The lobby's one window: what it received, and buttons for the lobby's four requests to
// the client's window. The client answers the question and the leave request with a
// message of its own, which the window also puts into words.
class LobbyWindow : public QWidget
{
    Q_OBJECT
public:
    LobbyWindow(const QString &title, const QString &clientTitle);
    ~LobbyWindow() override;

    bool isRegistered() const { return bus_->isRegistered(); }
    // Starts the client with LINE as its one argument; its output goes to ours.
    bool launch(const QString &program, const QString &line);
    // Stops the client it started, if still running; a stop asked for is no crash.
    void stopClient();
    // Where the line of every message received goes (standard output unless set).
    void setMessageLog(std::FILE *log) { messageLog_ = log; }

private:
    int32_t windowProc(const platform::WindowHandle &hwnd, uint32_t msg, int32_t wParam,
                       int32_t lParam);
    void request(uint32_t msg);
    // The words for the client's answer to the last request, or nothing.
    QString answerText(uint32_t msg) const;

    std::unique_ptr<platform::BusWindow> bus_;
    platform::WindowProc previous_;
    QString clientTitle_;
    QLabel *state_ = nullptr;
    QListWidget *log_ = nullptr;
    QProcess *client_ = nullptr;
    bool stopping_ = false;
    uint32_t asked_ = 0; // the request whose answer is awaited
    std::FILE *messageLog_ = stdout;
};

// The client window's caption the lobby expects from a command line: field 13 when the
// caption switch (field 11) is 1, otherwise the client's designed caption.
QString ClientTitleFromLine(const QString &line);

} // namespace quorvane::lobby
