// Buttons, icons, tabs, marks, plates, bubbles and the other small pieces of the windows.
#include "paint.h"
#include "style.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace assetgen {

namespace {

// Corner radius for button bodies: 28% of the shorter side, kept within 2..9 px. For example, 20
// px gives 5.6, 40 px gives 11.2 and is cut to 9, and 5 px gives 1.4 and is raised to 2.
qreal Radius(const QSize &s)
{
    return std::clamp<qreal>(std::min(s.width(), s.height()) * 0.28, 2, 9);
}

// The whole canvas as a floating rectangle, with no inset; callers inset it themselves where a pen
// must stay inside.
QRectF Inner(const QSize &s)
{
    return QRectF(0, 0, s.width(), s.height());
}

// Text of a button face, shifted down a pixel when pressed.
void ButtonText(QPainter &p, const QRectF &r, const QString &text, const ButtonColours &c,
                Face face)
{
    // Three pixels of side margin and one of top and bottom margin keep the word off the rim.
    QRectF t = r.adjusted(3, 1, -3, -1);
    // Pressed faces move the text by the same (0.8, 1) offset that DrawIcon gives a pressed glyph,
    // so words and glyphs sink alike.
    if (face == Face::Pressed)
        t.translate(0.8, 1);
    // The size passed to FitText scales with the face height; a 20 px button asks for 12.
    FitText(p, t, text, c.text, r.height() * 0.6, c.shadow);
}

// Unknown stands for any name ParseGlyph does not know; DrawIcon rejects it before anything is
// painted.
enum class Glyph { Close, Plus, Minus, Question, Left, Right, Smiley, Speech, Unknown };

// Matching is exact and case-sensitive, so "Close" or " close" gives Unknown.
Glyph ParseGlyph(const QString &s)
{
    if (s == QLatin1String("close"))
        return Glyph::Close;
    if (s == QLatin1String("plus"))
        return Glyph::Plus;
    if (s == QLatin1String("minus"))
        return Glyph::Minus;
    if (s == QLatin1String("question"))
        return Glyph::Question;
    if (s == QLatin1String("left"))
        return Glyph::Left;
    if (s == QLatin1String("right"))
        return Glyph::Right;
    if (s == QLatin1String("smiley"))
        return Glyph::Smiley;
    if (s == QLatin1String("speech"))
        return Glyph::Speech;
    return Glyph::Unknown;
}

// Draws a glyph centred in r. Line glyphs (Close, Plus, Minus, Left, Right) only build a path here
// and share one stroking step at the end. Question, Smiley and Speech paint themselves and return
// early.
void PaintGlyph(QPainter &p, const QRectF &r, Glyph g, const QColor &ink, const QColor &shadow)
{
    // Every size is scaled from u, the shorter side of r, so glyphs stay square inside wide
    // buttons.
    const qreal u = std::min(r.width(), r.height());
    const QPointF c = r.center();
    // The stroke is at least 1.3 px; for u = 20 it is 3.2.
    const qreal stroke = std::max<qreal>(1.3, u * 0.16);
    // Each return path restores this save, so pen and brush changes never leak to the caller.
    p.save();
    // Round caps and joins give the X, plus and chevrons rounded ends.
    const auto strokeWith = [&](const QColor &col, qreal width, const QPainterPath &path) {
        p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    QPainterPath path;
    switch (g) {
    // The two diagonals run 0.22u from the centre each way; for u = 20 the cross is 8.8 px across.
    case Glyph::Close: {
        const qreal d = u * 0.22;
        path.moveTo(c + QPointF(-d, -d));
        path.lineTo(c + QPointF(d, d));
        path.moveTo(c + QPointF(d, -d));
        path.lineTo(c + QPointF(-d, d));
        break;
    }
    case Glyph::Plus:
    // Minus is the horizontal bar alone; Plus adds a vertical bar of the same length.
    case Glyph::Minus: {
        const qreal d = u * 0.26;
        path.moveTo(c + QPointF(-d, 0));
        path.lineTo(c + QPointF(d, 0));
        if (g == Glyph::Plus) {
            path.moveTo(c + QPointF(0, -d));
            path.lineTo(c + QPointF(0, d));
        }
        break;
    }
    case Glyph::Left:
    case Glyph::Right: {
        const qreal d = u * 0.2;
        // s mirrors the chevron. For Left, the two ends sit at +x and the point at -x, so it
        // points left. Right flips the sign. The chevron is 2.6d tall, which is 0.52u.
        const qreal s = g == Glyph::Left ? 1 : -1;
        path.moveTo(c + QPointF(s * d * 0.7, -d * 1.3));
        path.lineTo(c + QPointF(-s * d * 0.7, 0));
        path.lineTo(c + QPointF(s * d * 0.7, d * 1.3));
        break;
    }
    case Glyph::Question:
        // Restores before FitText, because this branch returns without reaching the shared restore
        // at the end.
        p.restore();
        FitText(p, r, QStringLiteral("?"), ink, u * 0.8, shadow);
        return;
    case Glyph::Smiley: {
        // The face radius is 0.34u, with its highlight offset toward the upper left.
        const qreal rad = u * 0.34;
        p.setPen(QPen(QColor(120, 70, 0), 1));
        QRadialGradient rg(c - QPointF(rad * 0.3, rad * 0.3), rad * 1.4);
        rg.setColorAt(0, QColor(255, 236, 120));
        rg.setColorAt(1, QColor(240, 170, 30));
        p.setBrush(rg);
        p.drawEllipse(c, rad, rad);
        p.setBrush(QColor(70, 40, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c + QPointF(-rad * 0.35, -rad * 0.2), rad * 0.12, rad * 0.17);
        p.drawEllipse(c + QPointF(rad * 0.35, -rad * 0.2), rad * 0.12, rad * 0.17);
        p.setPen(
            QPen(QColor(70, 40, 0), std::max<qreal>(1, rad * 0.14), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. Starting
        // at -20° and sweeping -140° clockwise traces the lower part of the circle, which makes
        // the smile.
        p.drawArc(QRectF(c.x() - rad * 0.55, c.y() - rad * 0.45, rad * 1.1, rad * 1.0), -20 * 16,
                  -140 * 16);
        p.restore();
        return;
    }
    case Glyph::Speech: {
        const QRectF b(c.x() - u * 0.36, c.y() - u * 0.3, u * 0.72, u * 0.48);
        // The body is 0.72u wide and 0.48u tall, set above centre so the tail fits below it.
        QPainterPath bubble = RoundedRect(b, u * 0.12);
        QPolygonF tail;
        // The tail starts one pixel above the body's bottom edge, so the triangle overlaps the
        // body and the union below gives one outline without a seam.
        tail << QPointF(b.left() + b.width() * 0.25, b.bottom() - 1)
             << QPointF(b.left() + b.width() * 0.18, b.bottom() + u * 0.18)
             << QPointF(b.left() + b.width() * 0.48, b.bottom() - 1);
        QPainterPath tailPath;
        tailPath.addPolygon(tail);
        tailPath.closeSubpath();
        // United into one path, so the single pen draws no line between body and tail.
        bubble = bubble.united(tailPath);
        p.setPen(QPen(QColor(80, 60, 20), 1));
        p.setBrush(QColor(250, 246, 230));
        p.drawPath(bubble);
        p.setBrush(QColor(90, 70, 40));
        p.setPen(Qt::NoPen);
        // Three dots spaced 0.16u apart, centred in the bubble.
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(b.center() + QPointF(i * u * 0.16, 0), u * 0.05, u * 0.05);
        p.restore();
        return;
    }
    // Unknown leaves the path empty, so the shared stroke below draws nothing.
    case Glyph::Unknown:
        break;
    }
    // The shadow is stroked first and 1.4 px wider, then the ink on top, which leaves a thin dark
    // outline round each line.
    strokeWith(shadow, stroke + 1.4, path);
    strokeWith(ink, stroke, path);
    p.restore();
}

} // namespace

// A text button. The error pointer is never used, since any face or style name is accepted as
// given. The order is body first, then the word on top.
Drawn DrawButton(const Entry &e, QString *)
{
    // Face and style both come from the manifest parameters; FaceColours adjusts the style's
    // colours for the chosen face.
    const Face face = ParseFace(e.param(QStringLiteral("face")));
    const ButtonColours c = FaceColours(StyleColours(e.param(QStringLiteral("style"))), face);
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    PaintButtonBody(p, Inner(e.size), c, Radius(e.size), face);
    ButtonText(p, Inner(e.size), e.param(QStringLiteral("text")), c, face);
    p.end();
    return Still(img);
}

// A button carrying a glyph instead of a word. An unknown glyph name stops here with an error and
// an empty Drawn.
Drawn DrawIcon(const Entry &e, QString *error)
{
    const Glyph g = ParseGlyph(e.param(QStringLiteral("glyph")));
    if (g == Glyph::Unknown) {
        *error = QStringLiteral("unknown glyph");
        return {};
    }
    const Face face = ParseFace(e.param(QStringLiteral("face")));
    const ButtonColours c = FaceColours(StyleColours(e.param(QStringLiteral("style"))), face);
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Inner(e.size);
    // These four glyphs get a radius of half the shorter side, which gives a circle on a square
    // canvas or a pill on a wide one. Arrows, smiley and speech keep the usual Radius corners.
    const bool round =
        g == Glyph::Close || g == Glyph::Question || g == Glyph::Plus || g == Glyph::Minus;
    PaintButtonBody(p, r, c, round ? std::min(r.width(), r.height()) / 2 : Radius(e.size), face);
    QRectF glyphRect = r;
    // The same pressed offset as ButtonText, so glyph and text buttons sink by the same amount.
    if (face == Face::Pressed)
        glyphRect.translate(0.8, 1);
    PaintGlyph(p, glyphRect, g, c.text, c.shadow);
    p.end();
    return Still(img);
}

// The colours are always the brown style, whatever the manifest says; only the face changes them.
Drawn DrawSwitch(const Entry &e, QString *)
{
    // A small toggle plate: the lamp shows the state, the word the action a click takes.
    const Face face = ParseFace(e.param(QStringLiteral("face")));
    // intParam returns 0 when "on" is missing or not a number, so an absent value draws the grey
    // "off" lamp.
    const int on = e.intParam(QStringLiteral("on"));
    ButtonColours c = FaceColours(StyleColours(QStringLiteral("brown")), face);
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Inner(e.size);
    PaintButtonBody(p, r, c, Radius(e.size), face);
    const qreal lamp = r.height() * 0.22;
    // The lamp sits half a height in from the left edge and is centred vertically.
    const QPointF lampCentre(r.left() + r.height() * 0.5, r.center().y());
    // 1 gives green, 0 gives grey, and any other integer (2, -1, ...) gives amber.
    const QColor lampColour = on == 1   ? QColor(60, 220, 80)
                              : on == 0 ? QColor(120, 120, 110)
                                        : QColor(250, 200, 60);
    p.setPen(QPen(c.shadow, 1));
    QRadialGradient g(lampCentre - QPointF(lamp * 0.3, lamp * 0.3), lamp * 1.3);
    g.setColorAt(0, lampColour.lighter(150));
    g.setColorAt(1, lampColour);
    p.setBrush(g);
    p.drawEllipse(lampCentre, lamp, lamp);
    // The text box starts at 0.85 of the height, just right of the lamp, which reaches 0.72 of the
    // height.
    FitText(p, r.adjusted(r.height() * 0.85, 1, -3, -1), e.param(QStringLiteral("text")), c.text,
            r.height() * 0.58, c.shadow);
    p.end();
    return Still(img);
}

// A tab with only its top corners rounded. It is the raised gold tab only when face is exactly
// "on"; any other face gives the dark brown one.
Drawn DrawTab(const Entry &e, QString *)
{
    const bool on = e.param(QStringLiteral("face")) == QLatin1String("on");
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    // Half-pixel insets put the 1 px pen on pixel centres. The bottom is left at full height so
    // the tab meets whatever lies below it.
    const QRectF r = Inner(e.size).adjusted(0.5, 0.5, -0.5, 0);
    QPainterPath tab;
    // The corner radius is at most 6 px and at most 40% of the height, so short tabs do not lose
    // their straight top.
    const qreal rad = std::min<qreal>(6, r.height() * 0.4);
    tab.moveTo(r.bottomLeft());
    tab.lineTo(r.left(), r.top() + rad);
    // A quadratic curve with the corner itself as control point rounds the corner between the two
    // straight edges.
    tab.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
    tab.lineTo(r.right() - rad, r.top());
    tab.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
    tab.lineTo(r.bottomRight());
    tab.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, on ? QColor(250, 214, 120) : QColor(150, 110, 70));
    g.setColorAt(1, on ? QColor(214, 150, 50) : QColor(100, 70, 40));
    p.setPen(QPen(on ? QColor(120, 60, 10) : QColor(60, 36, 16), 1));
    p.setBrush(g);
    p.drawPath(tab);
    FitText(p, r.adjusted(3, 1, -3, -1), e.param(QStringLiteral("text")),
            on ? QColor(90, 40, 0) : QColor(236, 220, 190), r.height() * 0.62);
    p.end();
    return Still(img);
}

// Takes no face parameter. The fill is the style's top colour mixed toward cream, and the rim and
// word use the style's bottom colour.
Drawn DrawMark(const Entry &e, QString *)
{
    // A state mark: a light plate in the style's colour with a strong rim and dark word.
    const ButtonColours c = StyleColours(e.param(QStringLiteral("style")));
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    // Inset by one pixel so the 2 px rim stays on the canvas.
    const QRectF r = Inner(e.size).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The top is mixed more strongly toward cream (0.75) than the bottom (0.45), so the plate
    // darkens downward.
    g.setColorAt(0, Mix(c.top, QColor(255, 250, 235), 0.75));
    g.setColorAt(1, Mix(c.top, QColor(255, 250, 235), 0.45));
    p.setPen(QPen(c.bottom, 2));
    p.setBrush(g);
    // A radius of half the height makes a pill with fully round ends.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    FitText(p, r.adjusted(6, 2, -6, -2), e.param(QStringLiteral("text")), c.bottom.darker(150),
            r.height() * 0.66);
    p.end();
    return Still(img);
}

// A wide wood plate with an optional small picture on the left and a word to its right. The
// colours are always the wood style.
Drawn DrawPlate(const Entry &e, QString *)
{
    // The picture button control takes pure white as transparent: the corners are white.
    const Face face = ParseFace(e.param(QStringLiteral("face")));
    const ButtonColours c = FaceColours(StyleColours(QStringLiteral("wood")), face);
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Inner(e.size);
    // A radius of 0.42 of the height makes the ends almost semicircular.
    PaintButtonBody(p, r, c, r.height() * 0.42, face);
    const QString icon = e.param(QStringLiteral("icon"));
    // The icon square is 0.62 of the height, starts 0.3 of the height from the left and is centred
    // vertically.
    const qreal iconSize = r.height() * 0.62;
    const QRectF iconRect(r.left() + r.height() * 0.3, r.center().y() - iconSize / 2, iconSize,
                          iconSize);
    // Trophy: a cup outline built from two cubic curves that meet under the rim centre, then a
    // stem and a foot.
    if (icon == QLatin1String("trophy")) {
        const QColor gold(250, 204, 60), dark(140, 80, 0);
        p.setPen(QPen(dark, 1));
        p.setBrush(gold);
        QPainterPath cup;
        cup.moveTo(iconRect.left() + iconSize * 0.18, iconRect.top());
        cup.lineTo(iconRect.right() - iconSize * 0.18, iconRect.top());
        cup.cubicTo(iconRect.right() - iconSize * 0.18, iconRect.top() + iconSize * 0.5,
                    iconRect.center().x() + iconSize * 0.1, iconRect.top() + iconSize * 0.62,
                    iconRect.center().x(), iconRect.top() + iconSize * 0.62);
        cup.cubicTo(iconRect.center().x() - iconSize * 0.1, iconRect.top() + iconSize * 0.62,
                    iconRect.left() + iconSize * 0.18, iconRect.top() + iconSize * 0.5,
                    iconRect.left() + iconSize * 0.18, iconRect.top());
        p.drawPath(cup);
        p.drawRect(QRectF(iconRect.center().x() - iconSize * 0.06, iconRect.top() + iconSize * 0.6,
                          iconSize * 0.12, iconSize * 0.22));
        p.drawRect(QRectF(iconRect.center().x() - iconSize * 0.25,
                          iconRect.bottom() - iconSize * 0.16, iconSize * 0.5, iconSize * 0.16));
    } else if (icon == QLatin1String("rank")) {
        // Three bars in silver, gold and bronze with heights 0.65, 1.0 and 0.45, so the tallest
        // stands in the middle like a podium.
        const QColor bars[] = {QColor(200, 200, 210), QColor(250, 204, 60), QColor(214, 140, 70)};
        const qreal heights[] = {0.65, 1.0, 0.45};
        const qreal bw = iconSize / 3;
        p.setPen(QPen(QColor(80, 50, 20), 1));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(bars[i]);
            p.drawRect(QRectF(iconRect.left() + i * bw, iconRect.bottom() - iconSize * heights[i],
                              bw, iconSize * heights[i]));
        }
    }
    // Any other icon name draws nothing. The word box starts at 1.05 of the height, past the icon,
    // which ends at 0.92.
    const QString text = e.param(QStringLiteral("text"));
    if (!text.isEmpty())
        FitText(p, r.adjusted(r.height() * 1.05, 2, -6, -2), text, c.text, r.height() * 0.55,
                c.shadow);
    p.end();
    // Everything outside the plate becomes the mask colour.
    Drawn d = Still(img, GifKey::White);
    return d;
}

// A list row, brighter with a thicker pale rim when face is "hover". A dashed rule runs across the
// middle, 8 px in from each end.
Drawn DrawRow(const Entry &e, QString *)
{
    const bool hover = e.param(QStringLiteral("face")) == QLatin1String("hover");
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    // Half-pixel insets keep the 1 px or 2 px rim on pixel centres.
    const QRectF r = Inner(e.size).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hover ? QColor(120, 74, 36) : QColor(86, 52, 26));
    g.setColorAt(1, hover ? QColor(84, 48, 20) : QColor(58, 34, 16));
    p.setPen(QPen(hover ? QColor(255, 220, 120) : QColor(190, 150, 80), hover ? 2 : 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(150, 110, 60), 1, Qt::DashLine));
    p.drawLine(QPointF(r.left() + 8, r.center().y()), QPointF(r.right() - 8, r.center().y()));
    p.end();
    return Still(img);
}

