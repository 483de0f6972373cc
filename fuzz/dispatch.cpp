// Arbitrary bytes from the server through the receive ring, the decoder and the dispatcher,
// with every handler hook in place, the send queue answering, and the prop plug-in's pump.
//
// Input: one byte of switches (plug-in state, hand in progress, socket connected, pump on,
// proxy handshake), then chunks: a length byte and that many bytes, each delivered as one
// socket read and followed by a few main-timer ticks.
#include "core/client.h"
#include "core/gbk.h"
#include "fuzz/fuzz_app.h"
#include "net/main_tick.h"
#include "net/net_context.h"
#include "net/record_dump.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "platform/prop_plugin.h"
#include "platform/socket_control.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace quorvane;

namespace {

// A handler that reads the record the way the real ones do: through the checked reader,
// with values of the record used as indexes only after the check.
void ReadLikeAHandler(Client &client, RecvHeader &info, GameMsg &msg)
{
    RecordReader r(msg);
    const size_t seat = r.index(6, 16);
    const size_t at = r.u8(17);
    const auto field = r.bytes(16 + at % 64, r.u8(18) % 200);
    if (r.ok())
        client.net.SeatUserName[seat % 4] = gbk::decodeRecordText(field).left(64);
    (void)info.Value[size_t(info.seat) % 4];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    if (size < 1)
        return 0;
    platform::ScopedEndCatcher ended;

    fuzz::Reused<Client> client;
    Client &c = *client;
    auto owned = std::make_unique<platform::FakeSocketControl>();
    platform::FakeSocketControl *socket = owned.get();
    net::NetContext net(c, std::move(owned));
    NetState &ns = c.net;
    TableState &ts = c.table;

    const uint8_t switches = data[0];
    ts.Prop_GameDllState = int16_t(switches & 3) - 1;
    ts.Start_Game = switches & 4;
    ts.PropReady = switches & 8;
    ns.ProxyRaw = (switches & 0x60) != 0x60;
    ns.LoggedIn = switches & 0x80;
    auto plugin = std::make_unique<platform::FakePropPlugin>();
    platform::FakePropPlugin *fake = plugin.get();
    net.PropObj = std::move(plugin);
    // Each record the plug-in gets becomes an item it hands back through the pump.
    fake->onCall = [fake](const QString &call) {
        if (!call.startsWith(QLatin1String("Rec_MSG")) || fake->received.empty())
            return;
        const QByteArray &rec = fake->received.back();
        platform::FakePropPlugin::SendItem item;
        item.kind = int16_t(uint8_t(rec.at(16)) % 8) - 1;
        item.text = gbk::decode(rec.mid(20, uint8_t(rec.at(17)) % 24));
        item.record = rec.left(uint8_t(rec.at(18)) % 2 ? 272 : uint8_t(rec.at(19)));
        item.a.resize(uint8_t(rec.at(21)) % 6);
        item.b.resize(uint8_t(rec.at(22)) % 6);
        fake->sendItems.push_back(item);
        fake->scoreValues = {double(int8_t(rec.at(23)))};
        fake->scoreInfoResult = int16_t(rec.at(24) & 1);
        fake->received.clear();
    };
    if (switches & 0x10) {
        socket->Connect();
        socket->acceptConnection();
    }

    net::NetHooks &h = net.hooks;
    auto reader = [&c](RecvHeader &info, GameMsg &msg) {
        ReadLikeAHandler(c, info, msg);
    };
    for (net::NetHooks::Handler *hook :
         {&h.HandStart, &h.BankerDice, &h.HandReveal, &h.HandResult, &h.Animation, &h.LeaveNotice,
          &h.LoginAnswer, &h.TableUsers, &h.QuitInCountdown, &h.UserLeft, &h.PlayerReady,
          &h.ReconnectState, &h.MsgDecode_47, &h.MatchCmdParse})
        *hook = reader;
    // The seat play keeps the action tag and answers; the chat receive decodes the text and
    // sends it back; the hand result arms the holds and the deferred settlement.
    h.SeatPlay = [&c](RecvHeader &info, GameMsg &msg) {
        ReadLikeAHandler(c, info, msg);
        if (info.byte7 != 0)
            c.net.ActionTag = info.byte7;
        GameMsg action;
        action.setCmd(uint8_t(msg.b[20] & 1 ? cmd::CMD_ACTION : cmd::CMD_PROP));
        action.b[8] = msg.b[21];
        action.b[9] = msg.b[22];
        net::SendGameMsg(c, action);
    };
    h.ChatReceive = [&c](RecvHeader &info, GameMsg &msg) {
        c.net.ChatText = gbk::decodeRecordText(std::span<const uint8_t>(msg.b).subspan(16, 200));
        GameMsg chat;
        chat.setCmd(cmd::CMD_CHAT);
        chat.b[9] = uint8_t(info.Value[0]);
        c.hand.custom[0].name =
            gbk::decodeRecordText(std::span<const uint8_t>(msg.b).subspan(217, 38));
        net::SendGameMsg(c, chat);
        info.seat = uint8_t(info.seat % 4);
    };
    h.HandResult = [&c](RecvHeader &, GameMsg &msg) {
        c.table.HoldSmokeMsg = c.table.HoldSmokeShowMsg = true;
        c.table.ScoreInfoWanted = true;
        c.table.SavedResultMsg = msg;
    };
    h.ProxyDataArrival = [&c] {
        net::ResetProxyBuffer(c.net);
    };
    net.traceRecord = [](net::RecordFrom from, const GameMsg &m) {
        (void)net::DumpRecord(m, from);
    };

    size_t i = 1;
    while (i < size && !ended.ended()) {
        const size_t len = std::min<size_t>(data[i], size - i - 1);
        ++i;
        if (len > 0)
            socket->deliver(QByteArray(reinterpret_cast<const char *>(data + i), qsizetype(len)));
        i += len;
        for (int t = 0; t < 1 + int(len % 3) && !ended.ended(); ++t)
            net::TimerBong_Timer(net);
        socket->takeSent();
    }
    for (int t = 0; t < 1200 && !ended.ended() && net::RecvBytesWaiting(ns) >= 272; ++t)
        net::TimerBong_Timer(net);
    return 0;
}
