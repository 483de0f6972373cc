// Two hands in a row through the real record handlers, the real hand layout and the real
// table window: the records come from the stand-in table's own game and record builders.
#include "app_fixture.h"

#include "net/dispatch.h"
#include "net/receive.h"
#include "table/table_window_view.h"
#include "table_game.h"
#include "table_records.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

using server::kSeats;

// Seat index used both for which hand the deal record sends and for which user record is the
// client's own.
constexpr int kOwn = 0; // the client's seat at the stand-in table

std::array<server::TablePlayer, kSeats> Players()
{
    std::array<server::TablePlayer, kSeats> p;
    const char *names[kSeats] = {"alice", "bot1", "bot2", "bot3"};
    for (int s = 0; s < kSeats; ++s) {
        p[size_t(s)].account = QString::fromLatin1(names[s]);
        p[size_t(s)].display = p[size_t(s)].account;
        p[size_t(s)].face = QStringLiteral("m%1").arg(s + 1);
        p[size_t(s)].title = QStringLiteral("新手");
        p[size_t(s)].level = QStringLiteral("第一级");
        p[size_t(s)].gold = 10000;
        // Every seat but kOwn is marked as a computer player.
        p[size_t(s)].computer = s != kOwn;
    }
    return p;
}

class TwoHands : public AppTest
{
public:
    // Runs one record through the same read-then-dispatch path the client uses, so its handlers
    // have finished when this returns.
    void receive(GameMsg m)
    {
        socket->deliver(QByteArray(reinterpret_cast<const char *>(m.data()), qsizetype(m.size())));
        net::ReadRecvMsg(net());
        net::DispatchRecvMsg(net(), client->net.Rinfo, client->net.Msg);
    }

    // Every tile the player holds shows its picture on the table.
    void expectOwnTilesShown(const char *when)
    {
        auto &view = form->view();
        const SeatHand &own = client->hand.custom[0];
        // An empty own hand fails here, so callers only check while the hand still holds tiles.
        ASSERT_GT(own.sum, 0) << when;
        for (int i = 0; i < own.sum; ++i) {
            const int index = own.slots[size_t(i)].ind;
            ASSERT_TRUE(IsTileImage(index)) << when << ", slot " << i;
            EXPECT_TRUE(view.tileVisible(index))
                << when << ": own tile " << i << " (picture " << index << ") is hidden";
            // Visibility alone is not enough: the label must also have a loaded picture.
            EXPECT_FALSE(form->MJ_Image[size_t(index)]->pixmap().isNull()) << when;
        }
    }

    // One hand, every seat choosing with the table's engine; the own tiles are checked after
    // every record when check is set.
    void playHand(server::TableGame &game, bool check)
    {
        game.Deal();
        receive(server::BankerRecord(game.banker(), game.dice()));
        receive(server::DealRecord(kOwn, game.wild(), game.shown(), game.hand(kOwn), 1001));
        if (check)
            expectOwnTilesShown("after the deal");
        uint8_t tag = 1;
        // The opening record comes from the seat before the banker, with no play and the banker
        // next on a new trick; for banker 0 that is seat kSeats - 1.
        receive(server::SeatPlayRecord((game.banker() + kSeats - 1) % kSeats, nullptr,
                                       game.banker(), true, tag, 15));
        if (check)
            expectOwnTilesShown("after the banker's first turn opened a new trick");
        // The 400-move cap ends a game that never finishes instead of hanging the test.
        for (int moves = 0; moves < 400 && game.inHand(); ++moves) {
            const int seat = game.turn();
            const std::optional<server::Play> play = game.ChooseMove(seat);
            // A seat with no move the engine can choose passes.
            const server::Outcome out = play ? game.ApplyPlay(seat, *play) : game.ApplyPass(seat);
            // The tag counts records from 1, so the first move sends tag 2.
            ++tag;
            receive(server::SeatPlayRecord(seat, play ? &*play : nullptr, out.next, out.newTrick,
                                           tag, 15));
            // The record that ends the hand is not followed by a tile check.
            if (out.handOver)
                break;
            // A hand emptied by its last play has nothing to show and would fail the sum check.
            if (check && client->hand.custom[0].sum > 0)
                expectOwnTilesShown(out.newTrick ? "after a new trick" : "after a play");
        }
        // Only the other seats with tiles left are revealed, two per record; for seats 1, 2 and 3
        // the records are (1, 2) and (3, 0 with no hand).
        std::vector<int> shown;
        for (int s = 1; s < kSeats; ++s)
            if (!game.hand(s).empty())
                shown.push_back(s);
        for (size_t i = 0; i < shown.size(); i += 2) {
            const bool two = i + 1 < shown.size();
            receive(server::RevealRecord(shown[i], game.hand(shown[i]), two ? shown[i + 1] : 0,
                                         two ? &game.hand(shown[i + 1]) : nullptr));
        }
        receive(server::ResultRecord(game.Settle(), {1, 1, 1, 1}));
    }
};

TEST_F(TwoHands, TheSecondHandShowsEveryOwnTile)
{
    const auto players = Players();
    // Cleared so that only the user records below can set the own seat.
    client->hand.custom[0].seat = 0; // the user list tells the own seat
    receive(server::LoginAnswerRecord());
    for (int k = 0; k < kSeats; ++k)
        receive(server::UserRecord(players[size_t(k)], k, kOwn, k != kOwn, false));
    ASSERT_EQ(client->hand.custom[0].seat, server::SeatFlag(kOwn));

    // Each seed plays two hands on one game: the first unchecked, then ready records for every
    // player, then the second checked.
    for (uint64_t seed : {7u, 11u, 23u}) {
        server::TableGame game(seed, {10000, 10000, 10000, 10000});
        playHand(game, false);
        for (int k = 0; k < kSeats; ++k)
            receive(server::ReadyRecord(players[size_t(k)].account));
        playHand(game, true);
        // Names the seed that failed; FAIL returns, so later seeds do not run.
        if (HasFailure())
            FAIL() << "seed " << seed;
    }
}

} // namespace
} // namespace quorvane::app::testing
