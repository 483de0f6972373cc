// Dice, VIP badges and cards, the reward sprite sheets, exchange prizes and the table felt.
#include "paint.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

const QColor kDieBody(250, 246, 236);
const QColor kDieEdge(150, 136, 110);
const QColor kPip(28, 28, 36);
const QColor kPipRed(206, 28, 36);

// Pip centres as fractions of the face, where 0.25, 0.5 and 0.75 are the grid lines. Values 1 to 5
// have their own layouts; every other value, 6 included, gets two columns of three at rows 0.22,
// 0.5 and 0.78.
QList<QPointF> PipPositions(int pip)
{
    const qreal a = 0.25, b = 0.5, c = 0.75;
    switch (pip) {
    case 1:
        return {{b, b}};
    case 2:
        return {{a, a}, {c, c}};
    case 3:
        return {{a, a}, {b, b}, {c, c}};
    case 4:
        return {{a, a}, {c, a}, {a, c}, {c, c}};
    case 5:
        return {{a, a}, {c, a}, {b, b}, {a, c}, {c, c}};
    default:
        return {{a, 0.22}, {c, 0.22}, {a, b}, {c, b}, {a, 0.78}, {c, 0.78}};
    }
}

// Draws one die face in r, which callers may pass in rotated painter coordinates. Pip positions
// are scaled by r's width and height.
void PaintDieFace(QPainter &p, const QRectF &r, int pip)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kDieBody);
    g.setColorAt(1, QColor(222, 214, 196));
    p.setPen(QPen(kDieEdge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, r.width() * 0.2, r.width() * 0.2);
    const bool red = pip == 1 || pip == 4; // as on Chinese dice
    // A single pip is drawn large, at 0.15 of the width; all others use 0.085.
    const qreal pr = r.width() * (pip == 1 ? 0.15 : 0.085);
    p.setPen(Qt::NoPen);
    for (const QPointF &u : PipPositions(pip)) {
        const QPointF c(r.left() + u.x() * r.width(), r.top() + u.y() * r.height());
        QRadialGradient pg(c - QPointF(pr * 0.3, pr * 0.3), pr * 1.3);
        const QColor base = red ? kPipRed : kPip;
        pg.setColorAt(0, base.lighter(160));
        pg.setColorAt(1, base);
        p.setBrush(pg);
        p.drawEllipse(c, pr, pr);
    }
}

// Badge colour per level. Values outside 0..6 are clamped, so 9 gives the level 6 colour and -3
// gives the level 0 grey.
QColor LevelColour(int level)
{
    static const std::array<QColor, 7> colours = {
        QColor(150, 150, 150), QColor(196, 120, 60), QColor(180, 190, 206), QColor(240, 190, 40),
        QColor(120, 210, 200), QColor(90, 150, 250), QColor(230, 60, 80)};
    return colours[size_t(std::clamp(level, 0, 6))];
}

