/*
 * Checks the embedded picture resources and the media loaders that read them. Manifest parses a
 * list kept in the source tree: each picture's id, format, size and whether white is its
 * transparent colour. Tests decode every embedded resource with QImageReader and compare it with
 * that list. Small QObject holders with a picture or Picture property stand in for picture
 * controls as load targets. VIP badge frames are read by correlating their label box with
 * reference labels drawn here, and tests that need a cold cache call ClearPictureCache first.
 */
#include "media/picture_resources.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace quorvane;

namespace {

// One parsed manifest line; whiteMask is true when the line's text says that white is transparent.
struct ManifestLine
{
    int id;
    QString format;
    QSize size;
    bool whiteMask;
};

// The picture manifest the build drew from.
QList<ManifestLine> Manifest()
{
    QList<ManifestLine> lines;
    // The list is read from the source tree when the test runs. A file that cannot be opened gives
    // an empty list.
    QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/assets/pictures.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    // Captures the id, a format word and WxH, and needs whitespace after the size, so any line not
    // of that shape is skipped. For example "101 gif 50x30 ..." gives id 101, "gif" and 50x30.
    const QRegularExpression re(QStringLiteral("^(\\d+)\\s+(\\w+)\\s+(\\d+)x(\\d+)\\s"));
    while (!file.atEnd()) {
        // readLine keeps the line end, so a line that stops right after the size still satisfies
        // the trailing \s.
        const QString line = QString::fromUtf8(file.readLine());
        const auto m = re.match(line);
        if (m.hasMatch())
            lines.append({m.captured(1).toInt(), m.captured(2),
                          QSize(m.captured(3).toInt(), m.captured(4).toInt()),
                          line.contains(QLatin1String("white is transparent"))});
    }
    return lines;
}

// An object whose picture is a property, as the picture controls have.
class PictureHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ getPicture WRITE setPicture)
public:
    // Read and written through the Qt property named picture, so a loader that sets properties by
    // name can fill it.
    QPixmap getPicture() const { return picture; }
    void setPicture(const QPixmap &p) { picture = p; }
    QPixmap picture;
};

// A second target shape: a QImage under the capitalised property name Picture, which
// TargetsAreAnythingWithAPicture shows the loader also fills.
class ImageHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ getImage WRITE setImage)
public:
    QImage getImage() const { return image; }
    void setImage(const QImage &i) { image = i; }
    QImage image;
};

// True when any fully opaque pixel is exactly pure white or pure red. Converting to ARGB32 first
// gives paletted and true-colour frames the same pixel layout, and the alpha test ignores
// transparent pixels whatever their colour bits hold.
bool HasMaskColour(const QImage &frame)
{
    const QImage img = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 255 && ((p & 0xFFFFFF) == 0xFFFFFF || (p & 0xFFFFFF) == 0xFF0000))
                return true;
        }
    return false;
}

// Where a VIP badge (24 x 24) carries its label, "V1".."V6".
const QRectF kBadgeLabel(2, 24 * 0.14, 20, 24 * 0.62);

