#pragma once

#include "core/game_msg.h"
#include "shop/shop_context.h"

namespace quorvane::net {
class NetContext;
}

namespace quorvane::shop {

// The shop's commands of the tournament parser's range: 85, 86 (owned goods), 93 (notice),
// 94 (prize list) and 95 (prize pool). True when the command was one of them.
bool ShopCmdParse(ShopContext &ctx, const GameMsg &msg);

// Fills the main tick's hooks that the shop owns: RefreshMyPrizeRoll and
// RefreshPrizePoolRoll, each acting only while its rolling flag is set. ctx must outlive
// net.
void InstallShopHooks(net::NetContext &net, ShopContext &ctx);

// Start-up's catalogue check: sets the base folder and site, builds the paths and loads
// the catalogue. False when the catalogue cannot be read (start-up then warns and ends).
bool LoadGoodsCatalogue(ShopContext &ctx, const QString &baseDir, int siteNo);

// The shop's share of InitPrizeChipUI, for start-up and every reset of the client.
void InitPrizeChipUI(ShopContext &ctx);

// The chip refresh of the return to idle and of the end of a hand: re-sends the setting
// while isUpdateChipNum is clear, otherwise only clears it.
void ChipRefreshAtIdle(ShopContext &ctx);

} // namespace quorvane::shop
