/*
 * Handles clicks and hovers on the nine table buttons: start and hide act here, and any other
 * index from 0 to 8 goes to the dialog-button hook. A start press locks the start button in
 * TableFlags and clears the table and hand once per return from idle. After another player left
 * and the exit dialog was cancelled, the same button leaves to the lobby instead. Hovering loads a
 * button's highlighted face once per hover flag.
 */
#include "table/table_buttons.h"

#include "net/hand_common.h"
#include "net/lobby_link.h"
#include "net/turn_countdown.h"

namespace quorvane::table {

namespace {

using net::Ctl;

constexpr int kContinueFace = 6;
constexpr int kStartHover = 5, kContinueHover = 7;

// After cancel in the other-exit dialog the start button leaves to the lobby; no leave
// record goes out on this path.
void LeaveToLobby(net::NetContext &net, const TableButtonHooks &hooks)
{
    net.client.table.BackToIdle = false;
    net.hooks.ResetClient();
    net.hooks.ResetHandData2();
    net.hooks.ClearTable();
    if (hooks.minimiseMain)
        hooks.minimiseMain();
    net::RestoreLobbyWindow(net); // ends the program when the lobby's window is gone
}

void StartPress(net::NetContext &net)
{
    Client &c = net.client;
    TableState &t = c.table;
    net::TableView &view = net.hooks.view();
    if (t.TableFlags[kStartButton])
        return; // locked until the settlement or the dispatcher frees it
    t.FirstStart = false;
    net.hooks.ShowAnNiuPicture(kStartButton, kContinueFace);
    view.setVisible(Ctl::OK, 0, true);
    view.bringToFront(Ctl::OK, 0);
    c.net.ReadyCountdownOn = false;
    net::HideCountdown(view);
    t.TableFlags[kStartButton] = true;
    // The clearing runs only while BackToIdle is false; it is set here and cleared again in
    // LeaveToLobby.
    if (!t.BackToIdle) {
        net.hooks.ClearPlayArea();
        net.hooks.ClearTable();
        net.hooks.ResetHandData();
        t.BackToIdle = true;
    }
    // The prop-count record may have applied the chip setting already.
    if (!c.shop.isUpdateChipNum)
        net.hooks.ApplyChipSetting(true);
    else
        c.shop.isUpdateChipNum = false;
    net.hooks.RollRewardDigits();
    if (c.net.ShufflePlaced && c.net.SeatChangePending)
        net::StartSeatChangeShow(net);
}

} // namespace

void AnNiu_Click(net::NetContext &net, const TableButtonHooks &hooks, int index)
{
    switch (index) {
    case kStartButton:
        if (net.client.net.OtherExitCancel)
            LeaveToLobby(net, hooks);
        else
            StartPress(net);
        break;
    case kHideButton:
        if (hooks.formKeyF1)
            hooks.formKeyF1();
        if (hooks.minimiseMain)
            hooks.minimiseMain();
        if (hooks.hide) {
            for (const char *name :
                 {"Hero", "Score", "Talk", "VosSet", "frmExit", "huifu", "frmBiaoqing"})
                hooks.hide(name);
        }
        break;
    default:
        if (index >= 0 && index <= 8 && hooks.dialogButton)
            hooks.dialogButton(index);
        break;
    }
}

void AnNiu_MouseMove(net::NetContext &net, int index)
{
    TableState &t = net.client.table;
    // The hover flag makes repeated mouse moves over one button load its picture only once;
    // InitTableUI clears every flag.
    if (index < 0 || index > 8 || t.AnNiuHover[size_t(index)])
        return;
    t.AnNiuHover[size_t(index)] = true;
    // Each hover face is the entry after the button's normal face in the picture table: button 3
    // has normal entry 8 and hover 9, and button 1 has 2 and 3. The start button hovers on 5, or
    // on 7 once it shows the continue face 6.
    int entry = 2 * index + 3;
    if (index <= 1)
        entry = 2 * index + 1;
    else if (index == kStartButton)
        entry = t.Ju_num >= 1 || !t.FirstStart ? kContinueHover : kStartHover;
    net.hooks.ShowAnNiuPicture(index, entry);
}

} // namespace quorvane::table
