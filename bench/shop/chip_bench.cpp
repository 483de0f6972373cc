// The chip setting's loop over a 10 MB userinfo.ini: the user count, then one name per
// user until the own name is found. The file's time stamp moves before each run, so every
// run reads the file afresh.
#include "bench/ini_fixture.h"
#include "core/client.h"
#include "platform/app_env.h"
#include "shop/chip.h"
#include "shop/shop_context.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace quorvane;

namespace {

// num users, the own name last: the loop runs to the end.
void BM_LoadSavedChip(benchmark::State &state)
{
    const int num = int(state.range(0));
    QTemporaryDir dir;
    platform::ScopedProgramFolder folder(dir.path());
    Client client;
    client.hand.custom[0].name = QStringLiteral("player%1").arg(num);
    shop::ShopContext ctx(client);
    QByteArray user = "[user]\r\nnum=" + QByteArray::number(num) + "\r\n";
    for (int i = 1; i <= num; ++i)
        user += "username" + QByteArray::number(i) + "=player" + QByteArray::number(i) +
                "\r\nchip" + QByteArray::number(i) + "=5\r\n";
    if (!bench::WriteLargeIni(ctx.userInfoPath(), {}, user)) {
        state.SkipWithError("cannot write userinfo.ini");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench::TouchFile(ctx.userInfoPath());
        state.ResumeTiming();
        if (shop::LoadSavedChip(ctx) != 5) {
            state.SkipWithError("the own chip setting was not found");
            break;
        }
    }
    state.counters["lookups"] = num + 2;
}
BENCHMARK(BM_LoadSavedChip)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
