#pragma once

#include "core/game_msg.h"
#include "shop/shop_context.h"

#include <array>

// The end-of-hand reward shows (jade reward, own prize, result dialog) and the start request
// for the next hand they pace. The main tick runs EndJadeShow, EndPrizeShow and
// FinishRewardShow every tick; each acts only while its own flag is set.
namespace quorvane::shop {

inline constexpr uint32_t kJadeShowMs = 5000;
inline constexpr uint32_t kRewardStepMs = 2000;

// Left offsets (design pixels from the jade frame's Left) of the n jade digits.
std::vector<int> JadeDigitOffsets(int n);

// The start request: command 16, the own seat flag in byte 6, 1 in byte 15.
GameMsg StartRequest(uint8_t ownSeat);

// The prize-pool command found a jade reward (JadeRewardText holds the amount).
void ShowJadeReward(ShopContext &ctx);
void EndJadeShow(ShopContext &ctx);
void EndPrizeShow(ShopContext &ctx);
void FinishRewardShow(ShopContext &ctx);
// The start button or the automatic start: shows what is still unseen and queues the
// start request 2000 ms later at the earliest.
void RollRewardDigits(ShopContext &ctx);

} // namespace quorvane::shop
