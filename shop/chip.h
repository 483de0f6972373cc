#pragma once

#include "shop/shop_context.h"

#include <cstdint>
#include <vector>

namespace quorvane::shop {

// The room level: Detail(0)'s chip value / 65536, rounded halves to even, modulo 256.
int RoomLevel(double chipInfo);
// The room's chip limit from the level and the room chip table.
int32_t RoomChipLimitFor(int level, const std::vector<RoomChip> &table);
// Works out RoomChipLimit.
void GetRoomChipLimit(ShopContext &ctx);

// The chip number saved in userinfo.ini for the own name; 1 when none or below 1.
int16_t LoadSavedChip(ShopContext &ctx);
// Stores the chip number for the own name, appending a new user when needed.
void SaveChip(ShopContext &ctx, int16_t chip);

// Refills the chip box from the saved and owned chips and sends the setting when it is
// positive and forced or changed.
void ApplyChipSetting(ShopContext &ctx, bool force);

} // namespace quorvane::shop
