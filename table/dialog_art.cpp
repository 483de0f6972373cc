/*
 * Draws the dialogs' background and message pixmaps with QPainter instead of loading pictures.
 * Panel paints in layers: a vertical wood gradient in a rounded body, a gold double border, an
 * optional title band with a shadowed title, sunken frames, then texts. Each layer paints over the
 * ones before it. Message draws centred, word-wrapped lines on a transparent pixmap.
 */
#include "table/dialog_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quorvane::table::art {

namespace {

const QColor kWoodLight(0x8a, 0x5b, 0x35);
const QColor kWoodDark(0x5a, 0x36, 0x1c);
const QColor kGold(0xe8, 0xc3, 0x6a);
const QColor kGoldDark(0x9c, 0x77, 0x2e);
const QColor kInset(0x96, 0x72, 0x4a); // RGB(150,114,74), the lists' ground
const QColor kText(0xff, 0xf3, 0xc4);
// Height of the title band; it is filled from y 6 to y 30, inside the gold border.
constexpr int kTitleBand = 30;

QFont BoldFont(int points)
{
    QFont f;
    f.setPointSize(points);
    f.setBold(true);
    return f;
}

} // namespace

QPixmap Panel(QSize size, const QString &title, const std::vector<QRect> &frames,
              const std::vector<TextAt> &texts)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so the antialiased outline is drawn on pixel centres.
    const QRectF outer = QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient wood(0, 0, 0, size.height());
    wood.setColorAt(0, kWoodLight);
    wood.setColorAt(1, kWoodDark);
    QPainterPath body;
    body.addRoundedRect(outer, 8, 8);
    p.fillPath(body, wood);
    p.setPen(QPen(kGoldDark, 3));
    p.drawPath(body);
    p.setPen(QPen(kGold, 1));
    p.drawRoundedRect(outer.adjusted(4, 4, -4, -4), 6, 6);

    if (!title.isEmpty()) {
        QLinearGradient band(0, 0, 0, kTitleBand);
        band.setColorAt(0, kWoodDark.darker(120));
        band.setColorAt(1, kWoodDark);
        p.fillRect(QRectF(6, 6, size.width() - 12, kTitleBand - 6), band);
        p.setFont(BoldFont(13));
        // A shadow in darker gold goes 1 pixel right and down first, and the gold title is drawn
        // over it.
        p.setPen(kGoldDark.darker(150));
        p.drawText(QRect(1, 7, size.width(), kTitleBand - 6), Qt::AlignCenter, title);
        p.setPen(kGold);
        p.drawText(QRect(0, 6, size.width(), kTitleBand - 6), Qt::AlignCenter, title);
    }
    for (const QRect &r : frames) {
        p.fillRect(r, kInset);
        p.setPen(QPen(kWoodDark.darker(140), 2));
        p.drawRect(QRectF(r).adjusted(-1, -1, 1, 1));
        p.setPen(QPen(kGoldDark, 1));
        p.drawRect(QRectF(r).adjusted(-3, -3, 3, 3));
    }
    for (const TextAt &t : texts) {
        p.setFont(BoldFont(t.points));
        p.setPen(kText);
        p.drawText(t.box, Qt::AlignLeft | Qt::AlignVCenter, t.text);
    }
    return pm;
}

QPixmap Message(QSize size, const QStringList &lines, int points)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(BoldFont(points));
    p.setPen(kText);
    // Joined with newlines so each entry starts its own line; wrapping breaks any line wider than
    // the pixmap.
    p.drawText(pm.rect(), Qt::AlignCenter | Qt::TextWordWrap, lines.join(QLatin1Char('\n')));
    return pm;
}

} // namespace quorvane::table::art