// A pill-shaped page switcher with square arrow cells at both ends and a dark label field between
// them. Face "left" or "right" lights that arrow's cell with hover gold; any other face lights
// neither.
Drawn DrawPager(const Entry &e, QString *)
{
    const QString face = e.param(QStringLiteral("face"));
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Inner(e.size);
    const ButtonColours base = StyleColours(QStringLiteral("brown"));
    PaintButtonBody(p, r, base, r.height() / 2, Face::Normal);
    // Each arrow cell is a square as wide as the bar is tall. For a 120 x 24 bar, the cells cover
    // x 0..24 and 96..120.
    const qreal side = r.height();
    const QRectF left(r.left(), r.top(), side, side), right(r.right() - side, r.top(), side, side);
    const ButtonColours lit = FaceColours(StyleColours(QStringLiteral("gold")), Face::Hover);
    if (face == QLatin1String("left"))
        PaintButtonBody(p, left, lit, side / 2, Face::Hover);
    if (face == QLatin1String("right"))
        PaintButtonBody(p, right, lit, side / 2, Face::Hover);
    // The arrow's ink switches to the lit colours only on the highlighted side. The shadow always
    // comes from the base colours.
    PaintGlyph(p, left, Glyph::Left, face == QLatin1String("left") ? lit.text : base.text,
               base.shadow);
    PaintGlyph(p, right, Glyph::Right, face == QLatin1String("right") ? lit.text : base.text,
               base.shadow);
    // The page label of the window lies in the middle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 24, 10, 150));
    // The field leaves 4 px of gap next to each cell and from top and bottom. In the 120 x 24
    // example it spans x 28..92 and y 4..20.
    p.drawRoundedRect(
        QRectF(left.right() + 4, r.top() + 4, right.left() - left.right() - 8, r.height() - 8), 4,
        4);
    p.end();
    return Still(img);
}

