#include "tools/propplugin/stand_in_plugin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quorvane::propplugin {

QImage ChestPicture(int width, int height)
{
    QImage img(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, height * 0.35, width - 2, height * 0.65 - 1);
    const QRectF lid(1, 1, width - 2, height * 0.4);
    QLinearGradient wood(0, 0, 0, height);
    wood.setColorAt(0, QColor(0xa0, 0x62, 0x2d));
    wood.setColorAt(1, QColor(0x5c, 0x33, 0x12));
    p.setPen(QPen(QColor(0x3a, 0x1f, 0x08), 1.5));
    p.setBrush(wood);
    p.drawRoundedRect(lid, width * 0.2, height * 0.15);
    p.drawRect(body);
    // Gold bands and the lock.
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawRect(QRectF(width * 0.12, 1, width * 0.1, height - 2));
    p.drawRect(QRectF(width * 0.78, 1, width * 0.1, height - 2));
    p.drawRoundedRect(QRectF(width * 0.42, height * 0.3, width * 0.16, height * 0.22), 2, 2);
    return img;
}

QImage PrizePicture(int width, int height)
{
    QImage img(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A stack of three gold coins.
    for (int i = 2; i >= 0; --i) {
        const QRectF coin(width * 0.1, height * (0.45 - 0.15 * i), width * 0.8, height * 0.45);
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1.5));
        p.setBrush(QColor(0xff, 0xd3, 0x3c));
        p.drawEllipse(coin);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(coin.adjusted(width * 0.12, height * 0.08, -width * 0.12, -height * 0.08));
    }
    return img;
}

} // namespace quorvane::propplugin
