/*
 * Draws and runs a seat's speech bubble. SpeakBoxPicture paints the bubble on a flat background,
 * and SpeakBoxShape turns its non-background pixels into the window mask. The widget starts parked
 * off the screen. showMe moves it to the seat's spot, resets the Fade and the fade clock, and
 * starts the timer. On each timer event paceFade runs as many Fade ticks as the clock says are
 * due. When the fade is done the bubble hides and parks again.
 */
#include "chat/speak_box.h"

#include "platform/clock.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace quorvane::chat {

namespace {

// Indexed by the clamped seat; seats 2 and 3 share a size.
constexpr QSize kSizes[4] = {{174, 92}, {198, 92}, {208, 104}, {208, 104}};
// The bubble never reaches pixel (0,0), since the body starts at 4 and the tails at 3, so the
// constructor can read this colour back from there.
constexpr QRgb kBackground = qRgb(255, 0, 255);

// 15 twips per pixel at scale 1, e.g. 8550 twips at scale 1.0 gives 570 px.
int Twips(double twips, double scale)
{
    return qRound(twips * scale / 15.0);
}

} // namespace

// Example with stepIn 10, peak 255, hold 100: the opacity climbs 10, 20, ..., 250. Nothing changes
// until the counter passes 355, then the peak falls by stepOut on every tick. The counter only
// rises and the peak only falls, so the fade-out phase never ends early.
Fade::Step Fade::tick()
{
    Step s;
    counter += stepIn;
    if (counter < peak)
        s.opacity = counter;
    if (counter > peak + hold) {
        peak -= stepOut;
        // The peak can drop below 0; an out-of-range value sets no opacity, but done still turns
        // true.
        if (peak >= 0 && peak <= 255)
            s.opacity = peak;
        s.done = peak <= 1;
    }
    return s;
}

QImage SpeakBoxPicture(int seat)
{
    // Only the size lookup is clamped; the tail choice below uses the raw seat, so any seat above
    // 1 gets the top tail.
    const QSize size = kSizes[qBound(0, seat, 3)];
    QImage img(size, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(90, 60, 20), 2));
    p.setBrush(QColor(255, 248, 220));
    // The body, with the tail pointing at the seat: down for the own seat, left for seat 1,
    // up for the top seats.
    QRect body(4, 4, size.width() - 10, size.height() - 26);
    QPolygon tail;
    if (seat == 0) {
        tail << QPoint(30, body.bottom() - 2) << QPoint(22, size.height() - 4)
             << QPoint(52, body.bottom() - 2);
    } else if (seat == 1) {
        body = QRect(24, 4, size.width() - 30, size.height() - 12);
        tail << QPoint(26, 30) << QPoint(3, 44) << QPoint(26, 52);
    } else {
        body = QRect(4, 24, size.width() - 10, size.height() - 30);
        tail << QPoint(40, 26) << QPoint(30, 3) << QPoint(64, 26);
    }
    QPainterPath path;
    path.addRoundedRect(body, 14, 14);
    QPainterPath t;
    t.addPolygon(tail);
    t.closeSubpath();
    // The union gives one outline, with no stroke between the body and the tail.
    p.drawPath(path.united(t));
    return img;
}

