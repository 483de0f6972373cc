#include "core/gbk.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quorvane;

namespace {
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}
std::vector<uint8_t> bytes(const char *h)
{
    const QByteArray b = hex(h);
    return {b.begin(), b.end()};
}
} // namespace

// Pins the table: Microsoft's code page 936 (GBK with the euro sign at 0x80).
TEST(Gbk, EncodeTable)
{
    struct Case
    {
        const char *text;
        const char *gbk;
    } cases[] = {
        {"A", "41"},
        {"中", "d6d0"},
        {"啊", "b0a1"},
        {"€", "80"},
        {"红中", "baecd6d0"},
        {"，", "a3ac"},
        {"你好abc", "c4e3bac3616263"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gbk::encode(QString::fromUtf8(c.text)).toHex(), QByteArray(c.gbk)) << c.text;
        EXPECT_EQ(gbk::decode(hex(c.gbk)), QString::fromUtf8(c.text)) << c.gbk;
    }
}

TEST(Gbk, UnrepresentableBecomesQuestionMark)
{
    EXPECT_EQ(gbk::encode(QString::fromUtf8("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(gbk::encode(QString::fromUtf8("ア")).size(), 2); // katakana is in GBK
    EXPECT_EQ(gbk::encode(QString::fromUtf8("ᚠ")), QByteArray("?"));
}

TEST(Gbk, RecordTextRule)
{
    struct Case
    {
        const char *bytes;
        gbk::StopAtZero stop;
        QString text;
    } cases[] = {
        {"41b0a142", gbk::StopAtZero::Yes, QString::fromUtf8("A啊B")},
        {"410042", gbk::StopAtZero::Yes, "A"},
        {"410042", gbk::StopAtZero::No, QString("A") + QChar(0) + "B"},
        // A lead byte in the last position has no trail inside the field: dropped.
        {"4142b0", gbk::StopAtZero::Yes, "AB"},
        // A lead byte takes the next byte as trail even when it is zero; the pair is not
        // GBK and becomes the replacement character.
        {"b00041", gbk::StopAtZero::Yes, QString(QChar(0xFFFD)) + "A"},
        // 0x80 always leads a pair in records, never the euro sign.
        {"804141", gbk::StopAtZero::Yes, QString(QChar(0xFFFD)) + "A"},
        {"ff4141", gbk::StopAtZero::Yes, QString(QChar(0xFFFD)) + "A"},
    };
    for (const Case &c : cases) {
        const auto b = bytes(c.bytes);
        EXPECT_EQ(gbk::decodeRecordText(b, c.stop), c.text) << c.bytes;
    }
}

TEST(Gbk, IsSingleByteChar)
{
    EXPECT_TRUE(gbk::IsSingleByteChar("a"));
    EXPECT_TRUE(gbk::IsSingleByteChar("7"));
    EXPECT_FALSE(gbk::IsSingleByteChar(QString::fromUtf8("中")));
    EXPECT_FALSE(gbk::IsSingleByteChar(QString::fromUtf8("中a")));
    EXPECT_TRUE(gbk::IsSingleByteChar(QString::fromUtf8("😀"))); // written as '?'
}
