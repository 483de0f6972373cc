/*
 * Runs the hand handlers on a fake socket and a HandTableFake window, with each hook replaced by a
 * lambda that logs one formatted line into calls, so tests can check both which hooks ran and in
 * what order. InstallHandFlow runs first and the recorders are set afterwards, so any hook it set
 * for the same name is overwritten. The constructor also seeds seat flags and media resource names
 * with predictable values, so pictures and sounds chosen by a handler can be checked by number.
 * receive() pushes a record through the real read and dispatch steps without a tick, and
 * setOwnHand builds the own seat's tiles.
 */
#pragma once

#include "hand_table_fake.h"
#include "net/dispatch.h"
#include "net/hand_common.h"
#include "net/hand_flow.h"
#include "net/main_tick.h"
#include "net/receive.h"
#include "net_fixture.h"
#include "platform/clock.h"

#include <QStringList>

namespace quorvane::net::testing {

// The hand flow on a fake socket and a fake table window: every hook into the modules
// above is recorded as one line in calls, in order.
class HandTest : public NetTest
{
public:
    HandTest()
    {
        InstallHandFlow(*net);
        net->hooks.tableView = &view;
        NetHooks &h = net->hooks;
        // A copy of the dealt bytes is kept, so tests can compare what the hook got with
        // HandState's DealTiles.
        h.DealHands = [this](std::array<uint8_t, kDealTileBytes> &tiles, int16_t seat) {
            dealt = tiles;
            log(QStringLiteral("DealHands %1").arg(seat));
        };
        h.DaPai = [this](GameMsg &m) {
            played.push_back(m);
            log(QStringLiteral("DaPai"));
        };
        h.ShowAllHands = [this](GameMsg &) {
            log(QStringLiteral("ShowAllHands"));
        };
        // Logging Start_Game at the moment of settlement lets a test see whether suanfen ran
        // before the hand was ended, for example "suanfen start=1".
        h.suanfen = [this](GameMsg &m) {
            settled.push_back(m);
            log(QStringLiteral("suanfen start=%1").arg(table().Start_Game));
        };
        h.DiceAnimation = [this](int seat, std::array<int16_t, 4> &v) {
            log(QStringLiteral("DiceAnimation %1 %2 %3").arg(seat).arg(v[0]).arg(v[1]));
        };
        h.Send93 = [this](uint8_t type, int32_t a, int32_t b) {
            log(QStringLiteral("Send93 %1 %2 %3").arg(type).arg(a).arg(b));
        };
        h.ApplyChipSetting = [this](bool force) {
            log(QStringLiteral("ApplyChipSetting %1").arg(force));
        };
        h.SetKeepAliveEnabled = [this](bool on) {
            log(QStringLiteral("SetKeepAliveEnabled %1").arg(on));
        };
        h.PlaySoundFile = [this](const QString &file, bool looping) {
            log(QStringLiteral("PlaySoundFile %1 %2").arg(file).arg(looping));
        };
        h.SetSoundVolume = [this](int v) {
            log(QStringLiteral("SetSoundVolume %1").arg(v));
        };
        h.ShowAnNiuPicture = [this](int i, int e) {
            log(QStringLiteral("AnNiu %1 %2").arg(i).arg(e));
        };
        h.Pic1_KeyDown = [this](int16_t key, int16_t shift) {
            log(QStringLiteral("Pic1_KeyDown %1 %2").arg(key).arg(shift));
        };
        // Only the name pointer is captured, so each name must outlive its hook, as the string
        // literals below do.
        auto plain = [this](Hook<void()> &hook, const char *name) {
            hook = [this, name] {
                log(QString::fromLatin1(name));
            };
        };
        plain(h.ClearPlayArea, "ClearPlayArea");
        plain(h.ClearTable, "ClearTable");
        plain(h.ResetHandData, "ResetHandData");
        plain(h.ResetHandData2, "ResetHandData2");
        plain(h.DealAnimation, "DealAnimation");
        plain(h.ClearResultLists, "ClearResultLists");
        plain(h.MinimizeLobbyWindow, "MinimizeLobbyWindow");
        plain(h.RestoreLobbyWindow, "RestoreLobbyWindow");
        plain(h.ResetReconnectCounters, "ResetReconnectCounters");
        plain(h.ClearChests, "ClearChests");
        plain(h.RollRewardDigits, "RollRewardDigits");

        // The own seat is the second (flag 2); relative seats 1, 2, 3 hold flags 4, 8, 1.
        const uint8_t flags[4] = {2, 4, 8, 1};
        for (size_t s = 0; s < 4; ++s)
            hand().custom[s].seat = flags[s];
        media().PkSoundPath = QStringLiteral("/pk/");
        // The loop starts at 1, so SoundFile[0] keeps its default.
        for (size_t i = 1; i < media().SoundFile.size(); ++i)
            media().SoundFile[i] = QStringLiteral("/music/%1.wav").arg(i);
        // Resource names are fixed offsets from the index: tiles 1000+i, operations 300+i, speak
        // 431+i, small dice 500+i. A picture of 1029 therefore reads back as tile image 29.
        for (size_t i = 0; i < media().TileResId.size(); ++i)
            media().TileResId[i] = QString::number(1000 + i);
        for (size_t i = 0; i < media().OperationResId.size(); ++i)
            media().OperationResId[i] = QString::number(300 + i);
        for (size_t i = 0; i < media().SpeakResId.size(); ++i)
            media().SpeakResId[i] = QString::number(431 + i);
        for (size_t i = 0; i < media().SmallDiceResId.size(); ++i)
            media().SmallDiceResId[i] = QString::number(500 + i);
    }

    HandState &hand() { return client->hand; }
    MediaState &media() { return client->media; }

    // The record arrives from the server and goes through the decoder and the dispatcher.
    void receive(const GameMsg &m)
    {
        // The record goes onto the fake socket, ReadRecvMsg decodes it, and the Rinfo and Msg it
        // filled are dispatched at once.
        deliver(m);
        ReadRecvMsg(*net);
        DispatchRecvMsg(*net, state().Rinfo, state().Msg);
    }

    void log(const QString &line) { calls.push_back(line); }
    // Only exact lines are counted, so "Send93 2 3 7" does not match "Send93 2 3 8".
    int count(const QString &line) const { return int(calls.count(line)); }

    // The own hand: tile codes with identity bytes 1, 2, 3... in the top byte and images
    // 40, 41, 42...
    void setOwnHand(std::initializer_list<int> codes)
    {
        // Slots are overwritten from 0 and sum restarts. Slots past the new count keep their old
        // contents.
        SeatHand &own = hand().custom[0];
        own.sum = 0;
        for (int code : codes) {
            CardSlot &s = own.slots[size_t(own.sum)];
            s.valueB = int16_t(code);
            // The code sits in the low bits, 0x50+slot in bits 16 to 23 and slot+1 in the top
            // byte. For slot 2 with code 0x27 the value is 0x27 | 0x52<<16 | 3<<24 = 0x03520027.
            s.Value = code | (0x50 + own.sum) << 16 | (own.sum + 1) << 24;
            s.ind = int16_t(40 + own.sum);
            ++own.sum;
        }
    }

    HandTableFake view;
    QStringList calls;
    std::array<uint8_t, kDealTileBytes> dealt{};
    // played and settled hold the records handed to DaPai and suanfen, for comparison with what
    // was received.
    std::vector<GameMsg> played;
    std::vector<GameMsg> settled;
};

} // namespace quorvane::net::testing
