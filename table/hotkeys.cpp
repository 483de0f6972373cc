/*
 * Turns key presses in the table window into the boss key, Esc handling, the Alt and C chat
 * shortcut and the key feed for the prop plug-in. TableKeys filters every event of the
 * application, keeps only presses inside the main window and maps the Qt key to a virtual code. It
 * runs the Form handler for each such press, then the handler of Pic1, Pic2 or a Sysmsg list when
 * that control was the first to receive the press. Window effects go through the HotkeyWindows
 * callbacks, and a callback that is empty is skipped; the flags live in the shared Client.
 */
#include "table/hotkeys.h"

#include "net/lobby_link.h"
#include "platform/prop_plugin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quorvane::table {

namespace {

void Plugin(net::NetContext &net, int key)
{
    // Keys reach the plug-in only while its state is positive and the plug-in object exists.
    if (net.client.table.Prop_GameDllState > 0 && net.PropObj)
        net.PropObj->SetKeyDown(int16_t(key));
}

void Each(const std::function<void(const char *)> &f, std::initializer_list<const char *> names)
{
    if (!f)
        return;
    for (const char *name : names)
        f(name);
}

void Minimise(net::NetContext &net, const HotkeyWindows &w)
{
    if (w.minimiseMain)
        w.minimiseMain();
    (void)net;
}

// The F1 sequence of each handler: its flags, the dialogs it closes and hides, and its order.
void BossKey(net::NetContext &net, const HotkeyWindows &w, KeyHandler handler)
{
    Client &c = net.client;
    auto turnSecondsZero = [&c] {
        c.net.NextTurnSeconds = 0;
    };
    switch (handler) {
    // Form's sequence does not forward F1 here, because KeyDown's Form case has already passed F1
    // to the plug-in. It sets the net flag BossKeyPressed rather than table BossKey, so
    // Form_Resize does not restore NextTurnSeconds after it.
    case KeyHandler::Form:
        c.net.BossKeyPressed = true;
        // Every sequence zeroes NextTurnSeconds; Form_Resize sets it back from
        // NextTurnSecondsSaved only when table BossKey is set.
        turnSecondsZero();
        Each(w.hide, {"Information", "Talk", "VosSet", "frmExit", "Hero", "Score", "huifu"});
        Minimise(net, w);
        break;
    case KeyHandler::Pic1:
        c.table.BossKey = true;
        Each(w.unload, {"Information", "frmExit"});
        Each(w.hide, {"Talk", "VosSet", "Hero", "Score"});
        Plugin(net, kKeyF1);
        Minimise(net, w);
        turnSecondsZero();
        break;
    case KeyHandler::Pic2:
        c.table.BossKey = true;
        c.net.BossKeyHidden = true;
        Each(w.hide, {"Information", "Talk", "VosSet", "frmExit", "Hero", "Score"});
        turnSecondsZero();
        Plugin(net, kKeyF1);
        Minimise(net, w);
        break;
    case KeyHandler::Sysmsg:
        c.table.BossKey = true;
        Each(w.unload, {"Information", "frmExit"});
        Each(w.hide, {"Talk", "VosSet", "Hero", "Score", "rule", "frmBiaoqing"});
        Minimise(net, w);
        turnSecondsZero();
        Plugin(net, kKeyF1);
        break;
    }
    // The lobby window is minimised after every handler's sequence.
    net::MinimizeLobbyWindow(net);
}

bool Visible(const HotkeyWindows &w, const char *name)
{
    return w.visible && w.visible(name);
}

void Escape(const HotkeyWindows &w, bool pic1)
{
    // Esc from Pic1 first hides every visible one of these three panels.
    if (pic1) {
        for (const char *name : {"FrmGoods", "Pic_matchDetail", "Pic_sortDetail"}) {
            if (Visible(w, name) && w.hide)
                w.hide(name);
        }
    }
    for (const char *name : {"Pic_buy", "Pic_chipinfo", "Pic_prizesort"}) {
        // Only the first visible panel is hidden, one per press. With Pic_buy and Pic_chipinfo
        // both shown, the first Esc hides Pic_buy, the second hides Pic_chipinfo and the third
        // toggles the exit dialog.
        if (Visible(w, name)) {
            if (w.hide)
                w.hide(name);
            return;
        }
    }
    if (w.toggleExit)
        w.toggleExit(pic1);
}

void KeyPair(net::NetContext &net, const HotkeyWindows &w, int key)
{
    auto &pair = net.client.table.KeyPairState;
    // Alt and C may come in either order; any other key in between resets both halves. Alt, X, C
    // therefore leaves only the C half set and opens nothing.
    if (key == kKeyAlt)
        pair[0] = 1;
    else if (key == kKeyC)
        pair[1] = 1;
    else
        pair = {0, 0};
    if (pair[0] == 1 && pair[1] == 1) {
        pair = {0, 0};
        if (w.openTalk)
            w.openTalk();
    }
}

} // namespace

