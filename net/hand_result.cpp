#include "net/hand_result.h"

#include "net/hand_common.h"

namespace quorvane::net {

namespace {

constexpr size_t kShowLevelAt = 113;
constexpr int kChipButtonPicture = 1652;

void ToFrontWhenVisible(HandView &view, HandCtl ctl, int index)
{
    if (view.isVisible(ctl, index))
        view.bringToFront(ctl, index);
}

} // namespace

void HandResult(NetContext &net, RecvHeader & /*info*/, GameMsg &msg)
{
    HandView &view = View(net);
    Client &c = net.client;
    TableState &t = c.table;

    HidePlayButtons(view);
    t.TurnTick = false;
    t.AwaitingOwnPlay = false;
    t.HoldSmokeMsg = true;
    t.HoldSmokeShowMsg = true;
    t.PlayArmed = false;
    t.PassFlag = false;
    t.OwnTurn = false;
    t.HeldPropMsg = {};
    t.TableUserCount = 0;
    HideCountdown(view);
    t.ShowLevelFlag = msg[kShowLevelAt] == 1 ? 1 : 0;
    net.hooks.ClearResultLists();
    t.g_buy_smoke_defer = false;

    // The plug-in's show defers the settlement to the pump, which runs only while the
    // plug-in is ready; otherwise the hand is settled here and nothing is left waiting.
    if (PropLoaded(net) && t.PropReady) {
        t.ScoreInfoWanted = true;
        t.EndShowState = 1;
        t.ScoreNames.clear();
        t.ScoreValues.clear();
        t.ScoreTexts.clear();
        net.PropObj->InitShowEnd();
    } else {
        t.ScoreInfoWanted = false;
        net.hooks.suanfen(msg);
    }
    t.SavedResultMsg = msg;

    if (t.g_buy_smoke_pending) {
        net.hooks.Send93(2, 3, t.g_buy_smoke_num);
        t.g_buy_smoke_pending = false;
        t.g_buy_smoke_num = 0;
    }
    t.Start_Game = false;

    view.setEnabled(HandCtl::Img_chip_bt, 0, true);
    view.setPicture(HandCtl::Img_chip_bt, 0, kChipButtonPicture);
    view.setTag(HandCtl::Img_chip_bt, 0, QStringLiteral("0"));
    if (t.isUpdateChipNum)
        t.isUpdateChipNum = false;
    else
        net.hooks.ApplyChipSetting(true);

    ToFrontWhenVisible(view, HandCtl::APNG_Jadefinish, 0);
    ToFrontWhenVisible(view, HandCtl::APNG_JadeKuang, 0);
    for (int k = 0; k <= view.upperBound(HandCtl::APNG_JadeNum); ++k)
        ToFrontWhenVisible(view, HandCtl::APNG_JadeNum, k);
    ToFrontWhenVisible(view, HandCtl::APNG_prize, 0);
    for (int k = 0; k <= view.upperBound(HandCtl::APNG_prizenum); ++k)
        ToFrontWhenVisible(view, HandCtl::APNG_prizenum, k);

    if (t.BossKey) {
        view.showNormal();
        net.hooks.RestoreLobbyWindow();
        view.takeFocus();
    }
}

} // namespace quorvane::net
