#pragma once

namespace quorvane {

struct MatchState
{
};

} // namespace quorvane