// A speech balloon: an ellipse joined to a triangular tail that points left, right or, for any
// other value including none, up.
Drawn DrawBubble(const Entry &e, QString *)
{
    const QString point = e.param(QStringLiteral("point"));
    const QString style = e.param(QStringLiteral("style"));
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    // The tail takes 12 px on its side. The body ellipse gives up that strip, and the tail tip
    // reaches to within one pixel of the canvas edge.
    const qreal w = e.size.width(), h = e.size.height(), tail = 12;
    QRectF body(1, 1, w - 2, h - 2);
    QPolygonF t;
    if (point == QLatin1String("left")) {
        body.setLeft(tail);
        t << QPointF(body.left() + body.width() * 0.15, h * 0.48) << QPointF(1, h * 0.66)
          << QPointF(body.left() + body.width() * 0.2, h * 0.64);
    } else if (point == QLatin1String("right")) {
        body.setRight(w - tail);
        t << QPointF(body.right() - body.width() * 0.15, h * 0.48) << QPointF(w - 1, h * 0.66)
          << QPointF(body.right() - body.width() * 0.2, h * 0.64);
    } else {
        body.setTop(tail);
        t << QPointF(w * 0.36, body.top() + body.height() * 0.2) << QPointF(w * 0.3, 1)
          << QPointF(w * 0.52, body.top() + body.height() * 0.15);
    }
    QPainterPath path, tailPath;
    path.addEllipse(body);
    tailPath.addPolygon(t);
    tailPath.closeSubpath();
    // The union merges ellipse and tail into one outline, so the rim pen draws no seam where they
    // meet.
    path = path.united(tailPath);
    QColor fill(255, 250, 228), ink(90, 50, 20), rim(150, 100, 40);
    // "bomb" and "rocket" share hot yellow and red colours, "soft" uses warm orange, and any other
    // style keeps the cream default.
    if (style == QLatin1String("bomb") || style == QLatin1String("rocket")) {
        fill = QColor(255, 226, 120);
        ink = QColor(200, 30, 20);
        rim = QColor(190, 60, 10);
    } else if (style == QLatin1String("soft")) {
        fill = QColor(255, 236, 170);
        ink = QColor(210, 90, 10);
        rim = QColor(190, 110, 30);
    }
    // The radial light is offset toward the upper left of the body, which gives the balloon a lit
    // side.
    QRadialGradient g(body.center() - QPointF(body.width() * 0.2, body.height() * 0.2),
                      body.width() * 0.8);
    g.setColorAt(0, fill.lighter(104));
    g.setColorAt(1, fill.darker(106));
    p.setPen(QPen(rim, 2));
    p.setBrush(g);
    p.drawPath(path);
    if (style == QLatin1String("bomb") || style == QLatin1String("rocket")) {
        // A burst behind the word.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 40, 140));
        QPolygonF star;
        const QPointF c = body.center();
        // Sixteen points 22.5° apart, alternating between 0.44 and 0.28 of the body's shorter
        // side, make an eight-pointed burst.
        for (int i = 0; i < 16; ++i) {
            const qreal a = i * M_PI / 8;
            const qreal rr = (i % 2 ? 0.28 : 0.44) * std::min(body.width(), body.height());
            star << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        }
        p.drawPolygon(star);
    }
    // The text box is inset 14% on each side and 20% top and bottom, which keeps the word inside
    // the curve of the ellipse.
    FitText(p,
            body.adjusted(body.width() * 0.14, body.height() * 0.2, -body.width() * 0.14,
                          -body.height() * 0.2),
            e.param(QStringLiteral("text")), ink, body.height() * 0.42, QColor(255, 250, 236));
    p.end();
    // The green matte is what half-transparent balloon edges are blended onto before the GIF is
    // keyed.
    return Still(img, GifKey::Transparent, QColor(40, 100, 60));
}

