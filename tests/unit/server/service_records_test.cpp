// The stand-in table's shop and prize records, read back with the shop's own handlers.
#include "service_records.h"
#include "shop/requests.h"
#include "shop/shop_hooks.h"
#include "unit/shop/shop_fixture.h"

namespace quorvane::server {
namespace {

using shop::testing::RecordingView;

TEST(ServiceRecords, TheShopReadsTheGoodsPoolNoticesAndPurchaseAnswers)
{
    Client client;
    RecordingView view;
    shop::ShopContext ctx(client, &view);

    ASSERT_TRUE(shop::ShopCmdParse(ctx, GoodsRecord({{3, 20}, {1, 5}, {2, 3}})));
    EXPECT_EQ(shop::GetMyPropCount(ctx.state(), 3), 20);
    EXPECT_EQ(shop::GetMyPropCount(ctx.state(), 2), 3);
    EXPECT_EQ(view.smoke, QStringLiteral("20"));
    ASSERT_TRUE(shop::ShopCmdParse(ctx, GoodsCountRecord(3, 35)));
    EXPECT_EQ(shop::GetMyPropCount(ctx.state(), 3), 35);

    ASSERT_TRUE(shop::ShopCmdParse(ctx, PrizePoolRecord(128800)));
    EXPECT_EQ(ctx.state().NewPrizePool, 128800);

    // The prize notice loses its marked head; both notices reach the ticker whole.
    ASSERT_TRUE(shop::ShopCmdParse(
        ctx, PrizeNoticeRecord(QStringLiteral("XX游戏XX恭喜电脑二号获得1000金币！"))));
    ASSERT_TRUE(shop::ShopCmdParse(ctx, ShopNoticeRecord(QStringLiteral("购买成功：香烟10根。"))));
    ASSERT_EQ(view.ticker.size(), 2u);
    EXPECT_EQ(view.ticker[0].text, QStringLiteral("恭喜电脑二号获得1000金币！"));
    EXPECT_EQ(view.ticker[1].text, QStringLiteral("购买成功：香烟10根。"));
}

TEST(ServiceRecords, ThePrizeRankingChainsItsWinnersAsTheShopReadsThem)
{
    Client client;
    RecordingView view;
    shop::ShopContext ctx(client, &view);
    std::vector<PrizeWinnerEntry> winners;
    for (int k = 0; k < 3; ++k)
        winners.push_back({300 - k, QStringLiteral("电脑%1号").arg(k + 1), 1000 * k,
                           QStringLiteral("新手房 1"), int16_t(5 + k), 8000 - 2000 * k,
                           std::vector<OwnedGoods>(size_t(k + 1), OwnedGoods{3, uint32_t(10 + k)}),
                           255});
    ASSERT_TRUE(shop::ShopCmdParse(ctx, PrizeListRecord(winners)));
    const auto &list = ctx.state().WinnerList;
    for (size_t k = 0; k < 3; ++k) {
        const PrizeWinner &w = list[k + 1];
        EXPECT_EQ(w.ID, 300 - int(k));
        EXPECT_EQ(w.Text1, winners[k].player);
        EXPECT_EQ(w.Text2, QStringLiteral("新手房 1"));
        EXPECT_EQ(w.Time, 1000 * int(k));
        EXPECT_EQ(w.Value1, 5 + int(k));
        EXPECT_EQ(w.Value2, 8000 - 2000 * int(k));
        ASSERT_EQ(w.ItemCount, int(k + 1));
        EXPECT_EQ(w.ItemIds[k + 1], 3);
        EXPECT_EQ(w.ItemCounts[k + 1], 10 + int(k));
    }
    // Winners that do not fit the record are left out, never cut.
    std::vector<PrizeWinnerEntry> many(10, winners[0]);
    const GameMsg full = PrizeListRecord(many);
    EXPECT_EQ(full[18], 4); // four of 62 bytes from byte 19 end at byte 266
}

} // namespace
} // namespace quorvane::server
