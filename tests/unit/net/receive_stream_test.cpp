// A steady stream from the server against the receive step, on a manual clock: the socket
// delivers a piece every so many milliseconds and the main timer ticks every 50 ms, each
// called in time order, with no real waiting.
#include "net/main_tick.h"
#include "net_fixture.h"

#include <algorithm>

namespace quorvane::net::testing {
namespace {

constexpr int kTickMs = 50;

// Record n of a stream: a seat play carrying n in bytes 16-17.
GameMsg Nth(int n)
{
    return Record(cmd::CMD_SEAT_PLAY, {{16, uint8_t(n)}, {17, uint8_t(n >> 8)}, {271, 0x5A}});
}
int NumberOf(const GameMsg &m)
{
    return m.b[16] | (m.b[17] << 8);
}

struct Stream
{
    int pieceBytes; // bytes per socket read
    int everyMs;    // between reads
    int forMs;      // how long the server keeps sending
};

struct Outcome
{
    std::vector<int> handled;        // record numbers in the order the dispatcher saw them
    std::vector<int> handledAtTick;  // the tick that handled each
    std::vector<int> completeAtTick; // per record: the first tick after its last byte arrived
    int ticks = 0;
    int mostPerTick = 0;
    // The most ticks in a row that found a whole record waiting and took none.
    int longestWait = 0;
    int firstStepTick = -1;
    bool ended = false;
    int32_t waitingAtEnd = 0;
};

class ReceiveStreamTest : public NetTest
{
protected:
    ReceiveStreamTest()
    {
        net->hooks.SeatPlay = [this](RecvHeader &, GameMsg &m) {
            out.handled.push_back(NumberOf(m));
            out.handledAtTick.push_back(tickNo);
        };
        net->hooks.RestoreLobbyWindow = [this] {
            ++lobbyRestored;
        };
        connectSocket();
    }

    // Runs the stream, then ticks on for a few seconds so that the backlog can drain.
    Outcome run(const Stream &s)
    {
        const int records = (s.forMs / s.everyMs + 1) * s.pieceBytes / int(kGameMsgSize) + 1;
        QByteArray bytes;
        for (int n = 0; n < records; ++n)
            bytes += Bytes(Nth(n));
        qsizetype sent = 0;
        int nextPieceMs = 5; // off the tick grid, so the order of events is never a tie
        int nextTickMs = kTickMs;
        int waited = 0;
        const int endMs = s.forMs + 5000;
        while (!ended.ended() && std::min(nextPieceMs, nextTickMs) <= endMs) {
            if (nextPieceMs < nextTickMs) {
                if (nextPieceMs < s.forMs) {
                    const QByteArray piece = bytes.mid(sent, s.pieceBytes);
                    deliver(piece);
                    if (ended.ended())
                        break;
                    const qsizetype before = sent;
                    sent += piece.size();
                    for (qsizetype end = (before / 272 + 1) * 272; end <= sent; end += 272)
                        out.completeAtTick.push_back(tickNo + 1);
                }
                nextPieceMs += s.everyMs;
                continue;
            }
            const bool whole = RecvBytesWaiting(state()) >= int32_t(kGameMsgSize);
            const size_t before = out.handled.size();
            ++tickNo;
            TimerBong_Timer(*net);
            const int took = int(out.handled.size() - before);
            out.mostPerTick = std::max(out.mostPerTick, took);
            if (took > 0 && out.firstStepTick < 0)
                out.firstStepTick = tickNo;
            waited = took > 0 ? 0 : waited + (whole ? 1 : 0);
            out.longestWait = std::max(out.longestWait, waited);
            nextTickMs += kTickMs;
        }
        out.ticks = tickNo;
        out.ended = ended.ended();
        out.waitingAtEnd = RecvBytesWaiting(state());
        return out;
    }

    Outcome out;
    int tickNo = 0;
    int lobbyRestored = 0;
};

std::vector<int> Sequence(size_t n)
{
    std::vector<int> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = int(i);
    return v;
}

TEST_F(ReceiveStreamTest, RecordsOneAtATimeKeepTheirTwoTickPace)
{
    const Outcome o = run({int(kGameMsgSize), 130, 3000});
    ASSERT_FALSE(o.ended);
    ASSERT_EQ(o.handled.size(), o.completeAtTick.size());
    EXPECT_EQ(o.handled, Sequence(o.handled.size()));
    // Each on the second tick after its arrival, never sooner.
    for (size_t i = 0; i < o.handled.size(); ++i)
        EXPECT_EQ(o.handledAtTick[i], o.completeAtTick[i] + 1) << "record " << i;
}

TEST_F(ReceiveStreamTest, PiecesEvery20MsFor30SecondsAreAllTakenOnePerStep)
{
    // 100 bytes every 20 ms: a record about every 54 ms, so bytes arrive between every two
    // ticks, and 551 records in all, more than the ring holds.
    const Outcome o = run({100, 20, 30000});
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(lobbyRestored, 0);
    EXPECT_EQ(o.handled, Sequence(551));
    EXPECT_EQ(o.mostPerTick, 1);
    // A whole record that the step finds once is taken the next time at the latest: on the
    // tick after both its last byte came and the record before it was taken.
    EXPECT_LE(o.longestWait, 1);
    for (size_t i = 1; i < o.handled.size(); ++i)
        ASSERT_LE(o.handledAtTick[i], std::max(o.completeAtTick[i], o.handledAtTick[i - 1]) + 1)
            << "record " << i;
}

TEST_F(ReceiveStreamTest, AFloodBeyondTheRingIsTakenOnePerTickUntilTheRingIsFull)
{
    // A whole record every 20 ms: 2.5 records a tick against one taken per tick.
    ::testing::internal::CaptureStderr();
    const Outcome o = run({int(kGameMsgSize), 20, 30000});
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(o.ended);
    EXPECT_EQ(lobbyRestored, 1);
    EXPECT_NE(err.find("receive buffer full"), std::string::npos);
    // One record per tick from the first step on, each in order and none lost.
    EXPECT_EQ(o.firstStepTick, 2);
    EXPECT_EQ(int(o.handled.size()), o.ticks - o.firstStepTick + 1);
    EXPECT_EQ(o.handled, Sequence(o.handled.size()));
    EXPECT_EQ(o.mostPerTick, 1);
    EXPECT_LE(o.longestWait, 1);
    // It ended only once 511 whole records waited and the next could not fit.
    EXPECT_EQ(o.waitingAtEnd, kRingSize - 1);
    EXPECT_EQ(o.completeAtTick.size(), o.handled.size() + 511);
}

} // namespace
} // namespace quorvane::net::testing
