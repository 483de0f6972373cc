/*
 * Lays the own hand out face up on command 8. HandReveal stops the countdown, lets the
 * ShowAllHands hook lay out every seat and fixes the own tile size from the scale. It then hides,
 * repictures and moves each own tile image, and shows them all at the end. RevealPlace gives the
 * positions and RevealPicture the picture indices.
 */
#include "net/hand_reveal.h"

#include "core/codes.h"
#include "core/tile_display.h"
#include "net/hand_common.h"

namespace quorvane::net {

namespace {

constexpr int kFirstRowTiles = 14;

} // namespace

QRectF RevealPlace(const TableState &t, const HandState &hand, int i, int n, double centre,
                   int rowTop)
{
    const double sx = t.ScaleX, sy = t.ScaleY;
    double left = 0, top = 0;
    if (n <= kFirstRowTiles) {
        // With n 3 and both scales 1, slot 0 is at centre-31 and slot 2 at centre+41: tiles 36
        // apart, centred on centre.
        left = centre - (n - 1) * 18 * sx + 36 * i * sx + 5 * sy;
        top = rowTop + 10 * sy;
    } else if (i < kFirstRowTiles) {
        // Since 234 is 13*18, the first row is placed as if n were 14.
        left = centre - 234 * sx + 36 * i * sx + 5 * sy;
        top = rowTop + 10 * sy;
    } else {
        // The second row centres its n-14 tiles; with n 16, slot 14 is at centre-13, and the row
        // sits one tile height minus 28*sy above the first row.
        left = centre - (n - 15) * 18 * sx + (i - kFirstRowTiles) * 36 * sx + 5 * sy;
        top = rowTop - hand.SeatTileH[0] + 28 * sy;
    }
    // Only top is rounded; left stays fractional here.
    return QRectF(left, RoundEven(top), hand.SeatTileW[0], hand.SeatTileH[0]);
}

int RevealPicture(int code)
{
    int v = code;
    // 0x13 becomes 0x83 and 0x85 becomes 0x15; 0x13 then gives BitToIndex(8)*9 + 2.
    if (v / 16 == 1)
        v = v % 16 + 0x80;
    else if (v / 16 == 8)
        v = v % 16 + 0x10;
    return BitToIndex(uint8_t((v / 16) % 16)) * 9 + v % 16 - 1;
}

void HandReveal(NetContext &net, RecvHeader & /*info*/, GameMsg &msg)
{
    TableView &view = net.hooks.view();
    Client &c = net.client;
    TableState &t = c.table;

    t.TurnTick = false;
    // The countdown is reset to the length of the next turn.
    c.net.CountdownSeconds = c.net.NextTurnSeconds;
    HideCountdown(view);
    HidePlayButtons(view);
    net.hooks.ShowAllHands(msg);
    view.setVisible(Ctl::Speak, 3, false);
    view.setVisible(Ctl::Speak, 4, false);

    HandState &hand = c.hand;
    // A ScaleX of 1.25 gives a width of 45.
    hand.SeatTileW[0] = int16_t(RoundEven(36 * t.ScaleX));
    hand.SeatTileH[0] = int16_t(RoundEven(50 * t.ScaleY));

    const SeatHand &own = hand.custom[0];
    const int n = own.sum;
    // A count outside 1 to kHandSlots leaves the own hand as ShowAllHands left it.
    if (n <= 0 || n > kHandSlots)
        return;
    auto image = [&own](int i) {
        return int(own.slots[size_t(i)].ind);
    };
    // Hiding everything first means the tiles appear only once all of them are placed.
    for (int i = 0; i < n; ++i) {
        if (IsTileImage(image(i)))
            view.setTileVisible(image(i), false);
    }
    // Downwards, so that slot 0 ends in front and the first row over the second.
    for (int i = n - 1; i >= 0; --i) {
        const int img = image(i);
        if (!IsTileImage(img))
            continue;
        ShowTilePic(c, view, img, RevealPicture(own.slots[size_t(i)].valueB));
        const double centre = (view.playAreaWidth() - view.tileGeometry(img).width()) / 2;
        view.setTileGeometry(img, RevealPlace(t, hand, i, n, centre, own.HandTop));
        view.tileToFront(img);
    }
    for (int i = 0; i < n; ++i) {
        if (IsTileImage(image(i)))
            view.setTileVisible(image(i), true);
    }
}

} // namespace quorvane::net