// A reference drawing of a badge's label: "V" and the level in the badges' bold face, as
// large as fits, light with a dark rim, on a plain middle grey.
QImage ReferenceLabel(int level)
{
    const QString text = QStringLiteral("V%1").arg(level);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Starts at 58% of the 24-pixel badge (13.92, rounded to 14 px) and shrinks by half a pixel.
    // It stops once the text's advance fits the 20-pixel width and 82% of the line height fits the
    // 14.88-pixel box height. If nothing fits, the font keeps the last size tried, 6.42, which
    // rounds to 6 px.
    for (double size = 24 * 0.58; size > 6; size -= 0.5) {
        font.setPixelSize(int(std::lround(size)));
        const QFontMetricsF fm(font);
        if (fm.horizontalAdvance(text) <= kBadgeLabel.width() &&
            fm.height() * 0.82 <= kBadgeLabel.height())
            break;
    }
    // RGB32 on a flat grey, so Likeness sees only the light-on-dark pattern of the text.
    QImage img(24, 24, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    // Drawn in dark grey at each of the eight one-pixel offsets around the box, then in near-white
    // in place, which gives the light label a one-pixel dark rim.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                p.drawText(kBadgeLabel.translated(dx, dy), Qt::AlignCenter, text);
    p.setPen(QColor(250, 250, 250));
    p.drawText(kBadgeLabel, Qt::AlignCenter, text);
    p.end();
    return img;
}

// How alike two pictures are in the label's box: the correlation of their lightness, from
// -1 to 1, so the badge's own colour and brightness do not count.
double Likeness(const QImage &a, const QImage &b)
{
    // toAlignedRect rounds outward: x from 2 to 21 and y from 3.36 to 18.24, giving rows 3 to 18.
    // The result is a 20 by 16 pixel box.
    const QRect box = kBadgeLabel.toAlignedRect();
    std::vector<double> va, vb;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // Each row against its own mean: the badge's shading runs from top to bottom.
        double ma = 0, mb = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            // Dividing each term by the width builds the row mean directly in the running sum.
            ma += qGray(a.pixel(x, y)) / double(box.width());
            mb += qGray(b.pixel(x, y)) / double(box.width());
        }
        for (int x = box.left(); x <= box.right(); ++x) {
            va.push_back(qGray(a.pixel(x, y)) - ma);
            vb.push_back(qGray(b.pixel(x, y)) - mb);
        }
    }
    // Subtracts the whole vector's mean in place and returns its length. After the per-row
    // centring that mean is already zero up to rounding, so this call mainly supplies the norm.
    const auto centre = [](std::vector<double> &v) {
        double mean = 0;
        for (double d : v)
            mean += d / double(v.size());
        double norm = 0;
        for (double &d : v) {
            d -= mean;
            norm += d * d;
        }
        return std::sqrt(norm);
    };
    const double na = centre(va), nb = centre(vb);
    double dot = 0;
    for (size_t i = 0; i < va.size(); ++i)
        dot += va[i] * vb[i];
    // The dot product of the centred vectors divided by their lengths lies from -1 to 1. A picture
    // that is flat in every row has zero length, and the function gives 0 instead of dividing by
    // zero.
    return na > 0 && nb > 0 ? dot / (na * nb) : 0;
}

} // namespace

// Each case loads through both LoadGifRes and LoadGifRes2 into the same label. A failed load
// leaves the label's earlier pixmap in place, so the 1024x768 from id 1572 carries through every
// failing case until 669 succeeds.
TEST(Pictures, LoadByClassOfId)
{
    // Empties the shared cache so the cases load from the resources.
    media::ClearPictureCache();
    QLabel label;
    struct Case
    {
        int id;
        const char *type;
        int result;
        QSize size; // of the label's picture afterwards
    } cases[] = {
        {101, "GIF", 1, {50, 30}},     // a GIF
        {350, "gif", 1, {48, 78}},     // the type is matched in any case
        {1572, "GIF", 1, {1024, 768}}, // a JPEG
        {801, "GIF", 0, {1024, 768}},  // a PNG sheet: the loader does not read PNG
        {805, "GIF", 0, {1024, 768}},  {201, "GIF", 0, {1024, 768}}, // tile ids without a picture
        {240, "GIF", 0, {1024, 768}},  {100, "GIF", 0, {1024, 768}}, // no such resource
        {101, "PNG", 0, {1024, 768}},                                // another resource type
        {-1, "GIF", 0, {1024, 768}},   {70000, "GIF", 0, {1024, 768}},
        {669, "GIF", 1, {64, 64}}, // an animated GIF gives its first frame
    };
    for (const Case &c : cases) {
        EXPECT_EQ(media::LoadGifRes(c.id, QLatin1String(c.type), &label), c.result) << c.id;
        EXPECT_EQ(media::LoadGifRes2(c.id, QLatin1String(c.type), &label), c.result) << c.id;
        EXPECT_EQ(label.pixmap().size(), c.size) << c.id;
    }
    // The picture loader returns a null pixmap for a missing id (100) and for a PNG sheet (803),
    // the same outcomes the label loads report as 0.
    EXPECT_TRUE(media::LoadGifResPicture(100, QStringLiteral("gif")).isNull());
    EXPECT_TRUE(media::LoadGifResPicture(803, QStringLiteral("GIF")).isNull());
    EXPECT_EQ(media::LoadGifResPicture(777, QStringLiteral("GIF")).size(), QSize(95, 63));
}

