#pragma once

#include "net/net_context.h"
#include "platform/window_drag.h"

#include <QWidget>

class QLabel;

namespace quorvane::net {

// The other-exit confirmation: why the table cannot go on, with OK (back to the lobby now)
// and Cancel (stay; the start button then leads back to the lobby). Both answers are
// refused while a hand is in progress. A borderless, translucent, topmost window.
class FrmOtherExit : public QWidget
{
    Q_OBJECT
public:
    explicit FrmOtherExit(NetContext &net);

    // The window's design: client area, label and buttons, in pixels.
    static constexpr int kWidth = 319;
    static constexpr int kHeight = 180;
    static constexpr double kOpacity = 200.0 / 255.0;

    QLabel *Label1 = nullptr;
    QLabel *imgOK = nullptr;
    QLabel *imgCancel = nullptr;

    void imgOK_Click();
    void imgCancel_Click();
    // Unloading: the window is hidden; it is created again only with the context.
    void Unload();
    bool isLoaded() const { return loaded_; }
    void markLoaded() { loaded_ = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NetContext &net_;
    bool loaded_ = false;
    platform::WindowDrag drag_{*this};
};

// The dialog, created (hidden) on first use; the caller sets its message in Label1.
FrmOtherExit &OtherExitDialog(NetContext &net);
// Shows it with the message its label holds, centred over the table window and topmost,
// without blocking.
void ShowOtherExit(NetContext &net, const QRect &tableWindow);

} // namespace quorvane::net