// A payment button: a coin with the logo name on the top half and a line of text below.
Drawn DrawRecharge(const Entry &e, QString *)
{
    const Face face = ParseFace(e.param(QStringLiteral("face")));
    const QString logo = e.param(QStringLiteral("logo"));
    // Only the one literal logo string gets the blue style. Every other value, including an empty
    // logo, gets orange.
    const bool second = logo != QString::fromUtf8("快付");
    ButtonColours c =
        FaceColours(StyleColours(second ? QStringLiteral("orange") : QStringLiteral("blue")), face);
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Inner(e.size);
    PaintButtonBody(p, r, c, 8, face);
    // The payment service's logo: a coin with its name.
    const QRectF top(r.left() + 4, r.top() + 4, r.width() - 8, r.height() * 0.55);
    // The coin radius is 0.4 of the top strip's height, and the logo name starts just past the
    // coin's right edge.
    const qreal coin = top.height() * 0.4;
    const QPointF cc(top.left() + coin + 2, top.center().y());
    QRadialGradient g(cc - QPointF(coin * 0.3, coin * 0.3), coin * 1.4);
    g.setColorAt(0, QColor(255, 240, 150));
    g.setColorAt(1, QColor(220, 150, 20));
    p.setPen(QPen(QColor(120, 70, 0), 1));
    p.setBrush(g);
    p.drawEllipse(cc, coin, coin);
    FitText(p, QRectF(cc.x() - coin, cc.y() - coin, coin * 2, coin * 2), QString::fromUtf8("¥"),
            QColor(140, 80, 0), coin * 1.5);
    FitText(p, top.adjusted(coin * 2 + 6, 0, 0, 0), logo, c.text, top.height() * 0.7, c.shadow);
    // The lower text fills from 58% to 94% of the height, in a fixed pale yellow, whatever the
    // style.
    FitText(p, QRectF(r.left() + 3, r.top() + r.height() * 0.58, r.width() - 6, r.height() * 0.36),
            e.param(QStringLiteral("text")), QColor(255, 240, 160), r.height() * 0.3, c.shadow);
    p.end();
    return Still(img);
}

