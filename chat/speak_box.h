#pragma once

#include "platform/timer_control.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;

namespace quorvane::chat {

// The fade of a bubble: the counter rises by the fade-in step each tick; below the peak it
// is the opacity; past peak + hold the peak falls by the fade-out step and is the opacity,
// until it is 1 or less and the bubble is done.
struct Fade
{
    int counter = 0, peak = 0, stepIn = 0, stepOut = 0, hold = 0;
    struct Step
    {
        std::optional<int> opacity; // the new opacity, when it changes (0 to 255 only)
        bool done = false;
    };
    Step tick();
};

// The fade's ticks come at the platform's shortest timer period, 1/64 s: 26 ticks of
// fade-in (0.4 s), 250 held (3.9 s) and 52 of fade-out (0.8 s). The fade timer looks in more
// often and runs the ticks that are due by the clock, so a busy event loop does not stretch
// the bubble nor a fast timer shorten it.
inline constexpr int kFadeTicksPerSecond = 64;
inline constexpr int kFadeTimerMs = 16;

// The bubble picture of a relative seat (0 own, 1 to 3 the others), its background the
// colour of its top-left pixel.
QImage SpeakBoxPicture(int seat);
// The shape of a picture: every pixel not of the background colour, row by row in runs; a
// run that reaches the last column ends before it.
QRegion SpeakBoxShape(const QImage &picture, QRgb background);

// A seat's speech bubble: borderless, shaped like its picture, always on top. It fades in,
// holds and fades out, then waits hidden off the screen for the seat's next phrase.
class SpeakBox : public QWidget
{
    Q_OBJECT
public:
    SpeakBox(int seat, QRect mainWindow, double scaleX, double scaleY);

    QString tag() const { return tag_; }
    int seat() const { return seat_; }
    QLabel *labPhrase = nullptr;
    platform::TimerControl tmrFadeIn;
    Fade fade;
    int opacity() const { return opacity_; }

    void showMe(int seat, const QString &text, int peak, int stepIn, int stepOut, int hold);
    // One tick of the fade.
    void tmrFadeIn_Timer();
    // The fade timer's event: the ticks due since the fade (re)started, by the clock.
    void paceFade();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool SetWindowAlpha(int alpha);
    void restartFadeClock();

    int seat_;
    QString tag_;
    QImage picture_;
    QRect main_;
    double sx_, sy_;
    int opacity_ = 255;
    int64_t fadeStartMs_ = 0;
    int64_t fadeTicksRun_ = 0;
};

} // namespace quorvane::chat
