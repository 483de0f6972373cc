#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// The look shared by every picture: colours, the CJK font and the small drawing helpers.
namespace assetgen {

// Colours of one button style; faces derive from them.
struct ButtonColours
{
    QColor top, bottom, border, text, shadow;
};

enum class Face { Normal, Hover, Pressed, Disabled };

Face ParseFace(const QString &name);
ButtonColours StyleColours(const QString &style);
// The colours of a face: brighter on hover, darker when pressed, grey when disabled.
ButtonColours FaceColours(ButtonColours c, Face face);

// A fully transparent ARGB32 canvas.
QImage Canvas(const QSize &size);
// Antialiased painter on an image.
void Begin(QPainter &p, QImage &img);

QFont CjkFont(qreal pixelSize, bool bold = true);
// Draws text centred in rect in the largest size (up to maxPixel) that fits, with an
// optional one-pixel outline (invalid colour for none).
void FitText(QPainter &p, const QRectF &rect, const QString &text, const QColor &colour,
             qreal maxPixel, const QColor &outline = QColor(), bool bold = true);

QPainterPath RoundedRect(const QRectF &r, qreal radius);
// The body of a button: rounded gradient with a border and a glossy top half.
void PaintButtonBody(QPainter &p, const QRectF &r, const ButtonColours &c, qreal radius, Face face);

// Replaces pure white and pure red (the mask colours of the picture controls) in an opaque
// picture with the nearest colour that is neither.
void AvoidMaskColours(QImage &img);

QColor Mix(const QColor &a, const QColor &b, qreal t);

// Tile colours: ivory faces, one green for every back.
namespace tilecolours {
inline const QColor kFace(246, 241, 225);
inline const QColor kFaceShade(226, 216, 190);
inline const QColor kEdge(205, 192, 160);
inline const QColor kOutline(92, 76, 48);
inline const QColor kBack(38, 134, 86);
inline const QColor kBackLight(78, 178, 120);
inline const QColor kBackDark(20, 88, 54);
inline const QColor kRed(200, 30, 36);
inline const QColor kGreen(24, 128, 60);
inline const QColor kBlue(28, 70, 160);
inline const QColor kInk(24, 28, 40);
} // namespace tilecolours

} // namespace assetgen
