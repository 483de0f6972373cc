#pragma once

#include "media/controls/masked_surface.h"

#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <cstdint>

namespace quorvane::media {

// The picture with a caption: a background picture with a short text centred on it in bold
// white. Red (255, 0, 0) is the mask colour: red pixels of what is drawn are transparent.
class iPic : public MaskedSurface
{
    Q_OBJECT

public:
    explicit iPic(QWidget *parent = nullptr);

    // The font size in points, rounded. Setting clamps to 8..12 (8 or less gives 8, 13 or
    // more gives 12) and redraws.
    int16_t FontSize() const;
    void setFontSize(int16_t size);
    QString text() const { return text_; }
    void setText(const QString &text);
    QPixmap BackPic() const { return backPic_; }
    // Stores the picture; one that is not empty sizes the control to itself and is drawn (and
    // becomes the shape) as refresh does.
    void setBackPic(const QPixmap &picture);
    // Redraws: the picture, then the text over it; nothing at all without a picture.
    void refresh();

    // The stored setting "inPic" (the background picture); a key of the wrong type is skipped.
    void ReadProperties(const QVariantMap &bag);

    // The font the text is drawn in.
    QFont surfaceFont() const { return font_; }

Q_SIGNALS:
    void MouseMove(short Button, short Shift, float X, float Y);

protected:
    void surfaceResized() override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString text_;
    QPixmap backPic_;
    QFont font_;
};

} // namespace quorvane::media
