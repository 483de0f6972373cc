// The twenty player faces and the animated emoticons.
#include "paint.h"
#include "style.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

// Shared dark ink for the emoticons' eyes, smiles, mouth outlines and spirals, so every face reads
// with the same line colour.
const QColor kInkDark(60, 36, 20);

// ---- player faces ------------------------------------------------------------------------

struct Look
{
    // Set in LookOf from n < 10. DrawHead uses it to add the collar, lash ticks, cheek blush,
    // thinner brows and the pinker mouth when it is false.
    bool male;
    QColor skin, hair, shirt, background;
    // Men get 0 to 4 and women 5 to 9. PaintHair switches on this value, and anything not matched
    // by cases 0 to 8 falls to its default.
    int hairStyle;
    bool glasses, hat, earrings, beard;
};

// Derives a fixed look from n alone, so the same n always gives the same face. n 0 to 9 are men
// and 10 to 19 women, and i = n % 10 picks from the tables. The caller keeps n in 0..19. Example n
// = 13: woman, i = 3, skin skins[0], background (9 + 5) % 10 = 4, shirt (21 + 3) % 10 = 4,
// hair[3], style 8 (bun), no glasses or earrings.
Look LookOf(int n)
{
    static const std::array<QColor, 3> skins = {QColor(250, 216, 184), QColor(236, 192, 152),
                                                QColor(212, 160, 118)};
    static const std::array<QColor, 10> backgrounds = {
        QColor(96, 150, 210),  QColor(120, 190, 120), QColor(230, 170, 90),  QColor(190, 120, 190),
        QColor(90, 180, 180),  QColor(220, 120, 110), QColor(150, 150, 210), QColor(200, 190, 100),
        QColor(110, 160, 110), QColor(170, 130, 100)};
    static const std::array<QColor, 10> shirts = {
        QColor(40, 80, 160),  QColor(180, 40, 40), QColor(40, 120, 70), QColor(90, 60, 140),
        QColor(200, 120, 30), QColor(30, 30, 40),  QColor(150, 30, 80), QColor(20, 110, 130),
        QColor(110, 80, 50),  QColor(60, 60, 60)};
    Look l;
    l.male = n < 10;
    const int i = n % 10;
    l.skin = skins[size_t(i % 3)];
    // 3 shares no factor with 10, so i * 3 % 10 visits all ten backgrounds for i 0..9. The ten men
    // get distinct backgrounds, and so do the ten women, with their set shifted by 5. Example n =
    // 7: (21 + 0) % 10 = 1.
    l.background = backgrounds[size_t((i * 3 + (l.male ? 0 : 5)) % 10)];
    // Same idea with the multiplier 7, also coprime with 10, so within each sex no two faces share
    // a shirt. Example n = 7: 49 % 10 = 9.
    l.shirt = shirts[size_t((i * 7 + (l.male ? 0 : 3)) % 10)];
    if (l.male) {
        static const std::array<QColor, 4> hair = {QColor(28, 24, 22), QColor(70, 44, 26),
                                                   QColor(40, 30, 26), QColor(96, 62, 36)};
        // i == 9 overrides the table with grey. Together with the glasses and beard below, that
        // face is the oldest-looking man.
        l.hair = i == 9 ? QColor(170, 170, 170) : hair[size_t(i % 4)];
        l.hairStyle = i % 5;
        l.glasses = i == 2 || i == 7 || i == 9;
        l.hat = i == 5;
        l.beard = i == 8 || i == 9;
        l.earrings = false;
    } else {
        static const std::array<QColor, 4> hair = {QColor(30, 24, 24), QColor(110, 60, 30),
                                                   QColor(80, 36, 30), QColor(150, 96, 50)};
        l.hair = hair[size_t(i % 4)];
        // The + 5 keeps women's styles in 5..9, clear of the men's 0..4 in PaintHair.
        l.hairStyle = 5 + i % 5;
        l.glasses = i == 4;
        l.hat = false;
        l.beard = false;
        l.earrings = i == 1 || i == 6 || i == 8;
    }
    return l;
}