// Draws one digit as a text path, scaled uniformly so its outline box fits 84% of the cell. It is
// filled with a vertical gradient and stroked with the outline colour.
void PaintDigit(QPainter &p, const QRectF &cell, int digit, const QColor &light, const QColor &dark,
                const QColor &outline)
{
    QFont font = CjkFont(cell.height() * 0.95, true);
    // The family is replaced after CjkFont, so the digits use DejaVu Sans with only the pixel size
    // taken from CjkFont.
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QString::number(digit));
    const QRectF b = path.boundingRect();
    // The smaller of the two ratios wins, so wide or tall digits both fit without being stretched.
    const qreal scale =
        std::min(cell.width() * 0.84 / b.width(), cell.height() * 0.84 / b.height());
    // The mapping reads right to left: move the digit's box centre to the origin, scale it, then
    // move it to the cell centre.
    QTransform t;
    t.translate(cell.center().x(), cell.center().y());
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    path = t.map(path);
    QLinearGradient g(cell.topLeft(), cell.bottomLeft());
    g.setColorAt(0, light);
    // A middle stop at 0.55, halfway between the two colours, keeps the change gradual across the
    // digit.
    g.setColorAt(0.55, Mix(light, dark, 0.5));
    g.setColorAt(1, dark);
    p.setPen(QPen(outline, std::max<qreal>(1.2, cell.height() * 0.05), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
}

// The jade disc (a bi: a flat green ring) of the jade reward.
void PaintJade(QPainter &p, QPointF c, qreal r, qreal alpha)
{
    // Every colour stop takes its alpha from alpha, so passing 0.2 fades the whole disc to a
    // fifth.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(170, 250, 190, int(255 * alpha)));
    g.setColorAt(0.6, QColor(40, 170, 100, int(255 * alpha)));
    g.setColorAt(1, QColor(10, 90, 50, int(255 * alpha)));
    QPainterPath ring;
    ring.addEllipse(c, r, r);
    // A QPainterPath fills with the odd-even rule by default, so the second, smaller circle
    // becomes the hole at 35% of the radius.
    ring.addEllipse(c, r * 0.35, r * 0.35);
    p.setPen(QPen(QColor(8, 70, 40, int(255 * alpha)), 2));
    p.setBrush(g);
    p.drawPath(ring);
    p.setPen(QPen(QColor(220, 255, 230, int(160 * alpha)), 3));
    p.setBrush(Qt::NoBrush);
    // A pale highlight arc from 100° to 160°, which is the upper left of the ring.
    p.drawArc(QRectF(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6), 100 * 16, 60 * 16);
}

// A four-pointed sparkle of half-size s. Each side is a quadratic curve whose control point is the
// centre, which pinches the sides inward between the points.
void PaintSparkle(QPainter &p, QPointF c, qreal s, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(c + QPointF(0, -s));
    path.quadTo(c, c + QPointF(s, 0));
    path.quadTo(c, c + QPointF(0, s));
    path.quadTo(c, c + QPointF(-s, 0));
    path.quadTo(c, c + QPointF(0, -s));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// A dark red rounded panel with a thick coloured border, a thin inner line, a label at the left
// and an empty dark field for digits on the right.
void PaintRewardFrame(QPainter &p, const QRectF &r, const QColor &border, const QString &label)
{
    const qreal rad = r.height() * 0.3;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(120, 30, 20, 235));
    g.setColorAt(1, QColor(60, 10, 8, 235));
    p.setPen(QPen(border, 4));
    p.setBrush(g);
    // Inset by 3 px so the 4 px border stays on the canvas.
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), rad, rad);
    p.setPen(QPen(border.lighter(140), 1.5));
    p.setBrush(Qt::NoBrush);
    // The inner line sits 8 px in, with its radius reduced by 5 to follow the outer curve.
    p.drawRoundedRect(r.adjusted(8, 8, -8, -8), rad - 5, rad - 5);
    // The label box is 1.5 times the frame height wide; a 60 px frame gives a 90 px label.
    const qreal labelWidth = r.height() * 1.5;
    const QRectF labelRect(r.left() + 10, r.top() + 10, labelWidth, r.height() - 20);
    FitText(p, labelRect, label, QColor(255, 226, 120), r.height() * 0.5, QColor(90, 20, 0));
    // The empty field where the digits stand.
    p.setPen(QPen(border.darker(130), 1.5));
    p.setBrush(QColor(20, 4, 2, 200));
    // The field starts 10 px after the label, ends 20 px before the right edge, and takes the
    // middle 56% of the height.
    p.drawRoundedRect(QRectF(labelRect.right() + 10, r.top() + r.height() * 0.22,
                             r.right() - labelRect.right() - 30, r.height() * 0.56),
                      8, 8);
}

} // namespace

