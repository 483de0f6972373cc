#include "media/controls/move_word.h"

#include "core/gbk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <limits>

namespace quorvane::media {

namespace {

constexpr QRgb kRed = 0xFFFF0000;

// The text as the ticker shows it: characters GBK cannot hold come out as '?'.
QString AsDrawn(const QString &text)
{
    return gbk::decode(gbk::encode(text));
}

} // namespace

moveWord::moveWord(QWidget *parent) : MaskedSurface(QColor(kRed), QColor(kRed), parent)
{
    font_ = QFont(QStringLiteral("宋体"));
    font_.setPointSize(18);
    // Hard glyph edges: a smoothed edge would mix with the red background and show as a rim.
    font_.setStyleStrategy(QFont::NoAntialias);
    connect(&timer_, &ControlTimer::Timer, this, &moveWord::Timer1_Timer);
    drawBackground();
}

void moveWord::setFontSize(int16_t size)
{
    font_.setPointSize(size <= 8 ? 8 : size >= 24 ? 24 : size);
}

void moveWord::setspeed(int16_t ms)
{
    speed_ = std::max<int16_t>(ms, 0);
}

void moveWord::setBackPic(const QPixmap &picture)
{
    backPic_ = picture;
    if (picture.isNull())
        return;
    resizeControl(picture.size());
    drawBackground();
}

void moveWord::surfaceResized()
{
    drawBackground();
}

void moveWord::drawBackground()
{
    clearSurface();
    if (!backPic_.isNull())
        drawStretched(backPic_.toImage());
    repaintSurface();
}

int moveWord::measure(const QString &text) const
{
    return QFontMetrics(font_, &surface()).horizontalAdvance(AsDrawn(text) + QStringLiteral("  "));
}

int32_t moveWord::TickTotal(int textWidth, int innerWidth, int step)
{
    if (step <= 0)
        return 1;
    const int64_t total = (int64_t{textWidth} + int64_t{innerWidth}) / step + 1;
    // One below the largest count, so the count can still pass it.
    return static_cast<int32_t>(
        std::clamp<int64_t>(total, 1, std::numeric_limits<int32_t>::max() - 1));
}

int moveWord::TextLeft(int innerWidth, int step, int32_t tickCount)
{
    const int64_t x = int64_t{innerWidth} - int64_t{step} * tickCount;
    return static_cast<int>(
        std::clamp<int64_t>(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void moveWord::PrintText(const QString &text, uint32_t fColor, uint32_t rColor)
{
    clearSurface();
    if (!backPic_.isNull())
        drawStretched(backPic_.toImage());
    if (!text.isEmpty()) {
        const int inner = width();
        const int x = TextLeft(inner, step_, tickCount_);
        lastLeft_ = x;
        const QString shown = AsDrawn(text);
        QImage &surface = surfaceImage();
        QPainter painter(&surface);
        painter.setFont(font_);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        auto print = [&](int left, int top, uint32_t color) {
            const QRect box(QPoint(left, top), QPoint(inner - 1, height() - 1));
            if (box.isEmpty())
                return;
            painter.save();
            painter.setClipRect(box);
            painter.setPen(FromOleColor(color));
            painter.drawText(box, flags, shown);
            painter.restore();
        };
        if (rim_)
            print(x, 2, rColor);
        print(x - 1, 1, fColor);
    }
    repaintSurface();
}

void moveWord::waitForNextText()
{
    // A text has just ended: the next tick takes the following one. Wait for that tick, but
    // only while a real timer is counting towards it, and never longer than two periods.
    if (!between_ || !timer_.counting())
        return;
    QPointer<moveWord> self(this);
    const int limit = 2 * timer_.Interval() + 50;
    QElapsedTimer elapsed;
    elapsed.start();
    while (self && between_ && elapsed.elapsed() < limit) {
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(static_cast<int>(std::clamp<qint64>(limit - elapsed.elapsed(), 1, 20)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

double moveWord::Add(const QString &text, uint32_t foreColor, uint32_t shadeColor, uint8_t Pri)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    QPointer<moveWord> self(this);
    waitForNextText();
    if (!self)
        return 0;
    // The ring keeps one slot free; a full ring refuses the text rather than wiping the
    // waiting ones.
    if (queued() >= kSlots - 1)
        return 0;

    busy_ = true;
    serialCounter_ += 1;
    int slot;
    if (Pri > 0 && tickCount_ > 0) {
        // The scrolling text's slot is free once it has been taken: the new text goes there
        // and becomes the next one.
        slot = head_;
        head_ = static_cast<int16_t>((head_ - 1 + kSlots) % kSlots);
    } else {
        slot = tail_;
        tail_ = static_cast<int16_t>((tail_ + 1) % kSlots);
    }
    ring_[static_cast<size_t>(slot)] = {serialCounter_, trimmed, foreColor, shadeColor};
    busy_ = false;

    if (!timer_.running()) {
        timer_.setInterval(speed_);
        timer_.setEnabled(true);
        tickCount_ = 0;
        tickTotal_ = 0;
    }
    return serialCounter_;
}

void moveWord::Timer1_Timer()
{
    // An Add writing the ring never yields, so this only guards against a nested call; the
    // next tick takes over.
    if (busy_)
        return;
    if (tickCount_ == 0) {
        if (head_ == tail_) {
            between_ = false;
            return;
        }
        current_ = ring_[static_cast<size_t>(head_)];
        between_ = false;
        tickTotal_ = TickTotal(measure(current_.text), width(), step_);
        PrintText(current_.text, current_.foreColor, current_.shadeColor);
        tickCount_ = 1;
    } else if (tickCount_ > tickTotal_ && tickTotal_ > 0) {
        QPointer<moveWord> self(this);
        Q_EMIT EndShow(current_.serial);
        if (!self)
            return;
        head_ = static_cast<int16_t>((head_ + 1) % kSlots);
        between_ = true;
        tickCount_ = 0;
    } else {
        PrintText(current_.text, current_.foreColor, current_.shadeColor);
        ++tickCount_;
    }
}

} // namespace quorvane::media
