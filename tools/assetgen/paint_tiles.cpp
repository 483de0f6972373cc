// Tile faces and backs in the five views of the table.
#include "paint.h"
#include "style.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

using namespace tilecolours;

// One mark on a tile face. x and y are fractions of the content rectangle: x is scaled by its
// width and y by its height, so the layouts stretch with the face.
struct Spot
{
    qreal x, y;
    QColor colour;
};

// The circles of 筒, in the unit square of the face.
QList<Spot> CirclePositions(int rank)
{
    const QColor b = kBlue, g = kGreen, r = kRed;
    // Rank 1 and any rank outside 2 to 9 fall to the default single centre circle. For rank 1,
    // PaintCircles passes fancy = true, so it becomes the large ornamented circle.
    switch (rank) {
    case 2:
        return {{0.5, 0.27, g}, {0.5, 0.73, b}};
    case 3:
        return {{0.24, 0.2, b}, {0.5, 0.5, r}, {0.76, 0.8, g}};
    case 4:
        return {{0.28, 0.27, b}, {0.72, 0.27, g}, {0.28, 0.73, g}, {0.72, 0.73, b}};
    case 5:
        return {{0.25, 0.2, b}, {0.75, 0.2, g}, {0.5, 0.5, r}, {0.25, 0.8, g}, {0.75, 0.8, b}};
    case 6:
        return {{0.28, 0.18, g}, {0.72, 0.18, g}, {0.28, 0.52, r},
                {0.72, 0.52, r}, {0.28, 0.84, r}, {0.72, 0.84, r}};
    case 7:
        return {{0.2, 0.12, g}, {0.5, 0.24, g}, {0.8, 0.36, g}, {0.3, 0.6, r},
                {0.7, 0.6, r},  {0.3, 0.86, r}, {0.7, 0.86, r}};
    case 8:
        return {{0.28, 0.13, b}, {0.72, 0.13, b}, {0.28, 0.38, b}, {0.72, 0.38, b},
                {0.28, 0.62, b}, {0.72, 0.62, b}, {0.28, 0.87, b}, {0.72, 0.87, b}};
    case 9:
        return {{0.2, 0.17, b}, {0.5, 0.17, b}, {0.8, 0.17, b}, {0.2, 0.5, r}, {0.5, 0.5, r},
                {0.8, 0.5, r},  {0.2, 0.83, g}, {0.5, 0.83, g}, {0.8, 0.83, g}};
    default:
        return {{0.5, 0.5, g}};
    }
}

// Gives the circle radius as a fraction of PaintCircles' unit. The rank is clamped to 0..9 before
// indexing, so an out-of-range rank cannot read past the table; rank 0 yields radius 0.
qreal CircleRadius(int rank)
{
    static const std::array<qreal, 10> radius = {0,    0.4,  0.21, 0.19,  0.19,
                                                 0.17, 0.15, 0.13, 0.115, 0.13};
    return radius[size_t(std::clamp(rank, 0, 9))];
}

// Draws concentric discs from the outside in, and each one covers the middle of the last: the full
// colour disc, a face-coloured ring at 0.72, a disc at 0.5 (red when fancy), then a face-coloured
// centre at 0.22. Reordering these calls would hide the inner rings.
void PaintCircle(QPainter &p, QPointF c, qreal r, const QColor &colour, bool fancy)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
    p.setBrush(kFace);
    p.drawEllipse(c, r * 0.72, r * 0.72);
    p.setBrush(fancy ? kRed : colour);
    p.drawEllipse(c, r * 0.5, r * 0.5);
    p.setBrush(kFace);
    p.drawEllipse(c, r * 0.22, r * 0.22);
    if (fancy) {
        // The big one of 1筒 gets a ring of dots.
        p.setBrush(kBlue);
        // Places twelve dots 30 degrees apart (π/6) at 0.61 of the radius. That puts them on the
        // face-coloured band between the 0.5 disc and the 0.72 ring.
        for (int i = 0; i < 12; ++i) {
            const qreal a = i * M_PI / 6;
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.61, r * 0.07, r * 0.07);
        }
    }
}

