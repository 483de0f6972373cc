/*
 * Handles the server's prize messages and animates two counters kept in ShopState. OnPrizePool
 * updates the pool figure, shows lines and notices, and records the player's own prize. The main
 * tick then calls RefreshPrizePoolRoll and RefreshMyPrizeRoll one step at a time. Each keeps its
 * progress and its last step time in the state and measures waits with the wrapping millisecond
 * clock.
 */
#include "shop/prize_pool.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "shop/numbers.h"
#include "shop/prizes.h"
#include "shop/requests.h"
#include "shop/reward_show.h"

#include <QStringList>

namespace quorvane::shop {

namespace {

uint32_t Now()
{
    return platform::clock().GetTickCount();
}

// Milliseconds since a tick value, across the counter's wrap.
uint32_t Since(uint32_t then)
{
    // Unsigned subtraction stays right across a wrap: then 0xFFFFFF00 and now 0x100 give 0x200,
    // which is 512 ms.
    return Now() - then;
}

const QString kMarker = QStringLiteral("XX");

} // namespace

void OnPrizePool(ShopContext &ctx, const GameMsg &msg)
{
    auto &s = ctx.state();
    // The type is the signed 16-bit little-endian value in bytes 16 and 17. Types 7 and 8 carry
    // their text from byte 19, the others from byte 18.
    const int type = int16_t(uint16_t(msg[16] | msg[17] << 8));
    const QString text = RecordText(msg, type == 7 || type == 8 ? 19 : 18, 255);
    switch (type) {
    case 1: {
        const double pool = LeadingNumber(text);
        // A pool that differs from a known nonzero one restarts the rolling animation from its
        // first digit. The first value, or an unchanged one, is drawn at once without rolling.
        if (s.NewPrizePool > 0 && s.NewPrizePool != pool) {
            s.NewPrizePool = pool;
            s.PoolStepTime = 0;
            s.RePoolWei = 0;
            s.RePoolStep = 0;
            s.PrizePoolRolling = true;
        } else {
            s.PrizePoolRolling = false;
            s.NewPrizePool = pool;
            RefreshPrizePoolRoll(ctx);
        }
        break;
    }
    case 5: {
        QString line = text;
        line.replace(QStringLiteral("XX游戏XX"), QStringLiteral(" Quorvane"));
        ctx.view().AddTalkText(line);
        break;
    }
    case 6: {
        // Bytes 9 to 11 form a 24-bit colour, low byte first; a colour of 0 passes -1 to the
        // ticker.
        const int32_t colour = msg[9] + 256 * msg[10] + 65536 * msg[11];
        QString notice = text;
        const qsizetype first = notice.indexOf(kMarker);
        const qsizetype second = first < 0 ? -1 : notice.indexOf(kMarker, first + kMarker.size());
        // Only the text after the second marker is kept; with fewer than two markers the notice
        // stays whole. A blank notice skips the ticker but still reaches the talk text.
        if (second >= 0)
            notice = notice.mid(second + kMarker.size());
        if (!notice.trimmed().isEmpty())
            ctx.view().TickerAdd(notice, colour > 0 ? colour : -1);
        ctx.view().AddTalkText(notice);
        break;
    }
    case 7: {
        const QStringList f = text.split(QLatin1Char(';'));
        const double prize = f.size() > 1 ? LeadingNumber(f[1]) : 0;
        const double jade = f.size() > 3 ? LeadingNumber(f[3]) : 0;
        // Field 1 is the prize and field 3 the jade reward. A prize under 1000 counts as none, and
        // it stops the pool roll instead of queuing the own-prize roll.
        s.NewMyPrize = prize < 1000 ? 0 : prize;
        if (jade > 0) {
            s.JadeRewardText = f[3];
            ShowJadeReward(ctx);
        }
        if (s.NewMyPrize > 0)
            s.MyPrizePending = true;
        else
            s.PrizePoolRolling = false;
        break;
    }
    case 8:
        ctx.view().SetWealthOdds(text);
        break;
    default:
        ctx.view().AddTalkText(text);
        break;
    }
}

void RefreshPrizePoolRoll(ShopContext &ctx)
{
    auto &s = ctx.state();
    auto &v = ctx.view();
    const QString str = NumberText(s.NewPrizePool);
    // Digits beyond the twelve labels are not shown (the leftmost ones drop off).
    const int n = int(str.size());
    const int shown = std::min(n, kPoolLabelsUb + 1);
    const auto clearAll = [&v] {
        for (int i = 0; i <= kPoolLabelsUb; ++i)
            v.SetPoolLabel(i, QString());
    };
    if (!s.PrizePoolRolling) {
        clearAll();
        // Digits are right-aligned: the last digit goes to label kPoolLabelsUb and each earlier
        // one to a label further left.
        for (int j = 0; j < shown; ++j)
            v.SetPoolLabel(kPoolLabelsUb - j, str.mid(n - 1 - j, 1));
        return;
    }
    // RePoolWei counts the digits settled from the right, and RePoolStep is the value 0 to 9 shown
    // on all unsettled labels. Steps 0 to 4 wait over 200 ms and steps 5 to 9 over 100 ms, and
    // after 9 the next digit settles. For "305", all three labels spin, the 5 settles, then the
    // other two spin again.
    if (s.RePoolWei == 0)
        clearAll();
    if (shown <= s.RePoolWei) {
        s.PrizePoolRolling = false;
        return;
    }
    if (s.RePoolStep >= 10) {
        v.SetPoolLabel(kPoolLabelsUb - s.RePoolWei, str.mid(n - 1 - s.RePoolWei, 1));
        ++s.RePoolWei;
        s.RePoolStep = 0;
        return;
    }
    const uint32_t gap = s.RePoolStep < 5 ? 200 : 100;
    if (Since(s.PoolStepTime) <= gap)
        return;
    for (int j = s.RePoolWei; j < shown; ++j)
        v.SetPoolLabel(kPoolLabelsUb - j, QString::number(s.RePoolStep));
    ++s.RePoolStep;
    s.PoolStepTime = Now();
}

void StartMyPrizeRoll(ShopState &s)
{
    s.RefreshMyPrizeTime = 0;
    s.ReMyPrizeWei = 0;
    s.ReMyPrizeWeiState = 0;
    s.MyPrizeRolling = true;
}

void RefreshMyPrizeRoll(ShopContext &ctx)
{
    auto &s = ctx.state();
    auto &v = ctx.view();
    const QString str = NumberText(s.NewMyPrize);
    const int n = std::min(int(str.size()), kPrizeSpritesUb + 1);
    const int len = int(str.size());
    if (!s.MyPrizePending) {
        s.MyPrizeRolling = false;
        return;
    }
    // The states run 0, 1, 5, 10, 11. State 0 starts the frame and spins the digits, giving hidden
    // ones a random face first. After over 1 s they spin with 50 instead of 100. After over 2 s
    // more, each stops on its prize digit, with a non-digit showing 0. After over 5 s, everything
    // is hidden and both flags cleared.
    switch (s.ReMyPrizeWeiState) {
    case 0:
        if (!v.PrizeFrameVisible())
            v.StartPrizeFrame(200);
        for (int i = s.ReMyPrizeWei; i < n; ++i) {
            const int sprite = kPrizeSpritesUb - i;
            if (s.ReMyPrizeWei == 0 && !v.PrizeDigitVisible(sprite))
                v.ShowPrizeDigit(sprite, int(platform::random().unit() * 9));
            v.StartPrizeDigit(sprite, 100);
        }
        s.ReMyPrizeWeiState = 1;
        s.RefreshMyPrizeTime = Now();
        break;
    case 1:
        if (Since(s.RefreshMyPrizeTime) > 1000) {
            for (int i = 0; i < n; ++i)
                v.StartPrizeDigit(kPrizeSpritesUb - i, 50);
            s.ReMyPrizeWeiState = 5;
            s.RefreshMyPrizeTime = Now();
        }
        break;
    case 5:
        if (Since(s.RefreshMyPrizeTime) > 2000) {
            s.ReMyPrizeWeiState = 10;
            s.RefreshMyPrizeTime = Now();
        }
        break;
    case 10:
        for (int i = 0; i < n; ++i) {
            const QChar c = str[len - 1 - i];
            v.StopPrizeDigit(kPrizeSpritesUb - i, c.isDigit() ? c.digitValue() : 0);
        }
        s.ReMyPrizeWeiState = 11;
        s.RefreshMyPrizeTime = Now();
        break;
    case 11:
        if (Since(s.RefreshMyPrizeTime) > 5000) {
            for (int i = 0; i <= kPrizeSpritesUb; ++i) {
                v.StopPrizeDigit(i, -1);
                if (v.PrizeDigitVisible(i))
                    v.HidePrizeDigit(i);
            }
            v.StopPrizeFrame();
            s.MyPrizeRolling = false;
            s.MyPrizePending = false;
            if (ctx.client.net.PrizeEndFlag) {
                v.ShowResultDialog();
                ctx.client.net.PrizeEndFlag = false;
            }
        }
        break;
    default:
        break;
    }
}

void ResetPrizeCounters(ShopState &s)
{
    s.PoolStepTime = 0;
    s.PrizePoolRolling = false;
    s.RePoolWei = 0;
    s.RePoolStep = 0;
    s.NewPrizePool = 0;
    s.RefreshMyPrizeTime = 0;
    s.MyPrizeRolling = false;
    s.ReMyPrizeWei = 0;
    s.ReMyPrizeWeiState = 0;
    s.NewMyPrize = 0;
}

void InitPrizeChipState(ShopState &s)
{
    ResetPrizeCounters(s);
    s.isUpdateChipNum = false;
    // A zero room limit makes ChipBoxLimit and ChipConfirm work the limit out again at their next
    // use.
    s.RoomChipLimit = 0;
    ResetPrizeLists(s);
}

} // namespace quorvane::shop
