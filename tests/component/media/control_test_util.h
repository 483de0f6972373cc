#pragma once

// Shared by the control tests: pictures drawn here, a host window of a known colour, and
// mouse input delivered through the window as the platform would, so masks decide which
// widget gets it.
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace control_test {

inline const QColor kHostColor(0, 0, 255);

inline QImage SolidImage(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

inline QPixmap SolidPixmap(QSize size, QColor color)
{
    return QPixmap::fromImage(SolidImage(size, color));
}

// A shown top-level window painted in the host colour.
class Host : public QWidget
{
public:
    explicit Host(QSize size = QSize(200, 120))
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kHostColor);
        setPalette(pal);
        resize(size);
    }

    void showUp()
    {
        show();
        (void)QTest::qWaitForWindowExposed(this);
    }

    // What the window shows, at one pixel per unit.
    QImage Shot() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWindow *win() { return windowHandle(); }
};

// A widget that counts the presses it receives.
class PressCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

inline QColor At(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace control_test
