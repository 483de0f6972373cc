#pragma once

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvane::app::testing {

// The label drawn alone on a clear ground, as it draws itself in its window.
inline QImage DrawnAlone(QLabel *label)
{
    QImage alone(label->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    label->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    return alone;
}

// Where a label draws in a window, in the window's coordinates. Empty when it draws nothing.
inline QRect InkOf(QWidget *window, QLabel *label)
{
    const QImage alone = DrawnAlone(label);
    QRect ink;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (qAlpha(alone.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    return ink.translated(label->mapTo(window, QPoint(0, 0)));
}

// The label's box in the window's coordinates.
inline QRect BoxOf(const QWidget *window, const QLabel *label)
{
    return QRect(label->mapTo(window, QPoint(0, 0)), label->size());
}

// A caption shows whole in its box: one cut by the box has ink in the box's edge row or column
// on a side it runs to (every side but the one it is aligned to).
inline void ExpectWholeInItsBox(const QLabel *label, const QRect &ink, const QRect &box)
{
    const std::string text = label->text().toStdString();
    ASSERT_FALSE(ink.isEmpty()) << text << " draws nothing";
    const Qt::Alignment a = label->alignment();
    if (!(a & Qt::AlignLeft)) {
        EXPECT_GT(ink.left(), box.left()) << text;
    }
    if (!(a & Qt::AlignRight)) {
        EXPECT_LT(ink.right(), box.right()) << text;
    }
    if (!(a & Qt::AlignTop)) {
        EXPECT_GT(ink.top(), box.top()) << text;
    }
    if (!(a & Qt::AlignBottom)) {
        EXPECT_LT(ink.bottom(), box.bottom()) << text;
    }
}

// Relative luminance of a colour, 0 for black to 1 for white, as the web's accessibility
// guidelines measure it.
inline double Luminance(QColor c)
{
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// How a caption stands out from what lies under it in the window, as a contrast ratio (1 for
// none to 21 for black on white): its letters' colour, from the label drawn alone, against the
// window's pixels in the label's box that the letters do not cover. 0 when it draws nothing.
inline double ContrastOf(QWidget *window, QLabel *label)
{
    const QImage alone = DrawnAlone(label);
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint at = label->mapTo(window, QPoint(0, 0));
    std::vector<double> letters, ground;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            const QColor p = alone.pixelColor(x, y);
            if (p.alpha() >= 224)
                letters.push_back(Luminance(p));
            else if (p.alpha() == 0 && shown.rect().contains(at + QPoint(x, y)))
                ground.push_back(Luminance(shown.pixelColor(at + QPoint(x, y))));
        }
    if (letters.empty() || ground.empty())
        return 0;
    const auto median = [](std::vector<double> &v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double a = median(letters), b = median(ground);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A caption reads as well as the guidelines ask of ordinary text.
inline void ExpectReadable(QWidget *window, QLabel *label)
{
    EXPECT_GE(ContrastOf(window, label), 4.5) << label->text().toStdString();
}

} // namespace quorvane::app::testing