void PaintCircles(QPainter &p, const QRectF &r, int rank)
{
    // The unit is the width or height/1.3, whichever is smaller, so circles stay round on tall
    // faces. For a 30 x 50 content rect, 50/1.3 ≈ 38.5, so the unit is 30, and rank 5 gets radius
    // 0.17 × 30 = 5.1 px. Only positions stretch with the rect, not the radius.
    const qreal unit = std::min(r.width(), r.height() / 1.3);
    const qreal radius = CircleRadius(rank) * unit;
    for (const Spot &s : CirclePositions(rank))
        PaintCircle(p, QPointF(r.left() + s.x * r.width(), r.top() + s.y * r.height()), radius,
                    s.colour, rank == 1);
}

// A stick is a rounded bar whose corner radius is 0.45 of its width, so its ends are nearly round.
// A darker crossbar runs across its middle, and two face-coloured highlight lines run above and
// below, leaving a gap of 0.1 h on each side of the centre. The pen widths have floors of 0.7 and
// 0.5 so tiny tiles still show the lines.
void PaintStick(QPainter &p, QPointF c, qreal w, qreal h, const QColor &colour)
{
    const QRectF body(c.x() - w / 2, c.y() - h / 2, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(body, w * 0.45, w * 0.45);
    p.setPen(QPen(colour.darker(160), std::max<qreal>(0.7, w * 0.16)));
    p.drawLine(QPointF(body.left() + w * 0.15, c.y()), QPointF(body.right() - w * 0.15, c.y()));
    p.setPen(QPen(kFace, std::max<qreal>(0.5, w * 0.14)));
    p.drawLine(QPointF(c.x(), body.top() + h * 0.12), QPointF(c.x(), c.y() - h * 0.1));
    p.drawLine(QPointF(c.x(), c.y() + h * 0.1), QPointF(c.x(), body.bottom() - h * 0.12));
}

void PaintSticks(QPainter &p, const QRectF &r, int rank)
{
    const QColor g = kGreen, red = kRed, b = kBlue;
    QList<Spot> spots;
    // These defaults are fractions of the content size, and some cases override them. Ranks 7 and
    // 9 have three rows, so their sticks are shorter. The default case leaves spots empty, so
    // nothing is drawn; rank 1 never reaches here from PaintFaceContent, which draws the bird
    // instead.
    qreal h = 0.36, w = 0.13;
    switch (rank) {
    case 2:
        spots = {{0.5, 0.27, g}, {0.5, 0.73, b}};
        w = 0.16;
        break;
    case 3:
        spots = {{0.5, 0.27, b}, {0.3, 0.73, g}, {0.7, 0.73, g}};
        w = 0.15;
        break;
    case 4:
        spots = {{0.3, 0.27, b}, {0.7, 0.27, g}, {0.3, 0.73, g}, {0.7, 0.73, b}};
        w = 0.15;
        break;
    case 5:
        spots = {
            {0.22, 0.27, g}, {0.78, 0.27, b}, {0.5, 0.5, red}, {0.22, 0.73, b}, {0.78, 0.73, g}};
        break;
    case 6:
        spots = {{0.2, 0.27, g}, {0.5, 0.27, g}, {0.8, 0.27, g},
                 {0.2, 0.73, b}, {0.5, 0.73, b}, {0.8, 0.73, b}};
        break;
    case 7:
        spots = {{0.5, 0.15, red}, {0.2, 0.5, g},  {0.5, 0.5, g}, {0.8, 0.5, g},
                 {0.2, 0.84, b},   {0.5, 0.84, b}, {0.8, 0.84, b}};
        h = 0.27;
        break;
    case 8:
        spots = {{0.14, 0.27, g}, {0.38, 0.27, b}, {0.62, 0.27, b}, {0.86, 0.27, g},
                 {0.14, 0.73, g}, {0.38, 0.73, b}, {0.62, 0.73, b}, {0.86, 0.73, g}};
        w = 0.11;
        break;
    case 9:
        spots = {{0.2, 0.17, g}, {0.5, 0.17, red}, {0.8, 0.17, b},   {0.2, 0.5, g}, {0.5, 0.5, red},
                 {0.8, 0.5, b},  {0.2, 0.83, g},   {0.5, 0.83, red}, {0.8, 0.83, b}};
        h = 0.28;
        break;
    default:
        break;
    }
    // The stick width scales with the content width and its height with the content height. For 30
    // x 50 and rank 5 (w 0.13, h 0.36), each stick is 3.9 x 18 px.
    for (const Spot &s : spots)
        PaintStick(p, QPointF(r.left() + s.x * r.width(), r.top() + s.y * r.height()),
                   w * r.width(), h * r.height(), s.colour);
}

// 1条: a small bird, as on the real tile.
void PaintBird(QPainter &p, const QRectF &r)
{
    // Uses the same unit as PaintCircles, so the bird fits the face the same way the circles do.
    const qreal u = std::min(r.width(), r.height() / 1.3);
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    // Tail feathers.
    const QColor tails[] = {kBlue, kRed, kGreen};
    // The tail strokes are drawn before the body so the body ellipse covers their common root.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(tails[i], u * 0.09, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-u * 0.05, u * 0.2),
                   c + QPointF(-u * 0.38 + i * u * 0.18, u * 0.56));
    }
    // Clears the pen here. Otherwise the last tail pen, with its thick round cap, would outline
    // the body and head.
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(c + QPointF(0, u * 0.05), u * 0.26, u * 0.34);
    p.setBrush(kGreen.darker(150));
    p.drawEllipse(c + QPointF(u * 0.06, u * 0.1), u * 0.13, u * 0.22);
    p.setBrush(kGreen);
    p.drawEllipse(c + QPointF(u * 0.12, -u * 0.36), u * 0.15, u * 0.15);
    p.setBrush(kRed);
    p.drawEllipse(c + QPointF(u * 0.12, -u * 0.53), u * 0.06, u * 0.07);
    QPolygonF beak;
    beak << c + QPointF(u * 0.25, -u * 0.4) << c + QPointF(u * 0.42, -u * 0.33)
         << c + QPointF(u * 0.25, -u * 0.29);
    p.setBrush(QColor(226, 150, 30));
    p.drawPolygon(beak);
    p.setBrush(kInk);
    p.drawEllipse(c + QPointF(u * 0.16, -u * 0.38), u * 0.035, u * 0.035);
}

