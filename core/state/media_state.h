#pragma once

namespace quorvane {

struct MediaState
{
};

} // namespace quorvane
