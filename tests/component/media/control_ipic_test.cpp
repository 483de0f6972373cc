/*
 * Tests the caption picture control iPic on its own and inside a host window. The cases cover the
 * font size clamp and how a background picture sets the control's size. They check that red
 * picture pixels fall out of the shape, and that bold white text centred on the surface joins the
 * shape. They also cover loading a stored picture and the coordinates reported for mouse moves.
 * Back builds a picture with a red corner, and WhitePixels counts text ink inside a region of any
 * image.
 */
#include "media/controls/ipic.h"

#include "control_test_util.h"

#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace quorvane::media;
using namespace control_test;

namespace {

// Green differs from both the red that the control cuts out and the host's blue, so a screenshot
// pixel can tell picture, hole and window apart.
const QColor kGreen(0, 150, 0);

// A 60 x 24 green picture with a red 10 x 10 square at its top left.
QPixmap Back()
{
    // The red square covers pixels (0,0) to (9,9); the shape tests below expect exactly this area
    // to drop out of the shape.
    QImage image = SolidImage(QSize(60, 24), kGreen);
    // The temporary QPainter is destroyed at the end of this statement, which ends its painting
    // before the image is converted on the next line.
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red);
    return QPixmap::fromImage(image);
}

// Bounds are inclusive because QRect right() and bottom() name the last column and row. Only
// pixels exactly equal to opaque white count, so antialiased text edges add nothing.
int WhitePixels(const QImage &image, QRect within)
{
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += QColor::fromRgba(image.pixel(x, y)) == QColor(Qt::white) ? 1 : 0;
    return count;
}

} // namespace

// The default is 9. Values above 12 become 12 and values below 8 become 8, so 20 reads back as 12
// and -3 as 8.
TEST(CaptionPicture, FontSizeIsClampedToEightToTwelve)
{
    iPic pic;
    EXPECT_EQ(pic.FontSize(), 9);
    const std::pair<int16_t, int16_t> cases[] = {{20, 12}, {13, 12}, {12, 12}, {10, 10},
                                                 {9, 9},   {8, 8},   {5, 8},   {-3, 8}};
    for (auto [set, got] : cases) {
        pic.setFontSize(set);
        EXPECT_EQ(pic.FontSize(), got) << set;
    }
}

// Text alone draws nothing: the shape is empty and no white ink reaches the surface until a
// picture is set.
TEST(CaptionPicture, WithoutAPictureNothingShowsEvenWithAText)
{
    iPic pic;
    pic.resize(60, 24);
    pic.setText(QStringLiteral("奖"));
    EXPECT_TRUE(pic.shape().isEmpty());
    EXPECT_EQ(WhitePixels(pic.surface(), pic.surface().rect()), 0);
}

// The 200 x 200 size is replaced by the picture's 60 x 24. Point (5,5) lies in the red square and
// is outside the shape, while (30,12) is green and inside it.
TEST(CaptionPicture, ThePictureSizesTheControlAndItsRedIsTransparent)
{
    iPic pic;
    pic.resize(200, 200);
    pic.setBackPic(Back());
    EXPECT_EQ(pic.size(), QSize(60, 24));
    EXPECT_FALSE(pic.shape().contains(QPoint(5, 5)));
    EXPECT_TRUE(pic.shape().contains(QPoint(30, 12)));
    pic.setBackPic(QPixmap()); // an empty picture is only stored
    EXPECT_EQ(pic.size(), QSize(60, 24));
    EXPECT_TRUE(pic.BackPic().isNull());
}

// An all-red picture leaves an empty shape, so any part of the shape after setText must come from
// the text.
TEST(CaptionPicture, TheTextIsBoldWhiteAndCentredAndJoinsTheShape)
{
    QImage red = SolidImage(QSize(60, 24), Qt::red);
    iPic pic;
    pic.setBackPic(QPixmap::fromImage(red));
    EXPECT_TRUE(pic.shape().isEmpty()); // all red: nothing shows
    pic.setText(QStringLiteral("WW"));
    EXPECT_TRUE(pic.surfaceFont().bold());
    QRect ink;
    const QImage &s = pic.surface();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (QColor::fromRgba(s.pixel(x, y)) == QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull());
    // On a 60-wide surface the last column is 59, so the two margins are ink.left() and 59 -
    // ink.right(). For ink spanning columns 20..39 both margins are 20; a gap over 2 pixels would
    // mean the text is off centre.
    EXPECT_LE(std::abs(ink.left() - (59 - ink.right())), 2);
    // The drawn image is the mask: the text shows over the red picture.
    EXPECT_TRUE(pic.shape().contains(ink.center()) || pic.shape().intersects(QRegion(ink)));
    // The corner stays red with no ink on it, so it stays outside the shape.
    EXPECT_FALSE(pic.shape().contains(QPoint(0, 0)));
}

// The stored picture under "inPic" sizes the control just as setBackPic does. With the control at
// (20,20), a window point of (50,30) must arrive as local (30,10) in the third and fourth
// MouseMove arguments.
TEST(CaptionPicture, StoredPictureAndMouseMoves)
{
    Host host;
    auto *pic = new iPic(&host);
    pic->ReadProperties({{"inPic", Back().toImage()}});
    EXPECT_EQ(pic->size(), QSize(60, 24));
    pic->move(20, 20);
    QSignalSpy moves(pic, &iPic::MouseMove);
    host.showUp();
    QTest::mouseMove(host.win(), QPoint(50, 30));
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last().at(2).toFloat(), 30.0f);
    EXPECT_EQ(moves.last().at(3).toFloat(), 10.0f);
}

// The control sits at (30,40). Window point (35,45) is picture pixel (5,5) in the red square, so
// the host's blue shows through. Point (89,62) is picture pixel (59,22), so it shows green.
// Columns 50..69 are the picture's middle third, where the centred text draws white.
TEST(CaptionPictureScreenshot, PictureAndTextShowAndRedShowsTheWindow)
{
    Host host;
    auto *pic = new iPic(&host);
    pic->move(30, 40);
    pic->setBackPic(Back());
    pic->setText(QStringLiteral("奖"));
    host.showUp();
    const QImage shot = host.Shot();
    EXPECT_EQ(At(shot, 35, 45), kHostColor); // the red square
    EXPECT_EQ(At(shot, 31 + 58, 41 + 21), kGreen);
    EXPECT_GT(WhitePixels(shot, QRect(30 + 20, 40, 20, 24)), 0);
}