// DrawHead calls this twice: with back true before the face, for hair that shows behind or around
// the head, and with back false after the face ellipse, for hair lying over the forehead. Styles 0
// to 4 draw nothing in the back pass. Chord angles are in sixteenths of a degree, so 0 to 180 * 16
// is the upper half of the ellipse.
void PaintHair(QPainter &p, const Look &l, const QRectF &head, bool back)
{
    const qreal w = head.width(), h = head.height();
    const QPointF c = head.center();
    p.setPen(Qt::NoPen);
    p.setBrush(l.hair);
    switch (l.hairStyle) {
    case 0: // short and neat
        if (!back)
            p.drawChord(head.adjusted(-2, -4, 2, h * 0.1), 0, 180 * 16);
        break;
    case 1: { // spiky
        if (back)
            break;
        QPolygonF spikes;
        // Each polygon starts and ends on the sides, slightly above the head's centre, so the
        // spikes join the face outline.
        spikes << QPointF(head.left() - 2, c.y() - h * 0.05);
        // Seven points along the top, k = 0..6. Even k sit 1 px above the head and odd k 9 px,
        // giving three tall spikes at k = 1, 3 and 5. Example w = 24: x steps are 4 px.
        for (int k = 0; k <= 6; ++k) {
            const qreal x = head.left() + w * k / 6.0;
            spikes << QPointF(x, head.top() - (k % 2 ? 9 : 1));
        }
        // Closes along a line h * 0.2 below the head top, so the polygon's lower edge is hidden
        // inside the face's top.
        spikes << QPointF(head.right() + 2, c.y() - h * 0.05)
               << QPointF(head.right(), head.top() + h * 0.2)
               << QPointF(head.left(), head.top() + h * 0.2);
        p.drawPolygon(spikes);
        break;
    }
    case 2: // side parting
        if (!back) {
            p.drawChord(head.adjusted(-2, -5, 2, h * 0.05), 0, 180 * 16);
            // A second ellipse on the left half adds the swept side of the parting over the cap.
            p.drawEllipse(QRectF(head.left() - 2, head.top() + 2, w * 0.5, h * 0.32));
        }
        break;
    case 3: // very short
        if (!back)
            p.drawChord(head.adjusted(0, -2, 0, -h * 0.25), 0, 180 * 16);
        break;
    case 4: // thin on top, hair at the sides
        if (!back) {
            // Two side tufts, each w * 0.2 wide, with no cap on top. The right one starts w * 0.17
            // in, so it overhangs the head edge by w * 0.03, mirroring the left one's 3 px
            // overhang.
            p.drawEllipse(QRectF(head.left() - 3, c.y() - h * 0.2, w * 0.2, h * 0.35));
            p.drawEllipse(QRectF(head.right() - w * 0.17, c.y() - h * 0.2, w * 0.2, h * 0.35));
        }
        break;
    case 5: // long straight
        // Back layer: a rounded slab 12 px wider and 1.25 head-heights tall. The face is painted
        // over it, so it shows as hair framing the face and falling below it.
        if (back)
            p.drawRoundedRect(QRectF(head.left() - 6, head.top() - 4, w + 12, h * 1.25), 14, 14);
        else
            p.drawChord(head.adjusted(-4, -6, 4, h * 0.15), 0, 180 * 16);
        break;
    case 6: // bob
        if (back)
            p.drawRoundedRect(QRectF(head.left() - 6, head.top() - 5, w + 12, h * 0.95), 16, 16);
        else
            p.drawChord(head.adjusted(-5, -6, 5, h * 0.2), 0, 180 * 16);
        break;
    case 7: // ponytail
        if (back)
            p.drawEllipse(QRectF(head.right() - 4, head.top() + h * 0.1, w * 0.35, h * 0.75));
        else
            p.drawChord(head.adjusted(-3, -5, 3, h * 0.1), 0, 180 * 16);
        break;
    case 8: // bun
        if (back)
            p.drawEllipse(QPointF(c.x(), head.top() - 6), w * 0.22, h * 0.18);
        else
            p.drawChord(head.adjusted(-3, -5, 3, h * 0.1), 0, 180 * 16);
        break;
    // Handles style 9 and any value that cases 0 to 8 do not match.
    default: // two pigtails
        if (back) {
            p.drawEllipse(QRectF(head.left() - w * 0.3, c.y() - h * 0.1, w * 0.32, h * 0.6));
            p.drawEllipse(QRectF(head.right() - 2, c.y() - h * 0.1, w * 0.32, h * 0.6));
        } else {
            p.drawChord(head.adjusted(-3, -5, 3, h * 0.1), 0, 180 * 16);
        }
        break;
    }
}

} // namespace

