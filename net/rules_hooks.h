#pragma once

#include "net/net_context.h"
#include "platform/random.h"
#include "rules/hand_layout.h"

#include <memory>

// Kept in a header: only the table window, which links the rules, installs it, so the network
// layer's own programs do not need the rules library.
namespace quorvane::net {

// Fills the deal, seat play and reveal hooks with the rules' layout, drawing on the hooks'
// table view.
inline void InstallRulesLayout(NetContext &net)
{
    // The multiplier label's font size; each hand's table reset sets it back to 20 points
    // before the deal.
    auto fontSize = std::make_shared<int>(20);
    auto controls = [&net, fontSize] {
        rules::LayoutControls c;
        c.showWildTile = [&net](int id) {
            TableView &view = net.hooks.view();
            view.setPicture(Ctl::DW_Image, 0, Picture::resource(id));
            view.setVisible(Ctl::DW_Image, 0, true);
        };
        c.setMultiplier = [&net](const QString &text) {
            TableView &view = net.hooks.view();
            view.setCaption(Ctl::lblBeishu, 0, text);
            if (net.client.table.Start_Game)
                view.setVisible(Ctl::lblBeishu, 0, true);
        };
        c.multiplierFontSize = [fontSize] {
            return *fontSize;
        };
        c.setMultiplierFontSize = [&net, fontSize](int points) {
            *fontSize = points;
            net.hooks.view().setFontSize(Ctl::lblBeishu, 0, points);
        };
        c.showBubble = [&net](int index, int id) {
            TableView &view = net.hooks.view();
            if (id >= 0)
                view.setPicture(Ctl::Speak, index, Picture::resource(id));
            view.setVisible(Ctl::Speak, index, true);
            view.bringToFront(Ctl::Speak, index);
        };
        c.hideBubble = [&net](int index) {
            net.hooks.view().setVisible(Ctl::Speak, index, false);
        };
        c.playSound = [&net](const QString &file) {
            net.hooks.PlaySoundFile(file, false);
            net.hooks.SetSoundVolume(3000);
        };
        c.playAreaSize = [&net] {
            const double sx = net.client.table.ScaleX, sy = net.client.table.ScaleY;
            const double w = net.hooks.view().playAreaWidth();
            if (w > 0)
                return QSizeF(w, w * 768.0 / 1024.0);
            return QSizeF(1024 * sx, 768 * sy);
        };
        c.coin = [] {
            return platform::random().unit() < 0.5;
        };
        return c;
    };
    net.hooks.DealHands = [&net, controls, fontSize](std::array<uint8_t, kDealTileBytes> &tiles,
                                                     int16_t /*seat*/) {
        *fontSize = 20;
        if (&tiles != &net.client.hand.DealTiles)
            net.client.hand.DealTiles = tiles;
        rules::DealHands(net.client, net.hooks.view(), controls());
    };
    net.hooks.DaPai = [&net, controls](GameMsg &record) {
        rules::DaPai(net.client, net.hooks.view(), controls(), record);
    };
    net.hooks.ShowAllHands = [&net, controls](GameMsg &record) {
        rules::ShowAllHands(net.client, net.hooks.view(), controls(), record);
    };
}

} // namespace quorvane::net
