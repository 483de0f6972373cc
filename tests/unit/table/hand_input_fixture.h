/*
 * Sets up a client on its own turn in a seated hand, with a connected fake socket, a table view
 * kept as plain state and a HandInput over them. Tests lay out the own hand with deal and the play
 * to beat with beat, then press tiles and buttons through click and the HandInput handlers. They
 * read back the effects through the helpers: tile tops, raised slots, records queued in the send
 * ring, the state of the buttons and the names of the sounds played.
 */
#pragma once

#include "core/client.h"
#include "core/waits.h"
#include "net/net_context.h"
#include "platform/socket_control.h"
#include "rules/play_check.h"
#include "table/hand_input.h"
#include "unit/net/hand_table_fake.h"
#include "unit/rules/rules_fixtures.h"

#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::table::testing {

using net::Ctl;
using quorvane::testing::Code;
using quorvane::testing::SetOwnHand;
using quorvane::testing::Tiles;

// A seated client on its own turn, a table view as plain state and the hand input on it.
class HandInputTest : public ::testing::Test
{
public:
    HandInputTest()
    {
        // The sound hook keeps only file names, so tests compare names such as "sys031.wav" rather
        // than paths.
        net.hooks.tableView = &view;
        net.hooks.PlaySoundFile = [this](const QString &file, bool) {
            sounds << QFileInfo(file).fileName();
        };
        socket().setState(platform::sckConnected);
        client->media.PkSoundPath = QStringLiteral("snd/");
        TableState &t = client->table;
        // The turn flags are all raised, so a play or a pass is allowed until a test lowers one of
        // them.
        t.InGame = t.Start_Game = t.OwnTurn = t.PlayArmed = t.TurnTick = true;
        t.AwaitingOwnPlay = true;
        client->hand.custom[0].seat = 4;
        // HandTop 564 matches heights(), so the resting and raised tops that tests compare are the
        // ones the input computes.
        client->hand.custom[0].HandTop = 564;
        client->hand.DealSeen = true;
        for (int k = 0; k < 3; ++k)
            view.at(Ctl::Operation, k).visible = view.at(Ctl::Operation, k).enabled = true;
        view.at(Ctl::Number).visible = view.at(Ctl::Time_Img).visible = true;
    }

    platform::FakeSocketControl &socket()
    {
        // The cast holds because net is built with a FakeSocketControl just below.
        return static_cast<platform::FakeSocketControl &>(*net.Winsock1);
    }
    HandState &hand() { return client->hand; }
    OwnTileHeights heights() const { return TileHeights(564, 1.0); }

    // The own hand laid out in one row, every tile resting; identity bytes 0xA0 + slot.
    void deal(const char *tiles, const char *dwp = "9m")
    {
        hand().DWP = Code(dwp);
        SetOwnHand(hand(), Tiles(tiles, hand().DWP));
        SeatHand &own = hand().custom[0];
        for (int i = 0; i < own.sum; ++i) {
            CardSlot &s = own.slots[size_t(i)];
            // Beside the tile value, slot i gets 0x50 + i in bits 16 to 23 and 0xA0 + i in the top
            // byte; slot 1, for example, gets 0x51 and 0xA1.
            s.Value = s.valueB | (0x50 + i) << 16 | (0xA0 + i) << 24;
            s.ind = int16_t(10 + i);
            // Picture index 10 + i, resting on the low row 40 units apart, so click(i) and top(i)
            // both reach slot i through index 10 + i.
            view.setTileGeometry(s.ind, QRectF(20 + 40 * i, heights().lowRest, 36, 50));
        }
    }
    void beat(const char *former, int type)
    {
        const auto cards = Tiles(former);
        // An empty former play gives a count of 0, which the tests use for leading.
        std::copy(cards.begin(), cards.end(), hand().FormerCards.begin());
        hand().formerType = int16_t(type);
        hand().formerNum = int16_t(cards.size());
    }
    double top(int slot) const { return view.tileGeometry(10 + slot).top(); }
    // Clicks are sent to the picture index deal gave the slot.
    void click(int slot, int button = kLeftButton) { input.MJ_Image_MouseDown(10 + slot, button); }
    std::vector<int> raisedSlots() const
    {
        std::vector<int> out;
        const SlotMarks m = RaisedSlots(*client, view);
        for (int i = 0; i < kHandSlots; ++i) {
            if (m[size_t(i)])
                out.push_back(i);
        }
        return out;
    }
    // Records queued since the start.
    std::vector<GameMsg> sent() const
    {
        std::vector<GameMsg> out;
        const auto &n = client->net;
        // Walks the ring in 272-byte records from SendRead to SendWrite, wrapping at kRingSize, so
        // it lists only records still waiting to go.
        for (int32_t at = n.SendRead; at != n.SendWrite; at = (at + 272) % kRingSize) {
            GameMsg m;
            for (size_t i = 0; i < 272; ++i)
                m.b[i] = n.SendBuf[size_t((at + int32_t(i)) % kRingSize)];
            out.push_back(m);
        }
        return out;
    }
    bool buttonsDown() const
    {
        // The buttons count as down only when none of the three is visible or enabled.
        for (int k = 0; k < 3; ++k) {
            if (view.get(Ctl::Operation, k).visible || view.get(Ctl::Operation, k).enabled)
                return false;
        }
        return true;
    }

    // client comes before net, and net before input, because members are built in declaration
    // order and each one takes the member before it.
    std::unique_ptr<Client> client = std::make_unique<Client>();
    net::NetContext net{*client, std::make_unique<platform::FakeSocketControl>()};
    net::testing::HandTableFake view;
    HandInput input{net, nullptr};
    QStringList sounds;
    // Pauses use a callback that does nothing while the fixture lives.
    ScopedPauses noPause{{[](float) {}, {}}};
};

} // namespace quorvane::table::testing
