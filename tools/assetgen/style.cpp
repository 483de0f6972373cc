/*
 * Holds the drawing helpers the asset pictures share. A style name picks a set of five button
 * colours, and a face name picks how FaceColours shifts them. PaintButtonBody and FitText then
 * paint a button's body and label with a QPainter that Begin has opened on a transparent image
 * from Canvas. Mix blends two colours channel by channel, alpha included, and AvoidMaskColours
 * rewrites pixels of a finished image in place.
 */
#include "style.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <cmath>

namespace assetgen {

// Only exact, case-sensitive names match. "on" counts as hover, and any other name, an empty one
// included, falls back to Normal.
Face ParseFace(const QString &name)
{
    if (name == QLatin1String("hover") || name == QLatin1String("on"))
        return Face::Hover;
    if (name == QLatin1String("pressed"))
        return Face::Pressed;
    if (name == QLatin1String("disabled"))
        return Face::Disabled;
    return Face::Normal;
}

// Looks the style up by exact name in a fixed table. An unknown name gets the first entry, so
// "wood" is what any unmatched style draws with.
ButtonColours StyleColours(const QString &style)
{
    struct Named
    {
        const char *name;
        ButtonColours colours;
    };
    // The braces fill ButtonColours by position, so each entry lists top, bottom, border, text and
    // shadow in that order.
    static const Named table[] = {
        {"wood",
         {QColor(190, 124, 60), QColor(118, 64, 24), QColor(236, 196, 120), QColor(255, 244, 214),
          QColor(70, 34, 8)}},
        {"red",
         {QColor(226, 84, 58), QColor(152, 30, 18), QColor(246, 204, 110), QColor(255, 246, 220),
          QColor(90, 10, 4)}},
        {"green",
         {QColor(84, 178, 84), QColor(26, 116, 48), QColor(206, 236, 160), QColor(255, 253, 232),
          QColor(8, 60, 20)}},
        {"brown",
         {QColor(158, 124, 92), QColor(92, 64, 40), QColor(218, 192, 150), QColor(255, 243, 224),
          QColor(50, 30, 14)}},
        {"gold",
         {QColor(246, 200, 84), QColor(182, 118, 30), QColor(255, 240, 180), QColor(96, 46, 0),
          QColor(255, 236, 170)}},
        {"blue",
         {QColor(76, 146, 218), QColor(30, 78, 144), QColor(190, 224, 254), QColor(244, 250, 254),
          QColor(10, 30, 70)}},
        {"purple",
         {QColor(160, 92, 186), QColor(90, 40, 134), QColor(232, 200, 244), QColor(254, 242, 254),
          QColor(44, 10, 70)}},
        {"jade",
         {QColor(62, 186, 132), QColor(20, 106, 74), QColor(200, 242, 218), QColor(244, 254, 248),
          QColor(4, 56, 36)}},
        {"orange",
         {QColor(250, 160, 60), QColor(200, 96, 16), QColor(255, 226, 170), QColor(255, 250, 236),
          QColor(100, 40, 0)}},
        {"grey",
         {QColor(160, 160, 160), QColor(96, 96, 96), QColor(210, 210, 210), QColor(246, 246, 246),
          QColor(40, 40, 40)}},
    };
    for (const Named &n : table)
        if (style == QLatin1String(n.name))
            return n.colours;
    return table[0].colours;
}

// Linear interpolation on each float channel: t of 0 gives a, t of 1 gives b, and 0.5 between
// black and white gives a mid grey of about 128.
QColor Mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// c is taken by value, so the caller's style colours are left unchanged and the shifted copy is
// returned.
ButtonColours FaceColours(ButtonColours c, Face face)
{
    switch (face) {
    case Face::Normal:
        break;
    case Face::Hover:
        // lighter(122) raises the HSV value by 22 percent; for wood's top, 190 becomes about 232.
        // The border turns a fixed pale yellow whatever the style.
        c.top = c.top.lighter(122);
        c.bottom = c.bottom.lighter(125);
        c.border = QColor(255, 236, 140);
        break;
    case Face::Pressed:
        c.top = c.top.darker(125);
        c.bottom = c.bottom.darker(118);
        break;
    case Face::Disabled: {
        // qGray gives a weighted luminance and the new colour drops alpha, so the disabled face
        // keeps only brightness. Its text and shadow become fixed greys.
        const auto grey = [](const QColor &q) {
            const int g = qGray(q.rgb());
            return QColor(g, g, g);
        };
        c.top = grey(c.top).lighter(105);
        c.bottom = grey(c.bottom);
        c.border = grey(c.border);
        c.text = QColor(200, 200, 200);
        c.shadow = QColor(70, 70, 70);
        break;
    }
    }
    return c;
}

QImage Canvas(const QSize &size)
{
    // A new QImage holds uninitialised pixels, so the transparent fill is what makes the untouched
    // areas see-through.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Begin(QPainter &p, QImage &img)
{
    // p must not already be active, and img must outlive the painting until the caller ends p.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont CjkFont(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // Rounds the fractional size to whole pixels with a floor of 1, so 0.3 still yields a 1-pixel
    // font.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void FitText(QPainter &p, const QRectF &rect, const QString &text, const QColor &colour,
             qreal maxPixel, const QColor &outline, bool bold)
{
    // Shrinks in half-pixel steps from maxPixel until the text's width fits rect and 82 percent of
    // the line height fits its height, so a line slightly taller than rect is accepted. The loop
    // stops once size reaches 6, so text that never fits is drawn at the last size tried, for
    // example 6.5, and overflows rect. A maxPixel of 6 or less is used as given.
    qreal size = maxPixel;
    QFont font = CjkFont(size, bold);
    while (size > 6) {
        font = CjkFont(size, bold);
        const QFontMetricsF fm(font);
        if (fm.horizontalAdvance(text) <= rect.width() && fm.height() * 0.82 <= rect.height())
            break;
        size -= 0.5;
    }
    p.save();
    p.setFont(font);
    // The outline is the text drawn at the eight one-pixel offsets around the centre, then covered
    // by the fill colour. An invalid QColor, the default, skips it.
    if (outline.isValid()) {
        p.setPen(outline);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy)
                    p.drawText(rect.translated(dx, dy), Qt::AlignCenter, text);
    }
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter, text);
    p.restore();
}