TEST(Pictures, TargetsAreAnythingWithAPicture)
{
    PictureHolder holder;
    EXPECT_EQ(media::LoadGifRes(411, QStringLiteral("GIF"), &holder), 1);
    EXPECT_EQ(holder.picture.size(), QSize(95, 42));
    ImageHolder imageHolder;
    EXPECT_EQ(media::LoadGifRes(161, QStringLiteral("GIF"), &imageHolder), 1);
    EXPECT_EQ(imageHolder.image.size(), QSize(40, 40));
    // No picture to set: the load fails and adds no property.
    QObject plain;
    // A QObject with neither property makes the load return 0. The check on "picture" shows the
    // loader did not add it as a dynamic property. A null target also returns 0.
    EXPECT_EQ(media::LoadGifRes(411, QStringLiteral("GIF"), &plain), 0);
    EXPECT_FALSE(plain.property("picture").isValid());
    EXPECT_EQ(media::LoadGifRes(411, QStringLiteral("GIF"), nullptr), 0);
}

// Each manifest line must decode from its embedded bytes in the listed format, with its first
// frame at the listed size. PNGs must carry alpha and are refused by the GIF picture loader. Every
// other format loads through that loader at the listed size.
TEST(Pictures, EveryManifestPictureIsEmbeddedAtItsSize)
{
    const QList<ManifestLine> lines = Manifest();
    // Above 400 lines, so an unreadable or truncated manifest fails here instead of leaving the
    // loop with nothing to check.
    ASSERT_GT(lines.size(), 400);
    for (const ManifestLine &l : lines) {
        const QByteArray bytes = media::LoadResBytes(l.id);
        ASSERT_FALSE(bytes.isEmpty()) << l.id;
        QBuffer buffer;
        buffer.setData(bytes);
        // No format hint is given, so the reader detects the format from the bytes themselves.
        // QImageReader names JPEG "jpeg", which is why the manifest's "jpg" is mapped before the
        // comparison.
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        EXPECT_EQ(format,
                  l.format == QLatin1String("jpg") ? QByteArray("jpeg") : l.format.toLatin1())
            << l.id;
        QImage first;
        ASSERT_TRUE(reader.read(&first)) << l.id;
        EXPECT_EQ(first.size(), l.size) << l.id;
        if (l.format == QLatin1String("png")) {
            EXPECT_TRUE(first.hasAlphaChannel()) << l.id;
            EXPECT_TRUE(media::LoadGifResPicture(l.id, QStringLiteral("GIF")).isNull()) << l.id;
        } else {
            EXPECT_EQ(media::LoadGifResPicture(l.id, QStringLiteral("GIF")).size(), l.size) << l.id;
        }
    }
}

