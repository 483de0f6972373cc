/*
 * Ends a hand on command 9. HandResult hides the play controls and the countdown, clears the turn
 * state and the held prop records, and then settles the hand. With the plug-in loaded and ready it
 * starts the plug-in's end show and leaves ScoreInfoWanted and EndShowState set for a later step;
 * otherwise suanfen settles it at once. The record is kept in SavedResultMsg, any pending
 * cigarette order goes out, the chip button comes back, and the reward animations that are visible
 * are raised to the front.
 */
#include "net/hand_result.h"

#include "net/hand_common.h"

namespace quorvane::net {

namespace {

constexpr size_t kShowLevelAt = 113;
constexpr int kChipButtonPicture = 1652;

void ToFrontWhenVisible(TableView &view, Ctl ctl, int index)
{
    if (view.isVisible(ctl, index))
        view.bringToFront(ctl, index);
}

} // namespace

void HandResult(NetContext &net, RecvHeader & /*info*/, GameMsg &msg)
{
    TableView &view = net.hooks.view();
    Client &c = net.client;
    TableState &t = c.table;

    HidePlayButtons(view);
    t.TurnTick = false;
    t.AwaitingOwnPlay = false;
    // Both holds go up here; HandStart resends a held record only when its flag is down, and it
    // checks before it lowers HoldSmokeShowMsg.
    t.HoldSmokeMsg = true;
    t.HoldSmokeShowMsg = true;
    t.PlayArmed = false;
    t.PassFlag = false;
    t.OwnTurn = false;
    t.HeldPropMsg = {};
    c.net.TableUserCount = 0;
    HideCountdown(view);
    // Only a byte of exactly 1 gives 1; any other value gives 0.
    t.ShowLevelFlag = msg[kShowLevelAt] == 1 ? 1 : 0;
    net.hooks.ClearResultLists();
    c.net.g_buy_smoke_defer = false;

    // The plug-in's show defers the settlement to the pump, which runs only while the
    // plug-in is ready; otherwise the hand is settled here and nothing is left waiting.
    if (PropLoaded(net) && t.PropReady) {
        t.ScoreInfoWanted = true;
        c.net.EndShowState = 1;
        t.ScoreNames.clear();
        t.ScoreValues.clear();
        t.ScoreTexts.clear();
        net.PropObj->InitShowEnd();
    } else {
        t.ScoreInfoWanted = false;
        net.hooks.suanfen(msg);
    }
    // The copy is saved on both branches, after the settlement choice.
    t.SavedResultMsg = msg;

    // The cigarettes ordered during the hand go out as one order.
    if (c.shop.BuyPending) {
        // The accumulated count goes out in one Send93 and is then zeroed together with the
        // pending flag.
        net.hooks.Send93(2, 3, c.shop.g_buy_smoke_num);
        c.shop.BuyPending = false;
        c.shop.g_buy_smoke_num = 0;
    }
    t.Start_Game = false;

    view.setEnabled(Ctl::Img_chip_bt, 0, true);
    ShowResource(view, Ctl::Img_chip_bt, 0, kChipButtonPicture);
    view.setTag(Ctl::Img_chip_bt, 0, QStringLiteral("0"));
    // A raised isUpdateChipNum skips ApplyChipSetting once and is lowered.
    if (c.shop.isUpdateChipNum)
        c.shop.isUpdateChipNum = false;
    else
        net.hooks.ApplyChipSetting(true);

    ToFrontWhenVisible(view, Ctl::APNG_Jadefinish, 0);
    ToFrontWhenVisible(view, Ctl::APNG_JadeKuang, 0);
    // An empty array gives -1, so the loop does not run.
    for (int k = 0; k <= view.upperBound(Ctl::APNG_JadeNum); ++k)
        ToFrontWhenVisible(view, Ctl::APNG_JadeNum, k);
    ToFrontWhenVisible(view, Ctl::APNG_prize, 0);
    for (int k = 0; k <= view.upperBound(Ctl::APNG_prizenum); ++k)
        ToFrontWhenVisible(view, Ctl::APNG_prizenum, k);

    if (t.BossKey) {
        view.showNormal();
        net.hooks.RestoreLobbyWindow();
        view.takeFocus();
    }
}

} // namespace quorvane::net
