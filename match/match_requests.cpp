/*
 * Builds tournament requests and passes each to the client's send queue through SendMatchCmd. The
 * id requests share one builder that writes the id at the payload offset. The clock query also
 * stamps the tick it was sent.
 */
#include "match/match_requests.h"

#include "match/match_time.h"
#include "net/send_queue.h"

namespace quorvane::match {

namespace {

void SendIdRequest(Client &client, uint8_t command, int32_t id)
{
    GameMsg msg;
    msg.setCmd(command);
    msg.setLe32(msg::kPayload, uint32_t(id));
    SendMatchCmd(client, msg);
}

} // namespace

void SendMatchCmd(Client &client, GameMsg &msg)
{
    net::QueueSendMsg(client, msg);
}

void SendMatchSignUp(Client &client, int32_t id)
{
    SendIdRequest(client, 72, id);
}

void SendMatchSortQuery(Client &client, int32_t id)
{
    SendIdRequest(client, 79, id);
}

void SendServerTimeQuery(Client &client)
{
    GameMsg msg;
    msg.setCmd(81);
    SendMatchCmd(client, msg);
    client.match.TimeQueryTick = NowTick();
}

} // namespace quorvane::match
