/*
 * Tests inode_pic, a picture button that picks its normal, hover, selected or disabled picture by
 * its state number, draws it stretched onto an offscreen surface and writes a caption on top.
 * White pixels of the picture are left out of the button's shape, so clicks there fall through to
 * the widget beneath. The fixture stacks a 40 x 20 button over a press counter in a host window,
 * with faces that have a white left quarter. The tests drive the states by mouse and by direct
 * calls and watch the signals. They check that font, colour and cursor settings wait for the next
 * redraw, the sizing by reference, reading stored properties, and the disabled state.
 */
#include "media/controls/inode_pic.h"

#include "control_test_util.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace quorvane::media;
using namespace control_test;

namespace {

// Four distinct colours, none of them white, so the left quarter is the only hole in each face.
const QColor kNormal(0, 160, 0), kHover(200, 120, 0), kSelect(120, 0, 160), kOff(90, 90, 90);

// A 40 x 20 face whose left quarter is white: the hole.
QPixmap Face(QColor color)
{
    QImage image = SolidImage(QSize(40, 20), color);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return QPixmap::fromImage(image);
}

class PictureButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter covers the host and is created first, so the button, a later sibling, sits
        // above it.
        beneath = new PressCounter(&host);
        beneath->setGeometry(0, 0, 200, 120);
        button = new inode_pic(&host);
        button->setGeometry(20, 30, 40, 20);
        // init runs before the pictures are set; it clears the pictures and sets the caption font
        // and black ink (see InitKeepsTheDisabledPictureAndTheState and PictureButtonCaption).
        // refresh then draws the first surface.
        button->init();
        button->setMouseOriPic(Face(kNormal));
        button->setMouseInPic(Face(kHover));
        button->setiSelectPic(Face(kSelect));
        button->refresh();
    }

    // The colour the button's surface shows in its right half.
    QColor Shown() const { return QColor(button->surface().pixel(30, 10)); }

    Host host;
    PressCounter *beneath = nullptr;
    inode_pic *button = nullptr;
};

} // namespace

TEST_F(PictureButton, HoverThenClickSelectsAndTheHostResetsTheState)
{
    host.showUp();
    QSignalSpy moves(button, &inode_pic::MouseMove);
    QSignalSpy downs(button, &inode_pic::MouseDown);
    QSignalSpy ups(button, &inode_pic::MouseUp);
    QSignalSpy selected(button, &inode_pic::Selected);

    // The button sits at (20, 30), so host point (55, 40) is button point (35, 10). Arguments 2
    // and 3 of MouseMove carry it as floats.
    QTest::mouseMove(host.win(), QPoint(55, 40));
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last().at(2).toFloat(), 35.0f);
    EXPECT_EQ(moves.last().at(3).toFloat(), 10.0f);
    EXPECT_EQ(button->iState(), inode_pic::Hover);
    EXPECT_EQ(Shown(), kHover);

    QTest::mouseClick(host.win(), Qt::LeftButton, Qt::ShiftModifier, QPoint(55, 40));
    ASSERT_EQ(downs.count(), 1);
    // Arguments 0 and 1 of MouseDown hold the button and modifier codes: 1 for the left button and
    // 1 for shift.
    EXPECT_EQ(downs.at(0).at(0).value<short>(), 1); // left button
    EXPECT_EQ(downs.at(0).at(1).value<short>(), 1); // shift
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(button->iState(), inode_pic::SelectedState);
    EXPECT_EQ(Shown(), kSelect);
    EXPECT_EQ(beneath->presses, 0);

    // Leaving does not leave the selected state; the host sets it back.
    button->MouseOut();
    EXPECT_EQ(button->iState(), inode_pic::SelectedState);
    button->setiState(inode_pic::Normal);
    EXPECT_EQ(Shown(), kNormal);
}

TEST_F(PictureButton, TheWhiteHoleLetsClicksThrough)
{
    host.showUp();
    QSignalSpy downs(button, &inode_pic::MouseDown);
    // Host point (25, 40) is button point (5, 10), inside the white quarter. The press reaches the
    // counter, no MouseDown is sent and the state stays Normal.
    QTest::mouseClick(host.win(), Qt::LeftButton, {}, QPoint(25, 40)); // white quarter
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(beneath->presses, 1);
    EXPECT_EQ(button->iState(), inode_pic::Normal);
    QTest::mouseClick(host.win(), Qt::LeftButton, {}, QPoint(45, 40));
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(beneath->presses, 1);
}

