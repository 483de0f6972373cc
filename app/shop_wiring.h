#pragma once

namespace quorvane::table {
class MainForm;
}
namespace quorvane::shop {
class ShopContext;
}

namespace quorvane {

// Puts the shop on the table: the prize bar with the chip setting and the chip information,
// cigarette purchase and prize ranking panels; the goods button and window; the jade
// exchange and VIP windows; the prop plug-in's show. The shop then draws through them.
void InstallShopOnTable(table::MainForm &window, shop::ShopContext &shop);

} // namespace quorvane
