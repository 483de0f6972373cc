#pragma once

#include "net/net_context.h"
#include "net/table_view.h"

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

// Moves a control, keeping its size; positions are rounded to whole units.
void MoveControl(TableView &view, Ctl ctl, int index, double left, double top);
// Shows picture resource id on a control; an id below 0 (a table entry that names no
// resource) changes nothing.
void ShowResource(TableView &view, Ctl ctl, int index, int id);

// The start button back at the normal picture of its second pair, locked against clicks.
void LockStartButton(NetContext &net);

// Hides (and disables) the three play buttons.
void HidePlayButtons(TableView &view);
// Hides the countdown clock and its label.
void HideCountdown(TableView &view);

// Plays an effect once at full volume, when game sounds are on.
void PlayEffect(NetContext &net, const QString &file);

} // namespace quorvane::net