QRegion SpeakBoxShape(const QImage &picture, QRgb background)
{
    QRegion region;
    // w and h are the last column and row indexes, not sizes.
    const int w = picture.width() - 1, h = picture.height() - 1;
    for (int y = 0; y <= h; ++y) {
        int start = -1;
        for (int x = 0; x <= w; ++x) {
            const bool isBack = picture.pixel(x, y) == background;
            if (!isBack && start < 0)
                start = x;
            // A run closes at the first background pixel after it, or at the last column.
            if ((isBack || x == w) && start >= 0) {
                region += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return region;
}

SpeakBox::SpeakBox(int seat, QRect mainWindow, double scaleX, double scaleY)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      tmrFadeIn(kFadeTimerMs, false, this), seat_(seat), main_(mainWindow), sx_(scaleX), sy_(scaleY)
{
    setWindowTitle(QStringLiteral("speakbox"));
    setObjectName(QStringLiteral("frmSpeakBox"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    tag_ = QStringLiteral("speak") + QString::number(seat);
    picture_ = SpeakBoxPicture(seat);
    setFixedSize(picture_.size());
    // Pixels outside the mask are neither drawn nor clickable, which gives the bubble its shape.
    setMask(SpeakBoxShape(picture_, picture_.pixel(0, 0)));

    labPhrase = new QLabel(this);
    labPhrase->setText(QStringLiteral("  "));
    labPhrase->setWordWrap(true);
    labPhrase->setStyleSheet(QStringLiteral("color:#402000;"));
    // Label top-left corners in twips per seat; the label fills the rest of the bubble less 8 px
    // on the right and bottom.
    static constexpr int kLabel[4][2] = {{260, 180}, {570, 350}, {450, 620}, {270, 470}};
    const int s = qBound(0, seat, 3);
    const QPoint at(Twips(kLabel[s][0], sx_), Twips(kLabel[s][1], sy_));
    labPhrase->setGeometry(QRect(at, QSize(width() - at.x() - 8, height() - at.y() - 8)));
    labPhrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Parked off the screen, and hidden, until showMe places it: a window manager pulls a
    // window that is wholly off the screen partly back onto it.
    if (s <= 1)
        move(-width(), main_.top() + Twips(s == 0 ? 8550 : 3000, sy_));
    else
        move(main_.left() + Twips(s == 2 ? 6150 : 11400, sx_), -height());
    // Starts the clock so the first paceFade counts from construction.
    restartFadeClock();
    connect(&tmrFadeIn, &platform::TimerControl::Timer, this, &SpeakBox::paceFade);
}

void SpeakBox::restartFadeClock()
{
    fadeStartMs_ = platform::clock().monotonicMs();
    fadeTicksRun_ = 0;
}

// Example: 500 ms after a restart, due is 500 * 64 / 1000 = 32 ticks.
void SpeakBox::paceFade()
{
    const int64_t due =
        (platform::clock().monotonicMs() - fadeStartMs_) * kFadeTicksPerSecond / 1000;
    // Stops once a tick disables the timer, so ticks still due after the fade ends are dropped.
    while (fadeTicksRun_ < due && tmrFadeIn.Enabled()) {
        ++fadeTicksRun_;
        tmrFadeIn_Timer();
    }
}

void SpeakBox::showMe(int seat, const QString &text, int peak, int stepIn, int stepOut, int hold)
{
    // Top-left corners in twips per seat; an out-of-range seat keeps the bubble where it is.
    static constexpr int kAt[4][2] = {{1500, 8550}, {1050, 3000}, {6150, 1050}, {11400, 3000}};
    if (seat >= 0 && seat <= 3)
        move(main_.left() + Twips(kAt[seat][0], sx_), main_.top() + Twips(kAt[seat][1], sy_));
    // The counter restarts at 0 with each phrase's fade parameters.
    fade = Fade{0, peak, stepIn, stepOut, hold};
    labPhrase->setText(text);
    // Shown again each time: the window system hears of its owner anew on every show.
    show();
    tmrFadeIn.setEnabled(true);
    // Restarted last, so no ticks are due from before this show.
    restartFadeClock();
}

void SpeakBox::tmrFadeIn_Timer()
{
    const Fade::Step s = fade.tick();
    if (s.opacity)
        SetWindowAlpha(*s.opacity);
    if (!s.done)
        return;
    tmrFadeIn.setEnabled(false);
    labPhrase->clear();
    // Off the screen is not enough: a window manager would leave a strip of it at the edge.
    // Hidden first, so the window manager has no say in the move.
    hide();
    // Parked at twice its size past the edge, left for seats 0 and 1, above for the others.
    if (seat_ <= 1)
        move(-2 * width(), y());
    else
        move(x(), -2 * height());
}

bool SpeakBox::SetWindowAlpha(int alpha)
{
    // An out-of-range alpha leaves opacity_ and the window unchanged.
    if (alpha < 0 || alpha > 255)
        return false;
    opacity_ = alpha;
    setWindowOpacity(alpha / 255.0);
    return true;
}

void SpeakBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

} // namespace quorvane::chat
