#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace quorvane::table {

// Twips per pixel: the main window and its frame are measured in twips.
inline constexpr int kTwipsPerPixel = 15;
// The table's design size in pixels, and the reduced factors for smaller screens.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;
inline constexpr double kSmallScaleX = 800.0 / 1024.0;
inline constexpr double kSmallScaleY = 600.0 / 768.0;

// Where the start-up puts the main window and the table picture box Pic1 for a screen.
struct StartupLayout
{
    QRect window;             // twips
    QRect pic1;               // twips, inside the window
    bool heightFixed = false; // the height got its fixed size and the frame is painted
    bool widthFixed = false;  // likewise for the width
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool smallTable = false; // the 800 x 600 table replaces the 1024 x 768 one
};

StartupLayout ComputeStartupLayout(QSize screenPixels);

inline QRect TwipsToPixels(const QRect &twips)
{
    return QRect(twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel,
                 twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel);
}

// The room label's font size: 10 points on a small screen, then 2 points less for a label
// longer than 10 characters.
double LocationPointSize(double designPoints, double scaleX, const QString &roomLabel);

} // namespace quorvane::table
