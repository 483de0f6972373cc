/*
 * Tests the goods window (FrmGoods) and the host that creates it lazily, both driven through the
 * ShopTest fixture's shared shop state `s()`. The fixture fills a goods catalogue, and each test
 * sets the player's owned props with `own`, which rebuilds the bag slots before the window is
 * asked to draw a page. The assertions read the window's labels, picture cells, selection frame
 * and exchange button straight from its public members.
 */
#include "shop/goods_window.h"
#include "shop/props.h"
#include "unit/shop/shop_fixture.h"

namespace quorvane::shop::testing {
namespace {

class GoodsWindowTest : public ShopTest
{
public:
    // Sets up a catalogue of three goods at indexes 1 to 3, leaving index 0 blank. They get ids 3,
    // 7 and 9. Only goods 2 can be exchanged, and only it carries a loaded picture.
    GoodsWindowTest()
    {
        s().GoodsNum = 3;
        s().GoodsList.assign(4, GoodsInfo{});
        const int32_t ids[] = {0, 3, 7, 9};
        for (int i = 1; i <= 3; ++i) {
            auto &g = s().GoodsList[size_t(i)];
            g.id = ids[i];
            g.na = QString("name%1").arg(i);
            g.des = QString("about %1").arg(i);
            g.exchange = int16_t(i == 2);
        }
        s().GoodsList[2].pic = TinyGif();
        s().GoodsList[2].picLoaded = true;
    }
    void own(std::vector<PropCount> list)
    {
        // A blank first entry keeps owned props numbered from 1. The bag slots are rebuilt from
        // the list after every change.
        s().MyPropList = {PropCount{}};
        for (const auto &p : list)
            s().MyPropList.push_back(p);
        BuildBagSlots(s());
    }
    int shownCells(FrmGoods &w) const
    {
        int n = 0;
        // One page has eight cells, numbered 1 to 8. A cell counts as shown when its picture is
        // not hidden.
        for (int j = 1; j <= 8; ++j)
            n += !w.iPic1[size_t(j)]->isHidden();
        return n;
    }
};

TEST_F(GoodsWindowTest, DrawsPagesAndSelectsTheFirstCell)
{
    FrmGoods w(ctx);
    EXPECT_EQ(s().ShownPage, 1);
    EXPECT_TRUE(w.downloader.timerActive());
    // The bag takes nine slots. Id 3 takes one. The 2500000 of id 7 takes three slots: 999999,
    // 999999 and 500002. The five entries of id 9 take five slots. So page 1 is full and page 2
    // holds one cell.
    own({{3, 5, 1}, {7, 2500000, 2}, {9, 4, 3}, {9, 1, 3}, {9, 1, 3}, {9, 1, 3}, {9, 1, 3}});
    int page = 2;
    w.ShowBagPage(page);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(w.LblshowPage->text(), "2/2");
    EXPECT_EQ(shownCells(w), 1);
    EXPECT_EQ(w.LblNum[1]->text(), "1");
    EXPECT_EQ(w.selectedTag(), "3");
    EXPECT_EQ(w.LblNum[0]->text(), "name3");

    w.ImgPage_Click(1); // next on the last page: nothing
    EXPECT_EQ(w.LblshowPage->text(), "2/2");
    w.ImgPage_Click(0);
    EXPECT_EQ(w.LblshowPage->text(), "1/2");
    EXPECT_EQ(shownCells(w), 8);
    EXPECT_EQ(w.LblNum[2]->text(), "999999");
    EXPECT_EQ(w.LblNum[4]->text(), "500002");
    EXPECT_EQ(w.iPic1[2]->toolTip(), "name2");
    w.ImgPage_Click(0); // previous on page 1: nothing
    EXPECT_EQ(s().ShownPage, 1);

    // Choosing goods that can be exchanged shows the button; a second slot of the same
    // goods moves only the frame; other goods hide the button again.
    w.selectOneGoods(2);
    EXPECT_EQ(w.selectedTag(), "2");
    EXPECT_FALSE(w.ImageExchange->isHidden());
    EXPECT_EQ(w.RTBGoodsDes->text(), "about 2");
    w.RTBGoodsDes->setText("kept");
    w.selectOneGoods(3);
    EXPECT_EQ(w.RTBGoodsDes->text(), "kept");
    EXPECT_EQ(w.ImgSelected->pos(), QPoint(156 - 5, 51 - 5));
    w.selectOneGoods(5);
    EXPECT_TRUE(w.ImageExchange->isHidden());
    w.selectOneGoods(0); // nothing
    EXPECT_EQ(w.selectedTag(), "3");
}

TEST_F(GoodsWindowTest, EmptyBagAndTheBagButton)
{
    FrmGoods w(ctx);
    own({});
    // An empty bag shows no cells and hides the page label, the page buttons and the selection
    // frame, even when a page past the end is asked for.
    int page = 3;
    w.ShowBagPage(page);
    EXPECT_EQ(shownCells(w), 0);
    EXPECT_TRUE(w.LblshowPage->isHidden());
    EXPECT_TRUE(w.ImgPage[0]->isHidden());
    EXPECT_TRUE(w.ImgSelected->isHidden());
    own({{3, 1, 1}});
    w.BankClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(shownCells(w), 1);
    w.BankClick();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(GoodsWindowTest, TheExchangeButtonOpensTheExchangePage)
{
    FrmGoods w(ctx);
    std::vector<QUrl> opened;
    ctx.openInBrowser = [&](const QUrl &u) {
        opened.push_back(u);
    };
    w.ImageExchange_Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].path(), "/duihuan");
    EXPECT_EQ(opened[0].scheme(), "http");
}

TEST_F(GoodsWindowTest, TheHostLoadsTheWindowHiddenOnFirstUse)
{
    GoodsWindowHost host(ctx, nullptr);
    EXPECT_FALSE(host.loaded());
    own({{3, 1, 1}});
    host.ShowBagPage();
    ASSERT_TRUE(host.loaded());
    EXPECT_FALSE(host.window().isVisible());
    EXPECT_EQ(host.window().LblshowPage->text(), "1/1");
    host.BankClick();
    EXPECT_TRUE(host.window().isVisible());
    host.EscKey();
    EXPECT_FALSE(host.window().isVisible());
}

} // namespace
} // namespace quorvane::shop::testing
