#pragma once

#include "core/game_msg.h"
#include "shop/shop_context.h"

#include <QString>
#include <array>

namespace quorvane::shop {

// Command 85: the whole owned list. Ignored when its count does not fit the record.
void OnPropCounts(ShopContext &ctx, const GameMsg &msg);
// Command 86: the new count of one goods.
void OnPropSetCount(ShopContext &ctx, const GameMsg &msg);

// Rebuilds BagSlot from MyPropList: counts above 999999 take several slots.
void BuildBagSlots(ShopState &s);

// What one page of the bag shows. The goods window draws it; tests check it.
struct BagCell
{
    bool shown = false;
    int16_t goodsIndex = 0;
    int32_t count = 0;
    QString tooltip;
    int left = 0, top = 0; // of the cell; its count label is at top + 48
};
struct BagPage
{
    int page = 1;                   // the page actually shown
    int pages = 0;                  // 0 for an empty bag
    QString pageText;               // e.g. "2/5"; empty for an empty bag
    std::array<BagCell, 9> cells{}; // 1 to 8
};

// The page of the bag that ShowBagPage draws, the page pulled into range.
BagPage ComputeBagPage(const ShopState &s, int page);
// Cell positions of the goods window.
int BagCellLeft(int cell);
int BagCellTop(int cell);

} // namespace quorvane::shop
