// A hand against the stand-in game server, a real process on 127.0.0.1: the real socket,
// the real main timer and clock, the decoder, the dispatcher and the hand handlers. The
// server deals, two own turns run out and the client plays for the player: a lead, then a
// pass.
#include "core/client.h"
#include "core/tile_display.h"
#include "e2e/net/server_process.h"
#include "net/hand_flow.h"
#include "net/net_context.h"
#include "platform/ending.h"
#include "unit/net/hand_table_fake.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace quorvane::net {
namespace {

using quorvane::testing::ServerProcess;

// The own 29 tiles: every tile code once (no 7条, the wild tile) with identity bytes 1..29,
// except 1筒, the smallest, which carries identity 0x63.
std::vector<uint8_t> DealBlock()
{
    std::vector<int> codes;
    for (int r = 2; r <= 9; ++r)
        codes.push_back(0x10 + r);
    for (int r = 1; r <= 9; ++r) {
        if (r != 7)
            codes.push_back(0x20 + r);
    }
    for (int r = 1; r <= 9; ++r)
        codes.push_back(0x40 + r);
    codes.insert(codes.end(), {0x85, 0x86, 0x87, 0x11});
    std::vector<uint8_t> block;
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint8_t identity = codes[i] == 0x11 ? 0x63 : uint8_t(i + 1);
        block.insert(block.end(), {uint8_t(codes[i]), 0, 0x50, identity});
    }
    return block;
}

class HandFlowE2E : public ::testing::Test
{
public:
    HandFlowE2E()
    {
        InstallHandFlow(*net);
        NetHooks &h = net->hooks;
        h.tableView = &view;
        // The rules' deal, as far as this test needs it: the own tiles into the slots, then
        // the real sort and display.
        h.DealHands = [this](std::array<uint8_t, kDealTileBytes> &tiles, int16_t) {
            SeatHand &own = client->hand.custom[0];
            for (int i = 0; i < kHandSlots; ++i) {
                CardSlot &s = own.slots[size_t(i)];
                s.Value = int32_t(uint32_t(tiles[size_t(4 * i)]) |
                                  uint32_t(tiles[size_t(4 * i + 2)]) << 16 |
                                  uint32_t(tiles[size_t(4 * i + 3)]) << 24);
                s.valueB = tiles[size_t(4 * i)];
                s.ind = int16_t(i);
            }
            own.sum = kHandSlots;
            SortAndShowHand(*client, view, 0, kHandSlots);
        };
        // The rules' play record, as far as the time-out needs it: the play to beat.
        h.DaPai = [this](GameMsg &m) {
            client->hand.formerType = m[18];
        };
        h.ShowAllHands = [this](GameMsg &) {
            ++revealed;
        };
        h.suanfen = [this](GameMsg &m) {
            settled.push_back(m);
        };

        const uint8_t flags[4] = {2, 4, 8, 1};
        for (size_t s = 0; s < 4; ++s)
            client->hand.custom[s].seat = flags[s];
        client->table.InGame = true;
        client->hand.custom[0].HandTop = 564;
        for (size_t i = 0; i < client->media.TileResId.size(); ++i)
            client->media.TileResId[i] = QString::number(3000 + i);
        view.playWidth = 1000;
    }

    void connectTo(const ServerProcess &server)
    {
        ASSERT_NE(server.port(), 0);
        net->Winsock1->RemoteHost = QStringLiteral("127.0.0.1");
        net->Winsock1->RemotePort = server.port();
        net->Winsock1->Connect();
        net->TimerBong.setEnabled(true);
    }
    void runUntil(const std::function<bool()> &done, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    platform::ScopedEndCatcher ended;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::unique_ptr<NetContext> net = std::make_unique<NetContext>(*client);
    testing::HandTableFake view;
    int revealed = 0;
    std::vector<GameMsg> settled;
};

TEST_F(HandFlowE2E, TheClientPlaysForThePlayerWhenTheTurnRunsOut)
{
    QString deal;
    for (uint8_t b : DealBlock())
        deal += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    ServerProcess server(QStringLiteral(R"(
accept
ignore keep-alive
# Banker at relative seat 1 (flag 4), dice 3 and 5: the deal starts at wall place 66.
send banker @6=4 @9=3 @11=3 @13=1 @15=5 @16=1
send hand-start @6=2 @11=0x27 @15=0x85 @16=hex:%1 @152=le32:64 @268=le32:4242 @260=hex:5a5a
# Seat 1 passes; the player leads, with two seconds.
send seat-play @6=4 @7=0x31 @11=2 @15=1 @17=0 @255=2 @260=hex:5a5a
# Nothing comes before the time-out: the smallest tile, 1筒, as a single.
expect action @6=2 @7=0x31 @15=2 @16=0 @17=1 @18=1 @20=0x63 @21=0 @260=hex:5a5a within 8000
# The lead comes back; seat 2 beats it with a pair; the player's turn again.
send seat-play @6=2 @7=0 @11=4 @15=0 @17=1 @18=1 @20=0x11 @23=0x63 @255=10
send seat-play @6=4 @7=0 @11=8 @15=0 @17=0 @255=10
send seat-play @6=8 @7=0x32 @11=2 @15=0 @17=2 @18=2 @20=0x49 @24=0x49 @255=2
expect action @6=2 @7=0x32 @15=1 @17=0 @260=hex:0000 within 8000
send reveal
send result @113=1
wait 1500
close
)")
                             .arg(deal));
    connectTo(server);
    EXPECT_EQ(server.waitForExit(30000), 0) << server.report().toStdString();
    runUntil([&] { return !settled.empty(); }, 5000);

    // The deal: the wall place from the banker's dice, the wild tile, the sorted hand.
    EXPECT_EQ(client->hand.MJpoint, 66);
    EXPECT_EQ(client->hand.DWP, 0x27);
    EXPECT_EQ(client->hand.dblBombFengDing, 64.0);
    EXPECT_EQ(client->net.UserId, 4242u);
    const SeatHand &own = client->hand.custom[0];
    EXPECT_EQ(own.slots[0].valueB, 0x87);
    EXPECT_EQ(own.slots[28].valueB, 0x11);
    // Two time-outs: the server saw the lead and the pass.
    EXPECT_EQ(client->table.TimeoutCount, 2);
    // The reveal laid the own tiles out face up and kept their codes; the result settled
    // once and ended the hand.
    EXPECT_EQ(revealed, 1);
    EXPECT_EQ(own.slots[28].valueB, 0x11);
    EXPECT_EQ(view.tiles.picture[size_t(own.slots[28].ind)], 3000 + 27); // 1筒, view 0
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0][113], 1);
    EXPECT_EQ(client->table.ShowLevelFlag, 1);
    EXPECT_FALSE(client->table.Start_Game);
    EXPECT_FALSE(ended.ended());
}

} // namespace
} // namespace quorvane::net
