#include "net/send_queue.h"

#include "core/gbk.h"

namespace quorvane::net {

namespace {

// Writes the GBK bytes of text into msg from p, whole characters only, so that the last
// byte written is at most last. Returns the position after the last byte written.
size_t WriteGbkText(GameMsg &msg, size_t p, const QString &text, size_t last)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            len = 2;
        const QByteArray bytes = gbk::encode(text.mid(i, len));
        i += len - 1;
        if (bytes.isEmpty())
            continue;
        if (p + size_t(bytes.size()) - 1 > last)
            break;
        for (char c : bytes)
            msg.b[p++] = uint8_t(c);
    }
    return p;
}

void StampSession(const NetState &net, GameMsg &msg)
{
    msg.b[msg::kSession] = net.SessionCode[0];
    msg.b[msg::kSession + 1] = net.SessionCode[1];
}

} // namespace

bool AppendToSendRing(NetState &net, const GameMsg &msg)
{
    // One byte always stays free: a full ring would look empty.
    const int32_t free = kRingSize - 1 - SendBytesWaiting(net);
    if (free < int32_t(kGameMsgSize)) {
        ++net.SendDropped;
        return false;
    }
    for (size_t i = 0; i < kGameMsgSize; ++i) {
        net.SendBuf[size_t(net.SendWrite)] = msg.b[i];
        net.SendWrite = (net.SendWrite + 1) % kRingSize;
    }
    net.SendPending = true;
    net.SendIdleTick = 0;
    return true;
}

void SendGameMsg(Client &client, GameMsg &msg)
{
    NetState &net = client.net;
    if (msg.b[msg::kCmd] == cmd::CMD_CHAT) {
        if (net.ChatText.isEmpty())
            return;
        const QString text = net.ChatText.left(kChatMaxChars);
        // A text of at most 100 characters takes at most 200 bytes: it ends before 217.
        size_t p = WriteGbkText(msg, msg::kPayload, text, kChatNameAt - 1);
        const uint8_t kind = msg.b[9];
        if (kind >= 1 && kind <= 3)
            p = WriteGbkText(msg, kChatNameAt, client.hand.custom[0].name, kChatNameLast);
        for (; p < kGameMsgSize; ++p)
            msg.b[p] = 0;
        net.ChatText.clear();
    } else if (msg.b[msg::kCmd] == cmd::CMD_ACTION) {
        msg.b[msg::kByte7] = net.ActionTag;
    }
    StampSession(net, msg);
    AppendToSendRing(net, msg);
}

void QueueSendMsg(Client &client, GameMsg &msg)
{
    StampSession(client.net, msg);
    AppendToSendRing(client.net, msg);
}

void ResetRingBuffers(NetState &net)
{
    net.RecvRead = 0;
    net.RecvWrite = 0;
    net.SendRead = 0;
    net.SendWrite = 0;
}

void ResetProxyBuffer(NetState &net)
{
    net.ProxyWritePos = 0;
    net.ProxyReadPos = 0;
}

} // namespace quorvane::net