// A die. A pip of 1 to 6 draws that face upright and fills the canvas. Otherwise a roll of 0 to 9
// draws one frame of a tumbling die.
Drawn DrawDice(const Entry &e, QString *error)
{
    const int pip = e.intParam(QStringLiteral("pip"), 0);
    const int roll = e.intParam(QStringLiteral("roll"), -1);
    // An entry is rejected only when neither value is in range. A missing pip defaults to 0 and a
    // missing roll to -1, so an entry with neither fails.
    if ((pip < 1 || pip > 6) && (roll < 0 || roll > 9)) {
        *error = QStringLiteral("dice needs pip 1-6 or roll 0-9");
        return {};
    }
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const qreal w = e.size.width();
    // Any pip of 1 or more takes the upright branch, even when roll is also set.
    if (pip >= 1) {
        PaintDieFace(p, QRectF(1.5, 1.5, w - 3, e.size.height() - 3), pip);
    } else {
        // Tumbling: turned, smaller, with speed lines behind it.
        const QPointF c(w / 2, e.size.height() / 2);
        p.setPen(QPen(QColor(250, 240, 210, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 3; ++k) {
            const qreal a = (roll * 36 + 200 + k * 18) * M_PI / 180;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * w * 0.3,
                       c + QPointF(std::cos(a), std::sin(a)) * w * 0.48);
        }
        p.translate(c);
        // Each roll turns the die a further 36°, starting from 17°. Roll 3 gives 125°.
        p.rotate(roll * 36 + 17);
        const qreal s = w * 0.62;
        // The face shown cycles with the roll: roll 3 gives 1 + (17 % 6) = 6, and roll 0 gives 3.
        PaintDieFace(p, QRectF(-s / 2, -s / 2, s, s), 1 + (roll * 5 + 2) % 6);
    }
    p.end();
    return Still(img, GifKey::Transparent, QColor(40, 100, 60));
}

// One frame of an animated VIP shield. The level (1..6) chooses the colour and the "V" label, and
// the frame (0..3) places a moving shine.
Drawn DrawVipIcon(const Entry &e, QString *error)
{
    const int level = e.intParam(QStringLiteral("level"));
    const int frame = e.intParam(QStringLiteral("frame"));
    // A missing level reads as 0 and is rejected; a missing frame reads as 0 and is allowed.
    if (level < 1 || level > 6 || frame < 0 || frame > 3) {
        *error = QStringLiteral("vipicon needs level 1-6 and frame 0-3");
        return {};
    }
    const QColor colour = LevelColour(level);
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const qreal w = e.size.width(), h = e.size.height();
    QPainterPath shield;
    // The shield runs from the top centre down straight sides, then curves to a point at the
    // bottom centre.
    shield.moveTo(w * 0.5, 1);
    shield.lineTo(w - 2, h * 0.22);
    shield.lineTo(w - 3, h * 0.6);
    shield.quadTo(w * 0.75, h * 0.88, w * 0.5, h - 1);
    shield.quadTo(w * 0.25, h * 0.88, 3, h * 0.6);
    shield.lineTo(2, h * 0.22);
    shield.closeSubpath();
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour.darker(140));
    p.setPen(QPen(colour.darker(220), 1));
    p.setBrush(g);
    p.drawPath(shield);
    // A band of light sweeps across the badge, one step per frame; the first picture has it
    // off the left edge.
    p.save();
    // The clip keeps the shine inside the shield. The save and restore end the clip before the
    // label is drawn.
    p.setClipPath(shield);
    // The band starts at -0.9w and steps 0.5w per frame, so frame 3 starts at 0.6w. Frame 0's
    // band, 0.4w wide, ends at -0.5w, entirely left of the badge.
    const qreal x = -w * 0.9 + frame * w * 0.5;
    QLinearGradient shine(x, 0, x + w * 0.4, h);
    shine.setColorAt(0, QColor(255, 255, 240, 0));
    shine.setColorAt(0.5, QColor(255, 255, 240, 150));
    shine.setColorAt(1, QColor(255, 255, 240, 0));
    p.fillRect(QRectF(0, 0, w, h), shine);
    p.restore();
    FitText(p, QRectF(2, h * 0.14, w - 4, h * 0.62), QStringLiteral("V%1").arg(level),
            QColor(255, 250, 230), h * 0.58, colour.darker(250));
    p.end();
    return Still(img, GifKey::Transparent, QColor(40, 100, 60));
}

