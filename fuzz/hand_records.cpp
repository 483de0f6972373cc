// Arbitrary hand records (commands 1, 4, 6, 8, 9, 13, 23) through the dispatcher into the
// hand handlers, with the countdowns ticking a second at a time, against a table window
// that fails on any index outside its controls. The rules' stand-ins fill the hands and
// the play lists from the same bytes, so the handlers also meet hands that do not fit.
//
// Input: one byte of switches (own seat, plug-in, connection, scale), then 272-byte
// records; byte 3 of each picks the command.
#include "core/client.h"
#include "core/tile_display.h"
#include "core/waits.h"
#include "fuzz/fuzz_app.h"
#include "net/dispatch.h"
#include "net/hand_flow.h"
#include "net/main_tick.h"
#include "net/member_handlers.h"
#include "net/net_context.h"
#include "net/receive.h"
#include "net/table_view.h"
#include "platform/clock.h"
#include "platform/ending.h"
#include "platform/prop_plugin.h"
#include "platform/socket_control.h"

#include <QCoreApplication>
#include <cstdlib>
#include <map>

using namespace quorvane;

namespace {

// The number of elements each control has; an index outside is a fault.
int ElementsOf(net::Ctl c)
{
    // Each count is the number of elements the checking view accepts for that control, so
    // Operation with 3 accepts indices 0 to 2.
    switch (c) {
    case net::Ctl::Operation:
    case net::Ctl::lbfont:
        return 3;
    case net::Ctl::OK:
    case net::Ctl::Nid:
        return 4;
    case net::Ctl::Speak:
        return 5;
    case net::Ctl::imgsezi:
        return 2;
    case net::Ctl::APNG_JadeNum:
    case net::Ctl::APNG_prizenum:
        return 4;
    default:
        // Any control not named above has a single element, so only index 0 passes.
        return 1;
    }
}

// A table view held in memory that aborts on any control index outside ElementsOf or tile index
// IsTileImage refuses, so a handler's bad index ends the run at the call. Only visibility and tile
// visibility are stored; the other setters just check.
class CheckingView : public net::TableView
{
public:
    static void check(bool ok)
    {
        if (!ok)
            std::abort();
    }
    // Checks the index, then returns the stored flag, which map insertion creates as false on
    // first use; setters that keep nothing call this only for its check.
    bool &flag(net::Ctl c, int i)
    {
        check(i >= 0 && i < ElementsOf(c));
        return visible[{c, i}];
    }
    void setVisible(net::Ctl c, int i, bool v) override { flag(c, i) = v; }
    bool isVisible(net::Ctl c, int i) const override
    {
        // Checks without inserting, so an element never set reads as hidden.
        check(i >= 0 && i < ElementsOf(c));
        const auto it = visible.find({c, i});
        return it != visible.end() && it->second;
    }
    void setEnabled(net::Ctl c, int i, bool) override { flag(c, i); }
    void bringToFront(net::Ctl c, int i) override { flag(c, i); }
    void sendToBack(net::Ctl c, int i) override { flag(c, i); }
    void setCaption(net::Ctl c, int i, const QString &) override { flag(c, i); }
    QString caption(net::Ctl c, int i) const override
    {
        check(i >= 0 && i < ElementsOf(c));
        // Odd elements read "x" and even ones empty, so handlers meet both a set and an empty
        // caption.
        return i % 2 ? QStringLiteral("x") : QString();
    }
    void setPicture(net::Ctl c, int i, const net::Picture &) override { flag(c, i); }
    QRect geometry(net::Ctl c, int i) const override
    {
        check(i >= 0 && i < ElementsOf(c));
        return QRect(i, i, 40, 20);
    }
    void setGeometry(net::Ctl c, int i, const QRect &) override { flag(c, i); }
    void setTag(net::Ctl c, int i, const QString &) override { flag(c, i); }
    void setTextColour(net::Ctl c, int i, const QColor &) override { flag(c, i); }
    // The last valid index, one less than the count, so a handler looping up to it stays inside
    // the checks.
    int upperBound(net::Ctl c) const override { return ElementsOf(c) - 1; }
    double playAreaWidth() const override { return 1000; }

    bool loadTilePicture(int index, int) override
    {
        check(IsTileImage(index));
        // Every third tile index reports a failed load, so the path for a missing picture runs
        // too.
        return index % 3 != 0;
    }
    // at throws for an index at or past kTileImageCount instead of touching memory outside the
    // array.
    void setTileVisible(int index, bool v) override { tiles.at(size_t(index)) = v; }
    bool tileVisible(int index) const override { return tiles.at(size_t(index)); }
    QRectF tileGeometry(int index) const override
    {
        check(IsTileImage(index));
        return QRectF(index, 500 + index % 80, 48, 78);
    }
    void setTileGeometry(int index, const QRectF &) override { check(IsTileImage(index)); }
    void tileToFront(int index) override { check(IsTileImage(index)); }
    void tileToBack(int index) override { check(IsTileImage(index)); }