// Paints in a fixed back-to-front order: background, back hair, shoulders and neck, ears and face,
// earrings, front hair, hat, features, beard, glasses, frame. Each layer relies on covering the
// ones before it; for example, the face ellipse hides the middle of the back hair. Head geometry
// scales with the image, while eye, lash and frame sizes are fixed pixels.
Drawn DrawHead(const Entry &e, QString *error)
{
    const int n = e.intParam(QStringLiteral("n"), -1);
    // The range matches the 20 looks LookOf can make. Out-of-range or missing n (default -1) sets
    // the error and returns an empty Drawn.
    if (n < 0 || n > 19) {
        *error = QStringLiteral("n must be 0 to 19");
        return {};
    }
    const Look l = LookOf(n);
    const qreal w = e.size.width(), h = e.size.height();
    QImage img(e.size, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    Begin(p, img);
    // Background: a soft radial light in the seat's colour, framed in gold.
    img.fill(QColor(74, 44, 20)); // the wood behind the frame's round corners
    QRadialGradient bg(QPointF(w * 0.5, h * 0.35), w * 0.8);
    bg.setColorAt(0, l.background.lighter(140));
    bg.setColorAt(1, l.background.darker(115));
    // Everything up to setClipping(false) stays inside this rounded shape. This includes the
    // shoulders, whose rect runs past the image bottom.
    p.setClipPath(RoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 9));
    p.fillRect(img.rect(), bg);

    // Example for a 60×60 image: the head is 24 wide and 27.6 high, from (18, 12). Ears, eyes,
    // hair and hat are all placed relative to this rect.
    const QRectF head(w * 0.3, h * 0.2, w * 0.4, h * 0.46);
    PaintHair(p, l, head, true);
    // Shoulders and neck.
    p.setPen(QPen(l.shirt.darker(150), 1));
    p.setBrush(l.shirt);
    // The rect ends at 1.16 h, below the image, so only its rounded top shows as shoulders.
    p.drawRoundedRect(QRectF(w * 0.12, h * 0.76, w * 0.76, h * 0.4), w * 0.2, w * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(l.skin.darker(108));
    // The neck is drawn after the shoulders, so its base overlaps their top by 0.02 h. The face
    // drawn later covers its top end.
    p.drawRect(QRectF(w * 0.44, h * 0.6, w * 0.12, h * 0.18));
    if (!l.male) {
        p.setBrush(l.skin);
        QPolygonF collar;
        // For women, a skin-coloured V over the shirt forms a neckline from 0.4 w to 0.6 w,
        // dipping to 0.86 h.
        collar << QPointF(w * 0.4, h * 0.76) << QPointF(w * 0.5, h * 0.86)
               << QPointF(w * 0.6, h * 0.76);
        p.drawPolygon(collar);
    }
    // Ears and face.
    p.setPen(QPen(l.skin.darker(135), 0.8));
    p.setBrush(l.skin);
    // The ears straddle the head edges and come before the head ellipse, so the face hides their
    // inner halves.
    p.drawEllipse(QRectF(head.left() - w * 0.04, head.center().y() - h * 0.06, w * 0.08, h * 0.12));
    p.drawEllipse(
        QRectF(head.right() - w * 0.04, head.center().y() - h * 0.06, w * 0.08, h * 0.12));
    p.drawEllipse(head);
    if (l.earrings) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 210, 60));
        // Gold dots 1 px outside each head edge, 0.07 h below the centre, where the ears hang.
        p.drawEllipse(QPointF(head.left() - 1, head.center().y() + h * 0.07), 1.8, 1.8);
        p.drawEllipse(QPointF(head.right() + 1, head.center().y() + h * 0.07), 1.8, 1.8);
    }
    PaintHair(p, l, head, false);
    if (l.hat) {
        p.setPen(QPen(QColor(120, 20, 20), 1));
        p.setBrush(QColor(200, 40, 40));
        // Drawn after the front hair, so the hat's taller cap (8 px above the head) covers it. The
        // rounded bar starting at the centre and running w * 0.34 right is a peak to one side.
        p.drawChord(head.adjusted(-3, -8, 3, h * 0.02), 0, 180 * 16);
        p.drawRoundedRect(QRectF(head.center().x() - 2, head.top() - 3, w * 0.34, 5), 2, 2);
    }
    // Eyes, brows, nose and mouth.
    const qreal eyeY = head.top() + head.height() * 0.5;
    const qreal eyeDx = head.width() * 0.2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 26, 20));
    // s = -1 is the left feature and s = 1 the right, so one expression mirrors every feature.
    for (int s : {-1, 1}) {
        p.drawEllipse(QPointF(head.center().x() + s * eyeDx, eyeY), 2.2, l.male ? 2.4 : 2.8);
        if (!l.male) {
            // A short outward-and-up tick past each eye's outer edge. The pen goes back to NoPen
            // afterwards so the highlight and next eye get no outline.
            p.setPen(QPen(QColor(36, 26, 20), 1));
            p.drawLine(QPointF(head.center().x() + s * (eyeDx + 2.5), eyeY - 2.5),
                       QPointF(head.center().x() + s * (eyeDx + 4), eyeY - 4));
            p.setPen(Qt::NoPen);
        }
        // A light catchlight up and to the right of each pupil. The dark brush is restored for the
        // next loop pass.
        p.setBrush(QColor(250, 250, 244));
        p.drawEllipse(QPointF(head.center().x() + s * eyeDx + 0.7, eyeY - 0.8), 0.7, 0.7);
        p.setBrush(QColor(36, 26, 20));
    }
    // Brows take a darker hair colour, 1.6 px for men and 1.0 for women.
    p.setPen(QPen(l.hair.darker(110), l.male ? 1.6 : 1.0, Qt::SolidLine, Qt::RoundCap));
    for (int s : {-1, 1})
        p.drawLine(QPointF(head.center().x() + s * (eyeDx - 3), eyeY - 5.5),
                   QPointF(head.center().x() + s * (eyeDx + 3), eyeY - (l.male ? 6 : 7)));
    p.setPen(QPen(l.skin.darker(140), 1));
    // The nose is a short stroke from 2 to 6 px below the eye line, leaning 1 px left.
    p.drawLine(QPointF(head.center().x(), eyeY + 2), QPointF(head.center().x() - 1, eyeY + 6));
    if (!l.male) {
        p.setPen(Qt::NoPen);
        // Alpha 120 lets the skin show through the cheek blush, placed 1.3 eye offsets out and 6
        // px below the eyes.
        p.setBrush(QColor(250, 140, 140, 120));
        for (int s : {-1, 1})
            p.drawEllipse(QPointF(head.center().x() + s * eyeDx * 1.3, eyeY + 6), 3, 2);
    }
    p.setPen(QPen(l.male ? QColor(150, 60, 50) : QColor(210, 60, 80), l.male ? 1.3 : 1.8,
                  Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Starts at -20° and sweeps 140° clockwise, through the bottom at -90° to -160°. The lower arc
    // of the 10×7 box is the smile.
    p.drawArc(QRectF(head.center().x() - 5, eyeY + 4, 10, 7), -20 * 16, -140 * 16);
    if (l.beard) {
        p.setPen(Qt::NoPen);
        // The hair colour at alpha 170, so the skin tints it. The chord runs counter-clockwise
        // from 200° to 340°, passing the bottom, and covers the jaw from the head's middle down.
        p.setBrush(QColor(l.hair.red(), l.hair.green(), l.hair.blue(), 170));
        p.drawChord(
            QRectF(head.left() + 3, head.center().y() - 2, head.width() - 6, head.height() * 0.62),
            200 * 16, 140 * 16);
    }
    if (l.glasses) {
        p.setPen(QPen(QColor(30, 30, 40), 1.2));
        p.setBrush(QColor(200, 230, 250, 60));
        // 9×7 lenses centred on each eye, with a faint translucent fill. The line joins their
        // inner edges as the bridge.
        for (int s : {-1, 1})
            p.drawRoundedRect(QRectF(head.center().x() + s * eyeDx - 4.5, eyeY - 3.5, 9, 7), 2, 2);
        p.drawLine(QPointF(head.center().x() - eyeDx + 4.5, eyeY),
                   QPointF(head.center().x() + eyeDx - 4.5, eyeY));
    }
    // Gold frame.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 170, 80), 3));
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 8, 8);
    p.setPen(QPen(QColor(110, 70, 20), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 9, 9);
    p.end();
    return Still(img, GifKey::None);
}

// ---- emoticons ---------------------------------------------------------------------------

namespace {

// Bundles what every face helper needs. It holds a reference to the painter, so it must not
// outlive it. Kinds that move the face change c before FaceBase, and every later helper follows
// the move.
struct Emo
{
    QPainter &p;
    QPointF c; // centre of the face
    qreal r;   // radius of the face
};

// Two cubics leave the bottom tip at 0.9 s below c, meet at c as the top notch, and return. The
// control points at ±1.4 s give the lobes, which rise to about s above c.
void Heart(QPainter &p, QPointF c, qreal s, const QColor &colour)
{
    QPainterPath h;
    h.moveTo(c + QPointF(0, s * 0.9));
    h.cubicTo(c + QPointF(-s * 1.4, -s * 0.1), c + QPointF(-s * 0.6, -s * 1.1), c);
    h.cubicTo(c + QPointF(s * 0.6, -s * 1.1), c + QPointF(s * 1.4, -s * 0.1),
              c + QPointF(0, s * 0.9));
    p.setPen(QPen(colour.darker(140), 0.8));
    p.setBrush(colour);
    p.drawPath(h);
}

// A teardrop with its point 1.4 s above c and a round bottom s below. The side controls at ±s give
// its width.
void Drop(QPainter &p, QPointF c, qreal s, const QColor &colour)
{
    QPainterPath d;
    d.moveTo(c + QPointF(0, -s * 1.4));
    d.cubicTo(c + QPointF(s * 0.2, -s * 0.6), c + QPointF(s, 0), c + QPointF(0, s));
    d.cubicTo(c + QPointF(-s, 0), c + QPointF(-s * 0.2, -s * 0.6), c + QPointF(0, -s * 1.4));
    p.setPen(QPen(colour.darker(150), 0.8));
    p.setBrush(colour);
    p.drawPath(d);
}

// The gradient's centre sits up and left of the face, which gives a highlight there and a darker
// rim. Each helper sets its own pen and brush, because painter state carries over between calls.
void FaceBase(const Emo &e, const QColor &tint = QColor(255, 214, 60))
{
    QRadialGradient g(e.c - QPointF(e.r * 0.35, e.r * 0.4), e.r * 1.5);
    g.setColorAt(0, tint.lighter(130));
    g.setColorAt(0.7, tint);
    g.setColorAt(1, tint.darker(130));
    e.p.setPen(QPen(tint.darker(190), 1.2));
    e.p.setBrush(g);
    e.p.drawEllipse(e.c, e.r, e.r);
}

// open scales the eye height. Below 0.2 each eye becomes a horizontal line, so Eyes(e, 0.1) is a
// blink and Eyes(e, 0.0) a sleeping eye. dy moves both eyes down by pixels.
void Eyes(const Emo &e, qreal open = 1.0, qreal dy = 0)
{
    e.p.setPen(Qt::NoPen);
    e.p.setBrush(kInkDark);
    for (int s : {-1, 1}) {
        const QPointF eye = e.c + QPointF(s * e.r * 0.35, -e.r * 0.22 + dy);
        if (open < 0.2) {
            e.p.setPen(QPen(kInkDark, e.r * 0.08, Qt::SolidLine, Qt::RoundCap));
            e.p.drawLine(eye - QPointF(e.r * 0.13, 0), eye + QPointF(e.r * 0.13, 0));
            e.p.setPen(Qt::NoPen);
        } else {
            e.p.drawEllipse(eye, e.r * 0.1, e.r * 0.16 * open);
        }
    }
}

// Upper-half arcs (0° to 180°) give upturned, squeezed-shut eyes.
void ClosedHappyEyes(const Emo &e)
{
    e.p.setPen(QPen(kInkDark, e.r * 0.09, Qt::SolidLine, Qt::RoundCap));
    e.p.setBrush(Qt::NoBrush);
    for (int s : {-1, 1})
        e.p.drawArc(QRectF(e.c.x() + s * e.r * 0.35 - e.r * 0.15, e.c.y() - e.r * 0.32, e.r * 0.3,
                           e.r * 0.24),
                    0, 180 * 16);
}

// width narrows the arc around the centre; for example 0.5 is a small smile. The arc runs
// clockwise from -15° through the bottom to -165°.
void Smile(const Emo &e, qreal width = 1.0)
{
    e.p.setPen(QPen(kInkDark, e.r * 0.09, Qt::SolidLine, Qt::RoundCap));
    e.p.setBrush(Qt::NoBrush);
    e.p.drawArc(
        QRectF(e.c.x() - e.r * 0.45 * width, e.c.y() - e.r * 0.15, e.r * 0.9 * width, e.r * 0.6),
        -15 * 16, -150 * 16);
}

// With grin, the path is a flat top edge plus the lower half of an ellipse centred on that edge,
// like a D on its back. QPainterPath::arcTo takes whole degrees, so -180 sweeps clockwise under
// the edge. The + 2 keeps a 2 px mouth when open is 0. Without grin it is an oval, used for the
// shocked face.
void OpenMouth(const Emo &e, qreal open, bool grin = true)
{
    QPainterPath m;
    const QRectF box(e.c.x() - e.r * 0.45, e.c.y() + e.r * 0.05, e.r * 0.9, e.r * 0.55 * open + 2);
    if (grin) {
        m.moveTo(box.topLeft());
        m.lineTo(box.topRight());
        m.arcTo(QRectF(box.left(), box.top() - box.height(), box.width(), box.height() * 2), 0,
                -180);
    } else {
        m.addEllipse(box);
    }
    e.p.setPen(QPen(kInkDark, 1));
    e.p.setBrush(QColor(120, 20, 20));
    e.p.drawPath(m);
    e.p.setPen(Qt::NoPen);
    e.p.setBrush(QColor(240, 110, 110));
    // The tongue is an ellipse centred a quarter of the box height above its bottom.
    e.p.drawEllipse(QPointF(box.center().x(), box.bottom() - box.height() * 0.25),
                    box.width() * 0.22, box.height() * 0.2);
}

void Blush(const Emo &e, int alpha = 120)
{
    e.p.setPen(Qt::NoPen);
    e.p.setBrush(QColor(250, 110, 110, alpha));
    for (int s : {-1, 1})
        e.p.drawEllipse(e.c + QPointF(s * e.r * 0.58, e.r * 0.12), e.r * 0.17, e.r * 0.1);
}

void Hand(QPainter &p, QPointF c, qreal s, qreal angleDeg, bool thumb)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    p.setPen(QPen(QColor(150, 100, 20), 1));
    p.setBrush(QColor(255, 220, 90));
    p.drawRoundedRect(QRectF(-s * 0.55, -s * 0.3, s * 1.1, s * 0.9), s * 0.3, s * 0.3);
    if (thumb) {
        p.drawRoundedRect(QRectF(-s * 0.2, -s * 0.95, s * 0.4, s * 0.8), s * 0.2, s * 0.2);
    } else {
        for (int k = 0; k < 4; ++k)
            p.drawRoundedRect(QRectF(-s * 0.55 + k * s * 0.28, -s * 0.85, s * 0.24, s * 0.65),
                              s * 0.12, s * 0.12);
    }
    p.restore();
}

void Star(QPainter &p, QPointF c, qreal s, const QColor &colour)
{
    QPolygonF star;
    // Ten vertices 36° apart, starting straight up (-π/2), alternating between radius s and 0.42
    // s: a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal rr = i % 2 ? s * 0.42 : s;
        star << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    p.setPen(QPen(colour.darker(150), 0.7));
    p.setBrush(colour);
    p.drawPolygon(star);
}

void Spiral(QPainter &p, QPointF c, qreal s, qreal turn)
{
    QPainterPath path;
    // 41 points with the angle growing 0.45 rad each and the radius growing linearly from 0 to s.
    // That is 18 rad in all, about 2.9 turns. turn rotates the whole spiral.
    for (int i = 0; i <= 40; ++i) {
        const qreal a = turn + i * 0.45;
        const qreal rr = s * i / 40.0;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        // The first point starts the path; the rest extend it.
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    p.setPen(QPen(kInkDark, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Draws frame f of n of emoticon kind k.
void PaintEmoticonFrame(QPainter &p, const QString &kind, int f, int n, qreal size)
{
    // t runs 0, 1/n, ... up to (n-1)/n and never reaches 1. Every wave, fmod and angle therefore
    // completes one cycle without repeating frame 0 at the end, so the loop is seamless. Example n
    // = 6, f = 1: t = 0.1667 and wave = 0.866.
    const qreal t = qreal(f) / n;
    const qreal wave = std::sin(t * 2 * M_PI);
    // The face sits 2 px below the middle; its radius is 0.38 of the size, e.g. 18.24 for 48.
    const QPointF centre(size / 2, size / 2 + 2);
    const qreal radius = size * 0.38;
    Emo e{p, centre, radius};
    if (kind == QLatin1String("wink")) {
        FaceBase(e);
        p.setPen(Qt::NoPen);
        p.setBrush(kInkDark);
        p.drawEllipse(e.c + QPointF(-e.r * 0.35, -e.r * 0.22), e.r * 0.1, e.r * 0.16);
        // Integer division picks the middle third; for n = 6 the eye is shut on frames 2 and 3.
        const bool shut = f >= n / 3 && f < 2 * n / 3;
        if (shut) {
            p.setPen(QPen(kInkDark, e.r * 0.09, Qt::SolidLine, Qt::RoundCap));
            // The shut right eye is a short stroke slanting slightly up outward, drawn with the
            // round-capped pen.
            p.drawLine(e.c + QPointF(e.r * 0.2, -e.r * 0.2), e.c + QPointF(e.r * 0.5, -e.r * 0.25));
        } else {
            p.drawEllipse(e.c + QPointF(e.r * 0.35, -e.r * 0.22), e.r * 0.1, e.r * 0.16);
        }
        Smile(e);
        if (shut)
            Star(p, e.c + QPointF(e.r * 0.95, -e.r * 0.75), e.r * 0.22, QColor(255, 240, 120));
    } else if (kind == QLatin1String("smile")) {
        // The face bobs ±2 px with the wave. The blink comes only on the last frame.
        e.c.ry() += wave * 2;
        FaceBase(e);
        Eyes(e, f == n - 1 ? 0.1 : 1.0);
        Smile(e);
        Blush(e, 70);
    } else if (kind == QLatin1String("laugh")) {
        // The face alternates between 1.5 px up and 1.5 px down. The mouth opens 0.8 or 1.0, and
        // the two tear drops bounce out of step with each other.
        e.c.ry() += (f % 2) * 3 - 1.5;
        FaceBase(e);
        ClosedHappyEyes(e);
        OpenMouth(e, 0.8 + 0.2 * (f % 2));
        Drop(p, e.c + QPointF(-e.r * 0.75, -e.r * 0.05 + (f % 2) * 3), e.r * 0.12,
             QColor(120, 190, 250));
        Drop(p, e.c + QPointF(e.r * 0.75, -e.r * 0.05 + ((f + 1) % 2) * 3), e.r * 0.12,
             QColor(120, 190, 250));
    } else if (kind == QLatin1String("cry")) {
        FaceBase(e, QColor(250, 210, 90));
        p.setPen(QPen(kInkDark, e.r * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int s : {-1, 1})
            p.drawArc(QRectF(e.c.x() + s * e.r * 0.35 - e.r * 0.14, e.c.y() - e.r * 0.3, e.r * 0.28,
                             e.r * 0.2),
                      0, -180 * 16);
        p.drawArc(QRectF(e.c.x() - e.r * 0.3, e.c.y() + e.r * 0.3, e.r * 0.6, e.r * 0.4), 20 * 16,
                  140 * 16);
        for (int s : {-1, 1})
            for (int k = 0; k < 2; ++k) {
                // Two drops per eye, half a cycle apart, each falling 1.1 r and wrapping back to
                // the top through fmod.
                const qreal y = std::fmod(t + k * 0.5, 1.0);
                Drop(p, e.c + QPointF(s * e.r * 0.38, -e.r * 0.05 + y * e.r * 1.1), e.r * 0.1,
                     QColor(110, 180, 250));
            }
    } else if (kind == QLatin1String("angry")) {
        // 0.5 + 0.5 * wave runs 0 to 1 and back, so the tint is mixed between orange and red in
        // step with the loop.
        FaceBase(e, Mix(QColor(255, 170, 60), QColor(240, 70, 40), 0.5 + 0.5 * wave));
        p.setPen(QPen(kInkDark, e.r * 0.1, Qt::SolidLine, Qt::RoundCap));
        // Each brow slopes down towards the nose, from 0.48 r above the centre at the outside to
        // 0.3 r inside.
        p.drawLine(e.c + QPointF(-e.r * 0.55, -e.r * 0.48), e.c + QPointF(-e.r * 0.18, -e.r * 0.3));
        p.drawLine(e.c + QPointF(e.r * 0.55, -e.r * 0.48), e.c + QPointF(e.r * 0.18, -e.r * 0.3));
        // Eyes narrowed to 0.7 and lowered 3 px under the brows.
        Eyes(e, 0.7, 3);
        p.drawArc(QRectF(e.c.x() - e.r * 0.35, e.c.y() + e.r * 0.3, e.r * 0.7, e.r * 0.4), 20 * 16,
                  140 * 16);
        p.setPen(Qt::NoPen);
        // Three puffs a third of a cycle apart rise half a radius, grow from radius 3 to 7, and
        // fade from alpha 200 to 0.
        for (int k = 0; k < 3; ++k) {
            const qreal y = std::fmod(t + k / 3.0, 1.0);
            p.setBrush(QColor(240, 240, 240, int(200 * (1 - y))));
            p.drawEllipse(QPointF(e.c.x() + (k - 1) * e.r * 0.5, e.c.y() - e.r * (1.0 + y * 0.5)),
                          3 + y * 4, 3 + y * 4);
        }
    } else if (kind == QLatin1String("sweat")) {
        FaceBase(e);
        Eyes(e, 0.6);
        p.setPen(QPen(kInkDark, e.r * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(e.c + QPointF(-e.r * 0.3, e.r * 0.4), e.c + QPointF(e.r * 0.3, e.r * 0.35));
        // The drop slides from 0.6 r above the centre to about 0.3 r below over the loop, then
        // jumps back.
        Drop(p, e.c + QPointF(e.r * 0.7, -e.r * 0.6 + t * e.r * 0.9), e.r * 0.16,
             QColor(120, 200, 250));
    } else if (kind == QLatin1String("love")) {
        FaceBase(e);
        // The heart eyes pulse between 0.15 r and 0.25 r.
        const qreal s = e.r * (0.2 + 0.05 * wave);
        Heart(p, e.c + QPointF(-e.r * 0.35, -e.r * 0.2), s, QColor(240, 40, 70));
        Heart(p, e.c + QPointF(e.r * 0.35, -e.r * 0.2), s, QColor(240, 40, 70));
        OpenMouth(e, 0.6);
        const qreal y = std::fmod(t, 1.0);
        // fmod(t, 1.0) equals t here, so the small heart rises once per loop from 0.45 to 0.1 of
        // the size.
        Heart(p, QPointF(size * 0.85, size * (0.45 - 0.35 * y)), 3.5, QColor(250, 90, 130, 230));
    } else if (kind == QLatin1String("sleep")) {
        FaceBase(e, QColor(250, 220, 110));
        Eyes(e, 0.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 20, 20));
        // The snoring mouth breathes, with its height growing by 0 to 3 px over the wave.
        p.drawEllipse(e.c + QPointF(0, e.r * 0.45), e.r * 0.12, e.r * 0.08 + 1.5 * (1 + wave));
        // Three Z's a third of a cycle apart drift up and right, with a size argument growing from
        // 8 to 14 and alpha falling from 255 to about 76.
        for (int k = 0; k < 3; ++k) {
            const qreal y = std::fmod(t + k / 3.0, 1.0);
            FitText(p, QRectF(e.c.x() + e.r * 0.5 + y * 8, e.c.y() - e.r - y * 12, 14, 14),
                    QStringLiteral("Z"), QColor(60, 90, 200, int(255 * (1 - y * 0.7))), 8 + y * 6,
                    QColor(240, 240, 250));
        }
    } else if (kind == QLatin1String("shock")) {
        // The whole face jitters 2 px left or right on alternate frames.
        e.c.rx() += (f % 2 ? 2 : -2);
        FaceBase(e);
        p.setPen(QPen(kInkDark, 1));
        p.setBrush(QColor(250, 250, 244));
        // The whites are drawn first and the small pupils on top of them.
        for (int s : {-1, 1})
            p.drawEllipse(e.c + QPointF(s * e.r * 0.35, -e.r * 0.25), e.r * 0.2, e.r * 0.24);
        p.setBrush(kInkDark);
        for (int s : {-1, 1})
            p.drawEllipse(e.c + QPointF(s * e.r * 0.35, -e.r * 0.25), e.r * 0.07, e.r * 0.07);
        OpenMouth(e, 0.8, false);
        p.setPen(QPen(QColor(90, 90, 140), 1.2));
        // Three short outward strokes fan out above the head.
        for (int k = 0; k < 3; ++k)
            p.drawLine(QPointF(e.c.x() - e.r * 0.4 + k * e.r * 0.4, e.c.y() - e.r * 1.05),
                       QPointF(e.c.x() - e.r * 0.5 + k * e.r * 0.5, e.c.y() - e.r * 1.25));
    } else if (kind == QLatin1String("bye")) {
        FaceBase(e);
        Eyes(e);
        Smile(e);
        // -25 + 30 * wave swings the open hand between -55° and 5° beside the face.
        Hand(p, e.c + QPointF(e.r * 0.95, e.r * 0.1), e.r * 0.42, -25 + 30 * wave, false);
    } else if (kind == QLatin1String("cool")) {
        FaceBase(e);
        Smile(e, 0.8);
        // The sunglasses drop during the first half of the loop and then stay: drop = min(1, 2t).
        // y goes from -1.3 r to -0.22 r. For n = 6 they land at f = 3, and a glint appears on odd
        // frames after that.
        const qreal drop = std::min(1.0, t * 2.0);
        const qreal y = -e.r * 1.3 + drop * e.r * 1.08;
        p.setPen(QPen(QColor(20, 20, 20), 1.5));
        p.setBrush(QColor(30, 30, 40));
        for (int s : {-1, 1})
            p.drawRoundedRect(
                QRectF(e.c.x() + s * e.r * 0.36 - e.r * 0.28, e.c.y() + y, e.r * 0.56, e.r * 0.32),
                3, 3);
        p.drawLine(QPointF(e.c.x() - e.r * 0.1, e.c.y() + y + 3),
                   QPointF(e.c.x() + e.r * 0.1, e.c.y() + y + 3));
        if (drop >= 1.0 && f % 2)
            Star(p, e.c + QPointF(e.r * 0.6, -e.r * 0.35), e.r * 0.18, QColor(255, 250, 200));
    } else if (kind == QLatin1String("thumb")) {
        FaceBase(e);
        ClosedHappyEyes(e);
        Smile(e);
        // std::abs(wave) makes the thumb bob up by up to 3 px twice per loop.
        Hand(p, e.c + QPointF(e.r * 0.9, e.r * 0.55 - 3 * std::abs(wave)), e.r * 0.45, 0, true);
    } else if (kind == QLatin1String("clap")) {
        FaceBase(e);
        ClosedHappyEyes(e);
        OpenMouth(e, 0.6);
        // Odd frames bring the hands together, 0.05 r from the middle, and add a spark star; even
        // frames part them to 0.35 r.
        const qreal gap = (f % 2) ? e.r * 0.05 : e.r * 0.35;
        Hand(p, e.c + QPointF(-gap - e.r * 0.2, e.r * 0.75), e.r * 0.35, 20, false);
        Hand(p, e.c + QPointF(gap + e.r * 0.2, e.r * 0.75), e.r * 0.35, -20, false);
        if (f % 2)
            Star(p, e.c + QPointF(0, e.r * 0.35), e.r * 0.15, QColor(255, 240, 120));
    } else if (kind == QLatin1String("dizzy")) {
        FaceBase(e, QColor(200, 230, 120));
        for (int s : {-1, 1})
            Spiral(p, e.c + QPointF(s * e.r * 0.35, -e.r * 0.2), e.r * 0.2, t * 2 * M_PI * s);
        p.setPen(QPen(kInkDark, e.r * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(e.c + QPointF(-e.r * 0.3, e.r * 0.45), e.c + QPointF(e.r * 0.3, e.r * 0.35));
        for (int k = 0; k < 3; ++k) {
            // Three stars 120° apart circle on a flat ellipse above the head, 0.9 r wide and 0.2 r
            // deep.
            const qreal a = t * 2 * M_PI + k * 2 * M_PI / 3;
            Star(p, e.c + QPointF(std::cos(a) * e.r * 0.9, -e.r * 1.0 + std::sin(a) * e.r * 0.2),
                 e.r * 0.15, QColor(255, 230, 60));
        }
    } else if (kind == QLatin1String("shy")) {
        FaceBase(e);
        Eyes(e, 0.5, 3);
        // The blush alpha pulses between 90 and 170.
        Blush(e, 90 + int(80 * (0.5 + 0.5 * wave)));
        Smile(e, 0.5);
    } else if (kind == QLatin1String("kiss")) {
        FaceBase(e);
        ClosedHappyEyes(e);
        Blush(e, 90);
        p.setPen(QPen(QColor(200, 40, 60), e.r * 0.1, Qt::SolidLine, Qt::RoundCap));
        // Two stacked right-facing half arcs (from 90°, sweeping 180° clockwise) make the puckered
        // lips.
        p.drawArc(QRectF(e.c.x() - e.r * 0.08, e.c.y() + e.r * 0.22, e.r * 0.16, e.r * 0.14),
                  90 * 16, -180 * 16);
        p.drawArc(QRectF(e.c.x() - e.r * 0.08, e.c.y() + e.r * 0.34, e.r * 0.16, e.r * 0.14),
                  90 * 16, -180 * 16);
        // The heart drifts up and right from the lips while growing from 3 to 7.
        Heart(p, e.c + QPointF(e.r * (0.4 + t * 0.7), e.r * (0.2 - t * 0.9)), 3 + t * 4,
              QColor(240, 50, 90));
    } else if (kind == QLatin1String("money")) {
        FaceBase(e);
        for (int s : {-1, 1})
            FitText(p, QRectF(e.c.x() + s * e.r * 0.35 - 7, e.c.y() - e.r * 0.45, 14, 14),
                    QString::fromUtf8("¥"), QColor(30, 140, 60), 13);
        OpenMouth(e, 0.6);
        for (int k = 0; k < 2; ++k) {
            const qreal y = std::fmod(t + k * 0.5, 1.0);
            // One coin falls on each side, half a cycle apart, from 0.05 to 0.9 of the size.
            const QPointF coin(k ? size * 0.84 : size * 0.14, size * (0.05 + y * 0.85));
            p.setPen(QPen(QColor(150, 90, 0), 0.8));
            p.setBrush(QColor(255, 200, 40));
            p.drawEllipse(coin, 4, 4);
        }
    } else if (kind == QLatin1String("question")) {
        FaceBase(e);
        Eyes(e, 0.8);
        p.setPen(QPen(kInkDark, e.r * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(e.c + QPointF(-e.r * 0.25, e.r * 0.45), e.c + QPointF(e.r * 0.2, e.r * 0.38));
        // The question mark's size pulses between 10 and 16. Its rect is anchored to the top-right
        // corner.
        const qreal s = 10 + 6 * std::abs(wave);
        FitText(p, QRectF(size - s - 2, 0, s + 2, s + 4), QStringLiteral("?"), QColor(40, 80, 200),
                s + 2, QColor(240, 240, 250));
    } else { // bomb
        const QPointF bc(size * 0.46, size * 0.58);
        const qreal br = size * 0.3;
        // The last two frames are the explosion; DrawEmoticon always gives the bomb 8 frames, so
        // these are f = 6 and 7. The final frame is full size and the one before it 0.7.
        const bool boom = f >= n - 2;
        if (!boom) {
            QRadialGradient g(bc - QPointF(br * 0.4, br * 0.4), br * 1.4);
            g.setColorAt(0, QColor(110, 110, 120));
            g.setColorAt(1, QColor(20, 20, 26));
            p.setPen(QPen(QColor(10, 10, 10), 1));
            p.setBrush(g);
            p.drawEllipse(bc, br, br);
            p.setBrush(QColor(60, 60, 70));
            p.drawRect(QRectF(bc.x() + br * 0.4, bc.y() - br * 1.1, br * 0.4, br * 0.35));
            // The fuse shortens as t grows: its end moves from (1.3, -1.6) br towards the bomb.
            // Example n = 8, f = 5: t = 0.625, burnt = 0.5, end at (1.0 br, -1.4 br).
            const qreal burnt = t * 0.8;
            QPainterPath fuse;
            fuse.moveTo(bc + QPointF(br * 0.6, -br * 1.1));
            fuse.quadTo(bc + QPointF(br * 0.9, -br * 1.7),
                        bc + QPointF(br * (1.3 - burnt * 0.6), -br * (1.6 - burnt * 0.4)));
            p.setPen(QPen(QColor(150, 110, 60), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(fuse);
            // The spark sits on the quad's end point, which currentPosition returns, and flickers
            // between sizes 4 and 6.
            Star(p, fuse.currentPosition(), 4 + (f % 2) * 2, QColor(255, 200, 40));
        } else {
            const qreal grow = f == n - 1 ? 1.0 : 0.7;
            Star(p, QPointF(size / 2, size / 2), size * 0.46 * grow, QColor(255, 140, 30));
            Star(p, QPointF(size / 2, size / 2), size * 0.3 * grow, QColor(255, 230, 80));
            FitText(p, QRectF(0, size * 0.3, size, size * 0.4), QString::fromUtf8("砰"),
                    QColor(200, 20, 20), size * 0.3, QColor(255, 250, 220));
        }
    }
}

} // namespace

// kind chooses the drawing and n varies the presentation: transparency, frame count and badge hue.
// Each frame is a fresh canvas painted independently by PaintEmoticonFrame. An empty kind or a
// missing or negative n sets the error and returns an empty Drawn.
Drawn DrawEmoticon(const Entry &e, QString *error)
{
    const QString kind = e.param(QStringLiteral("kind"));
    const int n = e.intParam(QStringLiteral("n"), -1);
    if (kind.isEmpty() || n < 0) {
        *error = QStringLiteral("emoticon needs n and kind");
        return {};
    }
    // Two in three float on the table (transparent); the others sit on a round badge.
    const bool transparent = n % 3 != 0;
    // Non-bomb loops run 6, 7 or 8 frames by n % 3, e.g. 7 for n = 4. The bomb always gets 8,
    // which its two-frame explosion counts on.
    const int frames = kind == QLatin1String("bomb") ? 8 : 6 + n % 3;
    // The hue steps 47° per n, wrapping at 360: n = 3 gives 141.
    const QColor badge = QColor::fromHsv((n * 47) % 360, 70, 235);
    Drawn d;
    d.key = transparent ? GifKey::Transparent : GifKey::None;
    d.matte = QColor(40, 100, 60);
    // Opaque emoticons get a cream fill and then the rounded badge under the face. Transparent
    // ones are drawn straight onto the canvas from Canvas.
    for (int f = 0; f < frames; ++f) {
        QImage img = Canvas(e.size);
        if (!transparent)
            img.fill(QColor(248, 240, 220));
        QPainter p;
        Begin(p, img);
        if (!transparent) {
            p.setPen(QPen(badge.darker(150), 1));
            p.setBrush(badge);
            p.drawRoundedRect(QRectF(1.5, 1.5, e.size.width() - 3, e.size.height() - 3), 12, 12);
        }
        // The smaller side is passed, so on a non-square size the face fits in the top-left
        // square.
        PaintEmoticonFrame(p, kind, f, frames, std::min(e.size.width(), e.size.height()));
        p.end();
        // The bomb's two explosion frames get a delay of 20 and every other frame 12, so the blast
        // holds longer.
        d.frames.append(GifFrame{img, kind == QLatin1String("bomb") && f >= frames - 2 ? 20 : 12});
    }
    return d;
}

} // namespace assetgen
