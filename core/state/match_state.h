#pragma once

#include <cstdint>

namespace quorvane {

struct MatchState
{
    int16_t G_MatchType = 0; // the table's match type; 2 or more for a tournament table
};

} // namespace quorvane