    std::map<std::pair<net::Ctl, int>, bool> visible;
    std::array<bool, kTileImageCount> tiles{};
};

// Junk from the record into a seat's hand and play list, as rules that trust the server
// could leave them.
void FillFromRecord(Client &c, const GameMsg &m)
{
    const size_t seat = m[30] % 4;
    SeatHand &h = c.hand.custom[seat];
    // Sums and indices go through int8_t so negative values reach the handlers: byte 0xFF gives
    // sum -1, and ind is doubled, so byte 0x80 gives -256.
    h.sum = int16_t(int8_t(m[31]));
    // First is nonzero only when byte 32 is a multiple of 4.
    h.First = int16_t(m[32] % 4 == 0 ? int8_t(m[33]) : 0);
    for (size_t i = 0; i < size_t(kHandSlots); ++i) {
        h.slots[i].valueB = int16_t(m[40 + i]);
        h.slots[i].ind = int16_t(int8_t(m[70 + i])) * 2;
        // i % 20 keeps the reads within bytes 100 to 179, so slots past the twentieth repeat
        // earlier words and the played list's bytes from 180 are not reused.
        h.slots[i].Value = int32_t(m.le32(100 + 4 * (i % 20)));
    }
    auto &played = c.table.PlayedImages[seat];
    for (size_t k = 0; k < played.size(); ++k)
        played[k] = int16_t(int8_t(m[180 + k]) * 3);
    // Always 0 to 13.
    c.hand.formerType = m[18] % 14;
}

// A record's command byte is taken modulo 7 into this list, so every record reaches one of these
// handlers.
constexpr uint8_t kCommands[] = {cmd::CMD_HAND_START,  cmd::CMD_BANKER_DICE, cmd::CMD_SEAT_PLAY,
                                 cmd::CMD_HAND_REVEAL, cmd::CMD_HAND_RESULT, cmd::CMD_ANIMATION,
                                 cmd::CMD_PLAYER_READY};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    if (size < 1)
        return 0;
    platform::ScopedEndCatcher ended;
    platform::ManualClock clock;
    platform::ScopedClock clockGuard(clock);

    // Built afresh per input in the same memory, so no hand or ring state carries from one input
    // to the next.
    fuzz::Reused<Client> client;
    Client &c = *client;
    auto owned = std::make_unique<platform::FakeSocketControl>();
    // The socket is handed to the context; this pointer lets the loop connect it and drain what
    // the handlers sent.
    platform::FakeSocketControl *socket = owned.get();
    net::NetContext net(c, std::move(owned));
    CheckingView view;
    // The membership handlers run beside the hand flow, as in the client (their pauses are
    // skipped, see EnsureApp).
    net::RegisterMemberHandlers(net);
    net::InstallHandFlow(net);
    net::NetHooks &h = net.hooks;
    h.tableView = &view;
    // Fills the own seat from the dealt bytes, four per slot: bytes 5, x, x, 2 give Value
    // 0x02000005, valueB 5 and ind x. The sort then gets tiles[2] % 5 - 1, from -1 to 3.
    h.DealHands = [&c, &view](std::array<uint8_t, kDealTileBytes> &tiles, int16_t) {
        SeatHand &own = c.hand.custom[0];
        for (size_t i = 0; i < size_t(kHandSlots); ++i) {
            own.slots[i].Value = int32_t(uint32_t(tiles[4 * i]) | uint32_t(tiles[4 * i + 3]) << 24);
            own.slots[i].valueB = tiles[4 * i];
            own.slots[i].ind = int16_t(tiles[4 * i + 1]);
        }
        own.sum = kHandSlots;
        own.First = 0;
        SortAndShowHand(c, view, tiles[2] % 5 - 1, tiles[1] % 32);
    };
    // Both hooks overwrite a hand and play list with junk before the handlers read them.
    h.DaPai = [&c](GameMsg &m) {
        FillFromRecord(c, m);
    };
    h.ShowAllHands = [&c](GameMsg &m) {
        FillFromRecord(c, m);
    };

    const uint8_t switches = data[0];
    const uint8_t flags[4] = {1, 2, 4, 8};
    // The low two switch bits rotate the seat flags: with 1, seat 0 gets 2 and seat 3 gets 1.
    for (size_t s = 0; s < 4; ++s)
        c.hand.custom[s].seat = flags[(s + (switches & 3)) % 4];
    if (switches & 4)
        c.hand.custom[3].seat = 0; // a seat has left
    c.table.InGame = true;
    // The top two bits, a limit from 0 to 3.
    c.net.TimeoutLimit = int16_t(switches >> 6);
    c.table.ScaleX = c.table.ScaleY = switches & 8 ? 0.78125 : 1.0;
    if (switches & 0x10) {
        socket->Connect();
        socket->acceptConnection();
    }
    if (switches & 0x20) {
        net.PropObj = std::make_unique<platform::FakePropPlugin>();
        c.table.Prop_GameDllState = 1;
        c.table.PropReady = true;
    }

    // Records start after the switch byte; a short final record copies only the bytes that remain.
    for (size_t at = 1; at < size && !ended.ended(); at += kGameMsgSize) {
        GameMsg m;
        std::copy_n(data + at, std::min(kGameMsgSize, size - at), m.b.begin());
        // Remapped before the header is decoded, so the handler that runs and the decoded header
        // agree.
        m.b[msg::kCmd] = kCommands[m.b[msg::kCmd] % std::size(kCommands)];
        net::DecodeHeader(m, c.net.Rinfo);
        c.net.Msg = m;
        net::DispatchRecvMsg(net, c.net.Rinfo, c.net.Msg);
        // One to twelve one-second ticks, the count from byte 2, stopping once the client has
        // ended.
        for (int t = 0; t < 1 + m.b[2] % 12 && !ended.ended(); ++t) {
            clock.advance(1000);
            net::TimerBong_Timer(net);
        }
        // Drained each record so sent data does not pile up across a long input.
        socket->takeSent();
    }
    return 0;
}
