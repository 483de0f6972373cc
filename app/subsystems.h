#pragma once

namespace quorvane {
namespace table {
class MainForm;
}
namespace shop {
class ShopContext;
}

// Connects the tournaments and the shop to the table window's network layer. The shop
// context must outlive the window.
void InstallSubsystems(table::MainForm &window, shop::ShopContext &shop);

} // namespace quorvane
