#pragma once

#include "core/client.h"

#include <cstdint>

namespace quorvane::net {

// Bytes waiting between a read and a write index of a ring of the given size.
inline int32_t RingUsed(int32_t read, int32_t write, int32_t size = kRingSize)
{
    return ((write - read) % size + size) % size;
}
inline int32_t RecvBytesWaiting(const NetState &n)
{
    return RingUsed(n.RecvRead, n.RecvWrite);
}
inline int32_t SendBytesWaiting(const NetState &n)
{
    return RingUsed(n.SendRead, n.SendWrite);
}

// The general sender: completes a chat record (text from ChatText, the own name for the
// quick phrases and emoticons) or an action record (ActionTag in byte 7), puts the session
// code into bytes 260-261 and queues the record for the main tick. A chat record with an
// empty ChatText is not queued at all.
void SendGameMsg(Client &client, GameMsg &msg);

// The plain sender: session code, then queued as it stands.
void QueueSendMsg(Client &client, GameMsg &msg);

// Appends a record to the send ring and marks a send as pending. The ring never
// overwrites a record that has not been sent: when the record does not fit, it is dropped,
// counted in SendDropped, and false is returned.
bool AppendToSendRing(NetState &net, const GameMsg &msg);

// Sets the four ring indexes back to 0.
void ResetRingBuffers(NetState &net);
// Sets the proxy ring's positions back to 0.
void ResetProxyBuffer(NetState &net);

// Where the own name starts in a quick-phrase or emoticon chat record, and the last byte
// it may take.
inline constexpr size_t kChatNameAt = 217;
inline constexpr size_t kChatNameLast = 254;
inline constexpr int kChatMaxChars = 100;

} // namespace quorvane::net
