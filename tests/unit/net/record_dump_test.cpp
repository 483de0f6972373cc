/*
 * Tests DumpRecord, which renders a 272-byte record as text beginning with its decoded header
 * fields followed by hex bytes, and RecordReader, a reader over one record. Login and reconnect
 * records sent by the client show bytes 32 to 259 as "**". The same bytes of server records and of
 * other commands are shown in full. Every RecordReader read that does not fit inside the record
 * returns 0 and makes ok() false.
 */
#include "net/record_dump.h"
#include "net_fixture.h"

namespace quorvane::net::testing {
namespace {

GameMsg LoginRecord(uint8_t command)
{
    // Bytes 260 and 261 (0xAB, 0xCD) appear as "session abcd". The name at byte 16 lies before the
    // masked range, and the credential at byte 32 lies inside it.
    GameMsg m = Record(command, {{14, 1}, {260, 0xAB}, {261, 0xCD}});
    const QByteArray name("alice"), credential("s3cr3t-token");
    std::copy(name.begin(), name.end(), m.b.begin() + 16);
    std::copy(credential.begin(), credential.end(), m.b.begin() + 32);
    // Byte 259 is the last masked byte, so "7f" must not appear.
    m.b[259] = 0x7F;
    return m;
}

TEST(RecordDump, MasksTheCredentialOfTheClientsLoginAndReconnectRecords)
{
    for (uint8_t command : {cmd::CMD_LOGIN, cmd::CMD_RECONNECT}) {
        const QString dump = DumpRecord(LoginRecord(command), RecordFrom::Client);
        SCOPED_TRACE(dump.toStdString());
        EXPECT_TRUE(dump.startsWith(QStringLiteral("cmd %1 ").arg(command)));
        EXPECT_TRUE(dump.contains(QStringLiteral("session abcd")));
        // The name stays readable: 61 6c 69 63 65.
        EXPECT_TRUE(dump.contains(QStringLiteral("61 6c 69 63 65")));
        EXPECT_FALSE(dump.contains(QStringLiteral("73 33 63 72"))); // "s3cr"
        EXPECT_FALSE(dump.contains(QStringLiteral("7f")));
        // 259 - 32 + 1 = 228 masked bytes.
        EXPECT_EQ(dump.count(QStringLiteral("**")), 228); // bytes 32 to 259
    }
}

TEST(RecordDump, ShowsEveryByteOfOtherRecords)
{
    const QString fromServer = DumpRecord(LoginRecord(cmd::CMD_LOGIN), RecordFrom::Server);
    EXPECT_FALSE(fromServer.contains(QStringLiteral("**")));
    EXPECT_TRUE(fromServer.contains(QStringLiteral("73 33 63 72")));
    const QString chat = DumpRecord(LoginRecord(cmd::CMD_CHAT), RecordFrom::Client);
    EXPECT_FALSE(chat.contains(QStringLiteral("**")));

    GameMsg m = Record(cmd::CMD_SEAT_PLAY, {{6, 0x24}, {9, 2}, {15, 8}});
    // The values are the odd bytes 9, 11, 13 and 15, so 2 at byte 9 and 8 at byte 15 give 2,0,0,8.
    // Byte 6 = 0x24 gives seat 4.
    EXPECT_TRUE(DumpRecord(m, RecordFrom::Server)
                    .startsWith(QStringLiteral("cmd 6 seat 4 byte5 0 byte7 0 values 2,0,0,8 ")));
}

TEST(RecordReader, ReadsInsideAndFailsSafelyOutside)
{
    GameMsg m = Record(7, {{8, 0x04}, {9, 0x08}, {268, 0x80}, {269, 0x01}, {271, 0xFF}});
    RecordReader r(m);
    EXPECT_EQ(r.u8(3), 7);
    // Bytes 0x04, 0x08 read big-endian: 0x0408 = 1032.
    EXPECT_EQ(r.be16(8), 1032);
    // Bytes 80 01 00 FF read little-endian: 0xFF000180.
    EXPECT_EQ(r.le32(268), 0xFF000180u);
    EXPECT_EQ(r.bytes(268, 4).size(), 4u);
    EXPECT_TRUE(r.ok());

    struct Case
    {
        const char *name;
        std::function<uint64_t(RecordReader &)> read;
    };
    const std::vector<Case> outside = {
        {"byte 272",
         [](RecordReader &x) {
             return x.u8(272);
         }},
        {"be16 at 271",
         [](RecordReader &x) {
             // Each case needs at least one byte past index 271: be16 at 271, le32 at 269, le64 at
             // 265 (265 + 8 = 273) and 200 + 73 bytes.
             return x.be16(271);
         }},
        {"le32 at 269",
         [](RecordReader &x) {
             return x.le32(269);
         }},
        {"le64 at 265",
         [](RecordReader &x) {
             return x.le64(265);
         }},
        {"bytes past the end",
         [](RecordReader &x) {
             return x.bytes(200, 73).size();
         }},
        {"huge offset",
         [](RecordReader &x) {
             // A huge offset must fail rather than wrap around when the length is added.
             return x.bytes(SIZE_MAX, 2).size();
         }},
        {"index out of range",
         [](RecordReader &x) {
             // Byte 9 holds 8, which is not below the limit 8, so it fails. With limit 9, as
             // below, it returns 8.
             return x.index(9, 8);
         }},
    };
    for (const Case &c : outside) {
        // A fresh reader for each case, since one failure leaves ok() false.
        RecordReader x(m);
        EXPECT_EQ(c.read(x), 0u) << c.name;
        EXPECT_FALSE(x.ok()) << c.name;
    }
    RecordReader x(m);
    EXPECT_EQ(x.index(9, 9), 8u);
    EXPECT_TRUE(x.ok());
}

} // namespace
} // namespace quorvane::net::testing
