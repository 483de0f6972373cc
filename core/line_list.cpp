/*
 * Shows lines_ as fixed-height rows, with the vertical scroll bar's value standing for the index
 * of the top row. Row height comes from the font, so updateScrollRange must run whenever the row
 * count, the viewport height or the font changes. Painting works out which rows the dirty
 * rectangle covers and draws only those; current_ marks the clicked row for highlighting.
 */
#include "core/line_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace quorvane {

namespace {
constexpr int kTextMargin = 2;
}

LineList::LineList(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
}

int LineList::rowHeight() const
{
    // At least 1, so the divisions by the row height elsewhere never divide by zero.
    return qMax(1, fontMetrics().height());
}

int LineList::visibleRows() const
{
    return qMax(1, viewport()->height() / rowHeight());
}

void LineList::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int shown = visibleRows();
    bar->setPageStep(shown);
    // With 50 rows and 10 in view the range is 0 to 40, so the last row ends at the bottom of the
    // box; fewer rows than fit give 0 to 0.
    bar->setRange(0, qMax(0, count() - shown));
}

void LineList::addItem(const QString &line)
{
    addItems(QStringList{line});
}

void LineList::addItems(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    const int first = count();
    lines_.append(lines);
    updateScrollRange();
    // Only the new rows that land in view need painting.
    const int h = rowHeight();
    // New rows below the box give a y at or past its height and nothing is repainted: with h 16,
    // top 40 and first 50, y is 160, outside a 160-pixel box.
    const int y = (first - topIndex()) * h;
    if (y < viewport()->height())
        viewport()->update(0, y, viewport()->width(), int(lines.size()) * h);
}

void LineList::clear()
{
    lines_.clear();
    current_ = -1;
    updateScrollRange();
    viewport()->update();
}

int LineList::topIndex() const
{
    return verticalScrollBar()->value();
}

void LineList::setTopIndex(int row)
{
    verticalScrollBar()->setValue(row);
}

void LineList::scrollToBottom()
{
    // The scroll bar clamps the value to its maximum, so this shows the last full page, not the
    // last row alone.
    setTopIndex(count() - 1);
}

void LineList::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const int h = rowHeight();
    const int top = topIndex();
    const QRect dirty = event->rect();
    // With h 16, top 5 and a dirty rectangle from y 0 to 159, rows 5 to 14 are drawn; to is capped
    // at the last row, so a short list stops early.
    const int from = top + qMax(0, dirty.top() / h);
    const int to = qMin(count() - 1, top + dirty.bottom() / h);
    const int width = viewport()->width();
    for (int row = from; row <= to; ++row) {
        const QRect box(0, (row - top) * h, width, h);
        if (row == current_) {
            p.fillRect(box, palette().brush(QPalette::Highlight));
            p.setPen(palette().color(QPalette::HighlightedText));
        } else {
            p.setPen(palette().color(QPalette::Text));
        }
        p.drawText(box.adjusted(kTextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   lines_.at(row));
    }
}

void LineList::scrollContentsBy(int, int dy)
{
    // The rows in view move by whole rows; only the rows that come into view are painted.
    viewport()->scroll(0, dy * rowHeight());
}

void LineList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void LineList::mousePressEvent(QMouseEvent *event)
{
    // A click below the last row changes nothing, and clicking the selected row again skips the
    // repaint.
    const int row = topIndex() + int(event->position().y()) / rowHeight();
    if (row >= 0 && row < count() && row != current_) {
        current_ = row;
        viewport()->update();
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void LineList::changeEvent(QEvent *event)
{
    // A new font changes the row height and so how many rows fit.
    if (event->type() == QEvent::FontChange)
        updateScrollRange();
    QAbstractScrollArea::changeEvent(event);
}

} // namespace quorvane
