#pragma once

#include "media/controls/masked_surface.h"

#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <cstdint>

namespace quorvane::media {

// The picture button: shows one of four pictures (normal, hover, selected, disabled)
// stretched over the whole control, with an optional caption centred on top. The picture on
// show is the control's shape: its white pixels are transparent and let the mouse through.
// Hover and selection are states the host can also set; the control never leaves the hover
// or the selected state by itself (hosts call MouseOut, or set iState).
class inode_pic : public MaskedSurface
{
    Q_OBJECT
    // The picture loaders set the normal face (the face the control shows while enabled).
    Q_PROPERTY(QPixmap picture READ MouseOriPic WRITE setMouseOriPic)

public:
    enum State : uint8_t { Normal = 0, Hover = 1, SelectedState = 2 };

    explicit inode_pic(QWidget *parent = nullptr);

    void setAlignment(int32_t alignment) { alignment_ = alignment; }
    int32_t Alignment() const { return alignment_; }
    uint8_t iState() const { return state_; }
    void setiState(uint8_t state);
    // The control's own enabled state, set with QWidget::setEnabled (a disabled host window
    // does not change it); a change redraws, with the disabled picture while disabled.
    bool Enabled() const;
    QString iCaption() const { return caption_; }
    void setiCaption(const QString &caption);
    QString iFont() const { return fontName_; }
    void setiFontName(const QString &name);
    int16_t iFontSize() const { return fontSize_; }
    void setiFontSize(int16_t size);
    uint32_t iColor() const { return color_; }
    void setiColor(uint32_t bgr);

    QPixmap MouseInPic() const { return inPic_; }
    void setMouseInPic(const QPixmap &picture) { inPic_ = picture; }
    QPixmap MouseIcon() const { return icon_; }
    void setMouseIcon(const QPixmap &picture) { icon_ = picture; }
    QPixmap MouseOriPic() const { return oriPic_; }
    // Stores the normal picture and, when it is not empty, makes it the shape and draws it
    // stretched over the control as it is sized now (no caption).
    void setMouseOriPic(const QPixmap &picture);
    // The same after first sizing the control to the picture.
    void setMouseOriPicByRef(const QPixmap &picture);
    QPixmap iSelectPic() const { return selectPic_; }
    void setiSelectPic(const QPixmap &picture) { selectPic_ = picture; }
    QPixmap iNotPic() const { return notPic_; }
    void setiNotPic(const QPixmap &picture) { notPic_ = picture; }

    // Resets the look: enabled, surface cleared, empty caption, 宋体 10 in black, no normal,
    // hover or selected picture, no cursor. The disabled picture and the state stay.
    void init();
    // Hover entry: state 0 to 1 when enabled and a hover picture is set.
    void MouseIn();
    // Selection: state to 2 when enabled and a selected picture is set; then Selected.
    void SelectItem();
    // Hover exit: state 1 to 0 when enabled and a normal picture is set.
    void MouseOut();
    // Redraws: the picture of the state, the caption, the cursor.
    void refresh();

    // The stored settings the host window keeps for the control ("inPic", "outPic",
    // "Selectpic", "wColor", "wFontSize", "Word"); a missing key takes its default and a key
    // of the wrong type is skipped. Applied once at creation with no stored settings.
    void ReadProperties(const QVariantMap &bag);

Q_SIGNALS:
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    void MouseDown(short Button, short Shift, float X, float Y);
    void Selected();
    void DoubleClick();

protected:
    void surfaceResized() override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void storeOriPic(const QPixmap &picture);

    int32_t alignment_ = 0;
    uint8_t state_ = Normal;
    QString caption_;
    QString fontName_;
    int16_t fontSize_ = 0;
    uint32_t color_ = 0;
    QPixmap inPic_;
    QPixmap icon_;
    QPixmap oriPic_;
    QPixmap selectPic_;
    QPixmap notPic_;
    bool ownEnabled_ = true;
    bool quietEnable_ = false; // init enables without redrawing
};

} // namespace quorvane::media
