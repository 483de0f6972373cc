/*
 * Paces the end-of-hand reward shows on the tick clock: the jade reward, the own-prize roll and
 * the result dialog, then the start request for the next hand. ShowJadeReward starts the jade show
 * and stamps JadeShowTime, and EndJadeShow ends it after kJadeShowMs, handing over to the prize
 * roll or the result. RollRewardDigits settles the digits and sets isRewardFinish. After that,
 * FinishRewardShow steps at kRewardStepMs intervals through the prize, then the result, and
 * finally sends the start request. Which step acts depends on ShopState's isJadeShow,
 * isJadeNumShow, MyPrizePending and isRewardFinish, together with the net state's PrizeEndFlag.
 */
#include "shop/reward_show.h"

#include "net/send_queue.h"
#include "platform/clock.h"
#include "shop/numbers.h"
#include "shop/prize_pool.h"

namespace quorvane::shop {

namespace {

constexpr int kPrizeFrameMs = 200;
constexpr int kJadeFinishMs = 200;
constexpr uint8_t kStartByte = 1;

uint32_t Now()
{
    return platform::clock().GetTickCount();
}

// Unsigned, so a wrap of the tick count still gives the time that passed.
uint32_t Since(uint32_t then)
{
    return Now() - then;
}

int DigitOf(QChar c)
{
    // Characters that are not digits show as frame 0.
    return c.isDigit() ? c.digitValue() : 0;
}

// The amount right-aligned on the jade digits: the last character on the highest member.
void ShowJadeDigits(ShopContext &ctx)
{
    ShopView &v = ctx.view();
    const QString &s = ctx.state().JadeRewardText;
    const int upper = v.JadeDigitUpper();
    // Every jade digit is hidden first, so digits left from a longer earlier amount do not stay on
    // screen.
    for (int i = 0; i <= upper; ++i)
        v.HideJadeDigit(i);
    const int n = int(s.size());
    // Example: "1250" on members 0 to 4 (upper 4) puts 0 on 4, 5 on 3, 2 on 2 and 1 on 1; member 0
    // stays hidden.
    for (int k = 0; k < n && upper - k >= 0; ++k)
        v.ShowJadeDigit(upper - k, DigitOf(s[n - 1 - k]));
}

// The own prize right-aligned on the prize digits.
void ShowPrizeDigits(ShopContext &ctx)
{
    ShopView &v = ctx.view();
    const QString s = NumberText(ctx.state().NewMyPrize);
    for (int i = 0; i <= kPrizeSpritesUb; ++i) {
        // Each prize digit is stopped and hidden before the new amount is laid out from the right.
        v.StopPrizeDigit(i, -1);
        if (v.PrizeDigitVisible(i))
            v.HidePrizeDigit(i);
    }
    // Leading characters beyond the eleven cells are dropped.
    const int n = int(s.size());
    for (int k = 0; k < n && k <= kPrizeSpritesUb; ++k) {
        const int cell = kPrizeSpritesUb - k;
        const int digit = DigitOf(s[n - 1 - k]);
        // A cell that is already visible only switches to the new frame; a hidden cell is shown on
        // it.
        v.StopPrizeDigit(cell, digit);
        if (!v.PrizeDigitVisible(cell))
            v.ShowPrizeDigit(cell, digit);
    }
}

void HideJade(ShopContext &ctx)
{
    ctx.view().HideJadeFinishAndFrame();
    ctx.state().isJadeShow = false;
    ctx.view().HideJadeTaskPanel();
}

void HidePrize(ShopContext &ctx)
{
    ShopView &v = ctx.view();
    for (int i = 0; i <= kPrizeSpritesUb; ++i) {
        v.StopPrizeDigit(i, -1);
        if (v.PrizeDigitVisible(i))
            v.HidePrizeDigit(i);
    }
    v.StopPrizeFrame();
    ctx.state().MyPrizeRolling = false;
}

void StartPrizeRoll(ShopContext &ctx)
{
    StartMyPrizeRoll(ctx.state());
    ctx.view().StartPrizeFrame(kPrizeFrameMs);
}

void ShowPrizeFrame(ShopContext &ctx)
{
    if (!ctx.view().PrizeFrameVisible())
        ctx.view().StartPrizeFrame(kPrizeFrameMs);
}

void ShowResult(ShopContext &ctx)
{
    ctx.view().ShowResultDialog();
    // Clearing PrizeEndFlag keeps EndPrizeShow and FinishRewardShow from showing the dialog again.
    ctx.client.net.PrizeEndFlag = false;
}

} // namespace

std::vector<int> JadeDigitOffsets(int n)
{
    std::vector<int> offsets;
    for (int i = 0; i < n; ++i) {
        // For n of 1 the offset is 190. For n of 2 to 4 the digits sit 20 apart starting at 200 -
        // 10n; for example, n = 3 gives 170, 190 and 210. From n = 5 up they start at 140 and sit
        // 16 apart. For n of 0 the result is empty.
        switch (n) {
        case 1:
            offsets.push_back(190);
            break;
        case 2:
        case 3:
        case 4:
            offsets.push_back(200 - 10 * n + 20 * i);
            break;
        default:
            offsets.push_back(140 + 16 * i);
            break;
        }
    }
    return offsets;
}

GameMsg StartRequest(uint8_t ownSeat)
{
    GameMsg m;
    m.setCmd(16);
    m[6] = ownSeat;
    m[15] = kStartByte;
    return m;
}

void ShowJadeReward(ShopContext &ctx)
{
    ShopView &v = ctx.view();
    ShopState &s = ctx.state();
    v.StartJadeFinish(kJadeFinishMs);
    v.ShowJadeFrame();
    const int n = int(s.JadeRewardText.size());
    // At least one digit sheet is made even for an empty amount, though none is placed;
    // ShowJadeDigits then hides it.
    v.MakeJadeDigits(std::max(n, 1));
    const std::vector<int> offsets = JadeDigitOffsets(n);
    for (int i = 0; i < n; ++i)
        v.PlaceJadeDigit(i, offsets[size_t(i)]);
    ShowJadeDigits(ctx);
    // JadeShowTime starts the kJadeShowMs wait that EndJadeShow checks.
    s.JadeShowTime = Now();
    s.isJadeShow = true;
    s.isJadeNumShow = true;
}

void EndJadeShow(ShopContext &ctx)
{
    ShopState &s = ctx.state();
    // Nothing happens until the jade show has been up for kJadeShowMs (5000 ms).
    if (!s.isJadeShow || Since(s.JadeShowTime) < kJadeShowMs)
        return;
    HideJade(ctx);
    // A pending own prize takes over from the jade show. Otherwise, once the prize end has come,
    // the result dialog follows.
    if (s.MyPrizePending) {
        StartPrizeRoll(ctx);
    } else if (ctx.client.net.PrizeEndFlag) {
        ShowResult(ctx);
        s.MyPrizePending = false;
    }
    s.isJadeNumShow = false;
}

void EndPrizeShow(ShopContext &ctx)
{
    ShopState &s = ctx.state();
    NetState &net = ctx.client.net;
    // The result dialog waits at least 2001 ms.
    if (!net.PrizeEndFlag || Since(net.PrizeEndTime) <= kRewardStepMs)
        return;
    // The prize roll starts only when no prize frame is up, a prize is pending and the jade digits
    // are settled. With nothing pending and no finishing step under way, the result dialog is
    // shown instead.
    if (!ctx.view().PrizeFrameVisible() && s.MyPrizePending && !s.isJadeNumShow) {
        StartPrizeRoll(ctx);
        HideJade(ctx);
    } else if (!s.isJadeNumShow && !s.MyPrizePending && !s.isRewardFinish) {
        HidePrize(ctx);
        ShowResult(ctx);
    }
}

void RollRewardDigits(ShopContext &ctx)
{
    ShopState &s = ctx.state();
    if (s.isJadeNumShow) {
        // An amount longer than the digits made is left alone: the function returns before
        // isRewardFinish is set.
        if (s.JadeRewardText.size() > ctx.view().JadeDigitUpper() + 1)
            return;
        ShowJadeDigits(ctx);
        s.isJadeNumShow = false;
    } else if (s.MyPrizePending) {
        ShowPrizeFrame(ctx);
        ShowPrizeDigits(ctx);
        s.MyPrizePending = false;
    }
    // From here, FinishRewardShow takes over once kRewardStepMs has passed since RewardStepTime.
    s.isRewardFinish = true;
    s.RewardStepTime = Now();
}

void FinishRewardShow(ShopContext &ctx)
{
    ShopState &s = ctx.state();
    if (!s.isRewardFinish || Since(s.RewardStepTime) < kRewardStepMs)
        return;
    // Each branch but the last re-stamps RewardStepTime, so the prize, the result and the start
    // request come at least kRewardStepMs apart.
    if (s.MyPrizePending) {
        HideJade(ctx);
        ShowPrizeFrame(ctx);
        ShowPrizeDigits(ctx);
        s.MyPrizePending = false;
        s.RewardStepTime = Now();
    } else if (ctx.client.net.PrizeEndFlag) {
        HidePrize(ctx);
        ShowResult(ctx);
        s.RewardStepTime = Now();
    } else {
        HideJade(ctx);
        HidePrize(ctx);
        s.isRewardFinish = false;
        // With nothing left to show, the start request for the own seat is sent with SendGameMsg.
        // Clearing isRewardFinish above makes this happen once.
        GameMsg m = StartRequest(ctx.client.hand.custom[0].seat);
        net::SendGameMsg(ctx.client, m);
    }
}

} // namespace quorvane::shop
