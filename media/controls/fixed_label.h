#pragma once

#include <QLabel>

namespace quorvane::media {

// A label of a fixed size, as the windows were designed with: it never grows with its
// caption and draws nothing outside its box. Our fonts run wider than the ones the boxes were
// measured for, so a caption too wide for its box is narrowed to fit it (down to a limit, as the
// picture buttons do; all its lines alike); only beyond that is it cut at the box's edges.
// Pictures and word-wrapped captions are drawn as by QLabel, clipped to the box.
class FixedLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quorvane::media