// A fully opaque promotional strip. The diagonal gradient covers every pixel, so the result uses
// GifKey::None and has no transparent key.
Drawn DrawBanner(const Entry &e, QString *)
{
    QImage img(e.size, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    Begin(p, img);
    const QRectF r = Inner(e.size);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(180, 30, 40));
    g.setColorAt(1, QColor(250, 150, 40));
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    // Seven translucent dots march from 10% to 94% of the width, alternating between top and
    // bottom. Each is one pixel larger and 15 alpha steps stronger than the one before (radius
    // 5..11, alpha 40..130).
    for (int i = 0; i < 7; ++i) {
        p.setBrush(QColor(255, 230, 120, 40 + 15 * i));
        p.drawEllipse(QPointF(r.width() * (0.1 + 0.14 * i), r.height() * (i % 2 ? 0.2 : 0.85)),
                      5 + i, 5 + i);
    }
    FitText(p, r.adjusted(4, 4, -4, -4), e.param(QStringLiteral("text")), QColor(255, 244, 200),
            r.height() * 0.45, QColor(120, 20, 10));
    p.end();
    return Still(img, GifKey::None);
}

// A dashed, rounded card with a plain box and a question mark.
Drawn DrawPlaceholder(const Entry &e, QString *)
{
    QImage img = Canvas(e.size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Inner(e.size).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(150, 130, 100), 1.5, Qt::DashLine));
    p.setBrush(QColor(232, 222, 200));
    p.drawRoundedRect(r, 6, 6);
    // A plain box, waiting for the goods' own picture.
    const QRectF box =
        r.adjusted(r.width() * 0.25, r.height() * 0.3, -r.width() * 0.25, -r.height() * 0.22);
    p.setPen(QPen(QColor(140, 110, 70), 1.2));
    p.setBrush(QColor(214, 180, 120));
    p.drawRect(box);
    p.drawLine(QPointF(box.left(), box.top() + box.height() * 0.3),
               QPointF(box.right(), box.top() + box.height() * 0.3));
    FitText(p, box.adjusted(0, box.height() * 0.3, 0, 0), QStringLiteral("?"), QColor(120, 80, 30),
            box.height() * 0.6);
    p.end();
    return Still(img);
}

} // namespace assetgen
