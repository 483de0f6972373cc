/*
 * Applies the input rules of the chip box and the purchase panel's quantity box, and carries out
 * the buy button. The chip text is rewritten round by round until it stops changing. Purchase
 * quantities are checked against BuyFigures, which ComputeBuyFigures derives afresh from the
 * client's gold, the room base and the pending order.
 */
#include "shop/panel_rules.h"

#include "shop/numbers.h"
#include "shop/panels.h"
#include "shop/requests.h"

#include <cmath>

namespace quorvane::shop {

namespace {

constexpr int32_t kMaxBuy = 1000;
constexpr int kSettleRounds = 8; // the rules settle within three rounds

// Whole text of a number without a fraction, cut toward zero.
QString WholeText(double v)
{
    return QString::number(int64_t(std::trunc(std::clamp(v, -9.0e15, 9.0e15))));
}

bool IsNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

ChipAmount ChipAmountRules(ShopContext &ctx, const QString &input)
{
    ChipAmount out{input, false};
    const int32_t have = GetMyPropCount(ctx.state(), kChipGoodsId);
    // Trace with 5 chips owned and a limit of 100: "12abc" becomes "12", then "5" for reaching the
    // owned count, which sets openBuy if the goods has a price. The next round gives "5" again and
    // the loop ends. "-3" becomes "1" and "2.7" becomes "2".
    for (int round = 0; round < kSettleRounds; ++round) {
        QString t = out.text;
        if (!t.isEmpty() && !IsNumber(t))
            t = NumberText(LeadingNumber(t));
        if (!t.isEmpty())
            t = WholeText(LeadingNumber(t));
        if (LeadingNumber(t) < 0)
            t = QStringLiteral("1");
        const int32_t limit = ChipBoxLimit(ctx);
        if (LeadingNumber(t) > limit)
            t = QString::number(limit);
        if (LeadingNumber(t) >= have) {
            out.openBuy = out.openBuy || GetGoodsPrice(ctx.state(), kChipGoodsId) > 0;
            t = QString::number(have);
        }
        if (t == out.text)
            break;
        out.text = t;
    }
    return out;
}

QString ChipPlus(ShopContext &ctx, const QString &text)
{
    const double v = LeadingNumber(text);
    // At the limit the text still rises by one; the change rules pull it back.
    if (v <= ChipBoxLimit(ctx))
        return NumberText(v + 1);
    return text;
}

QString ChipMinus(const QString &text)
{
    const double v = LeadingNumber(text);
    return v > 1 ? NumberText(v - 1) : text;
}

BuyFigures ComputeBuyFigures(const ShopContext &ctx)
{
    BuyFigures f;
    f.price = GetGoodsPrice(ctx.state(), kChipGoodsId);
    const double gold = ctx.client.net.Detail[0].gold;
    const double base = ctx.client.match.roombase;
    f.available = gold - base;
    f.shown = gold >= base ? f.available : gold;
    double m = 1;
    // The count is a rounded quotient only when more than one item's price is available. For
    // example, 2500 available at price 1000 gives 2.5, which nearbyint rounds to 2 in the default
    // rounding mode. The result is then held between 1 and kMaxBuy.
    if (f.price > 0 && f.available > f.price)
        m = std::nearbyint(f.available / f.price);
    f.maxBuy = int32_t(std::clamp<double>(m, 1, kMaxBuy));
    f.inHand = ctx.client.net.g_buy_smoke_defer;
    f.pending = ctx.state().g_buy_smoke_num;
    return f;
}

int64_t BuyQuantity(const QString &text)
{
    return int64_t(std::trunc(std::clamp(LeadingNumber(text), -9.0e15, 9.0e15)));
}

int64_t ClampBuyQuantity(int64_t q, const BuyFigures &f)
{
    if (!f.inHand) {
        if (q <= 0)
            return 1;
        return std::min<int64_t>(q, f.maxBuy);
    }
    // During a hand the limit covers this order plus what is pending: maxBuy 10, pending 7 and q 5
    // give 3.
    if (q + f.pending <= 0)
        return 1;
    if (q + f.pending > f.maxBuy)
        return std::max<int64_t>(f.maxBuy - f.pending, 0);
    return q;
}

int64_t BuyPlus(int64_t q, const BuyFigures &f)
{
    const int64_t up = q + 100;
    // Steps to the next multiple of 100: 250 gives 300, and 300 gives 400.
    return ClampBuyQuantity(up - up % 100, f);
}

int64_t BuyMinus(int64_t q)
{
    if (q < 100)
        return q;
    // Below 100 nothing changes; 100 becomes 1 rather than 0, and 250 becomes 150.
    return q - 100 <= 0 ? 1 : q - 100;
}

QString BuyTotalText(int64_t q, const BuyFigures &f)
{
    return QStringLiteral("合计：") + NumberText(double(q) * f.price);
}

QString BuyAvailableText(double amount)
{
    return QStringLiteral("可用金额：") + NumberText(amount) + QStringLiteral("金");
}

int64_t BuyClick(ShopContext &ctx, int64_t q, QString *availableText)
{
    const BuyFigures f = ComputeBuyFigures(ctx);
    // With too little for one item, only a notice is shown and the box keeps its quantity.
    if (f.available < f.price) {
        ctx.view().AddTalkText(QStringLiteral("您的可用金额不足！"));
        return q;
    }
    ShopState &s = ctx.state();
    if (f.inHand) {
        if (q + f.pending <= 0)
            q = 1;
        else if (q + f.pending >= f.maxBuy)
            q = std::max<int64_t>(f.maxBuy - f.pending, 0);
        // The quantity is added to the pending count whatever follows, held within int32_t.
        // BuyPending and the notice need the new total to lie between 1 and both maxBuy and
        // kMaxBuy.
        s.g_buy_smoke_num =
            int32_t(std::clamp<int64_t>(s.g_buy_smoke_num + q, INT32_MIN, INT32_MAX));
        if (q > 0 && s.g_buy_smoke_num > 0 && s.g_buy_smoke_num <= f.maxBuy &&
            s.g_buy_smoke_num <= kMaxBuy) {
            s.BuyPending = true;
            ctx.view().AddTalkText(QStringLiteral("您提交购买%1根香烟的订单，游戏结束时交易生效！")
                                       .arg(s.g_buy_smoke_num));
        }
        return q;
    }
    q = ClampBuyQuantity(q, f);
    if (q > 0 && q <= f.maxBuy) {
        Send93(ctx.client, kShopBuy, kChipGoodsId, int32_t(q));
        const double left = f.available - double(f.price) * double(q);
        if (left > 0 && availableText)
            *availableText = BuyAvailableText(left);
    }
    return q;
}

} // namespace quorvane::shop
