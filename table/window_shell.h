#pragma once

#include "platform/window_drag.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <array>

class QLabel;
class QMouseEvent;

namespace quorvane::table {

class MainForm;

// One piece of the skin bitmap and where the frame painter puts it on the window, twips.
// A target larger than its source is stretched.
struct SkinPiece
{
    QRect source;
    QRect target;
};

// The eight pieces of the frame (corners copied, edges stretched) for a window of the given
// size in twips. The middle is left to the table picture box.
std::array<SkinPiece, 8> SkinPieces(QSize windowTwips);

// Where the frame painter puts the window's own controls, twips on the window.
struct FramePlaces
{
    QRect close;
    QRect minimise;
    QRect dragBar;
    QRect caption;
    QRect icon;
};
FramePlaces ComputeFramePlaces(int innerWidthTwips);

// The design sizes of the frame's controls, twips.
inline constexpr QSize kWindowButtonTwips{240, 240};
inline constexpr QSize kCaptionTwips{1125, 210};

// Twips to the nearest pixel.
int TwipsPx(int twips);
QPoint TwipsPx(const QPoint &twips);
QRect TwipsPx(const QRect &twips);

// The frame of the table window: the skin painted around the table, the caption with the
// window's icon, the minimise and close buttons with their normal, hover and pressed
// pictures, and the invisible drag bar over the title band. On a screen too small for the
// frame nothing is painted and the controls stay hidden under the table.
class WindowShell : public QObject
{
    Q_OBJECT
public:
    // Makes the frame's controls on the window (hidden, at their design places).
    explicit WindowShell(MainForm &form);

    // Paints the frame for the window's current size and places its controls. Before the
    // window first shows, the frame itself is composed only when it shows (or is asked for):
    // start-up sets the size twice and nobody sees the first.
    void PaintSkin();
    // The frame as last painted (empty before the first paint).
    const QPixmap &painted();

    // The window buttons' handlers; each acts for element 0 only.
    void ImgClose_MouseDown(int index);
    void ImgClose_MouseMove(int index);
    void ImgClose_MouseUp(int index);
    void ImgClose_Click(int index);
    void ImgMin_MouseDown(int index);
    void ImgMin_MouseMove(int index);
    void ImgMin_MouseUp(int index);
    void ImgMin_Click(int index);
    // The pointer over the drag bar or over the painted frame: both buttons back to normal.
    void LbMove_MouseMove();
    void Form_MouseMove();
    // A press on the drag bar with the left button puts the table's dialogs away; once the
    // pointer goes the drag distance with the button held, the window follows it until the
    // button is released, and the release (after a drag or a click) puts the rules and the
    // exit dialog back over the window. Any other button does nothing.
    void LbMove_MouseDown(const QMouseEvent &event);
    void LbMove_MouseUp(const QMouseEvent &event);

    // The window follows the pointer.
    bool dragging() const { return drag_.moving(); }
    // Called by the main window's destructor: the controls' last events no longer reach it.
    void formDestroyed() { formGone_ = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool formGone_ = false;
    std::array<QWidget *, 5> frameControls() const;
    void stackUnderTable();
    void composeFrame();
    void buttonsNormal();
    void centreDialogs();
    bool windowButtonEvent(std::array<QLabel *, 4> &button, QEvent *event);

    MainForm &form_;
    QPixmap skin_;
    QPixmap painted_;
    QRgb paintedOn_ = 0;        // the background painted_ was painted on
    bool framePending_ = false; // painted while hidden: composed when the window shows
    platform::WindowDrag drag_;
    bool pressedClose_ = false;
    bool pressedMin_ = false;
};

} // namespace quorvane::table
