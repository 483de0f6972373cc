// Our own reading of still GIF pictures gives exactly what the platform's reader gives, for
// every picture the client carries and for the shapes a picture file can take.
#include "media/gif/gif_picture.h"
#include "media/gif/gif_writer.h"
#include "media/picture_resources.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::gif;

namespace {

// Copies the bytes into a local so the read-only QBuffer has a live QByteArray to point at for the
// whole read; naming the format as "gif" stops the reader from choosing a format by sniffing the
// content.
QImage QtReads(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    return reader.read();
}

// A null image means our reader declined the file and leaves it to the platform's reader.
QImage Ours(const QByteArray &bytes)
{
    return DecodeGifPicture(
        {reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())});
}

// Both as the pixmap sees them: premultiplied, transparent pixels all 0.
void ExpectSame(const QImage &ours, const QImage &qt, const QString &what)
{
    // ASSERT in a void helper returns only from this helper, so a null image skips the pixel
    // comparison while the calling test goes on.
    ASSERT_FALSE(ours.isNull()) << what.toStdString();
    ASSERT_FALSE(qt.isNull()) << what.toStdString();
    // Checked separately because converting both images to ARGB32 would give each an alpha channel
    // and hide any difference here.
    EXPECT_EQ(ours.hasAlphaChannel(), qt.hasAlphaChannel()) << what.toStdString();
    // In premultiplied form a pixel with alpha 0 has all channels 0, so transparent pixels compare
    // equal whatever colour bytes each reader left in them.
    EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              qt.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << what.toStdString();
}

// A 256-colour screen with one full-size frame; the k / w term shifts each row's run of indexes,
// so rows differ and a mixed-up row order fails the comparison.
GifWriterSpec Picture(int w, int h)
{
    GifWriterSpec spec;
    spec.width = w;
    spec.height = h;
    // Colour i has red i, so no two of the 256 entries are equal and a wrong index always shows as
    // a wrong colour.
    for (uint32_t i = 0; i < 256; ++i)
        spec.globalPalette.push_back(i << 16 | (255 - i) << 8 | (i * 7 & 0xFF));
    GifWriterFrame f;
    f.width = w;
    f.height = h;
    for (int k = 0; k < w * h; ++k)
        f.indexes.push_back(uint8_t((k * 13 + k / w) % 256));
    spec.frames.push_back(f);
    return spec;
}

} // namespace

TEST(GifPicture, EveryCarriedGifPictureReadsAsThePlatformReadsIt)
{
    int compared = 0;
    // Tries ids 0 to 4095 and keeps only resources whose bytes start with the GIF signature.
    for (int id = 0; id < 4096; ++id) {
        const QByteArray bytes = media::LoadResBytes(id);
        if (!bytes.startsWith("GIF8"))
            continue;
        const QImage ours = Ours(bytes);
        if (ours.isNull())
            continue; // not a plain picture: the platform's reader takes it
        ExpectSame(ours, QtReads(bytes), QStringLiteral("picture %1").arg(id));
        ++compared;
    }
    // Stops the test passing with nothing compared if the resources failed to load or our reader
    // declined them all.
    EXPECT_GT(compared, 100);
}

TEST(GifPicture, ShapesOfAPictureFile)
{
    struct Case
    {
        const char *what;
        void (*change)(GifWriterSpec &);
        // The last two cases have a frame that does not fill the screen exactly, and our reader is
        // expected to decline them.
        bool ours; // read by our reader, not left to the platform's
    };
    const Case cases[] = {
        {"plain", [](GifWriterSpec &) {}, true},
        {"transparent colour", [](GifWriterSpec &s) { s.frames[0].transparentIndex = 13; }, true},
        {"interlaced", [](GifWriterSpec &s) { s.frames[0].interlaced = true; }, true},
        {"local colour table",
         [](GifWriterSpec &s) {
             s.frames[0].localPalette.assign(256, 0x123456);
             s.frames[0].localPalette[5] = 0xABCDEF;
         },
         true},
        {"no graphic control", [](GifWriterSpec &s) { s.frames[0].graphicControl = false; }, true},
        {"second frame ignored",
         [](GifWriterSpec &s) {
             // The second frame is all index 9, so any pixel taken from it instead of the first
             // frame would show as a difference.
             s.frames.push_back(s.frames[0]);
             s.frames[1].indexes.assign(s.frames[1].indexes.size(), 9);
         },
         true},
        {"image smaller than the screen", [](GifWriterSpec &s) { s.width += 4; }, false},
        {"image off the corner",
         [](GifWriterSpec &s) {
             // Screen 39 x 23 becomes 39 x 24, and the 37 x 23 frame at (2, 1) ends on the
             // bottom-right corner.
             s.width += 2;
             s.height += 1;
             s.frames[0].left = 2;
             s.frames[0].top = 1;
         },
         false},
    };
    for (const Case &c : cases) {
        GifWriterSpec spec = Picture(37, 23);
        c.change(spec);
        const QByteArray bytes = WriteGif(spec);
        ASSERT_FALSE(bytes.isEmpty()) << c.what;
        const QImage ours = Ours(bytes);
        // Checks both ways: our reader must accept the cases marked as ours and decline the
        // others.
        EXPECT_EQ(!ours.isNull(), c.ours) << c.what;
        if (c.ours)
            ExpectSame(ours, QtReads(bytes), QString::fromLatin1(c.what));
    }
    // A bare signature without a screen descriptor, and text that is not a GIF at all, both give a
    // null image.
    EXPECT_TRUE(Ours(QByteArray("GIF89a")).isNull());
    EXPECT_TRUE(Ours(QByteArray("not a picture at all")).isNull());
}
