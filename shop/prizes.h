#pragma once

#include "core/game_msg.h"
#include "shop/shop_context.h"

#include <QColor>
#include <QString>
#include <array>
#include <vector>

namespace quorvane::shop {

// Command 94 from the server: the latest prize winners. Records that would run past the
// end of the record are not read; the ones before them are kept.
void DecodePrizeList(ShopContext &ctx, const GameMsg &msg);
// Merges one record into WinnerList and BigPrizeList.
void InsertPrizeInfo(ShopState &s, const PrizeWinner &rec);
// Clears both lists and the flags, as the reset of the client does.
void ResetPrizeLists(ShopState &s);

// The prize ranking button: hides a visible panel (false); otherwise sends the request
// when due and returns true: the caller draws the panel and shows it.
bool OnPrizeSortButton(ShopContext &ctx, bool panelVisible);

// One drawn row of the prize ranking panel: six texts centred on their columns at y.
struct PrizeRow
{
    int y = 0;
    int colourIndex = 0; // element of the ranking colours SortColor
    std::array<QString, 6> texts;
};
inline constexpr std::array<int, 6> kPrizeColumns{60, 180, 310, 415, 555, 675};
// The rows DrawPrizeList draws from the winners and the big prizes.
std::vector<PrizeRow> PrizeRows(const ShopState &s);
// "MM-DD hh:mm" of a prize time (seconds from 1970-01-01 08:00).
QString PrizeTimeText(int32_t time);

} // namespace quorvane::shop