// Clamps the rank to 0..9; rank 0 gives an empty string.
QString Numeral(int rank)
{
    static const char *const numerals[] = {"",   "一", "二", "三", "四",
                                           "五", "六", "七", "八", "九"};
    return QString::fromUtf8(numerals[std::clamp(rank, 0, 9)]);
}

void PaintWan(QPainter &p, const QRectF &r, int rank)
{
    const QRectF top(r.left(), r.top(), r.width(), r.height() * 0.46);
    // The top band takes 46% of the height and the bottom band starts at 44%. The two overlap by
    // 2% of the height so the numeral and 万 sit close together.
    const QRectF bottom(r.left(), r.top() + r.height() * 0.44, r.width(), r.height() * 0.56);
    FitText(p, top, Numeral(rank), kInk, r.height() * 0.46);
    FitText(p, bottom, QString::fromUtf8("万"), kRed, r.height() * 0.56);
}

// For suit "wind", the rank is clamped to 0..4. DrawTile accepts ranks 1 to 9, so wind ranks 5 to
// 9 all show the fourth character. Any other suit picks by rank: 5 and 6 give the two characters,
// and every other rank gives the framed blank.
void PaintHonour(QPainter &p, const QRectF &r, const QString &suit, int rank)
{
    if (suit == QLatin1String("wind")) {
        static const char *const winds[] = {"", "东", "南", "西", "北"};
        FitText(p, r, QString::fromUtf8(winds[std::clamp(rank, 0, 4)]), kInk, r.height() * 0.8);
        return;
    }
    switch (rank) {
    case 5:
        FitText(p, r, QString::fromUtf8("中"), kRed, r.height() * 0.85);
        break;
    case 6:
        FitText(p, r, QString::fromUtf8("發"), kGreen, r.height() * 0.8);
        break;
    default: {
        // 白板: the blank tile's blue frame, with its name inside.
        const qreal m = std::min(r.width(), r.height()) * 0.08;
        const QRectF frame = r.adjusted(m, m * 1.5, -m, -m * 1.5);
        p.setPen(QPen(kBlue, std::max<qreal>(1.0, m * 0.9)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        p.setPen(QPen(kBlue, std::max<qreal>(0.6, m * 0.4)));
        p.drawRect(frame.adjusted(m * 1.3, m * 1.3, -m * 1.3, -m * 1.3));
        FitText(p, frame.adjusted(m * 2, m * 2, -m * 2, -m * 2), QString::fromUtf8("白"), kBlue,
                r.height() * 0.5);
        break;
    }
    }
}

void PaintFaceContent(QPainter &p, const QRectF &r, const QString &suit, int rank)
{
    // Saves and restores the painter state so the pens and brushes set by the painters below do
    // not leak into the caller. Any suit that is not tong, tiao or wan falls to PaintHonour.
    p.save();
    if (suit == QLatin1String("tong"))
        PaintCircles(p, r, rank);
    else if (suit == QLatin1String("tiao"))
        rank == 1 ? PaintBird(p, r) : PaintSticks(p, r, rank);
    else if (suit == QLatin1String("wan"))
        PaintWan(p, r, rank);
    else
        PaintHonour(p, r, suit, rank);
    p.restore();
}

// The tile body seen from the player: the face, then the tile's ivory thickness and the
// green back layer along the bottom edge (or the top for the own hand, seen from above).
struct Body
{
    QRectF face;    // where the face (or the back's top) lies
    QRectF content; // where the face's drawing goes
};

// Draws the tile's layers and returns the face and content rectangles that the callers draw into.
// View 4 gets the upright in-hand layout and views 0 to 3 the lying one. The radius is at least 2
// px, otherwise 10% of the shorter side. The 0.5 inset keeps the 1 px outline on pixel centres.
Body PaintTileBody(QPainter &p, const QSize &size, int view, bool faceDown)
{
    const qreal w = size.width(), h = size.height();
    const qreal radius = std::max<qreal>(2, std::min(w, h) * 0.1);
    const QRectF all(0.5, 0.5, w - 1, h - 1);
    Body b;
    p.save();
    p.setPen(QPen(kOutline, 1));
    if (view == 4) {
        // Standing in the own hand: back layer on top, face, thickness at the bottom.
        p.setBrush(kBack);
        p.drawPath(RoundedRect(all, radius));
        // The face starts 5 px below the top, which leaves a 5 px strip of the back layer showing.
        // The content is inset by 8 at the bottom so the drawing clears the edge shading in the
        // last 15% of the gradient.
        b.face = QRectF(all.left(), all.top() + 5, all.width(), all.height() - 5);
        QLinearGradient g(b.face.topLeft(), b.face.bottomLeft());
        g.setColorAt(0, faceDown ? kBackLight : kFace);
        g.setColorAt(0.85, faceDown ? kBack : kFace);
        g.setColorAt(1, faceDown ? kBackDark : kEdge);
        p.setBrush(g);
        p.drawPath(RoundedRect(b.face, radius));
        b.content = b.face.adjusted(4, 4, -4, -8);
    } else {
        // Lying: the face (or the back) on top, then the ivory edge and the back layer below.
        const qreal edge = std::max<qreal>(3, h * 0.17);
        // The layers are painted bottom-up: the full green shape, the ivory edge, then the face.
        // For h = 40, edge = max(3, 6.8) = 6.8, so about 3.1 px of green shows at the bottom, with
        // about 3.7 px of ivory above it.
        p.setBrush(kBackDark);
        p.drawPath(RoundedRect(all, radius));
        p.setBrush(kEdge);
        p.drawPath(RoundedRect(all.adjusted(0, 0, 0, -edge * 0.45), radius));
        b.face = all.adjusted(0, 0, 0, -edge);
        QLinearGradient g(b.face.topLeft(), b.face.bottomRight());
        g.setColorAt(0, faceDown ? kBackLight : kFace);
        g.setColorAt(1, faceDown ? kBack : kFaceShade);
        p.setBrush(g);
        p.drawPath(RoundedRect(b.face, radius));
        // The content inset is at least 2 px, otherwise 8% of the face's shorter side.
        const qreal inset = std::max<qreal>(2, std::min(b.face.width(), b.face.height()) * 0.08);
        b.content = b.face.adjusted(inset, inset, -inset, -inset);
    }
    p.restore();
    return b;
}

// A tile back standing upright, seen from the table's centre.
void PaintStandingBack(QPainter &p, const QSize &size, int view)
{
    const qreal w = size.width(), h = size.height();
    const QRectF all(0.5, 0.5, w - 1, h - 1);
    const qreal radius = std::max<qreal>(2, std::min(w, h) * 0.12);
    p.save();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kEdge);
    p.drawPath(RoundedRect(all, radius));
    // The side facing the player's own hand is ivory, the rest is the green back.
    QRectF back = all;
    // The ivory side is at least 3 px, otherwise 16% of the shorter side. View 1 keeps it on the
    // right and view 3 on the left; views 0, 2 and 4 keep it along the bottom.
    const qreal edge = std::max<qreal>(3, std::min(w, h) * 0.16);
    if (view == 1)
        back.setRight(back.right() - edge);
    else if (view == 3)
        back.setLeft(back.left() + edge);
    else
        back.setBottom(back.bottom() - edge);
    QLinearGradient g(back.topLeft(), back.bottomRight());
    g.setColorAt(0, kBackLight);
    g.setColorAt(1, kBack);
    p.setBrush(g);
    p.drawPath(RoundedRect(back, radius));
    p.setPen(QPen(kBackDark, 1));
    p.setBrush(Qt::NoBrush);
    // The inner border line is inset 2 px, with a radius 1 px smaller than the outer one but never
    // below 1.
    p.drawPath(RoundedRect(back.adjusted(2, 2, -2, -2), std::max<qreal>(1, radius - 1)));
    p.restore();
}

// A missing view reads as -1 and so fails the 0 to 4 check; only explicit values 0 to 4 pass.
bool ParseView(const Entry &e, int *view, QString *error)
{
    *view = e.intParam(QStringLiteral("view"), -1);
    if (*view < 0 || *view > 4) {
        *error = QStringLiteral("view must be 0 to 4");
        return false;
    }
    return true;
}

} // namespace

