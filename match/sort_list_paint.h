#pragma once

#include "core/state/match_state.h"
#include "match/match_controls.h"

#include <QColor>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace quorvane::match {

// One line of the ranking list as it is painted: place, nickname and score at their
// column lefts, on one baseline, in one colour and text size. The header is a line too.
struct SortLine
{
    std::array<QString, 3> texts;
    std::array<double, 3> x{};
    double baseline = 0;
    QColor colour;
    int pixelSize = 15;
};

// The header and the rows of the page that DrawSortList laid out.
std::vector<SortLine> SortListLines(const MatchState &m, const std::vector<SortRow> &rows);
// Paints the lines onto the ranking panel.
void PaintSortLines(QPainter &p, const std::vector<SortLine> &lines);

} // namespace quorvane::match
