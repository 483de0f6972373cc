#pragma once

#include "shop/shop_context.h"

#include <QString>
#include <cstdint>

namespace quorvane::shop {

// The chip box Txt_chip after its amount rules have run until the text stays put (each
// change raises the change handler again), and whether they opened the purchase panel.
struct ChipAmount
{
    QString text;
    bool openBuy = false;
};
ChipAmount ChipAmountRules(ShopContext &ctx, const QString &text);
// The plus and minus buttons: the box's next text (the rules then run on it).
QString ChipPlus(ShopContext &ctx, const QString &text);
QString ChipMinus(const QString &text);

// The purchase panel's figures, worked out afresh at every use.
struct BuyFigures
{
    int16_t price = 0;    // of the cigarettes, goods 3
    double available = 0; // gold less the room base; may be negative
    double shown = 0;     // what the panel shows as available
    int32_t maxBuy = 1;   // 1 to 1000
    bool inHand = false;  // orders wait for the end of the hand
    int32_t pending = 0;  // cigarettes ordered during this hand
};
BuyFigures ComputeBuyFigures(const ShopContext &ctx);
// The quantity's leading number, its fraction cut off.
int64_t BuyQuantity(const QString &text);
// The quantity box's change rules: the quantity it is clamped to.
int64_t ClampBuyQuantity(int64_t q, const BuyFigures &f);
// The plus and minus buttons of the purchase panel.
int64_t BuyPlus(int64_t q, const BuyFigures &f);
int64_t BuyMinus(int64_t q);
// The labels: "合计：" total and "可用金额：" amount "金".
QString BuyTotalText(int64_t q, const BuyFigures &f);
QString BuyAvailableText(double amount);

// The buy button: sends the order at once outside a hand, collects it during a hand.
// Returns the quantity the box is left at; availableText is set when the label changes.
int64_t BuyClick(ShopContext &ctx, int64_t q, QString *availableText);

} // namespace quorvane::shop
