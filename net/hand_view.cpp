/*
 * Gives the handlers the installed hand view, or one static do-nothing view.
 */
#include "net/hand_view.h"

#include "net/net_context.h"

namespace quorvane::net {

HandView &View(NetContext &net)
{
    static HandView none;
    return net.hooks.handView ? *net.hooks.handView : none;
}

} // namespace quorvane::net
