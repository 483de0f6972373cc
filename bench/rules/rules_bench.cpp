// Typing and hint search: time per call, tail latency and allocations on the path.
#include "core/waits.h"
#include "rules/hints.h"
#include "rules/typing.h"
#include "tests/unit/rules/count_allocations.h"
#include "tests/unit/rules/random_plays.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

using Clock = std::chrono::steady_clock;

// A set to type, the play it is typed against (type 0: leading), and the rules of its hand.
struct TypingInput
{
    std::vector<int16_t> pai;
    int want = 0;
    std::vector<int16_t> beatTiles;
    // Written to the hand's DWP before each call, as is dealSeen.
    int dwp = 0;
    bool dealSeen = true;
};

int Type(HandState &hand, const TypingInput &in)
{
    // One hand serves every input, so Type writes these fields on each call; otherwise the
    // previous input's values would stay in force.
    hand.DWP = static_cast<int16_t>(in.dwp);
    hand.DealSeen = in.dealSeen;
    // The play to beat lives on the stack and points into the input's tiles; it is passed only
    // when want is non-zero, and a lead gets nullptr.
    const PlayToBeat beat{in.want, int(in.beatTiles.size()), in.beatTiles.data()};
    return paitype(hand, in.want, int(in.pai.size()), in.pai.data(), in.want ? &beat : nullptr);
}

