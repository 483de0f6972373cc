/*
 * Binds the hand handlers to the routing hooks. Each lambda captures a pointer to the context and
 * forwards the hook's arguments, so DispatchRecvMsg reaches the handlers through NetHooks.
 */
#include "net/hand_flow.h"

#include "net/banker_dice.h"
#include "net/hand_result.h"
#include "net/hand_reveal.h"
#include "net/hand_start.h"
#include "net/seat_play.h"
#include "net/turn_countdown.h"

namespace quorvane::net {

void InstallHandFlow(NetContext &net)
{
    NetHooks &h = net.hooks;
    // The lambdas keep this pointer, so the context must outlive the hooks.
    NetContext *n = &net;
    h.HandStart = [n](RecvHeader &i, GameMsg &m) {
        HandStart(*n, i, m);
    };
    h.BankerDice = [n](RecvHeader &i, GameMsg &m) {
        BankerDice(*n, i, m);
    };
    h.SeatPlay = [n](RecvHeader &i, GameMsg &m) {
        SeatPlay(*n, i, m);
    };
    h.HandReveal = [n](RecvHeader &i, GameMsg &m) {
        HandReveal(*n, i, m);
    };
    h.HandResult = [n](RecvHeader &i, GameMsg &m) {
        HandResult(*n, i, m);
    };
    // The Animation hook runs StartAnimation for command 13.
    h.Animation = [n](RecvHeader &i, GameMsg &m) {
        StartAnimation(*n, i, m);
    };
    h.PlayerReady = [n](RecvHeader &i, GameMsg &m) {
        PlayerReady(*n, i, m);
    };
    h.Countdowns = [n] {
        return Countdowns(*n);
    };
}

} // namespace quorvane::net