// A tall membership card in fixed pixel positions, whatever the canvas size. It shows a crown in
// the level colour, the level title, a subtitle and four perk lines.
Drawn DrawVipCard(const Entry &e, QString *error)
{
    // The default of -1 makes a missing level fail; level 0 is accepted.
    const int level = e.intParam(QStringLiteral("level"), -1);
    if (level < 0 || level > 6) {
        *error = QStringLiteral("vipcard needs level 0-6");
        return {};
    }
    const QColor colour = LevelColour(level);
    // The card is rounded: its corners outside the border are transparent, and the window
    // takes the card's shape from them.
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const QRectF r(0, 0, e.size.width(), e.size.height());
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, QColor(70, 30, 90));
    bg.setColorAt(1, QColor(30, 12, 44));
    QPainterPath card;
    // The path is inset half a pixel with 12 px corners, so the pixels outside the curve stay
    // transparent on the canvas.
    card.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(card, bg);
    p.setPen(QPen(QColor(220, 180, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 10, 10);
    // Crown.
    const QPointF c(r.center().x(), 62);
    QPolygonF crown;
    // The crown is drawn around a centre 62 px from the top: a base 36 px each side, outer points
    // at ±40, inner dips at ±18 and the peak 24 px up.
    crown << c + QPointF(-36, 18) << c + QPointF(-40, -16) << c + QPointF(-18, 2)
          << c + QPointF(0, -24) << c + QPointF(18, 2) << c + QPointF(40, -16)
          << c + QPointF(36, 18);
    QLinearGradient cg(0, c.y() - 24, 0, c.y() + 18);
    cg.setColorAt(0, colour.lighter(150));
    cg.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(220), 1.5));
    p.setBrush(cg);
    p.drawPolygon(crown);
    p.setBrush(QColor(230, 40, 70));
    p.drawEllipse(c + QPointF(0, 6), 5, 5);
    FitText(p, QRectF(20, 84, r.width() - 40, 38), QStringLiteral("VIP %1").arg(level),
            QColor(255, 226, 140), 34, QColor(90, 40, 0));
    FitText(p, QRectF(20, 122, r.width() - 40, 24), QString::fromUtf8("尊贵会员特权"),
            QColor(240, 220, 250), 18);
    // The first perk scales with the level: level 3 gives 6 in the message.
    const QStringList perks = {
        QString::fromUtf8("每日登录赠送金币 %1 万").arg(level * 2),
        QString::fromUtf8("动态表情八折"),
        QString::fromUtf8("名字彩色显示"),
        QString::fromUtf8("专属头像边框"),
    };
    p.setFont(CjkFont(14, false));
    // The lines end above the window's member button, which stands at 250 from the top.
    for (int i = 0; i < perks.size(); ++i) {
        // Lines are 22 px apart from y = 154, so the fourth line spans 220..242.
        const QRectF line(48, 154 + i * 22, r.width() - 70, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The bullet sits at x = 36, left of the text, which starts at 48.
        p.drawEllipse(QPointF(36, line.center().y()), 4, 4);
        p.setPen(QColor(236, 226, 244));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, perks[i]);
    }
    p.end();
    // The edge flattens onto the border's gold.
    return Still(img, GifKey::Transparent, QColor(200, 160, 80));
}

