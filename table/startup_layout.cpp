#include "table/startup_layout.h"

namespace quorvane::table {

namespace {

// The fixed window of a large screen and its frame, in twips.
constexpr int kFixedWidth = 15600;
constexpr int kFixedHeight = 11940;
constexpr int kFrameSide = 120;
constexpr int kFrameTop = 300;
constexpr int kFrameWidth = 2 * kFrameSide; // left and right
constexpr int kFrameHeight = 420;           // top and bottom

} // namespace

StartupLayout ComputeStartupLayout(QSize screenPixels)
{
    StartupLayout out;
    const int w = screenPixels.width();
    const int h = screenPixels.height();
    if (h > kDesignHeight) {
        out.heightFixed = true;
        out.window.setTop(0);
        out.window.setHeight(kFixedHeight);
        out.pic1.setTop(kFrameTop);
        out.pic1.setHeight(kFixedHeight - kFrameHeight);
    } else {
        out.window.setTop(0);
        out.window.setHeight(h * kTwipsPerPixel);
        out.pic1.setTop(0);
        out.pic1.setHeight(h * kTwipsPerPixel);
    }
    if (w > kDesignWidth) {
        out.widthFixed = true;
        out.window.setLeft(0);
        out.window.setWidth(kFixedWidth);
        out.pic1.setLeft(kFrameSide);
        out.pic1.setWidth(kFixedWidth - kFrameWidth);
    } else {
        out.window.setLeft(0);
        out.window.setWidth(w * kTwipsPerPixel);
        out.pic1.setLeft(0);
        out.pic1.setWidth(w * kTwipsPerPixel);
    }
    // At least the design size (where the steps above ask for more than it).
    if (h >= kDesignHeight && w >= kDesignWidth) {
        out.scaleX = out.scaleY = 1.0;
    } else {
        out.scaleX = kSmallScaleX;
        out.scaleY = kSmallScaleY;
        out.smallTable = true;
    }
    return out;
}

double LocationPointSize(double designPoints, double scaleX, const QString &roomLabel)
{
    double points = designPoints;
    if (scaleX < 1.0)
        points = 10;
    if (roomLabel.size() > 10)
        points -= 2;
    return points;
}

} // namespace quorvane::table
