#pragma once

#include <QFontMetricsF>
#include <QString>

namespace quorvane::media {

// Our fonts run wider than the ones the controls were measured for. A caption too wide for its
// control is narrowed to fit it, down to a limit; only beyond that is it cut at the control's
// edges. A caption of several lines is narrowed as a whole, by what its widest line needs. The
// fixed-size labels and the picture buttons draw their captions by this one rule.

// The narrowest a caption is drawn, as a share of its width.
inline constexpr double kNarrowestCaption = 0.7;

// The width the caption's ink takes, that of its widest line: the ink can reach a little beyond
// the advance (bold, side bearings).
double CaptionWidth(const QFontMetricsF &metrics, const QString &caption);

// The share of its width at which the caption fits into `room` pixels: 1 when it fits as it
// is, never below kNarrowestCaption.
double CaptionSqueeze(const QFontMetricsF &metrics, const QString &caption, double room);

} // namespace quorvane::media
