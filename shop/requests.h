#pragma once

#include "core/game_msg.h"
#include "shop/shop_context.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace quorvane::shop {

// Request types of command 93.
inline constexpr uint8_t kShopBuy = 2;
inline constexpr uint8_t kShopChip = 3;
// Goods id of the chips, the player's cigarettes.
inline constexpr int32_t kChipGoodsId = 3;

// Command 93 (type, first value, second value), 94 (newest winner id) and 95, queued
// with the session code for the main tick to send.
void Send93(Client &client, uint8_t type, int32_t first, int32_t second);
void Send94(Client &client, int32_t lastId);
void Send95(Client &client);

// The price of the first catalogue entry with this id; 0 when none. Clamped to 16 bits.
int16_t GetGoodsPrice(const ShopState &s, int32_t goodsId);
// The owned count of the first entry of MyPropList with this id; 0 when none.
int32_t GetMyPropCount(const ShopState &s, int32_t itemId);
// The index in GoodsList (from 0) of the first entry with this id; -1 when none.
int16_t FindGoodsIndex(const ShopState &s, int32_t goodsId);
// The name and unit of the first catalogue entry (from 1) with this id; false when none.
// The tournament code's prize texts look goods up through it.
bool FindGoods(const ShopState &s, int32_t id, QString &name, QString &unit);
// "name count unit " for every item 0 to n found in the catalogue above index 0.
QString BuildPrizeItemsText(const ShopState &s, uint8_t n, const std::vector<int32_t> &ids,
                            const std::vector<int32_t> &counts);

// Command 93 from the server: a notice for the ticker.
void OnShopNotice(ShopContext &ctx, const GameMsg &msg);

// The texts of the tournament, prop and prize records: GBK from the field's first byte
// up to the first 0 or the end of the field (a lead byte at the end takes the next byte).
QString RecordText(const GameMsg &msg, size_t from, size_t last);

} // namespace quorvane::shop