// The view and rank are checked, but the suit is not. An unrecognised suit reaches PaintHonour and
// draws by rank.
Drawn DrawTile(const Entry &e, QString *error)
{
    int view = 0;
    if (!ParseView(e, &view, error))
        return {};
    const QString suit = e.param(QStringLiteral("suit"));
    const int rank = e.intParam(QStringLiteral("rank"));
    if (rank < 1 || rank > 9) {
        *error = QStringLiteral("rank must be 1 to 9");
        return {};
    }
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const Body body = PaintTileBody(p, e.size, view, false);
    if (view == 1 || view == 3) {
        // Lying sideways: the face turns towards the seat that played it.
        const QRectF c = body.content;
        // Rotates about the content centre and swaps the rect's width and height, centred on the
        // origin. After the quarter turn, a 40 x 28 content area is drawn as a 28 x 40 upright
        // face that fills it exactly.
        p.translate(c.center());
        p.rotate(view == 1 ? 90 : -90);
        PaintFaceContent(p, QRectF(-c.height() / 2, -c.width() / 2, c.height(), c.width()), suit,
                         rank);
    } else {
        PaintFaceContent(p, body.content, suit, rank);
    }
    p.end();
    return Still(img, GifKey::Transparent, QColor(30, 96, 58));
}

// pose "stand" draws the upright back. Any other pose, including none, draws the face-down body
// from PaintTileBody with a thin dark line around its content rect.
Drawn DrawBack(const Entry &e, QString *error)
{
    int view = 0;
    if (!ParseView(e, &view, error))
        return {};
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    if (e.param(QStringLiteral("pose")) == QLatin1String("stand")) {
        PaintStandingBack(p, e.size, view);
    } else {
        const Body body = PaintTileBody(p, e.size, view, true);
        p.setPen(QPen(kBackDark, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.content, 2, 2);
    }
    p.end();
    return Still(img, GifKey::Transparent, QColor(30, 96, 58));
}

} // namespace assetgen