// A sprite sheet chosen by "which": a column of ten digits in gold or jade, three stacked prize
// frames, one jade frame, or a 4 x 4 grid of the jade finish animation. Any other value sets an
// error.
Drawn DrawSheet(const Entry &e, QString *error)
{
    const QString which = e.param(QStringLiteral("which"));
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const qreal w = e.size.width(), h = e.size.height();
    if (which == QLatin1String("prizenum") || which == QLatin1String("jadenum")) {
        const bool gold = which == QLatin1String("prizenum");
        // Digit d takes the d-th tenth of the height; for h = 300, digit 7 sits at y 210..240.
        const qreal cell = h / 10;
        for (int d = 0; d < 10; ++d)
            PaintDigit(p, QRectF(0, d * cell, w, cell).adjusted(1, 1, -1, -1), d,
                       gold ? QColor(255, 246, 170) : QColor(200, 255, 210),
                       gold ? QColor(220, 130, 10) : QColor(20, 140, 70),
                       gold ? QColor(100, 40, 0) : QColor(4, 60, 30));
    } else if (which == QLatin1String("prize")) {
        const QColor borders[] = {QColor(250, 200, 60), QColor(250, 140, 40),
                                  QColor(250, 240, 160)};
        // The three frames are stacked, each a third of the height, and differ only in border
        // colour.
        const qreal cell = h / 3;
        for (int k = 0; k < 3; ++k)
            PaintRewardFrame(p, QRectF(0, k * cell, w, cell), borders[k],
                             QString::fromUtf8("奖金"));
    } else if (which == QLatin1String("jadeframe")) {
        PaintRewardFrame(p, QRectF(0, 0, w, h), QColor(90, 220, 140), QString::fromUtf8("翡翠"));
    } else if (which == QLatin1String("jadefinish")) {
        // Sixteen cells: the jade grows in, rays turn round it, sparkles come and go, it fades.
        const qreal cw = w / 4, ch = h / 4;
        for (int k = 0; k < 16; ++k) {
            // Cells are read left to right, then top to bottom: k = 5 is column 1, row 1.
            const QPointF c((k % 4 + 0.5) * cw, (k / 4 + 0.5) * ch);
            // The size grows by 0.15 per cell from 0.25 and reaches full size at k = 5.
            const qreal grow = std::min(1.0, 0.25 + k * 0.15);
            // Only the last four cells fade: k = 12 gives 0.8 and k = 15 gives 0.2.
            const qreal fade = k >= 12 ? 1.0 - (k - 11) * 0.2 : 1.0;
            p.save();
            // The clip keeps glow, rays and sparkles inside their own cell; the restore at the end
            // of the iteration drops it.
            p.setClipRect(QRectF((k % 4) * cw, (k / 4) * ch, cw, ch));
            QRadialGradient glow(c, cw * 0.36 * grow);
            glow.setColorAt(0, QColor(180, 255, 200, int(150 * fade)));
            glow.setColorAt(1, QColor(180, 255, 200, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(c, cw * 0.36 * grow, cw * 0.36 * grow);
            p.translate(c);
            // The whole set of rays turns 11.25° further in each cell; each of the 12 beams is
            // then rotated 30° from the one before.
            p.rotate(k * 11.25);
            for (int ray = 0; ray < 12; ++ray) {
                QPolygonF beam;
                beam << QPointF(0, 0) << QPointF(-cw * 0.04, -cw * 0.47 * grow)
                     << QPointF(cw * 0.04, -cw * 0.47 * grow);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 250, 170, int(110 * fade)));
                p.drawPolygon(beam);
                p.rotate(30);
            }
            // resetTransform drops the cell's translation and rotation, so the sparkles and the
            // disc are placed from the unrotated centre c.
            p.resetTransform();
            // Sparkles behind the disc, the disc on top.
            for (int s = 0; s < 6; ++s) {
                // Sparkle angles move 23° per cell. The distance and size cycle through three
                // values with (s + k) % 3.
                const qreal a = (s * 60 + k * 23) * M_PI / 180;
                const qreal dist = cw * (0.34 + 0.05 * ((s + k) % 3));
                const qreal size = cw * 0.03 * (1 + ((k + s) % 3));
                PaintSparkle(p, c + QPointF(std::cos(a), std::sin(a)) * dist, size * grow,
                             QColor(255, 255, 220, int(230 * fade)));
            }
            PaintJade(p, c, cw * 0.26 * grow, fade);
            p.restore();
        }
    } else {
        *error = QStringLiteral("unknown sheet");
        return {};
    }
    p.end();
    return Still(img);
}

