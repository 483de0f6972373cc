#pragma once

#include "net/hand_view.h"
#include "net/net_context.h"

#include <QColor>
#include <QString>
#include <cmath>
#include <cstdint>

// Small steps the hand handlers share.
namespace quorvane::net {

// The countdown label's two colours: green while time is left, red for the last seconds.
inline const QColor kCountdownGreen{0, 0xFF, 0};
inline const QColor kCountdownRed{0xFF, 0, 0};

// The full volume of the 0 to 3000 scale.
inline constexpr int kFullVolume = 3000;

inline bool IsSeatFlag(int v)
{
    return v == 1 || v == 2 || v == 4 || v == 8;
}

// Rounds to the nearest whole number, halves to even, as the layout does.
inline double RoundEven(double x)
{
    return std::nearbyint(x);
}

// Hides (and disables) the three play buttons.
void HidePlayButtons(HandView &view);
// Hides the countdown clock and its label.
void HideCountdown(HandView &view);

// Plays an effect once at full volume, when game sounds are on.
void PlayEffect(NetContext &net, const QString &file);

} // namespace quorvane::net
