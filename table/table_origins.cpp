/*
 * Sets each seat's tile-row and play-area origins from fixed design coordinates scaled to the
 * window, and zeroes hand.bomb[0].
 */
#include "table/table_origins.h"

#include "core/state/hand_state.h"

#include <cmath>

namespace quorvane {

namespace {
struct Origins
{
    int handLeft, handTop, playLeft, playTop;
};
// In the 1024 x 768 design, by relative seat.
constexpr Origins kOrigins[4] = {
    {19, 564, 358, 438}, {163, 192, 287, 238}, {842, 122, 635, 238}, {942, 560, 758, 438}};

int16_t Scaled(int v, double scale)
{
    // Rounds to the nearest pixel: seat 1's hand left, 163, at scale 0.78125 becomes 127.
    return int16_t(std::nearbyint(v * scale));
}
} // namespace

void SetTableOrigins(HandState &hand, double scaleX, double scaleY)
{
    for (int s = 0; s < 4; ++s) {
        SeatHand &seat = hand.custom[size_t(s)];
        seat.HandLeft = Scaled(kOrigins[s].handLeft, scaleX);
        seat.HandTop = Scaled(kOrigins[s].handTop, scaleY);
        // The current play position starts at the play origin.
        seat.PlayLeft = seat.PlayCurLeft = Scaled(kOrigins[s].playLeft, scaleX);
        seat.PlayTop = seat.PlayCurTop = Scaled(kOrigins[s].playTop, scaleY);
    }
    hand.bomb[0] = 0;
}

} // namespace quorvane
