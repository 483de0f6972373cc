#pragma once

#include "core/state/shop_state.h"
#include "shop/shop_context.h"

#include <QString>

// The jade task catalogue (jadetask.xml in the program's folder) and the jade controls the
// reward show uses. The catalogue is loaded and kept; nothing reads it yet.
namespace quorvane::shop {

inline constexpr const char *kJadeTaskFile = "jadetask.xml";
// Counts from the file are bounded so a hostile file cannot make us allocate without end.
inline constexpr int kMaxJadeLevels = 255; // a level number is one byte
inline constexpr int kMaxJadeTasks = 1000;
inline constexpr int kMaxJadePrizeItems = 100;

// Loads the catalogue from the file into the state, emptied first. False when the file is
// missing or holds no document element.
bool LoadJadeTaskXml(ShopState &s, const QString &path);

// At start-up and on every client reset: the catalogue reloaded, the reward flags
// cleared, the jade controls hidden.
void InitJadeTask(ShopContext &ctx);
// Hides the jade task panel.
void HideJadeTask(ShopContext &ctx);

} // namespace quorvane::shop
