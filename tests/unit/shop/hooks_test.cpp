/*
 * Tests that InstallShopHooks routes the net context's prize-counter hooks into the shop's tick
 * steps. They also test that InitPrizeChipUI resets the prize and chip state and view, and that
 * ShopCmdParse claims only the shop's commands.
 */
#include "net/net_context.h"
#include "platform/clock.h"
#include "platform/socket_control.h"
#include "shop/prize_pool.h"
#include "shop/shop_hooks.h"
#include "shop_fixture.h"

namespace quorvane::shop::testing {
namespace {

class HooksTest : public ShopTest
{
public:
    // The manual clock is installed before the hooks. The destructor removes it, so no later test
    // is left holding this fixture's clock.
    HooksTest() : net(*client, std::make_unique<platform::FakeSocketControl>())
    {
        platform::setClock(&clock);
        InstallShopHooks(net, ctx);
    }
    ~HooksTest() override { platform::setClock(nullptr); }
    platform::ManualClock clock;
    net::NetContext net;
};

TEST_F(HooksTest, TickStepsActOnlyWhileTheirCounterRolls)
{
    s().NewPrizePool = 42;
    s().NewMyPrize = 5000;
    s().MyPrizePending = true;
    // Both rolling flags are still false, so both steps leave the view alone even though new
    // values are waiting.
    clock.advance(1000);
    net.hooks.RefreshPrizePoolRoll();
    net.hooks.RefreshMyPrizeRoll();
    EXPECT_TRUE(view.pool.empty());
    EXPECT_FALSE(view.frameVisible);

    s().PrizePoolRolling = true;
    StartMyPrizeRoll(s());
    net.hooks.RefreshPrizePoolRoll();
    net.hooks.RefreshMyPrizeRoll();
    EXPECT_EQ(view.poolText(), "__________00");
    EXPECT_TRUE(view.frameVisible);
}

TEST_F(HooksTest, ResetPutsEveryCounterAndListBack)
{
    s().PrizePoolRolling = true;
    s().NewPrizePool = 9;
    s().RoomChipLimit = 50;
    s().isUpdateChipNum = true;
    s().WinnerList[1].ID = 5;
    s().PrizeListFirstOpen = false;
    view.chip = "4";
    InitPrizeChipUI(ctx);
    EXPECT_FALSE(s().PrizePoolRolling);
    EXPECT_EQ(s().NewPrizePool, 0);
    EXPECT_EQ(s().RoomChipLimit, 0);
    EXPECT_FALSE(s().isUpdateChipNum);
    EXPECT_EQ(s().WinnerList[1].ID, 0);
    EXPECT_TRUE(s().PrizeListFirstOpen);
    EXPECT_EQ(view.chip, "");
    EXPECT_EQ(view.poolText(), "____________");
}

TEST_F(HooksTest, OnlyShopCommandsAreTaken)
{
    // Across 72 to 99, only 85, 86, 93, 94 and 95 are claimed.
    for (int c = 72; c <= 99; ++c) {
        GameMsg m;
        m.setCmd(uint8_t(c));
        const bool mine = c == 85 || c == 86 || c == 93 || c == 94 || c == 95;
        EXPECT_EQ(ShopCmdParse(ctx, m), mine) << c;
    }
}

} // namespace
} // namespace quorvane::shop::testing
