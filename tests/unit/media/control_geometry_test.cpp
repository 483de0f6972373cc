// The arithmetic the controls draw by: sheet cells, ticker positions, mask shapes, colours.
#include "media/controls/apng.h"
#include "media/controls/masked_surface.h"
#include "media/controls/move_word.h"

#include <QImage>
#include <climits>
#include <gtest/gtest.h>

using namespace quorvane::media;

TEST(SheetCell, CellsRunRowByRowAndWrap)
{
    struct Case
    {
        QSize sheet;
        int countX, countY, frame;
        int index;
        QRect source;
    };
    const Case cases[] = {
        {{38, 530}, 1, 10, 7, 7, {0, 371, 38, 53}},       // a prize digit
        {{38, 530}, 1, 10, 12, 2, {0, 106, 38, 53}},      // past the last cell: wraps
        {{1400, 1400}, 4, 4, 5, 5, {350, 350, 350, 350}}, // column 1, row 1
        {{1400, 1400}, 4, 4, 15, 15, {1050, 1050, 350, 350}},
        {{1400, 1400}, 4, 4, 16, 0, {0, 0, 350, 350}},
        {{603, 345}, 1, 3, 2, 2, {0, 230, 603, 115}},
        {{10, 11}, 3, 3, 8, 8, {6, 6, 3, 3}}, // leftover pixels are never shown
        {{418, 83}, 1, 1, 99, 0, {0, 0, 418, 83}},
        {{38, 530}, 1, 10, INT_MAX, INT_MAX % 10, {0, 53 * (INT_MAX % 10), 38, 53}},
    };
    for (const Case &c : cases) {
        const SheetCell cell = CellOf(c.sheet, c.countX, c.countY, c.frame);
        EXPECT_EQ(cell.index, c.index) << c.frame;
        EXPECT_EQ(cell.source, c.source) << c.frame;
    }
}

TEST(SheetCell, NoCellWithoutAGridOrWithCellsNarrowerThanAPixel)
{
    EXPECT_TRUE(CellOf({38, 530}, 0, 10, 3).source.isEmpty());
    EXPECT_TRUE(CellOf({38, 530}, 1, 0, 3).source.isEmpty());
    EXPECT_TRUE(CellOf({4, 4}, 8, 1, 3).source.isEmpty());
    // Huge grids do not overflow the cell count.
    EXPECT_EQ(CellOf({100, 100}, 65536, 65536, 7).index, 7);
}

TEST(TickerArithmetic, ATextLeavesAfterItsWidthAndTheTickerWidthInSteps)
{
    // 312 pixels of text and spaces on 600 pixels with step 6.
    EXPECT_EQ(moveWord::TickTotal(312, 600, 6), 153);
    EXPECT_EQ(moveWord::TextLeft(600, 6, 0), 600);
    EXPECT_EQ(moveWord::TextLeft(600, 6, 1), 594);
    EXPECT_EQ(moveWord::TextLeft(600, 6, 153), -318);
    EXPECT_EQ(moveWord::TickTotal(0, 0, 6), 1);
    EXPECT_EQ(moveWord::TickTotal(5, 0, 6), 1);
    EXPECT_EQ(moveWord::TickTotal(6, 0, 6), 2);
    // Absurd widths stay within the counter, which can still pass the total.
    EXPECT_EQ(moveWord::TickTotal(INT_MAX, INT_MAX, 1), INT_MAX - 1);
    EXPECT_EQ(moveWord::TextLeft(600, 6, INT_MAX), INT_MIN);
}

TEST(MaskShape, TheMaskColourAndFullyTransparentPixelsAreOutside)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 0, 255));
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(3, 1, qRgb(255, 255, 255));
    picture.setPixel(2, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 1, qRgba(255, 255, 255, 128)); // the colour counts, not the alpha
    const QRegion region = RegionOutsideMaskColor(picture, qRgb(255, 255, 255));
    const bool inside[2][4] = {{false, true, false, true}, {true, false, true, false}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(region.contains(QPoint(x, y)), inside[y][x]) << x << "," << y;
    }
    EXPECT_TRUE(RegionOutsideMaskColor(QImage(), qRgb(0, 0, 0)).isEmpty());
    QImage red(9, 3, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    EXPECT_TRUE(RegionOutsideMaskColor(red, qRgb(255, 0, 0)).isEmpty());
}

TEST(OleColor, BlueGreenRedOrder)
{
    EXPECT_EQ(FromOleColor(0xFFFF80), QColor(128, 255, 255));
    EXPECT_EQ(FromOleColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToOleColor(QColor(1, 2, 3)), 0x030201u);
}
