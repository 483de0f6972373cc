// Arbitrary shop and prize records from the server (commands 85, 86, 93, 94 and 95) through
// the shop's parser, with the prize counters stepped after each record.
//
// Input: records of up to 272 bytes; the first byte of each picks the command.
#include "core/client.h"
#include "fuzz/fuzz_app.h"
#include "platform/app_env.h"
#include "platform/clock.h"
#include "shop/prize_pool.h"
#include "shop/prizes.h"
#include "shop/props.h"
#include "shop/shop_hooks.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    static QTemporaryDir dir;
    static platform::ScopedProgramFolder folder(dir.path());
    static platform::ManualClock clock;
    // Set for each input and cleared at its end, while the folder and clock itself live for the
    // process.
    platform::setClock(&clock);

    fuzz::Reused<Client> fresh;
    Client &client = *fresh;
    client.hand.custom[0].name = QStringLiteral("fuzz");
    auto &s = client.shop;
    // Index 0 of GoodsList stays unused; the ids come out as 3, 4 and 7.
    s.GoodsNum = 3;
    s.GoodsList.assign(4, GoodsInfo{});
    for (int i = 1; i <= 3; ++i) {
        s.GoodsList[size_t(i)].id = i * 3 - 2 + (i == 1 ? 2 : 0);
        s.GoodsList[size_t(i)].na = QStringLiteral("g");
    }
    shop::ShopContext ctx(client);
    static const uint8_t commands[] = {85, 86, 93, 94, 95};
    size_t at = 0;
    while (at < size) {
        const size_t n = std::min<size_t>(size - at, kGameMsgSize);
        GameMsg m;
        for (size_t i = 0; i < n; ++i)
            m.b[i] = data[at + i];
        // The record's first byte picks one of the five commands, so every record reaches the shop
        // parser.
        m.setCmd(commands[m.b[0] % 5]);
        at += n;
        shop::ShopCmdParse(ctx, m);
        // Four ticks of 700 ms each, starting the own prize roll once it is pending and stepping
        // whichever rolls run.
        for (int t = 0; t < 4; ++t) {
            clock.advance(700);
            if (s.PrizePoolRolling)
                shop::RefreshPrizePoolRoll(ctx);
            if (s.MyPrizePending && !s.MyPrizeRolling)
                shop::StartMyPrizeRoll(s);
            if (s.MyPrizeRolling)
                shop::RefreshMyPrizeRoll(ctx);
        }
        (void)shop::PrizeRows(s);
        (void)shop::ComputeBagPage(s, s.ShownPage + 1);
    }
    platform::setClock(nullptr);
    return 0;
}
