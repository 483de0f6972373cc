/*
 * Table-driven checks of the chat word filter and the quick-phrase file reader. The filter cases
 * pin down the removal order and that each listed word is removed in a single pass, so pieces
 * joined by a removal can survive. The phrase tests write a GBK-encoded ini file into a temporary
 * folder and read it back through LoadPhrases.
 */
#include "chat/chat_filter.h"
#include "chat/phrases.h"
#include "core/gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quorvane::chat {
namespace {

struct FilterCase
{
    const char *in;
    const char *out;
};

TEST(ChatFilter, RemovesEachWordOncePerPassInListOrder)
{
    // Each row is an input and its expected output; the input is streamed on failure to identify
    // the row.
    const FilterCase cases[] = {
        {"", ""},
        {"你好", "你好"},
        {"他妈的好牌", "好牌"},
        {"婊子养的", ""},           // the long form goes whole, before its short form
        {"婊婊子子", "婊子"},       // one pass per word: the joined word stays
        {"他妈他妈的的", "他妈的"}, // likewise
        {"黄色的花", "的花"},       // also the colour
        {"shit fuck", " "},
        {"Shit FUCK", "Shit FUCK"}, // letter case counts
        {"法轮功色情淫", ""},
        {"a她妈的b它妈的c", "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FilterChatText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ChatFilter, NamesLeadTheListAndEmptyNamesAreSkipped)
{
    const std::array<QString, 4> names{QStringLiteral("张三"), QString(), QStringLiteral("李"),
                                       QString()};
    // Names are removed before the word list, and the single character 李 goes wherever it appears,
    // so 李四 keeps only 四.
    EXPECT_EQ(FilterChatText(QStringLiteral("张三说李四好"), names), QStringLiteral("说四好"));
    // A name removed first can join the parts around it into a listed word, which then goes.
    EXPECT_EQ(FilterChatText(QStringLiteral("黄张三色"), names), QString());
}

TEST(PhraseFile, CountIsTheRoundedLeadingNumber)
{
    // Halves round to even (2.5 gives 2, 3.5 gives 4), negatives and non-numbers give 0, exponent
    // notation counts, and large values are clamped to kMaxPhrases.
    const std::pair<const char *, int> cases[] = {
        {"3", 3},   {" 4 ", 4}, {"2.5", 2}, {"3.5", 4},   {"5abc", 5},
        {"abc", 0}, {"", 0},    {"-2", 0},  {"1e2", 100}, {"100000", kMaxPhrases},
    };
    for (const auto &[text, n] : cases)
        EXPECT_EQ(PhraseCount(QString::fromUtf8(text)), n) << text;
}

class PhraseFileTest : public ::testing::Test
{
public:
    // Overwrites chat.ini with the GBK-encoded text and returns its path; a failed open is a
    // non-fatal test failure.
    QString write(const QString &text)
    {
        const QString path = dir.filePath(QStringLiteral("chat.ini"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(gbk::encode(text));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PhraseFileTest, ReadsBothListsInOrderWithBlanksForMissingKeys)
{
    // With num=3 and key 2 absent, the middle entry is blank, and spaces around values are
    // trimmed. phrase() answers empty for a list other than 1 or 2 and for an index out of range.
    const QString path = write(QStringLiteral("[Phrase1]\r\nnum=3\r\n1=  快点吧  \r\n3=再见\r\n"
                                              "[Phrase2]\r\nnum=2\r\n1=你好\r\n2=谢谢\r\n"));
    const PhraseLists lists = LoadPhrases(path);
    EXPECT_EQ(lists.List1,
              (QStringList{QStringLiteral("快点吧"), QString(), QStringLiteral("再见")}));
    EXPECT_EQ(lists.List2, (QStringList{QStringLiteral("你好"), QStringLiteral("谢谢")}));
    EXPECT_EQ(lists.phrase(1, 0), QStringLiteral("快点吧"));
    EXPECT_EQ(lists.phrase(2, 1), QStringLiteral("谢谢"));
    EXPECT_EQ(lists.phrase(2, 2), QString());
    EXPECT_EQ(lists.phrase(1, -1), QString());
    EXPECT_EQ(lists.phrase(3, 0), QString());
}

TEST_F(PhraseFileTest, MissingFileOrBadCountGivesEmptyLists)
{
    EXPECT_TRUE(LoadPhrases(dir.filePath(QStringLiteral("none.ini"))).List1.isEmpty());
    // num=many counts as 0 for Phrase1, and Phrase2 has no num key, so both lists stay empty
    // although entries follow.
    const PhraseLists lists =
        LoadPhrases(write(QStringLiteral("[Phrase1]\nnum=many\n1=a\n[Phrase2]\n1=b\n")));
    EXPECT_TRUE(lists.List1.isEmpty());
    EXPECT_TRUE(lists.List2.isEmpty());
}

TEST_F(PhraseFileTest, HugeCountIsClampedToWhatOneByteCanAddress)
{
    const PhraseLists lists = LoadPhrases(write(QStringLiteral("[Phrase2]\nnum=70000\n1=a\n")));
    EXPECT_EQ(lists.List2.size(), kMaxPhrases);
    EXPECT_EQ(lists.List2.first(), QStringLiteral("a"));
}

} // namespace
} // namespace quorvane::chat
