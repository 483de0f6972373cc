/*
 * Exercises the receive path end to end through the NetTest fixture. Bytes handed to the fake
 * socket go into the receive ring, or into the proxy ring while the handshake is on. Calls of
 * TimerBong_Timer take whole 272-byte records out, decode their header and pass them to hooks such
 * as SeatPlay and ChatReceive. The tests check record boundaries under any chunking and across the
 * ring's wrap, header decoding, per-command state kept in state(), and the ending of the session
 * when either ring fills.
 */
#include "core/gbk.h"
#include "net/main_tick.h"
#include "net/receive.h"
#include "net_fixture.h"

#include <QtTest/QTest>
#include <stdexcept>

namespace quorvane::net::testing {
namespace {

// A seat-play record whose bytes tell it apart from its neighbours.
GameMsg Numbered(int n)
{
    // Byte i is n*31 + i*7 cut to 8 bits, so record 0 starts 0, 7, 14 and record 1 starts 31, 38,
    // 45. Only the command byte is overwritten, so that the dispatcher routes the record to
    // SeatPlay.
    GameMsg m;
    for (size_t i = 0; i < kGameMsgSize; ++i)
        m.b[i] = uint8_t(n * 31 + i * 7);
    m.b[msg::kCmd] = cmd::CMD_SEAT_PLAY;
    return m;
}

class ReceiveTest : public NetTest
{
protected:
    ReceiveTest()
    {
        // Copies each dispatched record so that the tests can compare it by value after the ring
        // has moved on.
        net->hooks.SeatPlay = [this](RecvHeader &, GameMsg &m) {
            handled.push_back(m);
        };
    }
    // Ticks while a whole 272-byte record waits, at most max times, then ticks twice more. The
    // tests never expect a record to be taken on the first tick that sees it complete, so the two
    // trailing ticks let the last one through.
    void tickUntilIdle(int max = 100)
    {
        for (int i = 0; i < max && RecvBytesWaiting(state()) >= 272; ++i)
            TimerBong_Timer(*net);
        TimerBong_Timer(*net);
        TimerBong_Timer(*net);
    }
    std::vector<GameMsg> handled;
};

TEST_F(ReceiveTest, RecordsSurviveAnyChunkingOfTheStream)
{
    struct Case
    {
        const char *name;
        int chunk;        // bytes per read
        // Starting near kRingSize makes records straddle the ring's end. With kRingSize - 300 and
        // 1000-byte reads, the first 300 bytes reach the end and the remaining 700 continue from
        // index 0.
        int32_t startsAt; // ring index at the start (to wrap across the end)
    };
    for (const Case c :
         {Case{"one byte", 1, 0}, Case{"1000 bytes", 1000, 0}, Case{"odd 7 bytes", 7, 0},
          Case{"271 bytes", 271, 0}, Case{"273 bytes", 273, 0},
          Case{"wrapping, 1000", 1000, kRingSize - 300}, Case{"wrapping, 1", 1, kRingSize - 5}}) {
        SCOPED_TRACE(c.name);
        handled.clear();
        // Equal indices mean an empty ring, placed at startsAt.
        state().RecvRead = state().RecvWrite = c.startsAt;
        QByteArray stream;
        for (int i = 0; i < 5; ++i)
            stream += Bytes(Numbered(i));
        for (qsizetype at = 0; at < stream.size(); at += c.chunk) {
            deliver(stream.mid(at, c.chunk));
            // A record is never taken before its last byte is there.
            TimerBong_Timer(*net);
            TimerBong_Timer(*net);
            // Records taken so far never outrun the bytes delivered. With 271-byte reads, none is
            // taken after the first read, and at most one once 542 bytes are in.
            EXPECT_LE(handled.size() * 272, size_t(at + c.chunk));
        }
        tickUntilIdle();
        ASSERT_EQ(handled.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(handled[size_t(i)], Numbered(i)) << i;
        // The read index has caught up with the write index, so no stray bytes are left even after
        // a wrap.
        EXPECT_EQ(state().RecvRead, state().RecvWrite);
    }
}

TEST_F(ReceiveTest, HeaderKeepsTheLowByteOfEachValueAndTheSeatNibble)
{
    GameMsg m = Record(cmd::CMD_SEAT_PLAY, {{5, 0x55}, {6, 0x24}, {7, 0x77}});
    for (size_t i = 0; i < 8; ++i)
        m.b[8 + i] = uint8_t(i + 1);
    RecvHeader h;
    // The values come from bytes 8 to 15 in pairs, keeping only the second byte of each: (1,2)
    // gives 2 and (7,8) gives 8. Byte 6 = 0x24 gives seat 4 from its low nibble.
    DecodeHeader(m, h);
    EXPECT_EQ(h.cmd, 6);
    EXPECT_EQ(h.byte5, 0x55);
    EXPECT_EQ(h.seat, 4);
    EXPECT_EQ(h.byte7, 0x77);
    EXPECT_EQ(h.Value, (std::array<int16_t, 4>{2, 4, 6, 8}));
    // Every command number comes through as 0 to 255.
    m.b[3] = 0xFF;
    DecodeHeader(m, h);
    EXPECT_EQ(h.cmd, 255);
}

TEST_F(ReceiveTest, SeatNamesAppendUntilTheTableIsCleared)
{
    auto name = [](uint8_t seatByte, const QByteArray &bytes) {
        GameMsg m = Record(cmd::CMD_SEAT_NAME, {{6, seatByte}});
        std::copy(bytes.begin(), bytes.end(), m.b.begin() + 16);
        return m;
    };
    // Both records carry seat nibble 4 and land in entry 2, so the second "abc" is appended to the
    // first.
    deliver(name(0x04, "abc"));
    deliver(name(0x14, "abc")); // the high nibble of byte 6 is not the seat
    QByteArray sixteen(16, 'z');
    // The name takes 16 bytes from byte 16, so a full name fills bytes 16 to 31.
    GameMsg full = name(0x08, sixteen);
    full.b[32] = 'X'; // byte after the field: not part of the name
    deliver(full);
    deliver(name(0x00, QByteArray("a\x80"
                                  "b",
                                  3))); // seat nibble 0 -> entry 0
    tickUntilIdle();
    // Nibble 4 maps to entry 2, nibble 8 to entry 3 and nibble 0 to entry 0. Names are decoded,
    // not copied byte for byte: 0x80 becomes '€'.
    EXPECT_EQ(state().SeatUserName[2], QStringLiteral("abcabc"));
    EXPECT_EQ(state().SeatUserName[3], QString(16, QLatin1Char('z')));
    EXPECT_EQ(state().SeatUserName[0], QString::fromUtf8("a€b"));
}

TEST_F(ReceiveTest, Command2KeepsByte16UntilTheNextCommand2)
{
    // Command 2 stores its byte 16 in Rinfo. The seat play after it, with byte 16 = 9, leaves that
    // value alone and is the only record dispatched.
    deliver(Record(cmd::CMD_TABLE_STATE, {{16, 7}}));
    deliver(Record(cmd::CMD_SEAT_PLAY, {{16, 9}}));
    tickUntilIdle();
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_EQ(state().Rinfo.byte16, 7);
}

TEST_F(ReceiveTest, ReadIndexMovesOnWhateverTheChatReceiveDoes)
{
    net->hooks.ChatReceive = [](RecvHeader &, GameMsg &) -> void {
        throw std::runtime_error("bad chat record");
    };
    // Starting 10 bytes before the end makes the 272-byte advance wrap: it ends at index 262.
    state().RecvRead = state().RecvWrite = kRingSize - 10;
    deliver(Record(cmd::CMD_CHAT, {{16, 0xB0}}));
    EXPECT_THROW(ReadRecvMsg(*net), std::runtime_error);
    EXPECT_EQ(state().RecvRead, (kRingSize - 10 + 272) % kRingSize);
}

TEST_F(ReceiveTest, ChatReceiveRunsInTheDecoderBeforeTheDispatcher)
{
    std::vector<QString> order;
    net->hooks.ChatReceive = [&](RecvHeader &info, GameMsg &) {
        order.push_back(QStringLiteral("chat"));
        info.seat = 2; // the chat receive replaces the seat by the relative seat
    };
    deliver(Record(cmd::CMD_CHAT, {{6, 0x04}}));
    tickUntilIdle();
    EXPECT_EQ(order, std::vector<QString>{QStringLiteral("chat")});
    // Rinfo keeps the header as the chat hook left it, so changes the hook makes reach later code.
    EXPECT_EQ(state().Rinfo.seat, 2);
}

TEST_F(ReceiveTest, A543ByteBacklogYieldsOneRecordAndKeepsTheRest)
{
    // 543 bytes: one whole record plus all but the last byte of the next.
    QByteArray bytes = Bytes(Numbered(0)) + Bytes(Numbered(1)).left(271);
    deliver(bytes);
    for (int i = 0; i < 6; ++i)
        TimerBong_Timer(*net);
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_EQ(RecvBytesWaiting(state()), 271);
    deliver(Bytes(Numbered(1)).right(1));
    tickUntilIdle();
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1], Numbered(1));
}

TEST_F(ReceiveTest, ReceivedTextsDecodeByTheGbkRule)
{
    // 0x41 and 0x42 are single-byte 'A' and 'B'. 0xB0 0xA1 is one two-byte character between them.
    const uint8_t bytes[] = {0x41, 0xB0, 0xA1, 0x42};
    EXPECT_EQ(gbk::decodeRecordText(bytes), QString::fromUtf8("A啊B"));
}

TEST_F(ReceiveTest, HandshakeBytesGoToTheProxyRingOnly)
{
    int arrivals = 0;
    net->hooks.ProxyDataArrival = [&] {
        ++arrivals;
    };
    // With ProxyRaw false, bytes go only to ProxyBuf and the ProxyDataArrival hook, and neither
    // RecvWrite nor DataPending changes.
    state().ProxyRaw = false;
    deliver(QByteArray("\x05\x02", 2));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(state().ProxyWritePos, 2);
    EXPECT_EQ(state().ProxyBuf[0], 5);
    EXPECT_EQ(state().RecvWrite, 0);
    EXPECT_FALSE(state().DataPending);

    // With ProxyRaw true, the same kind of read goes to the receive ring instead: the proxy hook
    // is not called, DataPending is set and RecvTick is reset to 0.
    state().ProxyRaw = true;
    state().RecvTick = 7;
    deliver(QByteArray("\x01", 1));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(state().RecvWrite, 1);
    EXPECT_TRUE(state().DataPending);
    EXPECT_EQ(state().RecvTick, 0);
}

TEST_F(ReceiveTest, FullReceiveRingRestoresTheLobbyAndEnds)
{
    int restored = 0;
    net->hooks.RestoreLobbyWindow = [&] {
        ++restored;
    };
    // Starting at 1000 makes the fill wrap around the end of the ring.
    state().RecvRead = state().RecvWrite = 1000;
    // The ring holds 0x21FFF unread bytes.
    deliver(QByteArray(kRingSize - 1, 'a'));
    EXPECT_FALSE(ended.ended());
    EXPECT_EQ(RecvBytesWaiting(state()), kRingSize - 1);

    ::testing::internal::CaptureStderr();
    // One more byte cannot fit. The session ends, the lobby is restored once, exactly one line is
    // logged, and the bytes already waiting stay as they were.
    deliver(QByteArray(1, 'b'));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended.ended());
    EXPECT_EQ(restored, 1);
    EXPECT_NE(err.find("receive buffer full"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(RecvBytesWaiting(state()), kRingSize - 1); // nothing was overwritten
}

TEST_F(ReceiveTest, FullProxyRingEndsToo)
{
    int restored = 0;
    net->hooks.RestoreLobbyWindow = [&] {
        ++restored;
    };
    state().ProxyRaw = false;
    ::testing::internal::CaptureStderr();
    // A single read as large as the whole proxy ring already overflows it.
    deliver(QByteArray(kProxyRingSize, 'p'));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended.ended());
    EXPECT_EQ(restored, 1);
    EXPECT_NE(err.find("proxy buffer full"), std::string::npos);
}

TEST_F(ReceiveTest, ServerCloseClosesTheSocketAndNothingElse)
{
    connectSocket();
    state().LoggedIn = true;
    // A close from the peer closes the socket once and leaves LoggedIn as it was.
    socket->peerClose();
    EXPECT_EQ(socket->State(), platform::sckClosed);
    EXPECT_EQ(socket->closeCount(), 1);
    EXPECT_TRUE(state().LoggedIn);
}

} // namespace
} // namespace quorvane::net::testing
