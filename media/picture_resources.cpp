#include "media/picture_resources.h"

#include "core/client.h"
#include "media/gif/gif_picture.h"
#include "media/picture_blob.h"

#include <QBuffer>
#include <QCache>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMetaProperty>
#include <QResource>

namespace quorvane::media {

namespace {

void RegisterPictures()
{
    static const bool registered = QResource::registerResource(PicturesRccData());
    Q_UNUSED(registered);
}

bool IsPictureType(const QString &resType)
{
    return resType.compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0;
}

// The formats the platform's picture loader reads, told by their first bytes.
const char *SniffLoadableFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.startsWith("BM"))
        return "bmp";
    if (bytes.size() >= 4 && bytes.startsWith(QByteArray("\x00\x00\x01\x00", 4)))
        return "ico";
    return nullptr; // PNG among others: not read by this loader
}

// Decoded pictures by id; the cost is the picture's size in kilobytes (32 MB in all).
QCache<int, QPixmap> &Cache()
{
    static QCache<int, QPixmap> cache(32 * 1024);
    return cache;
}

// Decodes without the cache, so any thread may call it.
QImage DecodeImage(int id, const QString &resType)
{
    if (!IsPictureType(resType))
        return {};
    QByteArray bytes = LoadResBytes(id);
    const char *format = SniffLoadableFormat(bytes);
    if (!format)
        return {};
    // A plain GIF picture goes through our own reader, several times faster than the
    // platform's; anything else through the platform's.
    QImage image;
    if (qstrcmp(format, "gif") == 0)
        image = gif::DecodeGifPicture(
            {reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())});
    if (image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        if (!reader.read(&image) || image.isNull())
            return {};
    }
    return image;
}

QPixmap Decode(int id, const QString &resType)
{
    if (!IsPictureType(resType))
        return {};
    if (const QPixmap *cached = Cache().object(id))
        return *cached;
    QImage image = DecodeImage(id, resType);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    if (pixmap.isNull())
        return {};
    const qint64 kilobytes = std::max<qint64>(1, qint64(pixmap.width()) * pixmap.height() *
                                                     std::max(1, pixmap.depth() / 8) / 1024);
    Cache().insert(id, new QPixmap(pixmap), int(std::min<qint64>(kilobytes, 32 * 1024)));
    return pixmap;
}

// Sets the picture of any object that has one; false when it has none or refuses it.
bool AssignPicture(QObject *target, const QPixmap &pixmap)
{
    if (!target)
        return false;
    if (auto *label = qobject_cast<QLabel *>(target)) {
        label->setPixmap(pixmap);
        return true;
    }
    const QMetaObject *meta = target->metaObject();
    for (const char *name : {"picture", "Picture"}) {
        const int index = meta->indexOfProperty(name);
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        if (!property.isWritable())
            return false;
        if (property.metaType() == QMetaType::fromType<QImage>())
            return property.write(target, QVariant::fromValue(pixmap.toImage()));
        return property.write(target, QVariant::fromValue(pixmap));
    }
    return false;
}

} // namespace

QByteArray LoadResBytes(int id)
{
    if (id < 0 || id > 0xFFFF)
        return {};
    RegisterPictures();
    QResource resource(QStringLiteral(":/quorvane/pictures/%1").arg(id));
    if (!resource.isValid())
        return {};
    return resource.uncompressedData();
}

void InitImageResourceIds(Client &client)
{
    MediaState &m = client.media;
    const bool large = client.table.ScaleX == 1.0;
    for (int i = 0; i < 20; ++i)
        m.AnNiuResId[size_t(i)] = QString::number(large || i < 2 ? 101 + i : 379 + i);
    for (int n = 0; n < 180; ++n)
        m.TileResId[size_t(n)] = QString::number(201 + n);
    for (int i = 0; i < 11; ++i)
        m.OperationResId[size_t(i)] = QString::number(411 + i);
    for (int i = 0; i < 16; ++i)
        m.DiceResId[size_t(i)] = QString::number(161 + i);
    for (int i = 0; i < 14; ++i)
        m.SpeakResId[size_t(i)] = QString::number(431 + i);
    for (int i = 0; i < 20; ++i)
        m.TouResId[size_t(i)] = QString::number(i < 10 ? 191 + i : 391 + i);
    for (int i = 0; i < 6; ++i)
        m.SmallDiceResId[size_t(i)] = QString::number(600 + i);
}

int ResIdValue(const QString &text)
{
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok && id >= 0 ? id : -1;
}

int LoadGifRes(int id, const QString &resType, QObject *target)
{
    if (!target)
        return 0;
    const QPixmap pixmap = Decode(id, resType);
    if (pixmap.isNull())
        return 0;
    return AssignPicture(target, pixmap) ? 1 : 0;
}

int LoadGifRes2(int id, const QString &resType, QObject *target)
{
    return LoadGifRes(id, resType, target);
}

QPixmap LoadGifResPicture(int id, const QString &resType)
{
    return Decode(id, resType);
}

QImage LoadGifResImage(int id, const QString &resType)
{
    return DecodeImage(id, resType);
}

bool SaveResToFile(int id, const QString &resType, const QString &fileName)
{
    if (!IsPictureType(resType))
        return false;
    const QByteArray bytes = LoadResBytes(id);
    if (bytes.isEmpty())
        return false;
    // Written from the start over what is there: a longer old file keeps its tail (opened
    // for reading too, since writing alone would truncate it).
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.write(bytes) == bytes.size();
}

void ClearPictureCache()
{
    Cache().clear();
}

} // namespace quorvane::media
