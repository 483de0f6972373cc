#include "net/hand_start.h"

#include "core/tile_display.h"
#include "net/hand_common.h"
#include "net/send_queue.h"

namespace quorvane::net {

namespace {

constexpr size_t kWildNumberAt = 8; // 32-bit big-endian, to 11
constexpr size_t kWildTileAt = 11;
constexpr size_t kShownTileAt = 15;
constexpr size_t kDealAt = 16;
constexpr size_t kBombCapAt = 152; // 32-bit signed little-endian

} // namespace

void HandStart(NetContext &net, RecvHeader & /*info*/, GameMsg &msg)
{
    Client &c = net.client;
    TableState &t = c.table;
    TableView &view = net.hooks.view();

    // Prop records held back while the previous hand ended go out now, unless still held.
    const bool armed[2] = {t.HoldSmokeMsg, t.HoldSmokeShowMsg};
    for (size_t k = 0; k < 2; ++k) {
        if (t.HeldPropMsg[k][msg::kCmd] != 0 && !armed[k]) {
            SendGameMsg(c, t.HeldPropMsg[k]);
            t.HeldPropMsg[k][msg::kCmd] = 0;
        }
    }

    t.HandBegun = true;
    c.net.SeatChangePending = false;
    t.HoldSmokeShowMsg = false;
    if (c.hand.custom[0].sum == 0 && PropLoaded(net))
        net.hooks.ClearChests();
    c.net.StartButtonActive = false;
    t.TableFlags[2] = true;
    for (int s = 0; s < 4; ++s)
        view.setVisible(Ctl::OK, s, false);
    if (view.windowState() != WindowState::Normal && !c.net.BossKeyHidden) {
        view.showNormal();
        net.hooks.MinimizeLobbyWindow();
        view.takeFocus();
    }

    c.net.UserId = msg.le32(msg::kUserId);
    t.HandPlayed = true;
    c.net.SkipReadyCountdown = false;
    net.hooks.SetKeepAliveEnabled(false);

    c.hand.DWP = msg[kWildTileAt];
    c.hand.JiePai = msg[kShownTileAt];
    // Nothing here is an index: the tile codes are checked where a picture is taken for
    // them, a wild number wider than 16 bits keeps its low 16 bits, and the cap is a
    // number the multiplier is only compared with.
    c.hand.DWPCode = int16_t(uint16_t(msg.be32(kWildNumberAt)));
    c.hand.dblBombFengDing = int32_t(msg.le32(kBombCapAt));
    std::copy_n(msg.b.begin() + kDealAt, kDealTileBytes, c.hand.DealTiles.begin());
    t.Start_Game = true;

    net.hooks.DealHands(c.hand.DealTiles, int16_t(msg[msg::kSeat]));
}

} // namespace quorvane::net
