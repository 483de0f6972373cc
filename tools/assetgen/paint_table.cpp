// The table window's own pieces: the frame skin and its two buttons, the empty seat, the
// ready mark, the location strip, the clock, the side plates and the start countdown.
#include "paint.h"
#include "style.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

const QColor kWoodLight(132, 78, 36);
const QColor kWoodDark(64, 34, 14);
const QColor kGold(226, 186, 96);
const QColor kGoldLight(255, 228, 150);
const QColor kCream(255, 244, 214);

QRectF Area(const QImage &img)
{
    return QRectF(0, 0, img.width(), img.height());
}

// A dark plate with a gold rim: the panels and labels of the table stand on it.
void Plate(QPainter &p, const QRectF &r, qreal radius, int alpha = 190)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(40, 26, 12, alpha));
    g.setColorAt(1, QColor(20, 12, 4, alpha));
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(g);
    p.drawPath(RoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), radius));
}

// The skin: 46 x 220 pixels; columns 0-8 and 38-46, rows 0-20 (title band), 20-212 and
// 212-220 are the pieces the window stretches. Each edge is a rounded wooden rail whose
// shading runs across it only, so a stretched piece keeps its look: a dark outer line, the
// wood, and a gold bead on the side of the table.
QImage Skin(const QSize &size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    const int w = size.width(), h = size.height();
    const QColor outer(30, 14, 4), bead(214, 172, 88);
    for (int y = 20; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance from the window's outer edge; 8 and more is the unused middle.
            const int d = std::min({x, w - 1 - x, h - 1 - y});
            QColor c;
            if (d == 0) {
                c = outer;
            } else if (d == 7) {
                c = bead;
            } else {
                const double t = std::sin(M_PI * (std::min(d, 7) - 0.5) / 7.0);
                c = QColor::fromRgbF(
                    kWoodDark.redF() + (kWoodLight.redF() - kWoodDark.redF()) * t,
                    kWoodDark.greenF() + (kWoodLight.greenF() - kWoodDark.greenF()) * t,
                    kWoodDark.blueF() + (kWoodLight.blueF() - kWoodDark.blueF()) * t);
            }
            img.setPixelColor(x, y, c);
        }
    }
    QPainter p;
    Begin(p, img);
    // Title band: a warmer wood with a gold line below it and a glint along its top.
    QLinearGradient band(0, 0, 0, 20);
    band.setColorAt(0, QColor(150, 92, 44));
    band.setColorAt(0.55, QColor(104, 58, 24));
    band.setColorAt(1, QColor(70, 38, 14));
    p.fillRect(QRectF(0, 0, w, 20), band);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(bead, 1));
    p.drawLine(QPointF(0, 19), QPointF(w, 19));
    p.setPen(QPen(QColor(255, 220, 150, 90), 1));
    p.drawLine(QPointF(0, 0), QPointF(w, 0));
    p.setPen(QPen(outer, 1));
    p.drawLine(QPointF(0, 0), QPointF(0, 19));
    p.drawLine(QPointF(w - 1, 0), QPointF(w - 1, 19));
    p.end();
    return img;
}

// The frame's close and minimise buttons: a white cross on orange, a white bar on blue.
QImage WindowButton(const QSize &size, bool close, Face face)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    QColor base = close ? QColor(236, 112, 40) : QColor(52, 116, 206);
    if (face == Face::Hover)
        base = base.lighter(130);
    else if (face == Face::Pressed)
        base = base.darker(140);
    const QRectF r = Area(img).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(170), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center() + (face == Face::Pressed ? QPointF(0.5, 0.5) : QPointF());
    if (close) {
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
    } else {
        p.drawLine(c + QPointF(-4, 3), c + QPointF(4, 3));
    }
    p.end();
    return img;
}

// The window icon: a small upright tile with a red 中.
QImage Icon(const QSize &size)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Area(img).adjusted(2.5, 0.5, -2.5, -0.5);
    p.setPen(QPen(tilecolours::kOutline, 1));
    p.setBrush(tilecolours::kFace);
    p.drawRoundedRect(r, 2, 2);
    FitText(p, r, QStringLiteral("中"), tilecolours::kRed, r.height() * 0.8);
    p.end();
    return img;
}

// An empty seat: a grey silhouette on a dark plate.
QImage EmptySeat(const QSize &size)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Area(img);
    Plate(p, r, 6, 150);
    const qreal u = std::min(r.width(), r.height());
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 160, 140, 170));
    p.drawEllipse(QPointF(c.x(), c.y() - u * 0.14), u * 0.17, u * 0.19);
    QPainterPath body;
    body.moveTo(c.x() - u * 0.32, r.bottom() - u * 0.1);
    body.cubicTo(c.x() - u * 0.3, c.y() + u * 0.05, c.x() + u * 0.3, c.y() + u * 0.05,
                 c.x() + u * 0.32, r.bottom() - u * 0.1);
    body.closeSubpath();
    p.drawPath(body);
    p.end();
    return img;
}