void ReportAllocations(benchmark::State &state, long before)
{
    // The counter is divided by the number of iterations, so it reads as allocations per call:
    // 3000 allocations over 1000 iterations report 3.
    state.counters["allocs/op"] =
        benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// Percentiles of per-call times, in nanoseconds.
void ReportPercentiles(benchmark::State &state, std::vector<double> &ns)
{
    // Sorting reorders the caller's vector; ns must hold at least one time, since the lookup and
    // back() read an element.
    std::sort(ns.begin(), ns.end());
    auto at = [&ns](double q) {
        // The index is q times the count, capped at the last element: with 100,000 times, p99.9 is
        // element 99,900 and p50 is element 50,000.
        return ns[std::min(ns.size() - 1, size_t(q * double(ns.size())))];
    };
    state.counters["p50_ns"] = at(0.50);
    state.counters["p99_ns"] = at(0.99);
    state.counters["p999_ns"] = at(0.999);
    state.counters["max_ns"] = ns.back();
}

std::vector<TypingInput> Adversarial()
{
    const int dwp = Code("4m");
    std::vector<TypingInput> sets;
    // One real tile and four wild tiles: 29 start values of a triple with a pair.
    sets.push_back({Tiles("5p * * * *", dwp), 0, {}, dwp});
    // The same five tiles as above, typed against a play of type 7 instead of leading.
    sets.push_back({Tiles("5p * * * *", dwp), 7, Tiles("5m 5m 5m 1p 1p"), dwp});
    // 28 tiles: seven triples with seven singles (also a run of pairs by its count).
    sets.push_back({Tiles("1s 1s 1s 2s 2s 2s 3s 3s 3s 4s 4s 4s 5s 5s 5s 6s 6s 6s 7s 7s 7s "
                          "1p 2p 3p 5p 6p 8p 9m"),
                    0,
                    {},
                    dwp});
    // Twenty tiles of triples and singles with two wild tiles, typed against a 28-tile play of
    // type 6.
    sets.push_back({Tiles("1s 1s 1s 2s 2s 2s 3s 3s 3s 4s 4s 4s 5s 5s 5s 6s 6s 6s 7s 7s "
                          "1p 2p 3p 5p 6p 8p * *",
                          dwp),
                    6,
                    Tiles("1p 1p 1p 2p 2p 2p 3p 3p 3p 4p 4p 4p 5p 5p 5p 6p 6p 6p 7p 7p 7p "
                          "1m 2m 3m 5m 6m 8m 9m"),
                    dwp});
    // 28 tiles as fourteen pairs, with wild tiles.
    sets.push_back({Tiles("1p 1p 2p 2p 3p 3p 4p 4p 5p 5p 6p 6p 7p 7p 8p 8p 9p 9p 1s 1s 2s 2s "
                          "3s 3s * * * *",
                          dwp),
                    0,
                    {},
                    dwp});
    // 29 tiles: a whole hand.
    sets.push_back({Tiles("1p 2p 3p 4p 5p 6p 7p 8p 9p 1s 2s 3s 4s 5s 6s 7s 8s 9s 1m 2m 3m 5m "
                          "6m Z F B * * *",
                          dwp),
                    0,
                    {},
                    dwp});
    return sets;
}

// Indexed by the same argument as Adversarial(), so both must keep the same order and the six
// entries that DenseRange(0, 5) runs.
const char *const kAdversarialNames[] = {
    "1 real + 4 wild, leading",    "1 real + 4 wild, vs triple+pair",
    "28 triples+singles, leading", "28 triples+singles + 2 wild, vs type 6",
    "28 pairs + 4 wild, leading",  "29 tiles + 3 wild, leading",
};

void BM_TypingAdversarial(benchmark::State &state)
{
    const TypingInput in = Adversarial()[size_t(state.range(0))];
    state.SetLabel(kAdversarialNames[state.range(0)]);
    // One hand for every iteration; the count taken next comes after this setup, so only the
    // loop's allocations are reported.
    auto hand = std::make_unique<HandState>();
    const long before = AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(Type(*hand, in));
    ReportAllocations(state, before);
    // The reading count is the hand's after the last call.
    state.counters["readings"] = hand->PaiReadingCount;
}
BENCHMARK(BM_TypingAdversarial)->DenseRange(0, 5);

// About 100,000 random raised subsets of random deals (1 to 29 tiles), half of them led and
// half typed against a random play to beat, as the play check types them.
const std::vector<TypingInput> &RandomSubsets()
{
    // The sets are built once, on first use, from the fixed seed 4242, so every run types the same
    // 100,000 subsets.
    static const std::vector<TypingInput> sets = [] {
        std::mt19937 rng(4242);
        const std::vector<int16_t> kinds = TileKinds();
        std::vector<TypingInput> out;
        out.reserve(100000);
        // Each deal gives eight subsets and 100,000 is a multiple of 8, so the loop ends at
        // exactly 100,000 after 12,500 deals.
        while (out.size() < 100000) {
            const int dwp = kinds[rng() % kinds.size()];
            std::vector<int16_t> deal = FullSet();
            std::shuffle(deal.begin(), deal.end(), rng);
            deal.resize(29);
            for (int k = 0; k < 8; ++k) {
                std::shuffle(deal.begin(), deal.end(), rng);
                TypingInput in;
                in.dwp = dwp;
                // A subset takes the first 1 + rng() % 29 tiles of the reshuffled deal, so 1 to 29
                // tiles.
                in.pai.assign(deal.begin(), deal.begin() + 1 + rng() % 29);
                // Tiles equal to dwp are moved to the end with the others' order kept: [dwp, 3,
                // dwp, 5] becomes [3, 5, dwp, dwp].
                std::stable_partition(in.pai.begin(), in.pai.end(),
                                      [dwp](int16_t c) { return c != dwp; });
                if (rng() % 2) {
                    // About half the subsets get a play to beat, of a type from 1 to 13.
                    in.want = 1 + int(rng() % 13);
                    in.beatTiles = RandomPlay(rng, in.want, dwp, true);
                }
                out.push_back(std::move(in));
            }
        }
        return out;
    }();
    return sets;
}

void BM_TypingRandomSubsets(benchmark::State &state)
{
    const auto &sets = RandomSubsets();
    auto hand = std::make_unique<HandState>();
    size_t i = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Type(*hand, sets[i]));
        // The index wraps at the end of the sets, so a long run cycles through them in order.
        i = i + 1 == sets.size() ? 0 : i + 1;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TypingRandomSubsets);

