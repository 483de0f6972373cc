#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class QFont;
class QMouseEvent;

namespace quorvane::media {

// Colours arrive as 0x00BBGGRR values.
QColor FromOleColor(uint32_t bgr);
uint32_t ToOleColor(const QColor &color);

// The mouse arguments the controls' events carry: Button (1 left, 2 right, 4 middle, summed
// for the buttons held during a move), Shift (1 shift, 2 ctrl, 4 alt) and X, Y in pixels.
struct MouseArgs
{
    short button = 0;
    short shift = 0;
    float x = 0;
    float y = 0;
};
MouseArgs MouseArgsOf(const QMouseEvent &event, bool buttonsHeld);

// A picture among a control's stored settings: a missing key gives no picture; false when the
// value is not a picture (the setting is then skipped).
bool StoredPicture(const QVariantMap &bag, const char *key, QPixmap &out);

// The part of a picture that is not the mask colour: every pixel whose colour (alpha aside)
// differs from maskColor and that is not fully transparent.
QRegion RegionOutsideMaskColor(const QImage &picture, QRgb maskColor);

// The base of the picture controls: they draw into a persistent image (the surface, the
// size of the control) and the paint handler only shows it. The control's shape, for
// drawing and for the mouse alike, is its mask picture stretched over the control, less the
// pixels of the mask colour; clicks there reach whatever lies beneath. Until a mask picture
// is set the shape is whatever has been drawn.
class MaskedSurface : public QWidget
{
    Q_OBJECT

public:
    // The persistent image and the shape in force (for hosts and tests).
    const QImage &surface() const { return surface_; }
    QRegion shape() const { return shape_; }
    QColor maskColor() const { return maskColor_; }

protected:
    MaskedSurface(QColor maskColor, QColor background, QWidget *parent);

    // Fills the surface with the background colour.
    void clearSurface();
    // The surface to draw on, at the control's size.
    QImage &surfaceImage();
    // Draws a picture stretched over the whole surface.
    void drawStretched(const QImage &picture);
    // Makes picture the mask (stretched over the control), or the drawn surface when null.
    void setMaskPicture(const QImage &picture);
    // Makes the drawn surface the mask.
    void setMaskFromSurface() { setMaskPicture(surface_); }
    // Shows the surface: recomputes the shape when it follows the drawing, then schedules a
    // paint.
    void repaintSurface();
    // Resizes the control and the surface now, even while the control is hidden (a hidden
    // widget hears of its new size only when shown).
    void resizeControl(QSize size);
    // Gives the surface the control's size when it differs, then runs surfaceResized. Every
    // drawing step starts with it.
    void syncSize();
    // Called after the surface took a new size; the surface is cleared by then.
    virtual void surfaceResized() {}

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool adoptSize(QSize size);
    void updateShape();

    QColor maskColor_;
    QColor background_;
    QImage surface_;
    QImage maskPicture_;
    bool maskFollowsDrawing_ = true;
    QRegion shape_;
};

} // namespace quorvane::media