QImage Badge(const QSize &size, const QString &text, const QColor &top, const QColor &bottom)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Area(img).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(kGoldLight, 1.2));
    p.setBrush(g);
    p.drawPath(RoundedRect(r, std::min(r.height() / 2, 8.0)));
    FitText(p, r.adjusted(3, 1, -3, -1), text, kCream, r.height() * 0.62, bottom.darker(180));
    p.end();
    return img;
}

// The strip under the room label: a long dark plate.
QImage Strip(const QSize &size)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    Plate(p, Area(img), 8, 170);
    p.end();
    return img;
}

// The turn clock: an alarm clock on the left, a window on the right for the seconds.
QImage Clock(const QSize &size)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Area(img);
    // A mid-grey window: the seconds are drawn green, red or black over it, so it must be
    // neither dark nor light.
    const QRectF window = r.adjusted(r.width() * 0.42, r.height() * 0.12, 0, -r.height() * 0.12);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(QColor(104, 112, 120));
    p.drawPath(RoundedRect(window.adjusted(0.6, 0.6, -0.6, -0.6), 6));
    const qreal rad = r.height() * 0.42;
    const QPointF c(rad + 2, r.center().y());
    QRadialGradient face(c - QPointF(rad * 0.3, rad * 0.3), rad * 1.3);
    face.setColorAt(0, QColor(255, 250, 230));
    face.setColorAt(1, QColor(224, 206, 160));
    p.setPen(QPen(QColor(196, 60, 30), 2.2));
    p.setBrush(face);
    p.drawEllipse(c, rad, rad);
    p.setPen(QPen(QColor(60, 40, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -rad * 0.62));
    p.drawLine(c, c + QPointF(rad * 0.45, rad * 0.1));
    p.end();
    return img;
}

// The start countdown: a big number in a golden ring.
QImage Count(const QSize &size, int n)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Area(img);
    const qreal rad = std::min(r.width(), r.height()) * 0.46;
    QRadialGradient g(r.center() - QPointF(rad * 0.3, rad * 0.3), rad * 1.4);
    g.setColorAt(0, QColor(250, 120, 70));
    g.setColorAt(1, QColor(150, 24, 16));
    p.setPen(QPen(kGoldLight, 4));
    p.setBrush(g);
    p.drawEllipse(r.center(), rad, rad);
    FitText(p, QRectF(r.center().x() - rad, r.center().y() - rad, 2 * rad, 2 * rad),
            QString::number(n), kCream, rad * 1.4, QColor(90, 10, 4));
    p.end();
    return img;
}

// A framed panel with a title on top (the wild tile's panel, the web panel's frame).
QImage Panel(const QSize &size, const QString &title)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Area(img);
    Plate(p, r, 8, 160);
    if (!title.isEmpty())
        FitText(p, QRectF(r.left(), r.top() + 2, r.width(), std::min<qreal>(22, r.height() * 0.2)),
                title, kGoldLight, 15, QColor(40, 20, 0));
    p.end();
    return img;
}

// The chat log opener: a rolled scroll.
QImage Scroll(const QSize &size)
{
    QImage img = Canvas(size);
    QPainter p;
    Begin(p, img);
    const QRectF r = Area(img).adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(120, 80, 30), 1));
    p.setBrush(QColor(248, 234, 196));
    p.drawRoundedRect(r.adjusted(1, 3, -1, -3), 2, 2);
    p.setBrush(QColor(196, 140, 60));
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), 4), 2, 2);
    p.drawRoundedRect(QRectF(r.left(), r.bottom() - 4, r.width(), 4), 2, 2);
    p.setPen(QPen(QColor(150, 120, 80), 1));
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + 8 + i * (r.height() - 14) / 4;
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    }
    p.end();
    return img;
}

} // namespace

Drawn DrawTablePart(const Entry &e, QString *error)
{
    const QString part = e.param(QStringLiteral("part"));
    const Face face = ParseFace(e.param(QStringLiteral("face")));
    const QString text = e.param(QStringLiteral("text"));
    if (part == QLatin1String("skin"))
        return Still(Skin(e.size), GifKey::None);
    if (part == QLatin1String("close") || part == QLatin1String("min"))
        return Still(WindowButton(e.size, part == QLatin1String("close"), face));
    if (part == QLatin1String("icon"))
        return Still(Icon(e.size));
    if (part == QLatin1String("seat"))
        return Still(EmptySeat(e.size));
    if (part == QLatin1String("badge")) {
        const ButtonColours c = StyleColours(e.param(QStringLiteral("style")));
        return Still(Badge(e.size, text, c.top, c.bottom));
    }
    if (part == QLatin1String("strip"))
        return Still(Strip(e.size));
    if (part == QLatin1String("clock"))
        return Still(Clock(e.size));
    if (part == QLatin1String("count"))
        return Still(Count(e.size, e.intParam(QStringLiteral("n"), 1)));
    if (part == QLatin1String("panel"))
        return Still(Panel(e.size, text));
    if (part == QLatin1String("scroll"))
        return Still(Scroll(e.size));
    *error = QStringLiteral("unknown table part");
    return {};
}

} // namespace assetgen
