/*
 * Tests the APNG sprite-sheet control, which cuts a PNG read through a resource reader into a grid
 * of cells, draws one cell at an origin and steps through the cells on a timer. The fixture makes
 * synthetic sheets in which every cell has its own colour and a transparent top-left pixel, and
 * serves them by resource id. Manual control timers make a tick happen only when a test calls
 * fire(). Drawn paints the control alone so one pixel shows which cell is current. The free tests
 * cover compositing over a window, mouse capture, a real timer and the program's own sheets.
 */
#include "media/controls/apng.h"

#include "control_test_util.h"

#include <QBuffer>
#include <QPainter>
#include <climits>
#include <gtest/gtest.h>
#include <map>

using namespace quorvane::media;
using namespace control_test;

namespace {

// Returns the PNG-encoded bytes, the form the resource reader hands to the control.
QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour of cell k on the test sheets.
QColor CellColor(int k)
{
    // The hue moves 37 degrees per cell (k = 1 gives 37, k = 10 gives 10), so neighbouring cells
    // differ. Going through rgb() gives an RGB-spec colour that compares equal to colours read
    // back from pixels.
    return QColor(QColor::fromHsv((k * 37) % 360, 255, 200).rgb());
}

// A sheet of countX x countY cells of cellW x cellH, each cell solid in CellColor(k), with
// the top left pixel of every cell fully transparent.
QImage Sheet(int countX, int countY, int cellW, int cellH)
{
    QImage sheet(countX * cellW, countY * cellH, QImage::Format_ARGB32);
    for (int k = 0; k < countX * countY; ++k) {
        // Cells run row by row: on the 4 x 4 sheet of 5 pixel cells, k = 5 sits at (5, 5).
        const QRect cell((k % countX) * cellW, (k / countX) * cellH, cellW, cellH);
        // The temporary painter ends with the statement, so the following setPixel does not draw
        // under an open painter.
        QPainter(&sheet).fillRect(cell, CellColor(k));
        sheet.setPixel(cell.topLeft(), qRgba(0, 0, 0, 0));
    }
    return sheet;
}

class SpriteSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ten 6 x 5 digit cells in one column make a 6 x 50 sheet. Id 666 is not a picture, and
        // any other id reads as empty bytes.
        sheets[801] = Png(Sheet(1, 10, 6, 5)); // digits
        sheets[803] = Png(Sheet(4, 4, 5, 5));
        sheets[900] = Png(Sheet(1, 2, 8, 8));
        sheets[666] = QByteArray("not a picture");
        anim.setResourceReader(
            [this](int id) { return sheets.count(id) ? sheets[id] : QByteArray(); });
        anim.resize(40, 60);
    }

    // The colour drawn at a point of the control (the control painted alone).
    QColor Drawn(QPoint at)
    {
        // The canvas starts fully transparent, so any pixel the control does not draw has alpha 0.
        QImage canvas(anim.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        anim.DrawFrame(painter);
        painter.end();
        return QColor::fromRgba(canvas.pixel(at));
    }

    ScopedManualControlTimers manual;
    std::map<int, QByteArray> sheets;
    APNG anim;
};

} // namespace

TEST_F(SpriteSheet, ANewControlDrawsNothingAndItsTimerIsOff)
{
    EXPECT_EQ(anim.FrameIndex(), 0);
    EXPECT_FALSE(anim.Timer1().Enabled());
    EXPECT_EQ(anim.Timer1().Interval(), 0);
    EXPECT_EQ(qAlpha(Drawn({2, 2}).rgba()), 0);
}

