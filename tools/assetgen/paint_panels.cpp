// The tournament ranking panel's background: the list's well on the left, the player's own
// standing on the right with a caption beside each value, the rules box below it.
#include "paint.h"
#include "style.h"

#include <QLinearGradient>

namespace assetgen {

namespace {

const QColor kRim(214, 172, 88);
const QColor kTitle(255, 228, 150);
const QColor kCaption(240, 204, 140);
const QColor kWell(26, 12, 0); // the list's own background colour
const QColor kBox(44, 24, 8);

// The panel's labels are placed by the client at fixed pixels of the panel; the captions
// sit left of the value boxes, ending a few pixels before the values start at x 486.
constexpr qreal kCaptionLeft = 358;
constexpr qreal kCaptionRight = 480;

void Caption(QPainter &p, const QRectF &r, const QString &text, Qt::Alignment align)
{
    p.setFont(CjkFont(14, false));
    p.setPen(QColor(20, 8, 0));
    p.drawText(r.translated(1, 1), align | Qt::AlignVCenter, text);
    p.setPen(kCaption);
    p.drawText(r, align | Qt::AlignVCenter, text);
}

void Box(QPainter &p, const QRectF &r, const QColor &fill)
{
    p.setPen(QPen(kRim.darker(130), 1));
    p.setBrush(fill);
    p.drawPath(RoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5));
}

QImage RankingPanel(const QSize &size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    Begin(p, img);
    const QRectF all(0, 0, size.width(), size.height());
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, QColor(62, 34, 12));
    g.setColorAt(1, QColor(34, 18, 4));
    p.fillRect(all, g);
    p.setPen(QPen(kRim, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(RoundedRect(all.adjusted(1, 1, -1, -1), 8));

    // Title, and the heat's start time caption left of the clock label at x 344.
    p.setFont(CjkFont(18, true));
    p.setPen(QColor(20, 8, 0));
    p.drawText(QRectF(19, 13, 160, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("比赛排名"));
    p.setPen(kTitle);
    p.drawText(QRectF(18, 12, 160, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("比赛排名"));
    Caption(p, QRectF(230, 16, 110, 18), QStringLiteral("开赛时间："), Qt::AlignRight);
    p.setPen(QPen(kRim.darker(120), 1));
    p.drawLine(QPointF(12, 48.5), QPointF(size.width() - 12, 48.5));

    // The list's well: the header row (28 high from y 68) and ten rows below it.
    const QRectF well(15, 62, 326, 326);
    Box(p, well, kWell);
    p.fillRect(QRectF(well.left() + 2, 68, well.width() - 4, 28), QColor(60, 32, 8));
    p.setPen(QPen(kRim.darker(150), 1));
    p.drawLine(QPointF(well.left() + 2, 96.5), QPointF(well.right() - 2, 96.5));
    p.setPen(QPen(QColor(70, 42, 18), 1, Qt::DotLine));
    for (int r = 2; r <= 10; ++r) {
        const qreal y = 68 + 28 * r + 0.5;
        p.drawLine(QPointF(well.left() + 6, y), QPointF(well.right() - 6, y));
    }

    // The own standing: place over signed-up players, score, points behind the leader.
    const QRectF standing(350, 62, 260, 160);
    Box(p, standing, kBox);
    Caption(p, QRectF(kCaptionLeft, 80, kCaptionRight - kCaptionLeft, 16),
            QStringLiteral("我的名次："), Qt::AlignRight);
    Caption(p, QRectF(kCaptionLeft, 130, kCaptionRight - kCaptionLeft, 16),
            QStringLiteral("我的积分："), Qt::AlignRight);
    Caption(p, QRectF(kCaptionLeft, 185, kCaptionRight - kCaptionLeft, 20),
            QStringLiteral("距第一名："), Qt::AlignRight);
    p.setPen(QPen(QColor(90, 56, 24), 1, Qt::DotLine));
    for (const qreal y : {113.5, 165.5})
        p.drawLine(QPointF(standing.left() + 8, y), QPointF(standing.right() - 8, y));

    // The rules text's box, and the time line below it.
    Box(p, QRectF(350, 236, 260, 112), kBox);
    p.end();
    return img;
}

} // namespace

Drawn DrawPanel(const Entry &e, QString *error)
{
    if (e.param(QStringLiteral("part")) == QLatin1String("ranking"))
        return Still(RankingPanel(e.size), GifKey::None);
    *error = QStringLiteral("unknown panel part");
    return {};
}

} // namespace assetgen
