#include "tools/propplugin/stand_in_plugin.h"

#include <QHash>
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
    // The lid covers the top 40% and the body starts at 35%, so they overlap and the body, drawn
    // second, hides the lid's lower rounded corners.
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
    // Bands at 12% and 78% of the width, each 10% wide, run the full height over both lid and
    // body.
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
        // The loop runs from the top coin (i = 2, at 15% of the height) down to the bottom one (i
        // = 0, at 45%), so each lower coin is painted over the one above it; the inner ellipse is
        // outline only because the brush is cleared first.
        const QRectF coin(width * 0.1, height * (0.45 - 0.15 * i), width * 0.8, height * 0.45);
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1.5));
        p.setBrush(QColor(0xff, 0xd3, 0x3c));
        p.drawEllipse(coin);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(coin.adjusted(width * 0.12, height * 0.08, -width * 0.12, -height * 0.08));
    }
    return img;
}

int FacePictureNumber(const QString &face)
{
    // "m" or "w" and one or two digits: m1 to m10 are pictures 0 to 9, w1 to w10 10 to 19.
    if (face.size() < 2 || face.size() > 3 || (face[0] != u'm' && face[0] != u'w'))
        return -1;
    bool ok = false;
    // The digit checks on the second and last characters refuse forms toInt would accept, such as
    // a sign. Example: "w3" gives number 3, n 2, picture 12.
    const int number = face.mid(1).toInt(&ok);
    if (!ok || number < 1 || !face.back().isDigit() || !face[1].isDigit())
        return -1;
    const int n = number - 1 >= 10 ? 0 : number - 1;
    return face[0] == u'w' ? n + 10 : n;
}

QImage FacePicture(const QString &face)
{
    // The maker's plug-in draws the players with the faces the client draws them with; ours
    // takes them from the client's own pictures, which the client keeps in its process.
    const int n = FacePictureNumber(face);
    if (n < 0)
        return {};
    // Pictures 0 to 9 and 10 to 19 map to two separate resource ranges: picture 3 loads id 194 and
    // picture 12 loads id 403.
    const int id = n < 10 ? 191 + n : 391 + n;
    QImage picture(QStringLiteral(":/quorvane/pictures/%1").arg(id), "GIF");
    return picture;
}

QImage SeatPicture(int width, int height, uint8_t sex, const QString &face)
{
    static const QColor kGrounds[] = {QColor(0x2f, 0x5d, 0x8a), QColor(0x6b, 0x3f, 0x8f),
                                      QColor(0x2e, 0x7d, 0x5b), QColor(0x8f, 0x4f, 0x2a)};
    static const QColor kHair[] = {QColor(0x2b, 0x1b, 0x10), QColor(0x5a, 0x3a, 0x1c),
                                   QColor(0x14, 0x14, 0x18), QColor(0x7a, 0x4e, 0x24)};
    // The face code's hash picks one of four matching ground and hair colours, so the same code
    // always draws with the same colours.
    const size_t pick = size_t(qHash(face) % 4);
    QImage img(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(1, 1, width - 2, height - 2);
    QLinearGradient ground(0, 0, 0, height);
    ground.setColorAt(0, kGrounds[pick].lighter(130));
    ground.setColorAt(1, kGrounds[pick].darker(130));
    p.setPen(QPen(QColor(0xe8, 0xc2, 0x6a), 2));
    p.setBrush(ground);
    p.drawRoundedRect(frame, 6, 6);
    // Shoulders, then the head and its hair.
    const qreal cx = width / 2.0;
    const bool female = sex == 0; // the player card's 女
    p.setPen(Qt::NoPen);
    p.setBrush(female ? QColor(0xd9, 0x5b, 0x7a) : QColor(0x3c, 0x6f, 0xc4));
    p.drawEllipse(QRectF(cx - width * 0.38, height * 0.66, width * 0.76, height * 0.6));
    const QRectF head(cx - width * 0.2, height * 0.2, width * 0.4, height * 0.44);
    p.setBrush(kHair[pick]);
    if (female) {
        // Locks down both sides of the face, ending at the chin.
        const qreal lock = width * 0.09;
        // Each lock is 9% of the width, reaches 3% beyond the head's side and runs from a fifth of
        // the way down the head to its bottom.
        p.drawRoundedRect(QRectF(head.left() - width * 0.03, head.top() + head.height() * 0.2, lock,
                                 head.height() * 0.8),
                          lock / 2, lock / 2);
        p.drawRoundedRect(QRectF(head.right() + width * 0.03 - lock,
                                 head.top() + head.height() * 0.2, lock, head.height() * 0.8),
                          lock / 2, lock / 2);
    }
    // The hair's cap over the top half of the head.
    p.save();
    // Clipping to the upper half of the head cuts the enlarged hair ellipse down to a cap; save
    // and restore drop the clip before the face is drawn over it.
    p.setClipRect(QRectF(0, 0, width, head.top() + head.height() * 0.5));
    p.drawEllipse(head.adjusted(-width * 0.04, -height * 0.05, width * 0.04, 0));
    p.restore();
    p.setBrush(QColor(0xf3, 0xc9, 0x9f));
    p.drawEllipse(head.adjusted(width * 0.02, height * 0.07, -width * 0.02, 0));
    p.setBrush(QColor(0x30, 0x20, 0x18));
    const qreal eyeY = head.top() + head.height() * 0.55;
    p.drawEllipse(QPointF(cx - width * 0.07, eyeY), width * 0.025, width * 0.025);
    p.drawEllipse(QPointF(cx + width * 0.07, eyeY), width * 0.025, width * 0.025);
    return img;
}

} // namespace quorvane::propplugin