TEST_F(SpriteSheet, LoadCutsTheSheetIntoCells)
{
    // The arguments are the id, the cell origin (3, 4) and 4 x 4 cells; 0 means success. Each cell
    // is 20 / 4 = 5 pixels, and (5, 6) lies at offset (2, 2) inside cell 0.
    EXPECT_EQ(anim.LoadAnimation(803, 3, 4, 4, 4), 0);
    EXPECT_EQ(anim.sheet().size(), QSize(20, 20));
    EXPECT_EQ(anim.sheet().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(anim.frameWidth(), 5);
    EXPECT_EQ(anim.frameHeight(), 5);
    EXPECT_EQ(anim.cellOrigin(), QPoint(3, 4));
    EXPECT_EQ(Drawn({5, 6}), CellColor(0));
    EXPECT_EQ(qAlpha(Drawn({3, 4}).rgba()), 0); // the sheet's own transparency
    EXPECT_EQ(qAlpha(Drawn({8, 9}).rgba()), 0); // outside the cell
    EXPECT_EQ(qAlpha(Drawn({1, 1}).rgba()), 0);
}

TEST_F(SpriteSheet, StartWithoutArgumentsRunsFromTheCurrentCellAtFortyMs)
{
    anim.LoadAnimation(803, 0, 0, 4, 4);
    // Called with no arguments, Start uses 40 ms and keeps the current cell.
    anim.Start();
    EXPECT_TRUE(anim.Timer1().Enabled());
    EXPECT_EQ(anim.Timer1().Interval(), 40);
    std::vector<QColor> drawn;
    for (int tick = 0; tick < 17; ++tick) {
        ASSERT_TRUE(anim.Timer1().fire());
        drawn.push_back(Drawn({2, 2}));
    }
    // Each tick advances one cell before drawing, so tick t shows cell t + 1 and tick 15 wraps to
    // cell 0 of the 16.
    for (int tick = 0; tick < 17; ++tick)
        EXPECT_EQ(drawn[size_t(tick)], CellColor((tick + 1) % 16)) << tick;
}

TEST_F(SpriteSheet, StartAndPauseArguments)
{
    anim.LoadAnimation(801, 0, 0, 1, 10);
    anim.Start(3, 120);
    EXPECT_EQ(anim.FrameIndex(), 3);
    EXPECT_EQ(anim.Timer1().Interval(), 120);
    // A cell of -1 keeps the current cell, and an interval of 0 or below keeps the previous
    // interval.
    anim.Start(-1, 0); // keeps the cell and the interval
    EXPECT_EQ(anim.FrameIndex(), 3);
    EXPECT_EQ(anim.Timer1().Interval(), 120);
    anim.Start(-1, -7);
    EXPECT_EQ(anim.Timer1().Interval(), 120);
    // One tick moves cell 3 to 4. After Pause the timer is off and fire() reports that nothing
    // ran.
    anim.Timer1().fire();
    anim.Pause();
    EXPECT_FALSE(anim.Timer1().Enabled());
    EXPECT_EQ(anim.FrameIndex(), 4);
    EXPECT_FALSE(anim.Timer1().fire());
    anim.Pause(7); // a digit: shows 7 at once and stays
    EXPECT_EQ(anim.FrameIndex(), 7);
    EXPECT_EQ(Drawn({2, 2}), CellColor(7));
    EXPECT_FALSE(anim.Timer1().Enabled());
}

// On a fresh control, interval 0 leaves the timer enabled at 0 ms, but fire() does nothing and
// reports false.
TEST_F(SpriteSheet, StartingANewControlWithIntervalZeroNeverTicks)
{
    anim.LoadAnimation(801, 0, 0, 1, 10);
    anim.Start(-1, 0);
    EXPECT_TRUE(anim.Timer1().Enabled());
    EXPECT_EQ(anim.Timer1().Interval(), 0);
    EXPECT_FALSE(anim.Timer1().fire());
    EXPECT_EQ(anim.FrameIndex(), 0);
}

TEST_F(SpriteSheet, ACellPastTheLastIsFoldedWhenDrawn)
{
    anim.LoadAnimation(801, 0, 0, 1, 10);
    // Pause(12) stores 12 unchanged. Drawing folds it against the 10 cells to 2 and writes that
    // back.
    anim.Pause(12);
    EXPECT_EQ(anim.FrameIndex(), 12);
    EXPECT_EQ(Drawn({2, 2}), CellColor(2));
    EXPECT_EQ(anim.FrameIndex(), 2);
}

TEST_F(SpriteSheet, TheCountStaysWithinTheCellsWhileNothingPaints)
{
    // After 1001 ticks from cell 0 on two cells, the count stays at most 2 and lands on 1001 mod 2
    // = 1.
    anim.LoadAnimation(900, 0, 0, 1, 2);
    anim.Start(0, 10);
    for (int i = 0; i < 1001; ++i)
        anim.Timer1().fire();
    EXPECT_LE(anim.FrameIndex(), 2);
    EXPECT_EQ(Drawn({2, 2}), CellColor(1));
    // Without a sheet the count wraps instead of overflowing.
    APNG bare;
    // With no sheet there are no cells to fold against, and one tick from INT_MAX wraps to 0.
    bare.Start(INT_MAX, 10);
    bare.Timer1().fire();
    EXPECT_EQ(bare.FrameIndex(), 0);
}

TEST_F(SpriteSheet, ABadLoadChangesNothing)
{
    anim.LoadAnimation(801, 0, 0, 1, 10);
    anim.Start(4, 50);
    // The four loads fail in different ways: zero rows, zero columns, an id with no bytes, and
    // bytes that do not decode. Each must keep the 6 x 50 digit sheet, its 10 rows and the origin
    // (0, 0), not the requested (9, 9).
    for (auto [id, cx, cy] : {std::tuple{803, 4, 0}, {803, 0, 4}, {404, 1, 1}, {666, 1, 1}}) {
        anim.LoadAnimation(id, 9, 9, cx, cy);
        EXPECT_EQ(anim.sheet().size(), QSize(6, 50)) << id;
        EXPECT_EQ(anim.countY(), 10);
        EXPECT_EQ(anim.cellOrigin(), QPoint(0, 0));
    }
    EXPECT_EQ(anim.FrameIndex(), 4);
    EXPECT_TRUE(anim.Timer1().Enabled());
}

TEST_F(SpriteSheet, LoadingOnARunningControlSwapsTheSheetOnly)
{
    anim.LoadAnimation(801, 0, 0, 1, 10);
    anim.Start(5, 60);
    // Only the sheet changes: the running timer, its interval and cell 5 carry over, so cell 5 of
    // the new sheet is drawn and one tick shows cell 6.
    anim.LoadAnimation(803, 0, 0, 4, 4);
    EXPECT_TRUE(anim.Timer1().Enabled());
    EXPECT_EQ(anim.Timer1().Interval(), 60);
    EXPECT_EQ(anim.FrameIndex(), 5);
    EXPECT_EQ(Drawn({2, 2}), CellColor(5));
    anim.Timer1().fire();
    EXPECT_EQ(Drawn({2, 2}), CellColor(6));
}

TEST(SpriteSheetScreenshot, TheCellShowsOverTheWindowAndItsTransparencyShowsTheWindow)
{
    ScopedManualControlTimers manual;
    const QByteArray sheet = Png(Sheet(1, 3, 10, 10));
    Host host;
    auto *anim = new APNG(&host);
    anim->setResourceReader([&](int) { return sheet; });
    // With the control at (50, 20) and the cell origin (5, 5), the 10 x 10 cell covers window
    // pixels (55, 25) to (64, 34).
    anim->setGeometry(50, 20, 30, 30);
    anim->LoadAnimation(802, 5, 5, 1, 3);
    anim->Pause(1);
    host.showUp();
    const QImage shot = host.Shot();
    EXPECT_EQ(At(shot, 55 + 4, 25 + 4), CellColor(1));
    EXPECT_EQ(At(shot, 55, 25), kHostColor);      // the cell's transparent pixel
    EXPECT_EQ(At(shot, 52, 22), kHostColor);      // the control around the cell
    EXPECT_EQ(At(shot, 55 + 10, 25), kHostColor); // right of the cell
}

TEST(SpriteSheetMouse, TheWholeRectangleTakesTheMouse)
{
    Host host;
    auto *beneath = new PressCounter(&host);
    beneath->setGeometry(0, 0, 200, 120);
    auto *anim = new APNG(beneath);
    anim->setGeometry(10, 10, 50, 50);
    host.showUp();
    // The point lies inside the control, which has no sheet loaded; the press still does not reach
    // the widget beneath.
    QTest::mouseClick(host.win(), Qt::LeftButton, {}, QPoint(12, 12)); // no sheet, no cell
    EXPECT_EQ(beneath->presses, 0);
    QTest::mouseClick(host.win(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(beneath->presses, 1);
}

TEST(SpriteSheetRealTimer, TheTimerAdvancesTheCells)
{
    const QByteArray sheet = Png(Sheet(1, 10, 4, 4));
    APNG anim;
    anim.setResourceReader([&](int) { return sheet; });
    anim.LoadAnimation(801, 0, 0, 1, 10);
    // A real 5 ms timer gets up to 20 s to pass cell 3. After Pause, a 30 ms wait must not change
    // the cell.
    anim.Start(0, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return anim.FrameIndex() >= 3; }, 20000));
    anim.Pause();
    const int stopped = anim.FrameIndex();
    QTest::qWait(30);
    EXPECT_EQ(anim.FrameIndex(), stopped);
}

TEST(SpriteSheetResources, TheTableSheetsLoadFromThePictureResources)
{
    struct Expected
    {
        SheetLayout layout;
        QSize sheet;
        QSize cell;
    };
    const Expected sheets[] = {
        {kPrizeNumSheet, {38, 530}, {38, 53}},        {kPrizeSheet, {603, 345}, {603, 115}},
        {kJadeFinishSheet, {1400, 1400}, {350, 350}}, {kJadeNumSheet, {22, 290}, {22, 29}},
        {kJadeFrameSheet, {418, 83}, {418, 83}},
    };
    for (const Expected &e : sheets) {
        // With no reader set, the control reads the program's resources. Each expected cell is the
        // sheet size divided by the layout's counts, for example 345 / 3 = 115 for the prize
        // sheet.
        APNG anim; // reads the program's own resources
        anim.LoadAnimation(e.layout.resId, 0, 0, e.layout.countX, e.layout.countY);
        EXPECT_EQ(anim.sheet().size(), e.sheet) << e.layout.resId;
        EXPECT_EQ(QSize(anim.frameWidth(), anim.frameHeight()), e.cell) << e.layout.resId;
        EXPECT_TRUE(anim.sheet().hasAlphaChannel()) << e.layout.resId;
    }
    // The digits differ from one cell to the next.
    APNG digits;
    digits.LoadAnimation(kPrizeNumSheet.resId, 0, 0, 1, 10);
    const QImage &s = digits.sheet();
    // CellOf gives the source rectangle of a cell from the sheet size, the counts and the index.
    // The pixels of cells 0 and 1 are copied and compared.
    EXPECT_NE(s.copy(CellOf(s.size(), 1, 10, 0).source), s.copy(CellOf(s.size(), 1, 10, 1).source));
}
