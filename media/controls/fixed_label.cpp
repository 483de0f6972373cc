#include "media/controls/fixed_label.h"

#include "media/controls/caption_fit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace quorvane::media {

void FixedLabel::paintEvent(QPaintEvent *event)
{
    const QRect box = contentsRect();
    const QString caption = text();
    if (wordWrap() || caption.isEmpty() || !pixmap().isNull() || box.width() <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    // One pixel is kept free at each side so that a caption never touches its neighbour.
    const double squeeze = CaptionSqueeze(QFontMetricsF(font()), caption, box.width() - 2);
    if (squeeze >= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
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
