#pragma once

// Whole hands through the real record handlers, the real hand layout and the real table
// window: the records come from the stand-in table's own game and record builders.
#include "app_fixture.h"

#include "net/dispatch.h"
#include "net/receive.h"
#include "table_game.h"
#include "table_records.h"

#include <functional>

namespace quorvane::app::testing {

inline constexpr int kOwnSeat = 0; // the client's seat at the stand-in table

inline std::array<server::TablePlayer, server::kSeats> TablePlayers()
{
    std::array<server::TablePlayer, server::kSeats> p;
    const char *names[server::kSeats] = {"alice", "bot1", "bot2", "bot3"};
    for (int s = 0; s < server::kSeats; ++s) {
        p[size_t(s)].account = QString::fromLatin1(names[s]);
        p[size_t(s)].display = p[size_t(s)].account;
        p[size_t(s)].face = QStringLiteral("m%1").arg(s + 1);
        p[size_t(s)].title = QStringLiteral("新手");
        p[size_t(s)].level = QStringLiteral("第一级");
        p[size_t(s)].gold = 10000;
        p[size_t(s)].computer = s != kOwnSeat;
    }
    return p;
}

class TableGameTest : public AppTest
{
public:
    explicit TableGameTest(QSize screen = {1280, 1024}) : AppTest(screen) {}

    void receive(GameMsg m)
    {
        socket->deliver(QByteArray(reinterpret_cast<const char *>(m.data()), qsizetype(m.size())));
        net::ReadRecvMsg(net());
        net::DispatchRecvMsg(net(), client->net.Rinfo, client->net.Msg);
    }

    // The login answer and the four users, the client at seat 0. With props, the stand-in
    // prop plug-in is loaded from beside the program, as scripts/run lays it out, and takes
    // the users over.
    void seatPlayers(bool props = false) { seat(players, props); }
    void seat(const std::array<server::TablePlayer, server::kSeats> &roster, bool props)
    {
        if (props) {
            ASSERT_TRUE(QFile::link(QStringLiteral(QUORVANE_BIN_DIR "/plugin"),
                                    dir.filePath(QStringLiteral("plugin"))));
            client->net.Prop_swicth = 1;
        }
        client->hand.custom[0].seat = 0; // the user list tells the own seat
        receive(server::LoginAnswerRecord());
        for (int k = 0; k < server::kSeats; ++k)
            receive(server::UserRecord(roster[size_t(k)], k, kOwnSeat, k != kOwnSeat, props));
        if (props) {
            ASSERT_GT(client->table.Prop_GameDllState, 0);
        }
    }

    // One hand, every seat choosing with the table's engine; after is told what was just
    // received ("deal", "new trick", "play", "reveal"). The hand's settlement.
    server::Settlement playHand(server::TableGame &game,
                                const std::function<void(const char *)> &after = {})
    {
        const auto told = [&after](const char *what) {
            if (after)
                after(what);
        };
        game.Deal();
        receive(server::BankerRecord(game.banker(), game.dice()));
        receive(server::DealRecord(kOwnSeat, game.wild(), game.shown(), game.hand(kOwnSeat), 1001));
        told("deal");
        uint8_t tag = 1;
        receive(server::SeatPlayRecord((game.banker() + server::kSeats - 1) % server::kSeats,
                                       nullptr, game.banker(), true, tag, 15));
        told("new trick");
        for (int moves = 0; moves < 400 && game.inHand(); ++moves) {
            const int seat = game.turn();
            const std::optional<server::Play> play = game.ChooseMove(seat);
            const server::Outcome out = play ? game.ApplyPlay(seat, *play) : game.ApplyPass(seat);
            ++tag;
            receive(server::SeatPlayRecord(seat, play ? &*play : nullptr, out.next, out.newTrick,
                                           tag, 15));
            if (out.handOver)
                break;
            told(out.newTrick ? "new trick" : "play");
        }
        std::vector<int> shown;
        for (int s = 1; s < server::kSeats; ++s)
            if (!game.hand(s).empty())
                shown.push_back(s);
        for (size_t i = 0; i < shown.size(); i += 2) {
            const bool two = i + 1 < shown.size();
            receive(server::RevealRecord(shown[i], game.hand(shown[i]), two ? shown[i + 1] : 0,
                                         two ? &game.hand(shown[i + 1]) : nullptr));
        }
        told("reveal");
        const server::Settlement settled = game.Settle();
        receive(server::ResultRecord(settled, {1, 1, 1, 1}));
        return settled;
    }

    const std::array<server::TablePlayer, server::kSeats> players = TablePlayers();
};

} // namespace quorvane::app::testing
