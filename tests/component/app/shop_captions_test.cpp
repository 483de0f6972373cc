#include "app_fixture.h"
#include "caption_ink.h"

#include "shop/catalogue.h"
#include "shop/exchange_window.h"
#include "shop/goods_window.h"

#include <QLabel>
#include <vector>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

// The stand-in lobby's goods, and prize goods with a name as long as the exchange
// catalogue's longest.
const QByteArray kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<goods>
  <download res="http://127.0.0.1:9/goods/"/>
  <item n="5">
    <i1 id="3" na="香烟" des="点燃香烟，赢家可参加奖池抽奖。" un="根" sid1="smoke" qlt="1" exchange="0" price3="200"/>
    <i2 id="1" na="鲜花" des="送给牌桌上的朋友。" un="朵" sid1="flower" qlt="1" exchange="0" price3="100"/>
    <i3 id="2" na="鸡蛋" des="扔向牌桌上的对手。" un="个" sid1="egg" qlt="1" exchange="0" price3="100"/>
    <i4 id="10" na="话费卡" des="可在网站兑换手机话费。" un="张" sid1="card" qlt="1" exchange="1" price3="0"/>
    <i5 id="11" na="风味零食138元礼盒" des="可在网站兑换风味零食礼盒一份，内含坚果、果干、肉脯等十余种零食。" un="盒" sid1="snack" qlt="1" exchange="1" price3="0"/>
  </item>
</goods>)";

// The shop's windows on the real table window at each screen size: every caption shows whole
// in its own box and reads clearly, with the longest values the catalogues hold.
class ShopCaptions : public AppTest, public ::testing::WithParamInterface<QSize>
{
public:
    ShopCaptions() : AppTest(GetParam())
    {
        QFile f(dir.filePath(QStringLiteral("site3/iteminfo.xml")));
        if (f.open(QIODevice::WriteOnly))
            f.write(kCatalogue);
        f.close();
        loaded = shop::GetAllGoods(shop.state());
    }

    QLabel *tableButton(const char *name)
    {
        return form->Pic1->findChild<QLabel *>(QString::fromLatin1(name));
    }

    // Every caption on show in the window draws whole inside its own box and stands out from
    // the window under it; no two boxes share a place, and captions on one line keep a gap
    // between them so that they read apart.
    static void ExpectCaptionsWholeApartAndClear(QWidget *window)
    {
        struct Caption
        {
            QLabel *label;
            QRect box, ink;
        };
        std::vector<Caption> captions;
        for (QLabel *l : window->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty() && l->pixmap().isNull())
                captions.push_back({l, BoxOf(window, l), InkOf(window, l)});
        ASSERT_FALSE(captions.empty());
        for (const Caption &c : captions) {
            ExpectWholeInItsBox(c.label, c.ink, c.box);
            ExpectReadable(window, c.label);
            for (const Caption &o : captions) {
                if (&o == &c)
                    continue;
                const std::string pair =
                    c.label->text().toStdString() + " / " + o.label->text().toStdString();
                EXPECT_FALSE(c.box.intersects(o.box)) << pair;
                const bool oneLine = c.ink.top() <= o.ink.bottom() && o.ink.top() <= c.ink.bottom();
                if (oneLine && c.ink.right() < o.ink.left()) {
                    EXPECT_GE(o.ink.left() - c.ink.right() - 1, kGap) << pair;
                }
            }
        }
    }

    // Captions on one line lie at least this far apart, in pixels: more than half a
    // character of the windows' smallest font.
    static constexpr int kGap = 8;
    bool loaded = false;
};

TEST_P(ShopCaptions, TheExchangeWindowsCaptionsShowWholeApartAndClearOnEveryPage)
{
    QLabel *jade = tableButton("ImgJadeExch");
    ASSERT_NE(jade, nullptr);
    QTest::mouseClick(jade, Qt::LeftButton);
    auto *exchange = form->findChild<shop::ExchangeWindow *>();
    ASSERT_TRUE(exchange && exchange->isVisible());
    ASSERT_EQ(exchange->pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ASSERT_EQ(exchange->currentPage(), page);
        ExpectCaptionsWholeApartAndClear(exchange);
        exchange->pageDown_Click();
    }
    // The names of page 2 and the prices of page 1 that ran into each other.
    exchange->pageUp_Click();
    EXPECT_EQ(exchange->title1[6]->text(), QStringLiteral("风味零食138元礼盒"));
    exchange->pageUp_Click();
    EXPECT_EQ(exchange->title2[5]->text(), QStringLiteral("翡翠7376000个\r\n"));
}

TEST_P(ShopCaptions, TheGoodsWindowsCaptionsShowWholeApartAndClear)
{
    ASSERT_TRUE(loaded);
    // Ten bag slots: the largest count a cell holds fills six of them, on two pages.
    receive(OwnedGoodsRecord({{3, 5}, {1, 5}, {2, 3}, {10, 6 * 999999}, {11, 1}}));
    QLabel *bank = tableButton("Bank");
    ASSERT_NE(bank, nullptr);
    QTest::mouseClick(bank, Qt::LeftButton);
    auto *goods = form->findChild<shop::FrmGoods *>();
    ASSERT_TRUE(goods && goods->isVisible());
    ASSERT_EQ(goods->LblshowPage->text(), QStringLiteral("1/2"));
    EXPECT_EQ(goods->LblNum[8]->text(), QStringLiteral("999999"));
    {
        SCOPED_TRACE("page 1");
        ExpectCaptionsWholeApartAndClear(goods);
    }
    goods->ImgPage_Click(1);
    ASSERT_EQ(goods->LblshowPage->text(), QStringLiteral("2/2"));
    goods->selectOneGoods(2);
    ASSERT_EQ(goods->LblNum[0]->text(), QStringLiteral("风味零食138元礼盒"));
    {
        SCOPED_TRACE("page 2");
        ExpectCaptionsWholeApartAndClear(goods);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopCaptions, kLayoutSizes, WidthName);

} // namespace
