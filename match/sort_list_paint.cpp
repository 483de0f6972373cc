/*
 * Turns one laid-out ranking page into text lines and paints them: SortListLines puts a header
 * line first, then one line per row, all sharing three column lefts built from SortLeft and the
 * first two column widths, and PaintSortLines draws each line with one font whose pixel size it
 * resets per line.
 */
#include "match/sort_list_paint.h"

#include <QFont>
#include <QPainter>

namespace quorvane::match {

namespace {

// Colours are stored with red in the lowest byte and blue in the third; the top byte is dropped,
// so 0x0000FF gives pure red.
QColor Bgr(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

std::vector<SortLine> SortListLines(const MatchState &m, const std::vector<SortRow> &rows)
{
    const double x0 = m.SortLeft;
    const double x1 = x0 + m.SortColWidth[0];
    const double x2 = x1 + m.SortColWidth[1];
    std::vector<SortLine> lines;
    lines.reserve(rows.size() + 1);
    // The header is drawn at size 12 (16 pixels), centred in the first row's height.
    const double headTop = (m.SortRowHeight - 16) / 2.0 + m.SortTop;
    // With SortRowHeight 24 and SortTop 10, headTop is 14 and the header baseline 28.
    lines.push_back(
        SortLine{{QStringLiteral("名次"), QStringLiteral("昵称"), QStringLiteral("积分")},
                 {x0, x1, x2},
                 headTop + 14,
                 Bgr(m.SortForeColor),
                 16});
    for (const SortRow &r : rows)
        lines.push_back(SortLine{{QString::number(r.place), r.nickname, QString::number(r.score)},
                                 {x0, x1, x2},
                                 r.y + 13,
                                 Bgr(r.color),
                                 15});
    return lines;
}

void PaintSortLines(QPainter &p, const std::vector<SortLine> &lines)
{
    QFont font(QStringLiteral("宋体"));
    for (const SortLine &line : lines) {
        font.setPixelSize(line.pixelSize);
        p.setFont(font);
        p.setPen(line.colour);
        for (size_t c = 0; c < line.texts.size(); ++c)
            p.drawText(QPointF(line.x[c], line.baseline), line.texts[c]);
    }
}

} // namespace quorvane::match
