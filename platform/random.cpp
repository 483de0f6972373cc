/*
 * Draws bounded integers and unit doubles from one 64-bit Mersenne Twister engine, and keeps one
 * shared source for the whole program.
 */
#include "platform/random.h"

namespace quorvane::platform {

int Random::below(int bound)
{
    if (bound <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

double Random::unit()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

Random &random()
{
    static Random source;
    return source;
}

} // namespace quorvane::platform
