/*
 * Checks WrapLines, which cuts text into lines where every line after the first starts with one
 * space. Also checks ListAddWrapped, which appends those lines to a LineList, and PadLeft.
 */
#include "core/text_helpers.h"

#include "core/line_list.h"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(WrapLines, Cases)
{
    struct Case
    {
        const char *text;
        int width;
        QStringList lines;
    } cases[] = {
        {"", 4, {}},
        {"abcde", 4, {"abcde"}},
        {"abc", 4, {"abc"}},
        {"abcdefghij", 4, {"abcde", " fghi", " j"}},
        {"abcdefghijklmn", 4, {"abcde", " fghi", " jklm", " n"}},
        {"中文汉字测试", 4, {"中文汉", " 字测", " 试"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WrapLines(QString::fromUtf8(c.text), c.width), c.lines) << c.text;
}

TEST(WrapLines, CutsAtNul)
{
    EXPECT_TRUE(WrapLines(QString(QChar(0)) + "abc", 4).isEmpty());
    EXPECT_EQ(WrapLines(QString("ab") + QChar(0) + "cd", 4), QStringList{"ab"});
}

TEST(WrapLines, EveryCharacterOnceInOrder)
{
    const QString text = QString::fromUtf8("春眠不觉晓 spring sleep, 处处闻啼鸟 birds everywhere!");
    for (int width : {1, 2, 3, 5, 8, 13, 46}) {
        QString joined;
        const QStringList lines = WrapLines(text, width);
        for (int i = 0; i < lines.size(); ++i)
            joined += i == 0 ? lines[i] : lines[i].mid(1);
        EXPECT_EQ(joined, text) << width;
    }
}

TEST(ListAddWrapped, AppendsToTheList)
{
    LineList list;
    list.addItem("before");
    ListAddWrapped(&list, "abcdefghij", 4);
    EXPECT_EQ(list.lines(), QStringList({"before", "abcde", " fghi", " j"}));
    // A null list must be accepted without a crash.
    ListAddWrapped(nullptr, "no list", 4);
}

TEST(PadLeft, Cases)
{
    EXPECT_EQ(PadLeft("12", 5), "   12");
    EXPECT_EQ(PadLeft("123456", 5), "123456");
    // Padding counts characters: two Chinese characters padded to 3 get one space.
    EXPECT_EQ(PadLeft(QString::fromUtf8("中文"), 3), QString::fromUtf8(" 中文"));
    EXPECT_EQ(PadLeft("", 0), "");
}
