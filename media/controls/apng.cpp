/*
 * Plays one sprite sheet cell by cell: LoadAnimation reads the bytes through reader_, decodes and
 * converts them once and records the grid and cell size; Start and Pause drive timer_, whose Timer
 * signal advances frameIndex_ in Timer1_Timer; each paint calls DrawFrame, which folds the index
 * through CellOf and copies that cell to (left, top).
 */
#include "media/controls/apng.h"

#include "media/picture_resources.h"

#include <QPainter>
#include <limits>

namespace quorvane::media {

SheetCell CellOf(QSize sheet, int countX, int countY, int frameIndex)
{
    if (countX < 1 || countY < 1)
        return {frameIndex, QRect()};
    // The product is taken in 64 bits so a large grid cannot overflow int. With a 4 by 4 grid, 17
    // folds to 1 and -1 to 15.
    const int64_t cells = int64_t{countX} * int64_t{countY};
    const int index = static_cast<int>(frameIndex >= 0 ? frameIndex % cells
                                                       : ((frameIndex % cells) + cells) % cells);
    const int column = index % countX;
    const int row = index / countX;
    const int w = sheet.width() / countX;
    const int h = sheet.height() / countY;
    // A sheet narrower or shorter than the grid gives zero-sized cells.
    if (w <= 0 || h <= 0)
        return {index, QRect()};
    // For index 15 on a 256 by 256 sheet cut 4 by 4, the cell is (192, 192, 64, 64).
    return {index, QRect(w * column, h * row, w, h)};
}

APNG::APNG(QWidget *parent) : QWidget(parent), reader_(&LoadResBytes)
{
    // The whole rectangle is the control's: the mouse over it does not reach the window
    // beneath, even around the cell.
    setAttribute(Qt::WA_NoMousePropagation);
    connect(&timer_, &ControlTimer::Timer, this, &APNG::Timer1_Timer);
}

void APNG::setResourceReader(std::function<QByteArray(int)> reader)
{
    // A null reader restores the picture resources.
    reader_ = reader ? std::move(reader) : std::function<QByteArray(int)>(&LoadResBytes);
}

int APNG::LoadAnimation(int ResId, int left, int top, int CountX, int CountY)
{
    if (CountX < 1 || CountY < 1)
        return 0;
    const QByteArray bytes = reader_(ResId);
    if (bytes.isEmpty())
        return 0;
    QImage decoded = QImage::fromData(bytes);
    if (decoded.isNull())
        return 0;
    sheet_ = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    countX_ = CountX;
    countY_ = CountY;
    left_ = left;
    top_ = top;
    frameWidth_ = sheet_.width() / CountX;
    frameHeight_ = sheet_.height() / CountY;
    update();
    return 0;
}

void APNG::Pause(int FrameIndex)
{
    timer_.setEnabled(false);
    if (FrameIndex >= 0) {
        frameIndex_ = FrameIndex;
        update();
    }
}

void APNG::Start(int FrameIndex, int interval)
{
    if (FrameIndex >= 0) {
        frameIndex_ = FrameIndex;
        update();
    }
    if (interval > 0)
        timer_.setInterval(interval);
    timer_.setEnabled(true);
}

void APNG::Timer1_Timer()
{
    // Keep the count within the cells even while nothing paints (a hidden control), so it
    // never runs past the largest index.
    if (countX_ >= 1 && countY_ >= 1)
        frameIndex_ = CellOf(sheet_.size(), countX_, countY_, frameIndex_).index;
    // Incrementing past int max would overflow, so the count restarts at 0 there.
    frameIndex_ = frameIndex_ == std::numeric_limits<int>::max() ? 0 : frameIndex_ + 1;
    update();
}

void APNG::DrawFrame(QPainter &painter)
{
    if (countX_ < 1 || countY_ < 1 || sheet_.isNull())
        return;
    const SheetCell cell = CellOf(sheet_.size(), countX_, countY_, frameIndex_);
    // The folded index is stored, so FrameIndex() reports the cell shown.
    frameIndex_ = cell.index;
    if (cell.source.isEmpty())
        return;
    // The destination has the cell's own size, so the cell is copied without scaling.
    painter.drawImage(QRect(left_, top_, frameWidth_, frameHeight_), sheet_, cell.source);
}

void APNG::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawFrame(painter);
}

} // namespace quorvane::media
