#pragma once

#include "shop/prizes.h"
#include "shop/shop_context.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <array>

class QPainter;

namespace quorvane::shop {

// Where InitPrizeChipUI puts the main window's shop and prize controls, in pixels of their
// container (controls inside the purchase panel, the prize bar and the chip information
// panel are given in twips there, 15 to a pixel, and converted here).
struct PrizeChipLayout
{
    QRect Pic_buy, Pic_prize, Img_chip_bt, Txt_chip;
    std::array<QRect, 12> Lb_prize{};
    QRect APNG_prize;
    std::array<QRect, 11> APNG_prizenum{};
    QRect Pic_chipinfo, lb_chipinfo, Pic_prizesort, bt_prizesort;
};
PrizeChipLayout ComputePrizeChipLayout(double scaleX, double scaleY, int mainWidthPx);

// Picture resources of the panels.
namespace pic {
inline constexpr int kBuyClose = 1661, kAdd = 1648, kReduce = 1650, kChip = 1652, kChipUsed = 1654,
                     kBuy = 1644, kBuyBuy = 1655, kBuyAdd = 1659, kBuyReduce = 1657, kYan = 586,
                     kPrizeSort = 588, kPrizeFrame = 802, kPrizeDigits = 801;
inline int Recharge(int i)
{
    return 777 + 3 * i;
}
} // namespace pic

// The chip confirm button: works out the limit when needed; a number above 0, within the
// limit and the chips owned is sent and saved. True when it was sent (the button then shows
// its used picture, disabled).
bool ChipConfirm(ShopContext &ctx, const QString &chipText);

// The chip box's upper limit for the plus button and the box's change handler: the room
// limit, worked out first while it is 0 or less.
int32_t ChipBoxLimit(ShopContext &ctx);

// The prize ranking panel's size on a full-size table.
inline constexpr QSize kPrizeSortSize{718, 293};

// Draws the prize ranking rows, centred on their columns, in the ranking colours, into a
// panel of the given size (a smaller panel gets the rows scaled down with it).
void PaintPrizeList(QPainter &p, const ShopState &s, const std::array<QColor, 4> &sortColor,
                    QSize panel);

} // namespace quorvane::shop
