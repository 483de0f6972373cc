/*
 * Connects the shop to the network layer and to start-up. ShopCmdParse routes commands 85, 86 and
 * 93 to 95 to their handlers. InstallShopHooks fills the main tick's hooks with lambdas that call
 * the shop functions. Those lambdas capture ctx by reference, so ctx must stay alive while the
 * hooks can run. The remaining functions group the start-up, reset and idle steps in a fixed
 * order.
 */
#include "shop/shop_hooks.h"

#include "net/net_context.h"
#include "shop/catalogue.h"
#include "shop/chip.h"
#include "shop/jade_tasks.h"
#include "shop/prize_pool.h"
#include "shop/prizes.h"
#include "shop/props.h"
#include "shop/requests.h"
#include "shop/reward_show.h"

namespace quorvane::shop {

bool ShopCmdParse(ShopContext &ctx, const GameMsg &msg)
{
    switch (msg.cmd()) {
    case 85:
        OnPropCounts(ctx, msg);
        return true;
    case 86:
        OnPropSetCount(ctx, msg);
        return true;
    case 93:
        OnShopNotice(ctx, msg);
        return true;
    case 94:
        DecodePrizeList(ctx, msg);
        return true;
    case 95:
        OnPrizePool(ctx, msg);
        return true;
    default:
        return false;
    }
}

void InstallShopHooks(net::NetContext &net, ShopContext &ctx)
{
    // Only the two roll hooks check their rolling flags here; the other hooks call through on
    // every tick.
    net.hooks.RefreshMyPrizeRoll = [&ctx] {
        if (ctx.state().MyPrizeRolling)
            RefreshMyPrizeRoll(ctx);
    };
    net.hooks.RefreshPrizePoolRoll = [&ctx] {
        if (ctx.state().PrizePoolRolling)
            RefreshPrizePoolRoll(ctx);
    };
    // The reward shows; each step acts only while its flag is set.
    net.hooks.EndJadeShow = [&ctx] {
        EndJadeShow(ctx);
    };
    net.hooks.EndPrizeShow = [&ctx] {
        EndPrizeShow(ctx);
    };
    net.hooks.FinishRewardShow = [&ctx] {
        FinishRewardShow(ctx);
    };
    net.hooks.RollRewardDigits = [&ctx] {
        RollRewardDigits(ctx);
    };
    net.hooks.InitJadeTask = [&ctx] {
        InitJadeTask(ctx);
    };
    net.hooks.HideJadeTask = [&ctx] {
        HideJadeTask(ctx);
    };
}

bool LoadGoodsCatalogue(ShopContext &ctx, const QString &baseDir, int siteNo)
{
    // The source is set and the picture paths are built before GetAllGoods reads the catalogue.
    SetGoodsSource(ctx.state(), baseDir, siteNo);
    InitGoodsPicPaths(ctx.state());
    return GetAllGoods(ctx.state());
}

void InitPrizeChipUI(ShopContext &ctx)
{
    // The state is reset before the panels. Every pool label, the chip text and the smoke text are
    // then set to empty.
    InitPrizeChipState(ctx.state());
    ctx.view().InitPrizeChipPanels();
    for (int i = 0; i <= kPoolLabelsUb; ++i)
        ctx.view().SetPoolLabel(i, QString());
    ctx.view().SetChipText(QString());
    ctx.view().SetMySmoke(QString());
}

void ChipRefreshAtIdle(ShopContext &ctx)
{
    // A set isUpdateChipNum suppresses one refresh: it is cleared instead of re-sending. When it
    // is clear, the setting is re-sent with true.
    if (!ctx.state().isUpdateChipNum)
        ApplyChipSetting(ctx, true);
    else
        ctx.state().isUpdateChipNum = false;
}

} // namespace quorvane::shop
