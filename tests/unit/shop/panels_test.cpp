/*
 * Tests the prize and chip panels. These cover the layout computed for the 1024-wide table and for
 * the 800 x 600 one, the chip box's limits and sending, and the painting of prize rows only once
 * winners are held.
 */
#include "shop/panels.h"
#include "shop/prizes.h"
#include "shop/requests.h"
#include "shop_fixture.h"

#include <QImage>
#include <QPainter>

namespace quorvane::shop::testing {
namespace {

TEST(PrizeChipLayoutTest, ScalesTheScaledControlsAndKeepsTheBarOnASmallTable)
{
    // At scale 1 on a 1024-wide table, the prize labels step 150/15 = 10 pixels apart. For
    // example, Lb_prize[11] sits at (350 + 1650) / 15 = 133.
    const auto big = ComputePrizeChipLayout(1.0, 1.0, 1024);
    EXPECT_EQ(big.Pic_buy, QRect(307, 350, 351, 295));
    EXPECT_EQ(big.Pic_prizesort, QRect(150, 200, 718, 293));
    EXPECT_EQ(big.bt_prizesort.topLeft(), QPoint(927, 623));
    EXPECT_EQ(big.Img_chip_bt, QRect(309, 5, 47, 25));
    EXPECT_EQ(big.Lb_prize[11].left(), (350 + 150 * 11) / 15);
    EXPECT_EQ(big.APNG_prizenum[0].topLeft(), QPoint(200 + 140, 280 + 35));
    EXPECT_EQ(big.APNG_prizenum[10].left(), 200 + 540);

    // Both factors come to 0.78125 for the 800 x 600 table.
    const double sx = 800.0 / 1024, sy = 600.0 / 768;
    const auto small = ComputePrizeChipLayout(sx, sy, 800);
    // The bar, the ranking button and the purchase panel stay on the 800 x 600 table.
    EXPECT_EQ(small.Pic_prize, QRect(81, 509, 410, 28));
    EXPECT_EQ(small.bt_prizesort, QRect(724, 487, 75, 23));
    EXPECT_EQ(small.Pic_buy, QRect(240, 273, 351, 295));
    for (const QRect &r : {small.Pic_prize, small.bt_prizesort, small.Pic_buy})
        EXPECT_TRUE(QRect(0, 0, 800, 600).contains(r)) << r.x() << "," << r.y();
    // Scaled controls round their scaled rectangle. For example, 150 x 0.78125 = 117.19 gives 117,
    // and 718 x 0.78125 = 560.9 gives 561. Pic_buy keeps its 351 x 295 size and is only moved.
    EXPECT_EQ(small.Pic_prizesort, QRect(117, 156, 561, 229));
    EXPECT_EQ(small.Pic_chipinfo, QRect(234, 133, 406, 378));
    EXPECT_EQ(small.APNG_prize.size(), QSize(603, 345));
    EXPECT_EQ(small.APNG_prizenum[1].left(), 156 + 141);
}

class ChipConfirmTest : public ShopTest
{
public:
    // Prop entry 1 is PropCount{3, 50, 1}. In the cases, 50 is accepted and 51 refused.
    ChipConfirmTest()
    {
        client->hand.custom[0].name = "bob";
        s().MyPropList = {PropCount{}, PropCount{3, 50, 1}};
    }
};

TEST_F(ChipConfirmTest, SendsAndSavesANumberWithinBothLimits)
{
    // No room table: limit 99 (level 0).
    struct Case
    {
        const char *text;
        bool sent;
    } cases[] = {{"0", false},  {"abc", false}, {"51", false},
                 {"-3", false}, {"20", true},   {"50", true}};
    // Text that is zero, negative, not a number or above a limit sends nothing. Each accepted
    // number sends exactly one record.
    for (const auto &c : cases) {
        const size_t n = sent().size();
        EXPECT_EQ(ChipConfirm(ctx, c.text), c.sent) << c.text;
        EXPECT_EQ(sent().size(), n + (c.sent ? 1 : 0)) << c.text;
    }
    // With no room table the limit becomes 99. The accepted number is sent little-endian at byte
    // 21.
    EXPECT_EQ(s().RoomChipLimit, 99);
    EXPECT_EQ(sent().back().le32(21), 50u);
    s().RoomChipLimit = 30;
    // A room limit of 30 refuses 40, even though the prop count would allow it.
    EXPECT_FALSE(ChipConfirm(ctx, "40"));
    EXPECT_EQ(ChipBoxLimit(ctx), 30);
    s().RoomChipLimit = 0;
    // Here the room limit is 0 and chipInfo carries 5 in its upper 16 bits, so the box limit is
    // taken from the room chip entry named "5", which is 12.
    client->net.Detail[0].chipInfo = 5 * 65536.0;
    client->match.RoomChipList = {RoomChip{}, {"5", 12}};
    client->match.RoomChipNum = 1;
    EXPECT_EQ(ChipBoxLimit(ctx), 12);
}

TEST_F(ChipConfirmTest, PaintsRowsOnlyForHeldWinners)
{
    QImage img(718, 293, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PaintPrizeList(p, s(), {Qt::red, Qt::green, Qt::blue, Qt::black}, img.size());
    }
    QImage blank(718, 293, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    // With no winners held, painting leaves every pixel white.
    EXPECT_EQ(img, blank);
    PrizeWinner w;
    w.ID = 1;
    w.Value2 = 12345;
    InsertPrizeInfo(s(), w);
    {
        QPainter p(&img);
        PaintPrizeList(p, s(), {Qt::red, Qt::green, Qt::blue, Qt::black}, img.size());
    }
    EXPECT_NE(img, blank);
}

} // namespace
} // namespace quorvane::shop::testing
