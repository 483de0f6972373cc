#include "app/subsystems.h"

#include "match/match_context.h"
#include "match/match_hooks.h"
#include "match/match_records.h"
#include "net/net_context.h"
#include "rules/settlement_hooks.h"
#include "shop/chip.h"
#include "shop/requests.h"
#include "shop/shop_hooks.h"
#include "table/main_form.h"

namespace quorvane {

void InstallSubsystems(table::MainForm &window, shop::ShopContext &shop)
{
    net::NetContext &net = window.net();
    // The table's result dialog is not built yet: the settlement changes the state and the
    // hand records and draws nothing.
    InstallSettlementHooks(net.hooks, net.client, nullptr);
    shop::InstallShopHooks(net, shop);
    net.hooks.InitPrizeChipUI = [&shop] {
        shop::InitPrizeChipUI(shop);
    };
    net.hooks.ApplyChipSetting = [&shop](bool force) {
        shop::ApplyChipSetting(shop, force);
    };
    net.hooks.Send93 = [&shop](uint8_t type, int32_t first, int32_t second) {
        shop::Send93(shop.client, type, first, second);
    };

    match::MatchContext *match = match::InstallMatchHooks(net);
    window.hooks.initMatchData = [&shop] {
        match::initMatchData(shop.client.match);
    };
    match->hooks.ShopCommand = [&shop](RecvHeader &, GameMsg &msg) {
        shop::ShopCmdParse(shop, msg);
    };
    match->hooks.FindGoods = [&shop](int32_t id, QString &name, QString &unit) {
        return shop::FindGoods(shop.state(), id, name, unit);
    };
}

} // namespace quorvane
