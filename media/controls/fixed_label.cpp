#include "media/controls/fixed_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace quorvane::media {

void FixedLabel::paintEvent(QPaintEvent *event)
{
    const QRect box = contentsRect();
    const QString caption = text();
    if (wordWrap() || caption.isEmpty() || !pixmap().isNull() || box.width() <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    // The ink can reach a little beyond the advance (bold, side bearings); one pixel is kept
    // free at each side so that a caption never touches its neighbour.
    const QFontMetricsF metrics(font());
    const double wide =
        std::max(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).width()) + 2;
    if (wide <= box.width()) {
        QLabel::paintEvent(event);
        return;
    }
    const double squeeze = std::max(box.width() / wide, kNarrowest);
    QPainter p(this);
    p.setClipRect(box);
    // Drawn into a wider box that the painter narrows back onto the label's own.
    p.translate(box.left(), 0);
    p.scale(squeeze, 1.0);
    const QRectF wider(0, box.top(), box.width() / squeeze, box.height());
    style()->drawItemText(&p, wider.toAlignedRect().adjusted(1, 0, -1, 0),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), caption, foregroundRole());
}

} // namespace quorvane::media
