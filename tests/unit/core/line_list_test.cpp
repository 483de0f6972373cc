/*
 * Checks LineList's scrolling by whole rows, its drawing and its selection by click. The fixture
 * sizes an unframed list to exactly five rows of font height and shows it, so visible row r covers
 * the pixels from r*row to (r+1)*row. Drawing is checked by grabbing the viewport and looking for
 * dark pixels.
 */
#include "core/line_list.h"

#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// A list five rows high, shown.
class LineListTest : public ::testing::Test
{
public:
    LineListTest()
    {
        list.setFrameShape(QFrame::NoFrame);
        row = list.fontMetrics().height();
        list.resize(200, 5 * row);
        list.show();
    }
    // Whether row r of the box (from its top) has any dark (text) pixel.
    bool Inked(const QImage &shot, int r) const
    {
        // Only the first 60 columns are examined, where short text starts; a pixel with lightness
        // under 100 counts as ink.
        for (int y = r * row; y < (r + 1) * row; ++y)
            for (int x = 0; x < 60; ++x)
                if (QColor(shot.pixel(x, y)).lightness() < 100)
                    return true;
        return false;
    }
    QImage Shot() { return list.viewport()->grab().toImage(); }

    LineList list;
    int row = 0;
};

TEST_F(LineListTest, ScrollsByWholeRowsAndDrawsOnlyTheRowsItHas)
{
    list.addItems({QStringLiteral("第一行"), QStringLiteral("second")});
    list.scrollToBottom();
    EXPECT_EQ(list.topIndex(), 0) << "nothing to scroll while the rows fit";
    QImage shot = Shot();
    EXPECT_TRUE(Inked(shot, 0));
    EXPECT_TRUE(Inked(shot, 1));
    EXPECT_FALSE(Inked(shot, 2));

    for (int i = 2; i < 12; ++i)
        list.addItem(QString::number(i));
    list.scrollToBottom();
    // Twelve rows in a box five rows high put row 7 at the top, and setTopIndex clamps to the
    // range 0 to 7.
    EXPECT_EQ(list.topIndex(), 12 - 5) << "the last row at the bottom of the box";
    list.setTopIndex(100);
    EXPECT_EQ(list.topIndex(), 7);
    list.setTopIndex(-3);
    EXPECT_EQ(list.topIndex(), 0);

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.topIndex(), 0);
    EXPECT_FALSE(Inked(Shot(), 0));
}

TEST_F(LineListTest, AClickSelectsTheRowUnderIt)
{
    for (int i = 0; i < 8; ++i)
        list.addItem(QStringLiteral("line %1").arg(i));
    list.setTopIndex(2);
    // With row 2 at the top, a click in the second visible row selects row 3, and the highlight
    // reaches x 150.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, row + row / 2));
    EXPECT_EQ(list.currentRow(), 3);
    const QColor highlight = list.palette().color(QPalette::Highlight);
    EXPECT_EQ(QColor(Shot().pixel(150, row + row / 2)), highlight);
    EXPECT_NE(QColor(Shot().pixel(150, row / 2)), highlight);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, 4 * row + 2));
    // Two pixels into the fifth visible row gives row 2 + 4 = 6.
    EXPECT_EQ(list.currentRow(), 6);
}

} // namespace
