/*
 * Checks the speak box's opacity fade and the window shape built from its pictures. A Fade is
 * stepped by tick() until a step reports done; each step carries an optional opacity, and a step
 * with no opacity before the end counts as held. SpeakBoxShape turns an image and a background
 * colour into a QRegion of the pixels that are not background. SpeakBoxPicture gives the image for
 * each of the four seats.
 */
#include "chat/speak_box.h"

#include <gtest/gtest.h>
#include <vector>

namespace quorvane::chat {
namespace {

TEST(SpeakBoxFade, ReceiveValuesGiveFadeInHoldAndFadeOut)
{
    Fade f{0, 210, 8, 4, 2000};
    std::vector<int> opacities;
    int ticks = 0, held = 0;
    for (;;) {
        ++ticks;
        const Fade::Step s = f.tick();
        if (s.opacity)
            opacities.push_back(*s.opacity);
        else if (!s.done)
            ++held;
        if (s.done)
            break;
        // Bounds the loop, so a fade that never reports done fails instead of hanging.
        ASSERT_LT(ticks, 1000);
    }
    // The counts add up: 78 ticks with an opacity and 250 held ticks leave one last tick, the
    // 329th, that reports done without an opacity.
    EXPECT_EQ(ticks, 329);
    EXPECT_EQ(held, 250);
    ASSERT_EQ(opacities.size(), 26u + 52u);
    EXPECT_EQ(opacities.front(), 8);
    EXPECT_EQ(opacities[25], 208);
    EXPECT_EQ(opacities[26], 206);
    EXPECT_EQ(opacities.back(), 2) << "the last step's -2 is refused";
}

TEST(SpeakBoxFade, NewMessageRestartsFromLowOpacity)
{
    Fade f{0, 210, 8, 4, 2000};
    for (int i = 0; i < 300; ++i)
        f.tick();
    // Assigning a fresh Fade after 300 ticks is how a new message restarts; its first tick gives
    // the starting opacity 8 again.
    f = Fade{0, 210, 8, 4, 2000};
    EXPECT_EQ(f.tick().opacity, 8);
}

TEST(SpeakBoxShape, KeepsNonBackgroundRunsAndDropsTheLastColumn)
{
    const QRgb back = qRgb(1, 2, 3);
    QImage img(5, 2, QImage::Format_RGB32);
    img.fill(back);
    img.setPixel(1, 0, qRgb(9, 9, 9));
    img.setPixel(2, 0, qRgb(9, 9, 9));
    for (int x = 2; x < 5; ++x)
        img.setPixel(x, 1, qRgb(0, 0, 0));
    // Row 0 has a run at columns 1 and 2; row 1 has a run from column 2 to the last column, 4.
    const QRegion r = SpeakBoxShape(img, back);
    EXPECT_TRUE(r.contains(QPoint(1, 0)));
    EXPECT_TRUE(r.contains(QPoint(2, 0)));
    EXPECT_FALSE(r.contains(QPoint(0, 0)));
    EXPECT_FALSE(r.contains(QPoint(3, 0)));
    EXPECT_TRUE(r.contains(QPoint(3, 1)));
    EXPECT_FALSE(r.contains(QPoint(4, 1))) << "a run reaching the last column ends before it";
}

TEST(SpeakBoxShape, PicturesHaveTheirSeatSizesAndAShapedBody)
{
    const QSize sizes[4] = {{174, 92}, {198, 92}, {208, 104}, {208, 104}};
    for (int seat = 0; seat < 4; ++seat) {
        const QImage img = SpeakBoxPicture(seat);
        EXPECT_EQ(img.size(), sizes[seat]);
        // The top-left pixel is taken as the background, so the corner must fall outside the
        // region and the centre inside it.
        const QRegion r = SpeakBoxShape(img, img.pixel(0, 0));
        EXPECT_FALSE(r.contains(QPoint(0, 0)));
        EXPECT_TRUE(r.contains(QPoint(img.width() / 2, img.height() / 2)));
    }
}

} // namespace
} // namespace quorvane::chat