TEST_F(PictureButton, HoverAndExitNeedTheirPictures)
{
    QSignalSpy moves(button, &inode_pic::MouseMove);
    // With no hover picture, a move still signals MouseMove but the state stays Normal.
    button->setMouseInPic(QPixmap());
    host.showUp();
    QTest::mouseMove(host.win(), QPoint(50, 40));
    EXPECT_GE(moves.count(), 1);
    EXPECT_EQ(button->iState(), inode_pic::Normal);

    button->setMouseInPic(Face(kHover));
    button->MouseIn();
    EXPECT_EQ(button->iState(), inode_pic::Hover);
    button->MouseOut();
    EXPECT_EQ(button->iState(), inode_pic::Normal);

    button->MouseIn();
    button->init(); // removes the normal picture: no way back from hover
    button->MouseOut();
    EXPECT_EQ(button->iState(), inode_pic::Hover);
}

TEST_F(PictureButton, TwoPressesSelectTwiceAndRedrawOnce)
{
    QSignalSpy downs(button, &inode_pic::MouseDown);
    QSignalSpy selected(button, &inode_pic::Selected);
    host.showUp();
    QTest::mouseClick(host.win(), Qt::LeftButton, {}, QPoint(50, 40));
    // The cache key changes whenever the surface is redrawn. Equal keys after the second press
    // mean that selecting an already selected button did not redraw it.
    const qint64 drawn = button->surface().cacheKey();
    QTest::mouseClick(host.win(), Qt::LeftButton, {}, QPoint(50, 40), 500);
    EXPECT_EQ(downs.count(), 2);
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(button->iState(), inode_pic::SelectedState);
    EXPECT_EQ(button->surface().cacheKey(), drawn);
}

TEST_F(PictureButton, WithoutASelectedPictureAPressStillReportsSelected)
{
    QSignalSpy selected(button, &inode_pic::Selected);
    // With no selected picture, SelectItem still emits Selected but leaves the state at Normal.
    button->setiSelectPic(QPixmap());
    button->SelectItem();
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(button->iState(), inode_pic::Normal);
}

TEST_F(PictureButton, ADisabledButtonShowsItsDisabledPictureAndTakesNoInput)
{
    QSignalSpy downs(button, &inode_pic::MouseDown);
    QSignalSpy selected(button, &inode_pic::Selected);
    button->setiNotPic(Face(kOff));
    button->setEnabled(false);
    EXPECT_FALSE(button->Enabled());
    // Disabling switches the surface to the disabled picture at once. SelectItem, MouseIn and
    // clicks are then ignored.
    EXPECT_EQ(Shown(), kOff);
    button->SelectItem();
    button->MouseIn();
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(button->iState(), inode_pic::Normal);
    host.showUp();
    QTest::mouseClick(host.win(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(downs.count(), 0);

    // A disabled host window is not the button's own state: no disabled picture for it.
    button->setEnabled(true);
    // Disabling the host makes the button disabled in Qt's sense, but Enabled() reports the
    // button's own flag, which stays true.
    host.setEnabled(false);
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(Shown(), kNormal);
}

TEST_F(PictureButton, ADisabledButtonWithoutItsPictureShowsOnlyTheCaption)
{
    // With no disabled picture, disabling leaves only the caption. Some ink must remain, and no
    // pixel of the normal face.
    button->setiCaption(QStringLiteral("赛"));
    button->setEnabled(false);
    const QImage &s = button->surface();
    int opaque = 0;
    bool faceLeft = false;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const QRgb px = s.pixel(x, y);
            if (qAlpha(px) > 0)
                ++opaque;
            if (QColor(px) == kNormal)
                faceLeft = true;
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_FALSE(faceLeft);
}

TEST_F(PictureButton, OtherStatesShowNoPicture)
{
    // State 7 matches no picture, so the surface stays transparent.
    button->setiState(7);
    EXPECT_EQ(qAlpha(button->surface().pixel(30, 10)), 0);
}

TEST(PictureButtonCaption, NoFontNoCaptionThenCentredInBlackAfterInit)
{
    inode_pic button;
    button.resize(80, 30);
    button.setiCaption(QStringLiteral("比赛"));
    // The box around every drawn pixel, and whether one of them is exactly ink.
    auto inked = [&](QColor ink, bool *exact) {
        QRect box;
        *exact = false;
        const QImage &s = button.surface();
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const QRgb px = s.pixel(x, y);
                if (qAlpha(px) == 0)
                    continue;
                box |= QRect(x, y, 1, 1);
                *exact = *exact || (qAlpha(px) == 255 && QColor(px) == ink);
            }
        }
        return box;
    };
    bool exact = false;
    EXPECT_EQ(button.iFont(), QString());
    // Before init the font name is empty, so the caption draws nothing even though the default
    // colour is white.
    EXPECT_TRUE(inked(Qt::white, &exact).isNull()); // the colour is white, but no font yet

    button.init();
    EXPECT_EQ(button.iFont(), QStringLiteral("宋体"));
    EXPECT_EQ(button.iFontSize(), 10);
    EXPECT_EQ(button.iColor(), 0u);
    button.setiCaption(QStringLiteral("比赛"));
    const QRect box = inked(Qt::black, &exact);
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(exact);
    // The button is 80 pixels wide with its last column at 79. The space to the left of the ink
    // and the space to its right must differ by no more than 2 pixels.
    EXPECT_LE(std::abs(box.left() - (79 - box.right())), 2);
    // Vertically the line (ascent and descent), not the ink, is centred.
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    const QFontMetrics metrics(font, &button.surface());
    // The line box starts at (30 - line height) / 2, and the ink must stay inside it while
    // crossing the middle row 15.
    const int lineTop = (30 - metrics.height()) / 2;
    EXPECT_GE(box.top(), lineTop);
    EXPECT_LE(box.bottom(), lineTop + metrics.height());
    EXPECT_LT(box.top(), 15);
    EXPECT_GT(box.bottom(), 15);
}

