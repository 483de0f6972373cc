#pragma once

#include "media/controls/control_timer.h"
#include "media/controls/masked_surface.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>

namespace quorvane::media {

// The one-line ticker: texts wait in a ring and scroll one after the other from the right
// edge to the left, one step per tick of its own timer, over an optional background picture.
// Red is both the background and the mask colour, so only the text and the picture show.
// EndShow reports each text that has scrolled through. A full ring refuses new texts rather
// than losing waiting ones.
class moveWord : public MaskedSurface
{
    Q_OBJECT

public:
    static constexpr int kSlots = 200;
    static constexpr uint32_t kDefaultColor = 0xFFFF80; // red 128, green 255, blue 255

    explicit moveWord(QWidget *parent = nullptr);

    // Points: 8 or less gives 8, 24 or more gives 24; used from the next frame on.
    void setFontSize(int16_t size);
    // The tick interval in ms, taken when the timer starts (at the first Add).
    void setspeed(int16_t ms);
    // Draws each text with a rim one pixel to the right and below it; the weight is kept.
    void setFontBold(bool rim) { rim_ = rim; }
    QPixmap BackPic() const { return backPic_; }
    // Stores the picture; one that is not empty sizes the control to itself and is shown
    // beneath the texts.
    void setBackPic(const QPixmap &picture);

    // Draws one frame of text at the current tick (fColor text, rColor rim).
    void PrintText(const QString &text, uint32_t fColor, uint32_t rColor);
    // Queues a text (trimmed) and returns its serial; 0 when it is blank or the ring is full.
    // Pri > 0 while a text scrolls puts the new one right after it.
    double Add(const QString &text, uint32_t foreColor = kDefaultColor,
               uint32_t shadeColor = kDefaultColor, uint8_t Pri = 0);
    // The timer's tick.
    void Timer1_Timer();

    // The tick at which a text of that width (two spaces included) has left the ticker.
    static int32_t TickTotal(int textWidth, int innerWidth, int step);
    // Where a text's left edge lies at a tick.
    static int TextLeft(int innerWidth, int step, int32_t tickCount);

    // Read access for hosts and tests.
    ControlTimer &Timer1() { return timer_; }
    // Texts in the ring: the one scrolling and those waiting.
    int queued() const { return (tail_ - head_ + kSlots) % kSlots; }
    int head() const { return head_; }
    int tail() const { return tail_; }
    int32_t tickCount() const { return tickCount_; }
    int32_t tickTotal() const { return tickTotal_; }
    int step() const { return step_; }
    double currentSerial() const { return current_.serial; }
    QString currentText() const { return current_.text; }
    bool between() const { return between_; }
    // The left edge of the text in the last frame drawn.
    int lastTextLeft() const { return lastLeft_; }
    const QFont &surfaceFont() const { return font_; }
    // The width the ticker measures for a text (two spaces included).
    int measure(const QString &text) const;

Q_SIGNALS:
    void EndShow(double key);

protected:
    void surfaceResized() override;

private:
    struct Message
    {
        double serial = 0;
        QString text;
        uint32_t foreColor = 0;
        uint32_t shadeColor = 0;
    };

    void drawBackground();
    void waitForNextText();

    std::array<Message, kSlots> ring_;
    int16_t head_ = 0;
    int16_t tail_ = 0;
    Message current_;
    double serialCounter_ = 0;
    int32_t tickCount_ = 0;
    int32_t tickTotal_ = 0;
    int16_t step_ = 6;
    int16_t speed_ = 100;
    bool rim_ = false;
    QPixmap backPic_;
    bool busy_ = false;
    bool between_ = false;
    QFont font_;
    int lastLeft_ = 0;
    ControlTimer timer_;
};

} // namespace quorvane::media