TEST(Pictures, TheAbsentIdsStayAbsent)
{
    const QList<ManifestLine> lines = Manifest();
    QSet<int> listed;
    for (const ManifestLine &l : lines)
        listed.insert(l.id);
    for (int id :
         {100, 201, 202, 203, 237, 238, 239, 240, 273, 274, 275, 276, 309, 310, 311, 312}) {
        EXPECT_FALSE(listed.contains(id)) << id;
        EXPECT_TRUE(media::LoadResBytes(id).isEmpty()) << id;
    }
    // Every other id that the seven tables can name exists.
    QList<int> named;
    // Three ids per step, twenty steps: 101 to 120; 101, 102, then 381 to 398; 191 to 200, then
    // 401 to 410. The repeats of 101 and 102 only check those ids twice.
    for (int i = 0; i < 20; ++i)
        named << 101 + i << (i < 2 ? 101 + i : 379 + i) << (i < 10 ? 191 + i : 391 + i);
    for (int i = 0; i < 11; ++i)
        named << 411 + i;
    for (int i = 0; i < 16; ++i)
        named << 161 + i;
    for (int i = 0; i < 14; ++i)
        named << 431 + i;
    for (int i = 0; i < 6; ++i)
        named << 600 + i;
    // Every id from 201 to 380 except the fifteen gaps listed, which the first loop checked as
    // absent.
    for (int n = 0; n < 180; ++n)
        if (!QList<int>{201, 202, 203, 237, 238, 239, 240, 273, 274, 275, 276, 309, 310, 311, 312}
                 .contains(201 + n))
            named << 201 + n;
    for (int id : named)
        EXPECT_TRUE(listed.contains(id) && !media::LoadResBytes(id).isEmpty()) << id;
}

TEST(Pictures, SpriteSheetsHaveTheirCells)
{
    const struct
    {
        int id;
        QSize size;
    } sheets[] = {{801, {38, 530}},
                  {802, {603, 345}},
                  {803, {1400, 1400}},
                  {804, {22, 290}},
                  {805, {418, 83}}};
    for (const auto &s : sheets) {
        // Decoded with an explicit PNG format, so a sheet stored in another format fails the size
        // assertion.
        const QImage img = QImage::fromData(media::LoadResBytes(s.id), "PNG");
        ASSERT_EQ(img.size(), s.size) << s.id;
        EXPECT_TRUE(img.hasAlphaChannel()) << s.id;
        // Transparent somewhere: the cells stand on the table without a box around them.
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << s.id;
    }
}

// Ids 668 to 685, eighteen GIFs, must each have at least four frames, loop for ever and have a
// positive frame delay. More than three and fewer than all eighteen may start with a transparent
// corner.
TEST(Pictures, EmoticonsAreEndlessAnimations)
{
    int transparent = 0;
    for (int id = 668; id <= 685; ++id) {
        QBuffer buffer;
        buffer.setData(media::LoadResBytes(id));
        QImageReader reader(&buffer, "gif");
        EXPECT_GE(reader.imageCount(), 4) << id;
        EXPECT_EQ(reader.loopCount(), -1) << id; // for ever
        EXPECT_GT(reader.nextImageDelay(), 0) << id;
        QImage first;
        ASSERT_TRUE(reader.read(&first)) << id;
        // Counted only when the first frame has alpha and its top-left pixel is fully transparent.
        if (first.hasAlphaChannel() && qAlpha(first.pixel(0, 0)) == 0)
            ++transparent;
    }
    EXPECT_GT(transparent, 3);
    EXPECT_LT(transparent, 18);
}

TEST(Pictures, OnlyTheWhiteMaskPicturesUseTheMaskColours)
{
    // Pure white and pure red are transparent in some picture controls.
    for (const ManifestLine &l : Manifest()) {
        QBuffer buffer;
        buffer.setData(media::LoadResBytes(l.id));
        QImageReader reader(&buffer);
        QImage frame;
        bool mask = false;
        // Every frame is decoded, because a mask colour may appear only in a later animation
        // frame. The result must match the manifest note both ways: a white-mask picture must
        // contain a mask colour, and any other picture must contain none.
        while (reader.read(&frame))
            mask = mask || HasMaskColour(frame);
        EXPECT_EQ(mask, l.whiteMask) << l.id;
    }
}

