#pragma once

#include "core/client.h"
#include "net/net_context.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "platform/prop_plugin.h"
#include "platform/socket_control.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quorvane::net::testing {

// A record with the given command and bytes.
inline GameMsg Record(uint8_t command, std::initializer_list<std::pair<size_t, uint8_t>> bytes = {})
{
    GameMsg m;
    m.b[msg::kCmd] = command;
    for (const auto &[at, v] : bytes)
        m.b.at(at) = v;
    return m;
}

inline QByteArray Bytes(const GameMsg &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.data()), qsizetype(m.size()));
}

// A fresh client and network layer on a fake socket, with the program's end caught.
class NetTest : public ::testing::Test
{
public:
    NetTest()
    {
        auto s = std::make_unique<platform::FakeSocketControl>();
        socket = s.get();
        net = std::make_unique<NetContext>(*client, std::move(s));
    }

    NetState &state() { return client->net; }
    TableState &table() { return client->table; }

    void connectSocket()
    {
        socket->Connect();
        socket->acceptConnection();
        socket->takeSent();
    }
    // The server sends these bytes, or records.
    void deliver(const QByteArray &bytes) { socket->deliver(bytes); }
    void deliver(const GameMsg &m) { socket->deliver(Bytes(m)); }

    // Records the fake socket has sent since the last call, whole records only.
    std::vector<GameMsg> sentRecords()
    {
        pendingSent_ += socket->takeSent();
        std::vector<GameMsg> out;
        while (pendingSent_.size() >= qsizetype(kGameMsgSize)) {
            GameMsg m;
            std::copy(pendingSent_.begin(), pendingSent_.begin() + qsizetype(kGameMsgSize),
                      m.b.begin());
            pendingSent_.remove(0, qsizetype(kGameMsgSize));
            out.push_back(m);
        }
        return out;
    }

    // Installs a recording plug-in in the given state.
    platform::FakePropPlugin &loadPlugin(int16_t state = 1)
    {
        auto p = std::make_unique<platform::FakePropPlugin>();
        plugin = p.get();
        net->PropObj = std::move(p);
        table().Prop_GameDllState = state;
        return *plugin;
    }

    platform::ScopedEndCatcher ended;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    platform::FakeSocketControl *socket = nullptr;
    std::unique_ptr<NetContext> net;
    platform::FakePropPlugin *plugin = nullptr;

private:
    QByteArray pendingSent_;
};

} // namespace quorvane::net::testing
