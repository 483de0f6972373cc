/*
 * Shared fixture for chat unit tests: a fresh Client, a NetContext over a fake socket control, a
 * recording table view, and the chat hooks installed on that context. ChatTableView stores every
 * control and notice call so tests can assert what the chat showed. sent() drains the outgoing
 * ring buffer into whole records and consumes them, so each call returns only what was queued
 * since the previous one.
 */
#pragma once

#include "chat/chat_context.h"
#include "core/client.h"
#include "core/gbk.h"
#include "net/net_context.h"
#include "net/send_queue.h"
#include "platform/socket_control.h"

#include <QRect>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Lets gtest show QString values in failure messages as quoted text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quorvane::chat::testing {

// The table controls the chat touches: the notice strip and the seat emoticon players.
class ChatTableView : public net::TableView
{
public:
    struct Control
    {
        bool visible = false;
        int fronts = 0;
        QRect geometry;
        net::Picture picture;
    };
    // Keyed by control and index. operator[] creates an entry on first use, so a lookup for a
    // control the chat never touched yields a hidden control with no fronts.
    std::map<std::pair<net::Ctl, int>, Control> controls;
    std::array<QStringList, 2> sysmsg;
    net::WindowState state = net::WindowState::Normal;
    net::WindowState windowState() const override { return state; }

    void setVisible(net::Ctl c, int i, bool v) override { controls[{c, i}].visible = v; }
    void bringToFront(net::Ctl c, int i) override { ++controls[{c, i}].fronts; }
    void setGeometry(net::Ctl c, int i, const QRect &r) override { controls[{c, i}].geometry = r; }
    void setPicture(net::Ctl c, int i, const net::Picture &p) override
    {
        controls[{c, i}].picture = p;
    }
    QStringList sysmsgLines(int list) const override { return sysmsg[size_t(list)]; }
    void sysmsgClear(int list) override { sysmsg[size_t(list)].clear(); }
    void sysmsgAdd(int list, const QString &line) override { sysmsg[size_t(list)].append(line); }
};

// A client seated at the table as "阿明" with seat flag 2, the chat hooks installed.
class ChatTest : public ::testing::Test
{
public:
    ChatTest()
    {
        net = std::make_unique<net::NetContext>(*client,
                                                std::make_unique<platform::FakeSocketControl>());
        net->hooks.tableView = &view;
        ctx = InstallChatHooks(*net);
        client->table.InGame = true;
        client->net.Detail[0].username = QStringLiteral("阿明");
        client->net.Detail[0].gold = 5000;
        client->hand.custom[0].name = QStringLiteral("aming");
        client->hand.custom[0].seat = 2;
    }

    // The records queued for sending since the last call.
    std::vector<GameMsg> sent()
    {
        std::vector<GameMsg> out;
        NetState &n = client->net;
        // Only whole records are taken; a partial record stays in the ring for the next call.
        // SendRead wraps at kRingSize, so a record split across the ring's end is reassembled in
        // order.
        while (net::SendBytesWaiting(n) >= int32_t(kGameMsgSize)) {
            GameMsg m;
            for (size_t i = 0; i < kGameMsgSize; ++i) {
                m.b[i] = n.SendBuf[size_t(n.SendRead)];
                n.SendRead = (n.SendRead + 1) % kRingSize;
            }
            out.push_back(m);
        }
        return out;
    }

    // The text of a record from byte 16, up to its NUL.
    static QString TextOf(const GameMsg &m, size_t from = 16)
    {
        QByteArray raw;
        for (size_t i = from; i < kGameMsgSize && m.b[i]; ++i)
            raw.append(char(m.b[i]));
        return gbk::decode(raw);
    }

    std::unique_ptr<Client> client = std::make_unique<Client>();
    ChatTableView view;
    std::unique_ptr<net::NetContext> net;
    ChatContext *ctx = nullptr;
};

} // namespace quorvane::chat::testing