// The user list shows picture 896 + 4 x level; the animation then starts at frame 1 and
// steps it (frame + 1) Mod 4 + 1 every 10 ticks. Every picture a level can come up with
// reads that level, next to a reference drawing of each label.
TEST(Pictures, VipBadgesShowTheirOwnLevel)
{
    // Slot 0 stays unused so the array is indexed by level directly.
    std::array<QImage, 7> reference;
    for (int level = 1; level <= 6; ++level)
        reference[size_t(level)] = ReferenceLabel(level);
    for (int level = 1; level <= 6; ++level) {
        std::set<int> shown{896 + 4 * level};
        // Traced from frame 1: (1+1)%4+1 = 3, then (3+1)%4+1 = 1, so the frames only alternate
        // between 3 and 1. For level 1 the shown ids are 900, 901 and 903.
        for (int frame = 1, step = 0; step < 8; ++step) {
            frame = (frame + 1) % 4 + 1;
            shown.insert(896 + 4 * level + frame);
        }
        // The base picture and frames 1 and 3; frames 2 and 4 never come up.
        ASSERT_EQ(shown.size(), 3u) << "the first picture and two frames";
        for (const int id : shown) {
            const QImage badge = media::LoadGifResPicture(id, QStringLiteral("GIF")).toImage();
            ASSERT_EQ(badge.size(), QSize(24, 24)) << id;
            // Converted so the badge and the RGB32 reference are read through the same pixel
            // format.
            const QImage label = badge.convertToFormat(QImage::Format_RGB32);
            int best = 0;
            double bestLikeness = -1;
            // Picks the level whose reference correlates best. That level must be the badge's own,
            // and the match must also pass 0.6, so a merely least-bad reading still fails.
            for (int candidate = 1; candidate <= 6; ++candidate) {
                const double likeness = Likeness(label, reference[size_t(candidate)]);
                if (likeness > bestLikeness) {
                    best = candidate;
                    bestLikeness = likeness;
                }
            }
            EXPECT_EQ(best, level) << "picture " << id << " reads V" << best;
            EXPECT_GT(bestLikeness, 0.6) << "picture " << id;
        }
    }
}

// The old file is filled first with 100000 'x' bytes to show that SaveResToFile does not truncate:
// the resource overwrites the start and the rest remains. The type matches in any case. A missing
// id, another type or an unreachable directory all give false.
TEST(Pictures, SaveResToFileWritesTheRawBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.bin"));
    {
        QFile longer(path);
        ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
        longer.write(QByteArray(100000, 'x'));
    }
    EXPECT_TRUE(media::SaveResToFile(669, QStringLiteral("gif"), path));
    const QByteArray bytes = media::LoadResBytes(669);
    // The tail check only means something if the resource is shorter than the old file.
    ASSERT_LT(bytes.size(), 100000);
    {
        // Written from the start; the longer old file keeps its tail.
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray all = written.readAll();
        EXPECT_EQ(all.size(), 100000);
        EXPECT_EQ(all.left(bytes.size()), bytes);
        EXPECT_EQ(all.mid(bytes.size()), QByteArray(100000 - bytes.size(), 'x'));
    }
    // A new file holds the bytes alone.
    const QString fresh = dir.filePath(QStringLiteral("fresh.bin"));
    EXPECT_TRUE(media::SaveResToFile(669, QStringLiteral("GIF"), fresh));
    QFile written(fresh);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
    EXPECT_FALSE(media::SaveResToFile(100, QStringLiteral("GIF"), path));
    EXPECT_FALSE(media::SaveResToFile(669, QStringLiteral("PNG"), path));
    EXPECT_FALSE(media::SaveResToFile(669, QStringLiteral("GIF"), dir.filePath("no/such/dir/x")));
}

TEST(Pictures, CachedLoadsGiveTheSamePicture)
{
    media::ClearPictureCache();
    const QPixmap cold = media::LoadGifResPicture(355, QStringLiteral("GIF"));
    const QPixmap warm = media::LoadGifResPicture(355, QStringLiteral("GIF"));
    // The two loads from a cold cache share one pixmap, which the equal cacheKey shows.
    EXPECT_EQ(cold.cacheKey(), warm.cacheKey());
    media::ClearPictureCache();
    const QPixmap again = media::LoadGifResPicture(355, QStringLiteral("GIF"));
    // After the cache is cleared, the fresh load must still decode to an equal image.
    EXPECT_EQ(again.toImage(), cold.toImage());
}

#include "pictures_test.moc"
