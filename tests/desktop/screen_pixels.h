#pragma once

// What the screen itself shows, read back from the X server, for the desktop tests.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace quorvane::app::testing::screen {

inline QSize Size()
{
    return QGuiApplication::primaryScreen()->size();
}

// The screen's pixels in `area` (screen coordinates, kept to the screen).
inline QImage Pixels(const QRect &area)
{
    const QRect r = area & QRect(QPoint(0, 0), Size());
    if (r.isEmpty())
        return {};
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline bool Near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
           qAbs(qBlue(a) - qBlue(b)) <= 8;
}

// The share of the window's visible pixels on the screen that the screen shows as the window
// draws them, the window standing at `at`; 0 when none of it is on the screen.
inline double ShownShare(QWidget *w, const QRect &at)
{
    const QRect onScreen = at & QRect(QPoint(0, 0), Size());
    if (onScreen.isEmpty())
        return 0;
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = Pixels(onScreen);
    const QRegion shape = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
    int inside = 0, same = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint local = onScreen.topLeft() - at.topLeft() + QPoint(x, y);
            if (!shape.contains(local) || !drawn.rect().contains(local))
                continue;
            ++inside;
            same += Near(drawn.pixel(local), shown.pixel(x, y));
        }
    }
    return inside ? double(same) / inside : 0;
}

inline double ShownShare(QWidget *w)
{
    return ShownShare(w, w->geometry());
}

} // namespace quorvane::app::testing::screen