TEST(PictureButtonCaption, FontAndColourWaitForTheNextRedraw)
{
    inode_pic button;
    button.resize(80, 30);
    button.init();
    button.setiCaption(QStringLiteral("A"));
    const qint64 drawn = button.surface().cacheKey();
    button.setiFontSize(14);
    button.setiFontName(QStringLiteral("Sans"));
    // The colour value is read with red in the low byte, so 0x0000FF is expected to show as red
    // after refresh.
    button.setiColor(0x0000FF);
    // None of the three setters redraws; the surface stays the same until refresh().
    EXPECT_EQ(button.surface().cacheKey(), drawn);
    button.refresh();
    bool red = false;
    const QImage &s = button.surface();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            red = red || (qAlpha(s.pixel(x, y)) == 255 && QColor(s.pixel(x, y)) == Qt::red);
    EXPECT_TRUE(red);
}

TEST(PictureButtonPictures, ByReferenceSizesToThePicturePlainStretches)
{
    inode_pic button;
    button.resize(100, 50);
    button.setMouseOriPic(Face(kNormal));
    EXPECT_EQ(button.size(), QSize(100, 50));
    // Stretched: the white quarter now spans 25 pixels.
    EXPECT_EQ(QColor(button.surface().pixel(24, 25)), Qt::white);
    EXPECT_EQ(QColor(button.surface().pixel(26, 25)), kNormal);
    EXPECT_FALSE(button.shape().contains(QPoint(24, 25)));
    EXPECT_TRUE(button.shape().contains(QPoint(26, 25)));

    button.setMouseOriPicByRef(Face(kNormal));
    // The by-reference setter resizes the button to the picture, and the shape then excludes (9,
    // 0), the last white column.
    EXPECT_EQ(button.size(), QSize(40, 20));
    EXPECT_TRUE(button.shape().contains(QPoint(39, 19)));
    EXPECT_FALSE(button.shape().contains(QPoint(9, 0)));
}

