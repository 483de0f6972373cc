#pragma once

#include "rules/typing.h"
#include "rules_fixtures.h"

#include <random>
#include <vector>

namespace quorvane::testing {

// A random play of the given type as the server reports it (tile codes, wild tiles written
// as the tiles they stood for), main groups first. Types 1 to 9 are checked with the typing.
inline std::vector<int16_t> RandomPlay(std::mt19937 &rng, int type, int dwp, bool dealSeen)
{
    auto pick = [&rng](int n) {
        return int(rng() % unsigned(n));
    };
    auto code = [](int slot) {
        return static_cast<int16_t>(RulesCode(SlotRules(slot)));
    };
    auto randomSlot = [&](int top) {
        int slot;
        do
            slot = 1 + pick(top);
        while (IsGapSlot(slot));
        return slot;
    };
    const int top = dealSeen ? 32 : 33;
    for (;;) {
        std::vector<int16_t> play;
        std::vector<int> mains;
        auto groupRun = [&](int groups, int size, int single) {
            const int first =
                groups == 1 ? randomSlot(single) : pick(3) * 10 + 1 + pick(10 - groups);
            for (int g = 0; g < groups; ++g) {
                mains.push_back(first + g);
                for (int i = 0; i < size; ++i)
                    play.push_back(code(first + g));
            }
        };
        auto kickers = [&](int n, int size) {
            std::vector<int> used = mains;
            for (int k = 0; k < n; ++k) {
                int slot;
                do
                    slot = randomSlot(33);
                while (std::find(used.begin(), used.end(), slot) != used.end());
                used.push_back(slot);
                for (int i = 0; i < size; ++i)
                    play.push_back(code(slot));
            }
        };
        switch (type) {
        case kSingle:
            groupRun(1, 1, 33);
            break;
        case kPair:
            groupRun(1, 2, top);
            break;
        case kRun:
            groupRun(5 + pick(5), 1, 0);
            break;
        case kPairRun:
            groupRun(3 + pick(7), 2, 0);
            break;
        case kTriple: {
            const int k = 1 + pick(4);
            groupRun(k, 3, 33);
            break;
        }
        case kTripleSingle: {
            const int k = 1 + pick(4);
            groupRun(k, 3, top);
            kickers(k, 1);
            break;
        }
        case kTriplePair: {
            const int k = 1 + pick(3);
            groupRun(k, 3, top);
            kickers(k, 2);
            break;
        }
        case kFourSingles:
            groupRun(1, 4, top);
            kickers(2, 1);
            break;
        case kFourPair:
            groupRun(1, 4, top);
            kickers(1, 2);
            break;
        case kSoftBomb:
        case kHardBomb:
            groupRun(1, 4, 32);
            break;
        case kRocket:
            play = {0x87, 0x87};
            break;
        default:
            play.assign(4, static_cast<int16_t>(dwp));
            break;
        }
        if (type >= kSoftBomb)
            return play;
        HandState plain;
        plain.DWP = 0;
        plain.DealSeen = dealSeen;
        if (paitype(plain, type, int(play.size()), play.data()) & TypeMask(type))
            return play;
    }
}

// A random own hand of `sum` tiles with exactly `wild` wild tiles, the rest dealt from the
// set's remaining tiles.
inline std::vector<int16_t> RandomHand(std::mt19937 &rng, int dwp, int sum, int wild)
{
    std::vector<int16_t> rest;
    for (int16_t c : FullSet())
        if (c != dwp)
            rest.push_back(c);
    std::shuffle(rest.begin(), rest.end(), rng);
    std::vector<int16_t> hand(size_t(wild), static_cast<int16_t>(dwp));
    hand.insert(hand.end(), rest.begin(), rest.begin() + (sum - wild));
    return hand;
}

} // namespace quorvane::testing