int VirtualKey(int qtKey)
{
    // F keys are contiguous, so F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kKeyF1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Escape)
        return kKeyEsc;
    if (qtKey == Qt::Key_Alt)
        return kKeyAlt;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same codes
    return 0;
}

void KeyDown(net::NetContext &net, const HotkeyWindows &w, KeyHandler handler, int key)
{
    switch (handler) {
    case KeyHandler::Form: {
        const bool chatFocus = net.client.chat.ChatFocus;
        // F1 always reaches the plug-in; F2 to F6 reach it only while the chat box does not have
        // the focus.
        if (key == kKeyF1 || (key > kKeyF1 && key <= kKeyF6 && !chatFocus))
            Plugin(net, key);
        if (key == kKeyF1)
            BossKey(net, w, handler);
        break;
    }
    case KeyHandler::Pic1:
        // Pic1 moves the focus to the chat box before handling the key, and Pic2 does so after it.
        if (w.focusChat)
            w.focusChat();
        if (key == kKeyEsc) {
            Escape(w, true);
            break;
        }
        if (key == kKeyF1)
            BossKey(net, w, handler);
        KeyPair(net, w, key);
        break;
    case KeyHandler::Pic2:
        if (key == kKeyEsc) {
            Escape(w, false);
            break;
        }
        if (key == kKeyF1)
            BossKey(net, w, handler);
        KeyPair(net, w, key);
        if (w.focusChat)
            w.focusChat();
        break;
    case KeyHandler::Sysmsg:
        // Any key in a notice list hides the Score dialog.
        if (w.hide)
            w.hide("Score");
        if (key == kKeyF1)
            BossKey(net, w, handler);
        break;
    }
}

TableKeys::TableKeys(net::NetContext &net, HotkeyWindows windows, QWidget *main, QWidget *pic1,
                     QWidget *pic2, std::array<QWidget *, 2> sysmsg)
    : QObject(main), net_(net), windows_(std::move(windows)), main_(main), pic1_(pic1),
      pic2_(pic2), sysmsg_{sysmsg[0], sysmsg[1]}
{
    // An application-wide filter sees presses aimed at every child control. The parent main ties
    // this object's lifetime to the window.
    qApp->installEventFilter(this);
}

bool TableKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        // A release ends the press, so the next press, even of the same key, is handled.
        handled_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !main_)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // The Sysmsg lists are children of Pic1, so a press typed in a list is marked here first. Its
    // pass up to Pic1 is then skipped, and the press goes to the Sysmsg handler only.
    if (!w || w->window() != main_ || event == handled_)
        return false;
    // The first receiver of a press is the control it was typed in; its parents get the
    // same event afterwards.
    handled_ = event;
    const int key = VirtualKey(static_cast<QKeyEvent *>(event)->key());
    if (key == 0)
        return false;
    KeyDown(net_, windows_, KeyHandler::Form, key);
    if (w == pic1_)
        KeyDown(net_, windows_, KeyHandler::Pic1, key);
    else if (w == pic2_)
        KeyDown(net_, windows_, KeyHandler::Pic2, key);
    else if (w == sysmsg_[0] || w == sysmsg_[1])
        KeyDown(net_, windows_, KeyHandler::Sysmsg, key);
    // The press is never consumed; the focused control still receives it normally.
    return false;
}

} // namespace quorvane::table
