/*
 * Checks how outgoing records are stamped and stored in the send ring. SendGameMsg fills in the
 * chat text, the own name, the session code and the action tag before queueing a record.
 * QueueSendMsg adds the session code to the record it queues, and the main tick sends queued
 * records from the ring to the socket. peekQueued reads straight from SendBuf, so each test sees
 * the exact bytes that were queued, including when a record wraps past the ring's end or the ring
 * is full.
 */
#include "core/gbk.h"
#include "net/main_tick.h"
#include "net/send_queue.h"
#include "net_fixture.h"

namespace quorvane::net::testing {
namespace {

class SendQueueTest : public NetTest
{
protected:
    // The record at the send ring's read index, without taking it.
    GameMsg peekQueued(int index = 0)
    {
        GameMsg m;
        for (size_t i = 0; i < kGameMsgSize; ++i)
            m.b[i] = state().SendBuf[size_t((state().SendRead + index * 272 + int(i)) % kRingSize)];
        return m;
    }
    GameMsg chat(uint8_t kind = 0)
    {
        // Byte 9 is the chat kind. Kinds 1 to 3 make SendGameMsg add the own name, as
        // OwnNameFollowsOnlyPhrasesAndEmoticons checks.
        GameMsg m = Record(cmd::CMD_CHAT, {{6, 1}, {9, kind}});
        return m;
    }
};

TEST_F(SendQueueTest, ChatWithEmptyTextIsNotQueuedAndFlagsStay)
{
    // A non-zero idle tick shows whether the dropped chat would have reset it.
    state().SendIdleTick = 5;
    GameMsg m = chat();
    SendGameMsg(*client, m);
    EXPECT_EQ(SendBytesWaiting(state()), 0);
    EXPECT_FALSE(state().SendPending);
    EXPECT_EQ(state().SendIdleTick, 5);
}

TEST_F(SendQueueTest, ChatTextIsCutToHundredCharactersAndEmptiedAfterwards)
{
    state().ChatText = QString(150, QLatin1Char('x'));
    GameMsg m = chat();
    SendGameMsg(*client, m);
    const GameMsg q = peekQueued();
    // Text starts at byte 16. The 150 characters are cut to 100, which fill bytes 16 to 115, and
    // byte 116 ends them.
    for (size_t i = 16; i < 116; ++i)
        ASSERT_EQ(q.b[i], 'x') << i;
    EXPECT_EQ(q.b[116], 0);
    EXPECT_TRUE(state().ChatText.isEmpty());
    EXPECT_TRUE(state().SendPending);
    EXPECT_EQ(state().SendIdleTick, 0);
}

TEST_F(SendQueueTest, MixedTextTakesOneByteForAsciiAndTwoForChinese)
{
    state().ChatText = QString::fromUtf8("a啊b你");
    GameMsg m = chat();
    SendGameMsg(*client, m);
    const GameMsg q = peekQueued();
    // The text is written as GBK: ASCII takes one byte and each Chinese character two. The four
    // characters therefore fill bytes 16 to 21, and byte 22 is the zero.
    const std::vector<uint8_t> expected = {'a', 0xB0, 0xA1, 'b', 0xC4, 0xE3, 0};
    EXPECT_EQ(std::vector<uint8_t>(q.b.begin() + 16, q.b.begin() + 23), expected);
}

TEST_F(SendQueueTest, OwnNameFollowsOnlyPhrasesAndEmoticons)
{
    client->hand.custom[0].name = QStringLiteral("alice");
    struct Case
    {
        uint8_t kind;
        bool name;
    };
    for (const Case c :
         {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.kind);
        // Each case starts from an empty ring, so peekQueued sees only this case's record.
        ResetRingBuffers(state());
        state().ChatText = QStringLiteral("hi");
        GameMsg m = chat(c.kind);
        m.b[230] = 0x55; // stale bytes past the text are cleared
        SendGameMsg(*client, m);
        const GameMsg q = peekQueued();
        const QByteArray at217(reinterpret_cast<const char *>(q.data()) + 217, 5);
        // Only kinds 1 to 3 put the own name at byte 217. "alice" fills bytes 217 to 221, and byte
        // 222 ends it.
        EXPECT_EQ(at217, c.name ? QByteArray("alice") : QByteArray(5, 0));
        EXPECT_EQ(q.b[222], 0);
        EXPECT_EQ(q.b[230], 0);
    }
}

TEST_F(SendQueueTest, LongOwnNameStopsAtByte254WithoutSplittingACharacter)
{
    // 37 ASCII characters then Chinese: the name may take bytes 217 to 254 (38 bytes).
    client->hand.custom[0].name = QString(37, QLatin1Char('n')) + QString::fromUtf8("啊啊");
    // Bytes 260 and 261 must still hold the session code, which shows the name stays inside its
    // own area.
    state().SessionCode = {0xAB, 0xCD};
    state().ChatText = QStringLiteral("x");
    GameMsg m = chat(2);
    SendGameMsg(*client, m);
    const GameMsg q = peekQueued();
    EXPECT_EQ(q.b[253], 'n');
    EXPECT_EQ(q.b[254], 0); // the double-byte character does not fit in the one byte left
    EXPECT_EQ(q.b[260], 0xAB);
    EXPECT_EQ(q.b[261], 0xCD);
}

TEST_F(SendQueueTest, EveryRecordCarriesSessionCodeAndActionRecordsTheActionTag)
{
    state().SessionCode = {0x12, 0x34};
    state().ActionTag = 0x77;
    state().ChatText = QStringLiteral("t");
    std::vector<GameMsg> records = {Record(cmd::CMD_ACTION, {{7, 9}}), chat(),
                                    Record(cmd::CMD_KEEP_ALIVE, {{7, 9}}),
                                    Record(cmd::CMD_LEAVE, {{7, 9}})};
    for (GameMsg &m : records)
        SendGameMsg(*client, m);
    GameMsg plain = Record(cmd::CMD_PROP, {{7, 9}});
    QueueSendMsg(*client, plain);
    // Five records of 272 bytes each: four went through SendGameMsg and the plain one through
    // QueueSendMsg.
    ASSERT_EQ(SendBytesWaiting(state()), 5 * 272);
    for (int i = 0; i < 5; ++i) {
        const GameMsg q = peekQueued(i);
        SCOPED_TRACE(int(q.cmd()));
        EXPECT_EQ(q.b[260], 0x12);
        EXPECT_EQ(q.b[261], 0x34);
        // Byte 7 becomes the action tag only for CMD_ACTION. The chat record was built without
        // byte 7, and the others keep the 9 they were given.
        EXPECT_EQ(q.b[7], q.cmd() == cmd::CMD_ACTION ? 0x77 : q.cmd() == cmd::CMD_CHAT ? 0 : 9);
    }
}

TEST_F(SendQueueTest, FullRingDropsNewRecordsAndKeepsTheUnsentOnes)
{
    // The ring holds 511 whole records: a 512th would make it look empty.
    for (int i = 0; i < 511; ++i) {
        // Bytes 16 and 17 hold the record's index, so the records that remain can be told apart
        // after the drop.
        GameMsg m = Record(cmd::CMD_KEEP_ALIVE, {{16, uint8_t(i)}, {17, uint8_t(i >> 8)}});
        QueueSendMsg(*client, m);
    }
    EXPECT_EQ(state().SendDropped, 0u);
    GameMsg extra = Record(cmd::CMD_ACTION);
    SendGameMsg(*client, extra);
    EXPECT_EQ(state().SendDropped, 1u);
    EXPECT_EQ(SendBytesWaiting(state()), 511 * 272);
    // The oldest and newest queued records are untouched by the dropped one.
    EXPECT_EQ(peekQueued(0).b[16], 0);
    EXPECT_EQ(peekQueued(510).b[16], uint8_t(510));

    // Once one has gone out, there is room again.
    connectSocket();
    // One tick sends the oldest record, which frees one 272-byte slot.
    TimerBong_Timer(*net);
    ASSERT_EQ(sentRecords().size(), 1u);
    SendGameMsg(*client, extra);
    EXPECT_EQ(state().SendDropped, 1u);
    // The read index has moved on by one record, so the new record is the 511th behind it, at
    // index 510.
    EXPECT_EQ(peekQueued(510).cmd(), cmd::CMD_ACTION);
}

TEST_F(SendQueueTest, RecordsWrappingTheRingEndLeaveIntact)
{
    // Starting 100 bytes before the end makes the first 272-byte record wrap to the ring's start.
    state().SendRead = state().SendWrite = kRingSize - 100;
    connectSocket();
    // Marks on the first and last bytes of each record show that both halves arrive, in order.
    GameMsg a = Record(cmd::CMD_ACTION, {{20, 0xA1}, {271, 0xA2}});
    GameMsg b = Record(cmd::CMD_KEEP_ALIVE, {{0, 0xB0}, {271, 0xB2}});
    SendGameMsg(*client, a);
    QueueSendMsg(*client, b);
    EXPECT_LT(state().SendWrite, kRingSize - 100); // wrapped
    for (int i = 0; i < 3; ++i)
        TimerBong_Timer(*net);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], a);
    EXPECT_EQ(sent[1], b);
}

TEST_F(SendQueueTest, ResetsSetIndexesBack)
{
    state().RecvRead = 3, state().RecvWrite = 4, state().SendRead = 5, state().SendWrite = 6;
    state().ProxyReadPos = 7, state().ProxyWritePos = 8;
    // The ring reset zeroes the receive and send indexes but leaves the proxy positions alone;
    // those need ResetProxyBuffer.
    ResetRingBuffers(state());
    EXPECT_EQ(state().RecvRead + state().RecvWrite + state().SendRead + state().SendWrite, 0);
    EXPECT_EQ(state().ProxyReadPos, 7);
    ResetProxyBuffer(state());
    EXPECT_EQ(state().ProxyReadPos + state().ProxyWritePos, 0);
}

} // namespace
} // namespace quorvane::net::testing
