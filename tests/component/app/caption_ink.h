#pragma once

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace quorvane::app::testing {

// Where a label draws in a window, in the window's coordinates: the label drawn alone on a
// clear ground, as it draws itself in the window. Empty when it draws nothing.
inline QRect InkOf(QWidget *window, QLabel *label)
{
    QImage alone(label->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    label->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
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

} // namespace quorvane::app::testing