TEST(PictureButtonPictures, InitKeepsTheDisabledPictureAndTheState)
{
    inode_pic button;
    button.setMouseOriPic(Face(kNormal));
    button.setMouseInPic(Face(kHover));
    button.setiSelectPic(Face(kSelect));
    button.setiNotPic(Face(kOff));
    button.setMouseIcon(SolidPixmap(QSize(8, 8), Qt::black));
    button.setiState(2);
    button.setEnabled(false);
    // init clears the normal, hover and selected pictures, the mouse icon and the caption. It
    // keeps the disabled picture and state 2, enables the button, and leaves the cursor without a
    // bitmap.
    button.init();
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(button.MouseOriPic().isNull());
    EXPECT_TRUE(button.MouseInPic().isNull());
    EXPECT_TRUE(button.iSelectPic().isNull());
    EXPECT_TRUE(button.MouseIcon().isNull());
    EXPECT_FALSE(button.iNotPic().isNull());
    EXPECT_EQ(button.iState(), 2);
    EXPECT_EQ(button.iCaption(), QString());
    EXPECT_NE(button.cursor().shape(), Qt::BitmapCursor);
}

TEST(PictureButtonPictures, TheMouseIconBecomesTheCursorAtTheNextRedraw)
{
    inode_pic button;
    // Setting the icon leaves the cursor unchanged; the bitmap cursor appears only after
    // refresh().
    button.setMouseIcon(SolidPixmap(QSize(8, 8), Qt::black));
    EXPECT_NE(button.cursor().shape(), Qt::BitmapCursor);
    button.refresh();
    EXPECT_EQ(button.cursor().shape(), Qt::BitmapCursor);
}

TEST(PictureButtonSettings, DefaultsAndStoredValues)
{
    inode_pic fresh;
    // The defaults are white ink, 10 pt, caption "1", state 0 and enabled.
    EXPECT_EQ(fresh.iColor(), 0xFFFFFFu);
    EXPECT_EQ(fresh.iFontSize(), 10);
    EXPECT_EQ(fresh.iCaption(), QStringLiteral("1"));
    EXPECT_EQ(fresh.iState(), 0);
    EXPECT_TRUE(fresh.Enabled());

    inode_pic stored;
    // Pixmaps and images are both accepted as pictures, a number is taken as caption text, and a
    // value that cannot be read as a number leaves the font size as it was.
    stored.ReadProperties({{"outPic", Face(kNormal)},
                           {"inPic", Face(kHover).toImage()},
                           {"wColor", 0x00FF00},
                           {"wFontSize", QStringLiteral("not a number")},
                           {"Word", 25}});
    EXPECT_FALSE(stored.MouseOriPic().isNull());
    EXPECT_FALSE(stored.MouseInPic().isNull());
    EXPECT_EQ(stored.iColor(), 0x00FF00u);
    EXPECT_EQ(stored.iFontSize(), 10); // unreadable: skipped
    EXPECT_EQ(stored.iCaption(), QStringLiteral("25"));

    stored.setiSelectPic(Face(kSelect));
    // A value of the wrong type keeps the current picture, while a picture key that is missing
    // clears it.
    stored.ReadProperties({{"Selectpic", 42}, {"inPic", QStringLiteral("no picture")}});
    EXPECT_FALSE(stored.iSelectPic().isNull()); // not a picture: skipped
    EXPECT_FALSE(stored.MouseInPic().isNull());
    EXPECT_TRUE(stored.MouseOriPic().isNull()); // missing: back to no picture
}

TEST(PictureButtonEvents, DoubleClickIsReported)
{
    Host host;
    auto *button = new inode_pic(&host);
    button->setGeometry(0, 0, 40, 20);
    button->setMouseOriPic(Face(kNormal));
    QSignalSpy doubles(button, &inode_pic::DoubleClick);
    host.showUp();
    // Host point (30, 10) lies on the face, outside the white quarter, so the double click reaches
    // the button and emits one DoubleClick.
    QTest::mouseDClick(host.win(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(doubles.count(), 1);
}

TEST(PictureButtonScreenshot, FaceShowsAndTheHoleShowsTheWindowBeneath)
{
    Host host;
    auto *button = new inode_pic(&host);
    button->setGeometry(20, 30, 40, 20);
    // Placed by reference at (20, 30) as 40 x 20, the button spans to (59, 49). Host (25, 40)
    // falls in the hole, and (61, 40) lies outside.
    button->setMouseOriPicByRef(Face(kNormal));
    host.showUp();
    const QImage shot = host.Shot();
    EXPECT_EQ(At(shot, 25, 40), kHostColor); // the white quarter
    EXPECT_EQ(At(shot, 45, 40), kNormal);
    EXPECT_EQ(At(shot, 59, 49), kNormal);
    EXPECT_EQ(At(shot, 61, 40), kHostColor); // outside the control
}
