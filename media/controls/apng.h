#pragma once

#include "media/controls/control_timer.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace quorvane::media {

// The sprite sheets of the table's reward shows (resources of the type "GIF", PNG inside):
// the resource id and the grid each is cut into.
struct SheetLayout
{
    int resId;
    int countX;
    int countY;
};
inline constexpr SheetLayout kPrizeNumSheet{801, 1, 10};  // prize digits 0 to 9
inline constexpr SheetLayout kPrizeSheet{802, 1, 3};      // prize effect
inline constexpr SheetLayout kJadeFinishSheet{803, 4, 4}; // jade finishing effect
inline constexpr SheetLayout kJadeNumSheet{804, 1, 10};   // jade digits 0 to 9
inline constexpr SheetLayout kJadeFrameSheet{805, 1, 1};  // frame around the jade reward

// Where a cell lies on a sheet: cells are counted row by row from the top left (0), and an
// index past the last cell wraps. Leftover pixels at the right and bottom are never shown.
struct SheetCell
{
    int index;    // the index folded into the cells
    QRect source; // on the sheet
};
// Empty source when the grid or the sheet gives no cell.
SheetCell CellOf(QSize sheet, int countX, int countY, int frameIndex);

// The sprite-sheet animator: plays an animation cut from one sheet (a picture with alpha,
// divided into a grid of equal cells), drawing one cell at a time at (left, top). The sheet is
// decoded and converted once per load; a tick only repaints one cell. Around the cell and
// through the sheet's transparent pixels the window beneath shows.
class APNG : public QWidget
{
    Q_OBJECT

public:
    explicit APNG(QWidget *parent = nullptr);

    // Loads sheet ResId from the picture resources. CountX or CountY below 1, or a missing
    // or undecodable sheet, changes nothing. The cell and the timer are kept, so a running
    // animation goes on with the new sheet. Always returns 0.
    int LoadAnimation(int ResId, int left, int top, int CountX, int CountY);
    // Stops the timer; a FrameIndex of 0 or more becomes the cell shown.
    void Pause(int FrameIndex = -1);
    // A FrameIndex of 0 or more becomes the cell shown; an interval above 0 becomes the
    // timer's (0 or less keeps the previous one); then the timer runs.
    void Start(int FrameIndex = -1, int interval = 40);
    // The timer's tick: the next cell.
    void Timer1_Timer();

    // Where the sheet bytes come from (the picture resources unless replaced).
    void setResourceReader(std::function<QByteArray(int)> reader);

    // Read access for hosts and tests.
    int FrameIndex() const { return frameIndex_; }
    ControlTimer &Timer1() { return timer_; }
    const QImage &sheet() const { return sheet_; }
    int countX() const { return countX_; }
    int countY() const { return countY_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    QPoint cellOrigin() const { return QPoint(left_, top_); }

    // Draws the current cell (folding FrameIndex into the cells, as a paint does).
    void DrawFrame(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QByteArray(int)> reader_;
    QImage sheet_; // premultiplied ARGB, the whole sheet
    int countX_ = 0;
    int countY_ = 0;
    int left_ = 0;
    int top_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int frameIndex_ = 0;
    ControlTimer timer_;
};

} // namespace quorvane::media