namespace {

// Draws a small picture of a prize chosen by name. The accent colour's hue is (n * 53) % 360, so n
// = 7 gives hue 11. Any unlisted name, including an empty one, falls through to the gift box.
void PaintItemGlyph(QPainter &p, const QRectF &r, const QString &glyph, int n)
{
    const QColor accent = QColor::fromHsv((n * 53) % 360, 150, 220);
    const QPointF c = r.center();
    const qreal u = std::min(r.width(), r.height());
    p.setPen(QPen(QColor(60, 50, 40), 1.2));
    if (glyph == QLatin1String("card")) {
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(c.x() - u * 0.45, c.y() - u * 0.3, u * 0.9, u * 0.6), 4, 4);
        p.setBrush(QColor(240, 200, 80));
        p.drawRoundedRect(QRectF(c.x() - u * 0.32, c.y() - u * 0.12, u * 0.22, u * 0.18), 2, 2);
        p.setPen(QPen(QColor(250, 250, 240), 1.5));
        p.drawLine(QPointF(c.x() - u * 0.32, c.y() + u * 0.16),
                   QPointF(c.x() + u * 0.3, c.y() + u * 0.16));
    } else if (glyph == QLatin1String("pot") || glyph == QLatin1String("kettle")) {
        p.setBrush(QColor(190, 196, 204));
        p.drawRoundedRect(QRectF(c.x() - u * 0.34, c.y() - u * 0.2, u * 0.68, u * 0.52), 8, 8);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(c.x() - u * 0.2, c.y() - u * 0.34, u * 0.4, u * 0.16), 4, 4);
        if (glyph == QLatin1String("kettle")) {
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(c.x() + u * 0.2, c.y() - u * 0.15, u * 0.3, u * 0.35), 90 * 16,
                      -180 * 16);
        }
    } else if (glyph == QLatin1String("oven") || glyph == QLatin1String("tv") ||
               glyph == QLatin1String("tablet")) {
        // The three share a dark body with a gradient screen. The oven's screen stops 0.25u short
        // of the right edge to leave room for two knobs, and the tv adds a stand.
        const bool oven = glyph == QLatin1String("oven");
        p.setBrush(QColor(60, 60, 70));
        const QRectF body(c.x() - u * 0.44, c.y() - u * 0.3, u * 0.88, u * 0.56);
        p.drawRoundedRect(body, 4, 4);
        QLinearGradient scr(body.topLeft(), body.bottomRight());
        scr.setColorAt(0, accent.lighter(150));
        scr.setColorAt(1, accent.darker(150));
        p.setBrush(scr);
        p.drawRect(body.adjusted(4, 4, oven ? -u * 0.25 : -4, -4));
        if (oven) {
            p.setBrush(QColor(200, 200, 200));
            for (int k = 0; k < 2; ++k)
                p.drawEllipse(QPointF(body.right() - u * 0.12, body.top() + u * (0.14 + 0.2 * k)),
                              3, 3);
        } else if (glyph == QLatin1String("tv")) {
            p.drawLine(QPointF(c.x(), body.bottom()), QPointF(c.x(), body.bottom() + u * 0.1));
            p.drawLine(QPointF(c.x() - u * 0.15, body.bottom() + u * 0.1),
                       QPointF(c.x() + u * 0.15, body.bottom() + u * 0.1));
        }
    } else if (glyph == QLatin1String("phone") || glyph == QLatin1String("usb")) {
        // The usb stick is narrower, drawn in the accent colour and given a grey plug on top. The
        // phone is dark with an inset screen.
        const bool usb = glyph == QLatin1String("usb");
        p.setBrush(usb ? accent : QColor(40, 40, 50));
        const QRectF body(c.x() - u * (usb ? 0.14 : 0.2), c.y() - u * 0.38, u * (usb ? 0.28 : 0.4),
                          u * 0.76);
        p.drawRoundedRect(body, 5, 5);
        if (usb) {
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(body.left() + 3, body.top() - u * 0.12, body.width() - 6, u * 0.14));
        } else {
            QLinearGradient scr(body.topLeft(), body.bottomRight());
            scr.setColorAt(0, accent.lighter(150));
            scr.setColorAt(1, accent.darker(140));
            p.setBrush(scr);
            p.drawRect(body.adjusted(3, 6, -3, -8));
        }
    } else if (glyph == QLatin1String("telephone")) {
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(c.x() - u * 0.38, c.y() - u * 0.05, u * 0.76, u * 0.36), 6, 6);
        p.drawRoundedRect(QRectF(c.x() - u * 0.42, c.y() - u * 0.3, u * 0.84, u * 0.16), 6, 6);
        p.setBrush(QColor(240, 236, 220));
        // Six buttons in two rows of three, 0.16u apart across and 0.12u apart down.
        for (int k = 0; k < 6; ++k)
            p.drawEllipse(
                QPointF(c.x() - u * 0.16 + (k % 3) * u * 0.16, c.y() + u * (0.05 + 0.12 * (k / 3))),
                2, 2);
    } else if (glyph == QLatin1String("cup")) {
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(c.x() - u * 0.18, c.y() - u * 0.38, u * 0.36, u * 0.76), 6, 6);
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(c.x() - u * 0.2, c.y() - u * 0.42, u * 0.4, u * 0.1));
    } else { // snack, gift
        p.setBrush(accent);
        const QRectF box(c.x() - u * 0.36, c.y() - u * 0.22, u * 0.72, u * 0.56);
        p.drawRect(box);
        p.setBrush(QColor(240, 60, 60));
        p.drawRect(QRectF(c.x() - u * 0.06, box.top(), u * 0.12, box.height()));
        p.drawEllipse(QPointF(c.x() - u * 0.1, box.top() - u * 0.06), u * 0.1, u * 0.06);
        p.drawEllipse(QPointF(c.x() + u * 0.1, box.top() - u * 0.06), u * 0.1, u * 0.06);
    }
}

} // namespace

