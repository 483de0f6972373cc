// Two hands in a row through the real record handlers, the real hand layout and the real
// table window.
#include "table_game_fixture.h"

#include "table/table_window_view.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

class TwoHands : public TableGameTest
{
public:
    // Every tile the player holds shows its picture on the table.
    void expectOwnTilesShown(const char *when)
    {
        auto &view = form->view();
        const SeatHand &own = client->hand.custom[0];
        ASSERT_GT(own.sum, 0) << when;
        for (int i = 0; i < own.sum; ++i) {
            const int index = own.slots[size_t(i)].ind;
            ASSERT_TRUE(IsTileImage(index)) << when << ", slot " << i;
            EXPECT_TRUE(view.tileVisible(index))
                << when << ": own tile " << i << " (picture " << index << ") is hidden";
            EXPECT_FALSE(form->MJ_Image[size_t(index)]->pixmap().isNull()) << when;
        }
    }
};

TEST_F(TwoHands, TheSecondHandShowsEveryOwnTile)
{
    seatPlayers();
    ASSERT_EQ(client->hand.custom[0].seat, server::SeatFlag(kOwnSeat));

    for (uint64_t seed : {7u, 11u, 23u}) {
        server::TableGame game(seed, {10000, 10000, 10000, 10000});
        playHand(game);
        for (int k = 0; k < server::kSeats; ++k)
            receive(server::ReadyRecord(players[size_t(k)].account));
        playHand(game, [this](const char *what) {
            if (std::string_view(what) != "reveal" && client->hand.custom[0].sum > 0)
                expectOwnTilesShown(what);
        });
        if (HasFailure())
            FAIL() << "seed " << seed;
    }
}

} // namespace
} // namespace quorvane::app::testing