// Each iteration types all 100,000 subsets, five calls each, and keeps the fastest of the
// five: what the typing costs, without the machine's interruptions. The goal is a p99.9
// under 1 us.
void BM_TypingLatency(benchmark::State &state)
{
    const auto &sets = RandomSubsets();
    auto hand = std::make_unique<HandState>();
    std::vector<double> ns(sets.size());
    constexpr int kTries = 5;
    const long before = AllocationCount();
    for (auto _ : state) {
        for (size_t i = 0; i < sets.size(); ++i) {
            double best = 1e18;
            for (int k = 0; k < kTries; ++k) {
                const auto t0 = Clock::now();
                benchmark::DoNotOptimize(Type(*hand, sets[i]));
                best = std::min(best, double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                 Clock::now() - t0)
                                                 .count()));
            }
            // Each iteration overwrites the times, so the percentiles come from the last
            // iteration's fastest calls.
            ns[i] = best;
        }
    }
    state.counters["allocs/call"] =
        double(AllocationCount() - before) / double(state.iterations() * sets.size() * kTries);
    ReportPercentiles(state, ns);
}
BENCHMARK(BM_TypingLatency)->Iterations(3)->Unit(benchmark::kMillisecond);

// Full 29-tile hands with a given number of wild tiles, each against a random play of the
// given type; the pause is skipped.
struct HintInput
{
    // Each input owns its hand on the heap, which makes HintInput movable but not copyable.
    std::unique_ptr<HandState> hand = std::make_unique<HandState>();
};

std::vector<HintInput> HintInputs(int type, int wild)
{
    // The seed depends on the arguments, type 3 with 2 wild tiles giving 95, so each pair has its
    // own fixed 256 hands.
    std::mt19937 rng(unsigned(type * 31 + wild));
    const std::vector<int16_t> kinds = TileKinds();
    std::vector<HintInput> inputs(256);
    for (HintInput &in : inputs) {
        HandState &hand = *in.hand;
        hand.DWP = kinds[rng() % kinds.size()];
        hand.DealSeen = true;
        SetOwnHand(hand, RandomHand(rng, hand.DWP, 29, wild));
        const auto play = RandomPlay(rng, type, hand.DWP, true);
        // The random play is stored in the hand's former play fields, which the timed loop passes
        // to TiShi.
        hand.formerType = static_cast<int16_t>(type);
        hand.formerNum = static_cast<int16_t>(play.size());
        std::copy(play.begin(), play.end(), hand.FormerCards.begin());
    }
    return inputs;
}

void BM_HintSearch(benchmark::State &state)
{
    const int type = int(state.range(0)), wild = int(state.range(1));
    std::vector<HintInput> inputs = HintInputs(type, wild);
    ScopedPauses skip{{[](float) {}, {}}};
    std::vector<double> ns;
    // Reserving 1,048,576 times up front and never pushing past capacity means the vector never
    // grows inside the loop, where its allocation would count in allocs/op.
    ns.reserve(1 << 20);
    size_t i = 0;
    long candidates = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        HandState &hand = *inputs[i].hand;
        const auto t0 = Clock::now();
        TiShi(hand, hand.formerType, hand.formerNum, hand.FormerCards.data());
        const auto t1 = Clock::now();
        if (ns.size() < ns.capacity())
            ns.push_back(
                double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()));
        // HintCount is summed over calls and reported as an average per iteration.
        candidates += hand.HintCount;
        i = i + 1 == inputs.size() ? 0 : i + 1;
    }
    ReportAllocations(state, before);
    state.counters["candidates"] =
        benchmark::Counter(double(candidates), benchmark::Counter::kAvgIterations);
    ReportPercentiles(state, ns);
}
// Types 1 to 13 crossed with 0 to 4 wild tiles make 65 runs.
BENCHMARK(BM_HintSearch)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 13, 1), benchmark::CreateDenseRange(0, 4, 1)})
    ->ArgNames({"type", "wild"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