// An opaque prize card: a warm radial background and frame, the picture in the upper two-thirds
// and a red name band near the bottom. Every pixel is painted, so it uses GifKey::None.
Drawn DrawItem(const Entry &e, QString *)
{
    QImage img(e.size, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    Begin(p, img);
    const QRectF r(0, 0, e.size.width(), e.size.height());
    QRadialGradient bg(r.center() - QPointF(0, r.height() * 0.15), r.width() * 0.8);
    bg.setColorAt(0, QColor(252, 246, 230));
    bg.setColorAt(1, QColor(220, 204, 170));
    p.fillRect(r, bg);
    p.setPen(QPen(QColor(170, 130, 70), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    // The picture area is the top 66% of the card, inset 6 px at the sides. The glyph name and n
    // come straight from the entry.
    PaintItemGlyph(p, QRectF(6, 4, r.width() - 12, r.height() * 0.66),
                   e.param(QStringLiteral("glyph")), e.intParam(QStringLiteral("n")));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 40, 30, 220));
    // The band spans 72% to 98% of the height, and the text size is 80% of the band height.
    const QRectF band(2, r.height() * 0.72, r.width() - 4, r.height() * 0.26);
    p.drawRect(band);
    FitText(p, band.adjusted(2, 0, -2, 0), e.param(QStringLiteral("text")), QColor(255, 240, 200),
            band.height() * 0.8);
    p.end();
    return Still(img, GifKey::None);
}

// The table background. A wood gradient fills the whole picture, then comes the rounded green
// cloth, a compass ring with the four wind characters, four seat panels and a seeded grain.
Drawn DrawFelt(const Entry &e, QString *)
{
    const qreal w = e.size.width(), h = e.size.height();
    QImage img(e.size, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    Begin(p, img);
    // Wood rim, then the green cloth with a light in the middle.
    QLinearGradient wood(0, 0, 0, h);
    wood.setColorAt(0, QColor(120, 70, 34));
    wood.setColorAt(0.5, QColor(92, 52, 24));
    wood.setColorAt(1, QColor(70, 38, 16));
    p.fillRect(QRectF(0, 0, w, h), wood);
    // The rim is 1.8% of the width; a 1024 px table has an 18.4 px rim, and the cloth corners are
    // twice that.
    const qreal rim = w * 0.018;
    const QRectF cloth(rim, rim, w - 2 * rim, h - 2 * rim);
    QRadialGradient felt(cloth.center() - QPointF(0, h * 0.06), w * 0.62);
    felt.setColorAt(0, QColor(44, 132, 78));
    felt.setColorAt(0.6, QColor(30, 104, 60));
    felt.setColorAt(1, QColor(16, 66, 38));
    p.setPen(QPen(QColor(210, 170, 90), 2));
    p.setBrush(felt);
    p.drawRoundedRect(cloth, rim * 2, rim * 2);
    // A faint compass ring in the middle where the dice fall.
    const QPointF c(w / 2, h * 0.46);
    // Two faint rings at 0.16 and 0.13 of the width; the characters sit between them at 0.145.
    p.setPen(QPen(QColor(120, 200, 140, 60), w * 0.004));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, w * 0.16, w * 0.16);
    p.drawEllipse(c, w * 0.13, w * 0.13);
    const char *const winds[] = {"东", "南", "西", "北"};
    for (int k = 0; k < 4; ++k) {
        // With y growing downward, k = 0 lands below the centre, then right, above and left.
        const qreal a = M_PI / 2 - k * M_PI / 2; // counter-clockwise from the own seat
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * w * 0.145;
        FitText(p, QRectF(at.x() - w * 0.015, at.y() - w * 0.015, w * 0.03, w * 0.03),
                QString::fromUtf8(winds[k]), QColor(150, 220, 170, 90), w * 0.022);
    }
    // The seat panels: dark plates with a gold rim behind each seat's avatar and labels
    // (1024 x 768 design places, scaled with the picture).
    const qreal k = w / 1024.0;
    // The panel rectangles are in design units and are multiplied by k. For an 800 px wide table,
    // k = 0.78125 and the first panel becomes about (3.1, 512.5, 235.9, 84.4).
    const QRectF panels[] = {
        {4, 656, 302, 108}, {2, 8, 330, 80}, {345, 8, 330, 80}, {688, 8, 332, 80}};
    for (const QRectF &r : panels) {
        const QRectF at(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
        QLinearGradient plate(at.topLeft(), at.bottomLeft());
        // Opaque, so the felt's rim does not show through the corner panels.
        plate.setColorAt(0, QColor(52, 32, 14));
        plate.setColorAt(1, QColor(26, 14, 4));
        p.setPen(QPen(QColor(210, 170, 90), 1.5));
        p.setBrush(plate);
        p.drawRoundedRect(at, 8 * k, 8 * k);
    }
    // A little grain in the cloth, the same on every build.
    QRandomGenerator rng(1572);
    p.setPen(Qt::NoPen);
    // About one speck per 180 px² of canvas; 1024 x 768 gives 4369. This loop's k hides the panel
    // scale k above.
    for (int k = 0; k < int(w * h / 180); ++k) {
        const QPointF at(cloth.left() + rng.bounded(cloth.width()),
                         cloth.top() + rng.bounded(cloth.height()));
        // Each speck is randomly either a faint light or a faint dark 1.5 px square, which
        // roughens the cloth without changing its colour.
        p.setBrush(rng.bounded(2) ? QColor(255, 255, 255, 8) : QColor(0, 0, 0, 10));
        p.drawRect(QRectF(at, QSizeF(1.5, 1.5)));
    }
    p.end();
    return Still(img, GifKey::None);
}

} // namespace assetgen
