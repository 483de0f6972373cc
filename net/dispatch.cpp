/*
 * Routes every received record. DispatchRecvMsg first copies the two session bytes from the record
 * when KeepsSessionCode allows it, and then switches on info.cmd. It calls the matching hook,
 * ignores the commands that need nothing, and forwards the prop commands to the prop plug-in.
 * Match commands in the range go to MatchCmdParse, and every other command goes to the plug-in.
 * The handlers themselves are function objects set in NetHooks, for example by InstallHandFlow.
 */
#include "net/dispatch.h"

namespace quorvane::net {

namespace {

void ForwardToPlugin(NetContext &net, GameMsg &msg)
{
    // When no plug-in is loaded, the record is dropped.
    if (PropLoaded(net))
        net.PropObj->Rec_MSG(std::span<uint8_t>(msg.b));
}

} // namespace

bool KeepsSessionCode(uint8_t command)
{
    // Command 4 keeps the code; commands 29, 71 and 99 do not. The check reads the raw command
    // byte, not info.cmd.
    return command != cmd::CMD_RECONNECT_STATE && !(command >= 71 && command <= 99);
}

void DispatchRecvMsg(NetContext &net, RecvHeader &info, GameMsg &msg)
{
    NetHooks &h = net.hooks;
    // The code is stored before routing, so every handler already sees the new session code.
    if (KeepsSessionCode(msg.b[msg::kCmd])) {
        net.client.net.SessionCode[0] = msg.b[msg::kSession];
        net.client.net.SessionCode[1] = msg.b[msg::kSession + 1];
    }

    // The routing table, in its order; the first match runs.
    switch (info.cmd) {
    case cmd::CMD_HAND_START:
        h.HandStart(info, msg);
        return;
    case cmd::CMD_BANKER_DICE:
        h.BankerDice(info, msg);
        return;
    case cmd::CMD_IGNORED_5:
        return;
    case cmd::CMD_SEAT_PLAY:
        h.SeatPlay(info, msg);
        return;
    case cmd::CMD_HAND_REVEAL:
        h.HandReveal(info, msg);
        return;
    case cmd::CMD_HAND_RESULT:
        h.HandResult(info, msg);
        return;
    case cmd::CMD_ANIMATION:
        h.Animation(info, msg);
        return;
    case cmd::CMD_IGNORED_15:
        return;
    case cmd::CMD_LEAVE:
        h.LeaveNotice(info, msg);
        return;
    case cmd::CMD_IGNORED_17:
        return;
    case cmd::CMD_LOGIN:
        h.LoginAnswer(info, msg);
        return;
    case cmd::CMD_CHAT:
        // The receive decoder has handled the chat already.
        return;
    case cmd::CMD_TABLE_USERS:
        h.TableUsers(info, msg);
        return;
    case cmd::CMD_QUIT_IN_COUNTDOWN:
        h.QuitInCountdown(info, msg);
        return;
    case cmd::CMD_USER_LEFT:
        h.UserLeft(info, msg);
        return;
    case cmd::CMD_PLAYER_READY:
        h.PlayerReady(info, msg);
        return;
    case cmd::CMD_RECONNECT_STATE:
        h.ReconnectState(info, msg);
        return;
    case cmd::CMD_PROP_INFO:
    case cmd::CMD_PROP:
        ForwardToPlugin(net, msg);
        return;
    case cmd::CMD_PROP_SCORE:
        // Without a loaded plug-in the score record is dropped and ScoreInfoOn stays as it was.
        if (PropLoaded(net)) {
            net.client.table.ScoreInfoOn = true;
            ForwardToPlugin(net, msg);
        }
        return;
    case cmd::CMD_MATCH_TABLE:
        h.MsgDecode_47(info, msg);
        return;
    default:
        break;
    }
    // The range is checked after the switch, so a command with its own case never reaches
    // MatchCmdParse.
    if (info.cmd >= cmd::CMD_MATCH_FIRST && info.cmd <= cmd::CMD_MATCH_LAST) {
        h.MatchCmdParse(info, msg);
        return;
    }
    ForwardToPlugin(net, msg);
}

} // namespace quorvane::net
