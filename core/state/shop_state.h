#pragma once

namespace quorvane {

struct ShopState
{
};

} // namespace quorvane