QPainterPath RoundedRect(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void PaintButtonBody(QPainter &p, const QRectF &r, const ButtonColours &c, qreal radius, Face face)
{
    p.save();
    // Insetting by half a pixel puts the 1-pixel shadow stroke on pixel centres, so it stays
    // inside r.
    const QRectF outer = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0, c.top);
    g.setColorAt(1, c.bottom);
    p.setPen(QPen(c.shadow, 1));
    p.setBrush(g);
    p.drawPath(RoundedRect(outer, radius));
    // Inner border and gloss.
    const QRectF inner = outer.adjusted(1.2, 1.2, -1.2, -1.2);
    p.setPen(QPen(c.border, face == Face::Hover ? 1.4 : 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(RoundedRect(inner, std::max<qreal>(1, radius - 1)));
    // Pressed and disabled faces get no gloss. On the others it covers the upper 45 percent of the
    // inner rect and fades from white at alpha 90 (120 on hover) down to nothing.
    if (face != Face::Pressed && face != Face::Disabled) {
        QRectF gloss = inner.adjusted(1, 1, -1, 0);
        gloss.setHeight(inner.height() * 0.45);
        QLinearGradient gg(gloss.topLeft(), gloss.bottomLeft());
        gg.setColorAt(0, QColor(255, 255, 250, face == Face::Hover ? 120 : 90));
        gg.setColorAt(1, QColor(255, 255, 250, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gg);
        p.drawPath(RoundedRect(gloss, std::max<qreal>(1, radius - 2)));
    }
    p.restore();
}

// Only fully opaque pixels change: pure white becomes 254,254,254 and pure red becomes 254,0,0. In
// premultiplied data an opaque pixel's channels equal its colour, so the comparison is exact.
void AvoidMaskColours(QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        // Reading the scan line as QRgb requires a 32-bit format such as the one Canvas makes.
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb v = row[x];
            if (qAlpha(v) != 255)
                continue;
            if (qRed(v) == 255 && qGreen(v) == 255 && qBlue(v) == 255)
                row[x] = qRgb(254, 254, 254);
            else if (qRed(v) == 255 && qGreen(v) == 0 && qBlue(v) == 0)
                row[x] = qRgb(254, 0, 0);
        }
    }
}

} // namespace assetgen
