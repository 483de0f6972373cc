/*
 * Connects the table-membership records to their handlers by filling NetHooks slots with lambdas
 * that call each free handler with the NetContext.
 */
#include "net/member_handlers.h"

#include "net/chat_receive.h"
#include "net/leave_notice.h"
#include "net/login_answer.h"
#include "net/player_left.h"
#include "net/quit_notice.h"
#include "net/user_list.h"

namespace quorvane::net {

namespace {

template <void (*Handler)(NetContext &, RecvHeader &, GameMsg &)>
NetHooks::Handler Route(NetContext &net)
{
    // The lambda holds net by reference, so the NetContext must outlive the hook; the hooks live
    // inside it.
    return [&net](RecvHeader &info, GameMsg &msg) {
        Handler(net, info, msg);
    };
}

} // namespace

void RegisterMemberHandlers(NetContext &net)
{
    NetHooks &h = net.hooks;
    h.LeaveNotice = Route<LeaveNotice>(net);
    h.LoginAnswer = Route<LoginAnswer>(net);
    h.ChatReceive = Route<ChatReceive>(net);
    h.TableUsers = Route<TableUsers>(net);
    h.QuitInCountdown = Route<QuitInCountdown>(net);
    h.UserLeft = Route<UserLeft>(net);
    h.ReconnectState = Route<ReconnectState>(net);
}

} // namespace quorvane::net
