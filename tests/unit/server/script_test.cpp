/*
 * Tests the script parser, which turns a text conversation into numbered steps, along with
 * BuildRecord, which turns a send step into a message, and Matches, which compares a received
 * message with an expect step. Parse errors must name the script line they come from.
 */
#include "script.h"

#include <gtest/gtest.h>

namespace quorvane::server {
namespace {

TEST(ServerScript, ReadsAConversation)
{
    ParseError error;
    const auto script = ParseScript(QString::fromUtf8(R"(
# the client logs in
accept within 3000
expect login @16="alice" @32="x y \"z\"" within 2000
send 18 @9=1 @10=0x0a @260=hex:abcd @12=be16:1032 @268=le32:384 split 100,1 every 5
ignore keep-alive 7
raw 0001ff
wait 250
send chat @16="你好"
expect any
expect-close within 100
close
)"),
                                    &error);
    ASSERT_TRUE(script) << error.line << ": " << error.message.toStdString();
    const auto &s = script->steps;
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].kind, Step::Kind::Accept);
    EXPECT_EQ(s[0].ms, 3000);
    EXPECT_EQ(s[0].line, 3);

    EXPECT_EQ(s[1].kind, Step::Kind::Expect);
    EXPECT_EQ(s[1].command, 18);
    ASSERT_EQ(s[1].fields.size(), 2u);
    EXPECT_EQ(s[1].fields[1].offset, 32u);
    // Inside quotes, backslash-quote yields a plain quote and spaces are kept.
    EXPECT_EQ(s[1].fields[1].bytes, QByteArray("x y \"z\""));

    const GameMsg sent = BuildRecord(s[2]);
    // The command lands at byte 3 of the record.
    EXPECT_EQ(sent.b[3], 18);
    EXPECT_EQ(sent.b[9], 1);
    EXPECT_EQ(sent.b[10], 10);
    EXPECT_EQ(sent.be16(12), 1032);
    EXPECT_EQ(sent.le32(268), 384u);
    EXPECT_EQ(sent.b[260], 0xAB);
    EXPECT_EQ(sent.b[261], 0xCD);
    EXPECT_EQ(s[2].split, (std::vector<int>{100, 1}));
    EXPECT_EQ(s[2].everyMs, 5);

    // A name and a number both work here: keep-alive resolves to 24.
    EXPECT_EQ(s[3].commands, (std::vector<int>{24, 7}));
    EXPECT_EQ(s[4].raw, QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(s[5].ms, 250);
    const GameMsg chat = BuildRecord(s[6]);
    // Quoted text is not stored as UTF-8 bytes, which would start with 0xE4.
    EXPECT_EQ(chat.b[16], 0xC4);
    EXPECT_EQ(chat.b[17], 0xE3);
    // "any" parses to command -1.
    EXPECT_EQ(s[7].command, -1);
    EXPECT_EQ(s[8].kind, Step::Kind::ExpectClose);
    EXPECT_EQ(s[9].kind, Step::Kind::Close);
}

TEST(ServerScript, SaysWhichLineIsWrong)
{
    const std::vector<std::pair<const char *, const char *>> bad = {
        {"sned 18", "unknown step"},
        {"send nothing", "unknown command"},
        {"send 256", "unknown command"},
        {"send 18 @272=1", "bad field"},
        {"send 18 @270=be32:1", "runs past"},
        {"send 18 @16=300", "not a byte"},
        {"send 18 @16=be16:70000", "does not fit"},
        {"send 18 @16=hex:abc", "bad hex"},
        {"send 18 @16=\"open", "unterminated"},
        {"send 18 within 100", "unexpected"},
        {"expect 18 split 3", "unexpected"},
        {"expect", "which command"},
        {"wait", "wait MS"},
        {"wait soon", "bad time"},
        {"close now", "takes nothing"},
        {"raw", "needs bytes"},
        {"ignore", "ignore what"},
    };
    for (const auto &[line, why] : bad) {
        ParseError error;
        EXPECT_FALSE(ParseScript(QStringLiteral("accept\n") + QString::fromUtf8(line), &error))
            << line;
        EXPECT_EQ(error.line, 2) << line;
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(why)))
            << line << ": " << error.message.toStdString();
    }
}

TEST(ServerScript, MatchesCommandAndChosenBytesOnly)
{
    // "action" resolves to command 7, as byte 3 below shows.
    const auto script = ParseScript(QStringLiteral("expect action @7=42 @260=hex:0102"));
    ASSERT_TRUE(script);
    const Step &step = script->steps.at(0);
    GameMsg m;
    m.b[3] = 7;
    m.b[7] = 42;
    m.b[260] = 1;
    m.b[261] = 2;
    m.b[100] = 99; // not asked for
    EXPECT_TRUE(Matches(step, m));
    QString why;
    m.b[261] = 3;
    EXPECT_FALSE(Matches(step, m, &why));
    // The message names the first differing byte and the offset of the field it belongs to.
    EXPECT_EQ(why, QStringLiteral("byte 261 differs (field @260)"));
    m.b[3] = 6;
    EXPECT_FALSE(Matches(step, m, &why));
    // Byte 261 still differs, yet the command is reported, so the command is checked first.
    EXPECT_EQ(why, QStringLiteral("command 6, expected 7"));
}

} // namespace
} // namespace quorvane::server
