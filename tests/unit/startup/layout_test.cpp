#include "table/startup_layout.h"

#include <gtest/gtest.h>

using namespace quorvane::table;

TEST(StartupLayout, ScreenSizes)
{
    const struct
    {
        QSize screen;
        QRect window, pic1; // twips
        bool heightFixed, widthFixed;
        double scale;
    } cases[] = {
        // The design size: the whole screen, no frame.
        {{1024, 768}, {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, false, false, 1.0},
        // Larger: the fixed window with its frame at the top left.
        {{1280, 1024}, {0, 0, 15600, 11940}, {120, 300, 15360, 11520}, true, true, 1.0},
        // Smaller: the whole screen, reduced factors.
        {{800, 600}, {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, false, false, 0.78125},
        // Wide but short: the width gets its frame, the height follows the screen.
        {{1280, 720}, {0, 0, 15600, 10800}, {120, 0, 15360, 10800}, false, true, 0.78125},
        // Tall but narrow.
        {{1000, 900}, {0, 0, 15000, 11940}, {0, 300, 15000, 11520}, true, false, 0.78125},
    };
    for (const auto &c : cases) {
        const StartupLayout l = ComputeStartupLayout(c.screen);
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        EXPECT_EQ(l.window, c.window);
        EXPECT_EQ(l.pic1, c.pic1);
        EXPECT_EQ(l.heightFixed, c.heightFixed);
        EXPECT_EQ(l.widthFixed, c.widthFixed);
        EXPECT_DOUBLE_EQ(l.scaleX, c.scale);
        EXPECT_DOUBLE_EQ(l.scaleY, c.scale);
        EXPECT_EQ(l.smallTable, c.scale < 1.0);
    }
    // In pixels, the large screen's table is the design size inside an 8/20 px frame.
    const StartupLayout large = ComputeStartupLayout({1280, 1024});
    EXPECT_EQ(TwipsToPixels(large.window), QRect(0, 0, 1040, 796));
    EXPECT_EQ(TwipsToPixels(large.pic1), QRect(8, 20, 1024, 768));
}

TEST(StartupLayout, RoomLabelFont)
{
    const QString shortLabel = "Room 1";
    const QString longLabel = "Room eleven"; // 11 characters
    EXPECT_DOUBLE_EQ(LocationPointSize(12, 1.0, shortLabel), 12);
    EXPECT_DOUBLE_EQ(LocationPointSize(12, 1.0, longLabel), 10);
    EXPECT_DOUBLE_EQ(LocationPointSize(12, kSmallScaleX, shortLabel), 10);
    EXPECT_DOUBLE_EQ(LocationPointSize(12, kSmallScaleX, longLabel), 8);
    EXPECT_DOUBLE_EQ(LocationPointSize(12, 1.0, "0123456789"), 12); // exactly 10
}
