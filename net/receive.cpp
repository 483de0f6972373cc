#include "net/receive.h"

#include "core/codes.h"
#include "core/gbk.h"
#include "net/send_queue.h"

namespace quorvane::net {

namespace {

// Leaves the read index at the next record on every way out.
class AdvanceOnExit
{
public:
    AdvanceOnExit(NetState &net, int32_t start) : net_(net), start_(start) {}
    ~AdvanceOnExit() { net_.RecvRead = (start_ + int32_t(kGameMsgSize)) % kRingSize; }
    AdvanceOnExit(const AdvanceOnExit &) = delete;
    AdvanceOnExit &operator=(const AdvanceOnExit &) = delete;

private:
    NetState &net_;
    int32_t start_;
};

// Command 3: the name bytes from 16, at most 16 of them, up to the first 0. User names are
// single-byte text: each byte is one character on its own.
void AppendSeatName(NetState &net)
{
    QString &entry = net.SeatUserName[BitToIndex(net.Rinfo.seat) & 3];
    for (size_t k = 0; k < 16; ++k) {
        const uint8_t b = net.Msg.b[msg::kPayload + k];
        if (b == 0)
            break;
        if (b < 0x80)
            entry.append(QChar(b));
        else
            entry.append(gbk::decode(QByteArray(1, char(b))));
    }
}

} // namespace

void DecodeHeader(const GameMsg &msg, RecvHeader &info)
{
    info.cmd = msg.b[msg::kCmd];
    info.byte5 = msg.b[5];
    info.seat = msg.b[msg::kSeat] & 0x0F;
    info.byte7 = msg.b[msg::kByte7];
    for (size_t i = 0; i < 4; ++i)
        info.Value[i] = msg.b[9 + 2 * i];
}

void ReadRecvMsg(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    const int32_t s = ((net.RecvRead % kRingSize) + kRingSize) % kRingSize;
    AdvanceOnExit advance(net, s);

    for (size_t i = 0; i < kGameMsgSize; ++i)
        net.Msg.b[i] = net.RecvBuf[size_t((s + int32_t(i)) % kRingSize)];
    DecodeHeader(net.Msg, net.Rinfo);
    if (ctx.traceRecord)
        ctx.traceRecord(RecordFrom::Server, net.Msg);

    switch (net.Rinfo.cmd) {
    case cmd::CMD_TABLE_STATE:
        net.Rinfo.byte16 = net.Msg.b[msg::kPayload];
        break;
    case cmd::CMD_SEAT_NAME:
        AppendSeatName(net);
        break;
    case cmd::CMD_CHAT:
        ctx.hooks.ChatReceive(net.Rinfo, net.Msg);
        break;
    default:
        break;
    }
}

} // namespace quorvane::net
