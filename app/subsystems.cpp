#include "app/subsystems.h"

#include "app/dialog_wiring.h"
#include "app/play_wiring.h"
#include "app/shop_wiring.h"

#include "chat/chat_box.h"
#include "chat/chat_context.h"

#include "match/match_context.h"
#include "match/match_hooks.h"
#include "match/match_panels.h"
#include "match/match_records.h"
#include "match/match_views.h"
#include "net/net_context.h"
#include "shop/catalogue.h"
#include "shop/chip.h"
#include "shop/requests.h"
#include "shop/shop_hooks.h"
#include "table/main_form.h"

#include <QLabel>

namespace quorvane {

void InstallSubsystems(table::MainForm &window, shop::ShopContext &shop)
{
    net::NetContext &net = window.net();
    chat::ChatContext *chat = chat::InstallChatHooks(net);
    chat->mainGeometry = [&window] {
        return window.frameGeometry();
    };
    chat->owner = &window;
    // The popups' lower right corner: the left edge of the location strip, the top of the
    // prize panel, wherever the layout put them.
    chat->popupCorner = [&window] {
        const QWidget *prize = window.Pic1->findChild<QWidget *>(QStringLiteral("Pic_prize"),
                                                                 Qt::FindDirectChildrenOnly);
        const QWidget *location = window.imgLocation;
        const int top = prize ? prize->y() : location->y();
        return window.Pic1->mapToGlobal(QPoint(location->x(), top));
    };
    // The table layout places the chat box.
    window.Chat = new chat::ChatBox(*chat, window.Pic1);
    InstallTableDialogs(window, *chat);
    shop::InstallShopHooks(net, shop);
    // The goods catalogue of the command line's site, checked at start-up.
    window.hooks.InitGoodsPicPaths = [&shop] {
        shop::SetGoodsSource(shop.state(), shop.state().GoodsBaseDir, shop.state().SiteNo);
        shop::InitGoodsPicPaths(shop.state());
    };
    window.hooks.GetAllGoods = [&shop] {
        return shop::GetAllGoods(shop.state());
    };
    InstallHandPlay(window, shop, *chat);
    // After the hand play: the shop's view takes over the reward view it made.
    InstallShopOnTable(window, shop);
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
    // The tournament panels on the table surface, with the table's ticker; placed again
    // for the screen once the window has laid itself out.
    auto *panels = new match::MatchPanels(*match, window.Pic1);
    panels->attachTicker(window.moveWord1);
    panels->attachMatchTime(window.lbl_matchtime);
    window.hooks.HideOwnedWindow = [match,
                                    next = window.hooks.HideOwnedWindow](const QString &name) {
        return match::HidePanel(*match, name) || next(name);
    };
    window.hooks.initMatchData = [&shop, panels] {
        match::initMatchData(shop.client.match);
        panels->place();
    };
    match->hooks.ShopCommand = [&shop](RecvHeader &, GameMsg &msg) {
        shop::ShopCmdParse(shop, msg);
    };
    match->hooks.FindGoods = [&shop](int32_t id, QString &name, QString &unit) {
        return shop::FindGoods(shop.state(), id, name, unit);
    };
}

} // namespace quorvane
