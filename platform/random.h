#pragma once

#include <cstdint>
#include <random>

namespace quorvane::platform {

// The random source of the client. Seeded, so that a game can be replayed; tests seed it.
class Random
{
public:
    explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }
    // A whole number in [0, bound), or 0 when bound is not positive.
    int below(int bound);
    // A number in [0, 1), like the classic Rnd.
    double unit();

private:
    std::mt19937_64 engine_;
};

Random &random();

} // namespace quorvane::platform
