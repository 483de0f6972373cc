#pragma once

namespace quorvane {

struct ChatState
{
};

} // namespace quorvane
