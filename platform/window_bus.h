#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace quorvane::platform {

// The system command message and the two commands that travel over the bus.
constexpr uint32_t WM_SYSCOMMAND = 0x112;
constexpr int32_t SC_MINIMIZE = 0xF020;
constexpr int32_t SC_RESTORE = 0xF120;

// A top-level window on the bus: the local socket it listens on. Null when no window.
struct WindowHandle
{
    QString path;
    bool isNull() const { return path.isEmpty(); }
    explicit operator bool() const { return !path.isEmpty(); }
    bool operator==(const WindowHandle &) const = default;
};

using WindowProc =
    std::function<int32_t(const WindowHandle &hwnd, uint32_t msg, int32_t wParam, int32_t lParam)>;

// Finds a top-level window by its exact title, in this process or another process of the
// same user. An empty title finds nothing. A socket left behind by a process that died is
// removed on the way.
WindowHandle FindWindow(const QString &title);

// Delivers a message and waits (without handling other events, at most timeoutMs) for the
// window procedure's 32-bit result. A window of this process is called directly. On
// failure (no such window, time-out) the result is 0 and *ok is false.
int32_t SendMessage(const WindowHandle &window, uint32_t msg, int32_t wParam, int32_t lParam,
                    bool *ok = nullptr, int timeoutMs = 5000);

// Queues a message for the window and returns at once; false when the window is gone.
// Messages from one process to one window are handled in the order they were posted.
bool PostMessage(const WindowHandle &window, uint32_t msg, int32_t wParam, int32_t lParam);

// Whether the window still exists, and whether it is minimised.
bool IsWindow(const WindowHandle &window);
bool IsIconic(const WindowHandle &window);

// Calls a saved window procedure, or returns 0 when there is none.
int32_t CallWindowProc(const WindowProc &proc, const WindowHandle &hwnd, uint32_t msg,
                       int32_t wParam, int32_t lParam);

// A top-level window registered on the bus under its title. Its window procedure starts as
// the default one (restore and minimise for the attached widget, 0 for everything else);
// setWindowProc replaces it and returns the one it replaced, so a new procedure can pass
// on what it does not handle (subclassing).
class BusWindow : public QObject
{
    Q_OBJECT
public:
    explicit BusWindow(const QString &title, QWidget *widget = nullptr, QObject *parent = nullptr);
    ~BusWindow() override;

    bool isRegistered() const;
    QString title() const { return title_; }
    // Registers under a new title (the handle changes with it).
    void setTitle(const QString &title);
    WindowHandle handle() const { return handle_; }

    WindowProc setWindowProc(WindowProc proc);
    WindowProc windowProc() const { return proc_; }
    // Runs the current window procedure, as a message from the bus would.
    int32_t deliver(uint32_t msg, int32_t wParam, int32_t lParam);

    // The default handling: restore and minimise of the widget (or of the window's own
    // state when there is no widget); 0 for every message.
    int32_t DefWindowProc(const WindowHandle &hwnd, uint32_t msg, int32_t wParam, int32_t lParam);
    bool isMinimized() const;

    // The bus's user check, replaceable so a test can play a peer of another user.
    static void setExpectedPeerUidForTesting(int uid); // negative: this process's user

private:
    void registerTitle();
    void unregister();
    void onNewConnection();
    void onData(QLocalSocket *socket);

    QString title_;
    QPointer<QWidget> widget_;
    QLocalServer *server_ = nullptr;
    WindowHandle handle_;
    WindowProc proc_;
    bool minimized_ = false;
    QHash<QLocalSocket *, QByteArray> buffers_;
};

} // namespace quorvane::platform
