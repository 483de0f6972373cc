/*
 * Checks that DecodeUserInfo turns a table-user record's bytes into UserDetail fields. WithBytes
 * places runs of bytes at given offsets in an otherwise empty CMD_TABLE_USERS record. Each test
 * then reads the decoded fields: text fields scanned as single and double bytes within fixed
 * bounds, little-endian numbers of several widths, and a second decode that must clear what the
 * first one set.
 */
#include "net/user_detail.h"
#include "net_fixture.h"

namespace quorvane::net::testing {
namespace {

using Fields = std::vector<std::pair<size_t, std::vector<uint8_t>>>;

GameMsg WithBytes(const Fields &fields)
{
    GameMsg m;
    m.setCmd(cmd::CMD_TABLE_USERS);
    for (const auto &[at, bytes] : fields)
        for (size_t i = 0; i < bytes.size(); ++i)
            m.b.at(at + i) = bytes[i];
    return m;
}

struct NameCase
{
    const char *what;
    Fields bytes;
    QString username;
};

TEST(DecodeUserInfo, DisplayNameScansSingleAndDoubleBytes)
{
    const std::vector<uint8_t> thirtyOne(31, 'a');
    const std::vector<uint8_t> thirtyTwo(32, 'b');
    // The name field runs from byte 16 to byte 47. A lead byte such as 0xC4 takes the byte after
    // it as one character.
    const std::vector<NameCase> cases = {
        {"stops at the first zero", {{16, {0x41, 0x42, 0x43, 0x00, 0x44}}}, "ABC"},
        {"a lead byte takes the next", {{16, {0x41, 0xC4, 0xE3, 0x00}}}, "A你"},
        {"fills the field without a zero", {{16, thirtyTwo}}, QString(32, QLatin1Char('b'))},
        {"a pair in the last two bytes",
         {{16, thirtyOne}, {46, {0xC4, 0xE3}}},
         QString(30, QLatin1Char('a')) + QStringLiteral("你")},
        // A lead byte at the field's end is taken alone; byte 48 (the face) is not its trail.
        {"a lone lead at the end",
         {{16, thirtyOne}, {47, {0xC4}}, {48, {0xE3}}},
         QString(31, QLatin1Char('a')) + QChar(0xFFFD)},
    };
    for (const NameCase &c : cases) {
        UserDetail d;
        DecodeUserInfo(d, WithBytes(c.bytes));
        EXPECT_EQ(d.username, c.username) << c.what;
    }
}

TEST(DecodeUserInfo, FieldsFromTheirBytes)
{
    // Numbers are little-endian. 0x2710 at byte 96 is 10000, bytes 00 00 05 00 at byte 144 are 5 ×
    // 65536, FF FF FF FF at byte 152 reads as -1, and 00 01 at byte 164 reads as 256.
    GameMsg m = WithBytes({
        {48, {'w', '1', '2', 0}},
        {64, {1}},
        {72, {0xB9, 0xDA, 0xBE, 0xFC}}, // 冠军
        {80, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {88, {0x03}},
        {96, {0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {112, {0xB8, 0xDF, 0xCA, 0xD6}}, // 高手
        {144, {0x00, 0x00, 0x05, 0x00}},
        {152, {0xFF, 0xFF, 0xFF, 0xFF}},
        {160, {0x05, 0x00, 0x00, 0x00}},
        {164, {0x00, 0x01, 0x00, 0x00}},
        {168, {'b', 'o', 'b', 0}},
        {184, {0xD5, 0xC6, 0xB9, 0xF1}}, // 掌柜
        {209, {7}},
        {210, {'a', 'b', 0, 'x'}},
        {218, {'1', '2', '3', '4', '5', '6', '7', '8'}},
        {226, {0x04, 0x01}},
    });
    UserDetail d;
    d.voiceByte = 3; // no record sets it
    DecodeUserInfo(d, m);
    EXPECT_EQ(d.face, QStringLiteral("w12"));
    EXPECT_EQ(d.sex, 1);
    EXPECT_EQ(d.cardTitle, QStringLiteral("冠军"));
    EXPECT_EQ(d.points, 1);
    EXPECT_EQ(d.member, 3);
    EXPECT_EQ(d.gold, 10000);
    EXPECT_EQ(d.levelName, QStringLiteral("高手"));
    EXPECT_EQ(d.chipInfo, 5 * 65536);
    EXPECT_EQ(d.count1, -1);
    EXPECT_EQ(d.wins, 5);
    EXPECT_EQ(d.losses, 256);
    EXPECT_EQ(d.uid, QStringLiteral("bob"));
    EXPECT_EQ(d.bracketTitle, QStringLiteral("掌柜"));
    EXPECT_EQ(d.vip, 7);
    EXPECT_EQ(d.voiceText1, QStringLiteral("ab"));
    EXPECT_EQ(d.voiceText2, QStringLiteral("12345678")); // ends at the field, not at 226
    // Bytes 04 01 at byte 226 give 0x0104.
    EXPECT_EQ(d.value226, 0x0104);
    EXPECT_EQ(d.voiceByte, 3);
}

TEST(DecodeUserInfo, PairsEndAtAZeroLeadByte)
{
    UserDetail d;
    // A zero lead byte ends the text even though a pair follows it. The level name keeps the one
    // pair that comes before its zero.
    DecodeUserInfo(d, WithBytes({{72, {0x00, 0x00, 0xB9, 0xDA}}, {112, {0xB8, 0xDF, 0x00, 0x41}}}));
    EXPECT_EQ(d.cardTitle, QString());
    EXPECT_EQ(d.levelName, QStringLiteral("高"));
}

TEST(DecodeUserInfo, ASecondRecordLeavesNoTraceOfTheFirst)
{
    UserDetail d;
    DecodeUserInfo(d, WithBytes({{16, {'o', 'l', 'd'}},
                                 {48, {'w', '5'}},
                                 {72, {0xB9, 0xDA}},
                                 {96, {0xFF, 0xFF}},
                                 {168, {'o'}},
                                 {184, {0xB9, 0xDA}},
                                 {209, {6}},
                                 {210, {'x'}}}));
    // An empty record must reset every field, setting the face to its default.
    DecodeUserInfo(d, WithBytes({}));
    EXPECT_EQ(d.username, QString());
    EXPECT_EQ(d.face, QStringLiteral("m1")); // no face: the first one
    EXPECT_EQ(d.cardTitle, QString());
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.uid, QString());
    EXPECT_EQ(d.bracketTitle, QString());
    EXPECT_EQ(d.vip, 0);
    EXPECT_EQ(d.voiceText1, QString());
}

TEST(DecodeUserInfo, LargeGoldKeepsItsMagnitude)
{
    UserDetail d;
    // Only the top byte is set. Read as unsigned, the gold is 2 to the 63rd, not a negative
    // number.
    DecodeUserInfo(d, WithBytes({{96, {0, 0, 0, 0, 0, 0, 0, 0x80}}}));
    EXPECT_EQ(d.gold, 9223372036854775808.0);
}

} // namespace
} // namespace quorvane::net::testing
