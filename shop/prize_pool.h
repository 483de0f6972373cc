#pragma once

#include "core/game_msg.h"
#include "shop/shop_context.h"

namespace quorvane::shop {

// Command 95 from the server: prize pool, system lines, notices, own prize, wealth odds.
void OnPrizePool(ShopContext &ctx, const GameMsg &msg);

// One step of the pool counter; the main tick calls it while PrizePoolRolling is set.
void RefreshPrizePoolRoll(ShopContext &ctx);
// One step of the own-prize counter; the main tick calls it while MyPrizeRolling is set.
void RefreshMyPrizeRoll(ShopContext &ctx);
// Starts the own-prize counter (the reward shows do it when the jade show ends).
void StartMyPrizeRoll(ShopState &s);

// Resets both counters, as the reset of the client does.
void ResetPrizeCounters(ShopState &s);

// The shop's part of the client reset and start-up: counters, chip state, prize lists.
void InitPrizeChipState(ShopState &s);

} // namespace quorvane::shop
