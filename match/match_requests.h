#pragma once

#include "core/client.h"

namespace quorvane::match {

// Queues a tournament, shop or prize request: the session code goes into bytes 260-261 and
// the record into the send ring, which the main tick empties one record per tick.
void SendMatchCmd(Client &client, GameMsg &msg);

// Command 72: sign up for the match.
void SendMatchSignUp(Client &client, int32_t id);
// Command 79: the match's ranking.
void SendMatchSortQuery(Client &client, int32_t id);
// Command 81: the server's clock; notes the tick in TimeQueryTick.
void SendServerTimeQuery(Client &client);

} // namespace quorvane::match
