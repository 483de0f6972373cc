/*
 * Checks classIniFile and the profile engine beneath it against real files in a temporary folder.
 * The fixture gives every test a fresh folder with no file in it. It also reads or replaces the
 * raw bytes directly, so a test can check exactly what was written or feed in a file written by
 * other software. The cases cover missing and unwritable files, CRLF output, names compared
 * without regard to case, GBK text on disk, trimming and the 1023-byte value cut, and deletion.
 * They also cover rereading after the file changes outside, the size cap, refused writes, and
 * several changes made in one rewrite.
 */
#include "core/ini_file.h"

#include "core/gbk.h"
#include "platform/profile_ini.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane;

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ini.setINIFileName(dir.filePath("userinfo.ini")); }
    QByteArray contents() const
    {
        QFile f(ini.INIFileName());
        // A file that cannot be opened reads as no bytes, so a missing file and an empty one look
        // the same here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setContents(const QByteArray &bytes)
    {
        QFile f(ini.INIFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    classIniFile ini;
};

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNotCreated)
{
    // Reading a key, deleting a key and deleting a section on a missing file all leave the file
    // missing.
    EXPECT_EQ(ini.GetIniKey("chip", "value"), "");
    EXPECT_FALSE(QFile::exists(ini.INIFileName()));
    ini.DelIniKey("chip", "value");
    ini.DelIniSec("chip");
    EXPECT_FALSE(QFile::exists(ini.INIFileName()));
}

TEST_F(IniFileTest, WriteCreatesFileSectionAndKeyAndReplaces)
{
    ini.WriteIniKey("chip", "value", "12");
    EXPECT_EQ(ini.GetIniKey("chip", "value"), "12");
    ini.WriteIniKey("chip", "other", "x");
    ini.WriteIniKey("chip", "value", "13");
    ini.WriteIniKey("second", "value", "s");
    // A replaced value keeps its line, a new key goes at the end of its section, a new section
    // goes at the end of the file, and every line ends in CRLF.
    EXPECT_EQ(contents(), "[chip]\r\nvalue=13\r\nother=x\r\n[second]\r\nvalue=s\r\n");
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase)
{
    ini.WriteIniKey("Chip", "Value", "1");
    EXPECT_EQ(ini.GetIniKey("CHIP", "value"), "1");
    ini.WriteIniKey("chip", "VALUE", "2");
    EXPECT_EQ(ini.GetIniKey("Chip", "Value"), "2");
    // The second write replaced the first line despite the different case, leaving a single value=
    // line.
    EXPECT_EQ(contents().toLower().count("value="), 1);
}

TEST_F(IniFileTest, GbkSectionsKeysAndValues)
{
    const QString section = QString::fromUtf8("juNum:3");
    const QString key = QString::fromUtf8("name( 0 )");
    const QString value = QString::fromUtf8("张三丰 胜");
    ini.WriteIniKey(section, key, value);
    ini.WriteIniKey(QString::fromUtf8("玩家"), QString::fromUtf8("昵称"),
                    QString::fromUtf8("小明"));
    EXPECT_EQ(ini.GetIniKey(section, key), value);
    EXPECT_EQ(ini.GetIniKey(QString::fromUtf8("玩家"), QString::fromUtf8("昵称")),
              QString::fromUtf8("小明"));
    // The value is stored on disk as its GBK bytes.
    EXPECT_TRUE(contents().contains(gbk::encode(value)));
}

TEST_F(IniFileTest, DoubleByteNamesAreNotCaseFolded)
{
    // 0xC4 0x41 and 0xC4 0x61 differ only in a trail byte that looks like a letter.
    setContents(QByteArray::fromHex("5bc4415d0d0a6b3d310d0a")); // [\xC4A]\r\nk=1
    // Only the exact trail byte 0x41 matches; the same lead byte with 0x61 makes a different name
    // and finds nothing.
    EXPECT_EQ(ini.GetIniKey(gbk::decode(QByteArray::fromHex("c441")), "k"), "1");
    EXPECT_EQ(ini.GetIniKey(gbk::decode(QByteArray::fromHex("c461")), "k"), "");
}

TEST_F(IniFileTest, ValuesAreTrimmedAndCut)
{
    ini.WriteIniKey("s", "spaced", "   padded value  ");
    EXPECT_EQ(ini.GetIniKey("s", "spaced"), "padded value");

    const QString longValue(1500, QLatin1Char('z'));
    ini.WriteIniKey("s", "long", longValue);
    // Values come back cut to 1023 bytes; with single-byte text that is 1023 characters.
    EXPECT_EQ(ini.GetIniKey("s", "long"), longValue.left(1023));

    // 1023 bytes end in the middle of a double-byte character: it is left out whole.
    const QString wide = QString(1022, QLatin1Char('a')) + QString::fromUtf8("中");
    ini.WriteIniKey("s", "wide", wide);
    EXPECT_EQ(ini.GetIniKey("s", "wide"), QString(1022, QLatin1Char('a')));
}

TEST_F(IniFileTest, DeleteSectionAndKey)
{
    ini.WriteIniKey("a", "k1", "1");
    ini.WriteIniKey("a", "k2", "2");
    ini.WriteIniKey("b", "k1", "b1");
    ini.DelIniKey("a", "k1");
    EXPECT_EQ(ini.GetIniKey("a", "k1"), "");
    EXPECT_EQ(ini.GetIniKey("a", "k2"), "2");

    const QByteArray before = contents();
    ini.DelIniKey("a", "nothing");
    ini.DelIniSec("nothing");
    EXPECT_EQ(contents(), before);

    ini.DelIniSec("a");
    EXPECT_EQ(ini.GetIniKey("a", "k2"), "");
    EXPECT_EQ(ini.GetIniKey("b", "k1"), "b1");
    EXPECT_EQ(contents(), "[b]\r\nk1=b1\r\n");
}

TEST_F(IniFileTest, ReadsFilesWrittenElsewhere)
{
    // LF line ends, a comment, spaces around the key and the value, and a line with no '=' are all
    // accepted when reading.
    setContents("; comment\n[Main]\n  Key One = some value \nbroken line\n[Other]\nx=1\n");
    EXPECT_EQ(ini.GetIniKey("main", "key one"), "some value");
    EXPECT_EQ(ini.GetIniKey("other", "x"), "1");
    ini.WriteIniKey("Main", "added", "2");
    // The rewrite keeps the comment and the broken line as they were and puts every line on CRLF.
    // It inserts the new key after the section's last line, before the next header.
    EXPECT_EQ(contents(), "; comment\r\n[Main]\r\n  Key One = some value \r\nbroken line\r\n"
                          "added=2\r\n[Other]\r\nx=1\r\n");
}

TEST_F(IniFileTest, UnwritableFileIsIgnored)
{
    ini.setINIFileName(dir.filePath("no/such/folder/x.ini"));
    // The folder does not exist, so the write has nowhere to go and a read finds nothing.
    ini.WriteIniKey("a", "b", "c");
    EXPECT_EQ(ini.GetIniKey("a", "b"), "");
}

TEST(IniJoinPath, StripsSeparatorsAtTheJoin)
{
    // Every separator at the end of the first part and at the start of the second is dropped, and
    // a single '/' joins them; separators elsewhere are kept.
    EXPECT_EQ(classIniFile::JoinPath("C:\\game\\\\", "\\\\info.dw"), "C:\\game/info.dw");
    EXPECT_EQ(classIniFile::JoinPath("/opt/q/", "/chat.ini"), "/opt/q/chat.ini");
    EXPECT_EQ(classIniFile::JoinPath("/opt/q", "chat.ini"), "/opt/q/chat.ini");
}

// The engine keeps a file's parse between calls; these check that it never answers from a
// parse of contents the file no longer has.
class IniFileChangeTest : public IniFileTest
{
protected:
    // Sets the modification time, so a test can make two writes share a time and differ only in
    // size, or differ only in time.
    void setModified(const QString &path, const QDateTime &when)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
};

TEST_F(IniFileChangeTest, FileChangedOnDiskIsReadAfresh)
{
    // Each case changes the file in one way the engine must notice: a longer file with the same
    // time, a same-size file with a new time, and a different file of the same size and time moved
    // over the path.
    enum class Change { LongerInPlace, SameSizeNewTime, SameSizeAndTimeReplaced };
    for (const Change change :
         {Change::LongerInPlace, Change::SameSizeNewTime, Change::SameSizeAndTimeReplaced}) {
        SCOPED_TRACE(int(change));
        setContents("[a]\r\nk=1\r\n");
        setModified(ini.INIFileName(), when);
        ASSERT_EQ(ini.GetIniKey("a", "k"), "1");
        switch (change) {
        case Change::LongerInPlace:
            setContents("[a]\r\nk=22\r\n");
            setModified(ini.INIFileName(), when);
            break;
        case Change::SameSizeNewTime:
            setContents("[a]\r\nk=2\r\n");
            setModified(ini.INIFileName(), when.addSecs(1));
            break;
        case Change::SameSizeAndTimeReplaced: {
            // Another program writing a new file and renaming it over, within the same tick.
            const QString other = dir.filePath("other.ini");
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[a]\r\nk=2\r\n");
            f.close();
            setModified(other, when);
            QFile::remove(ini.INIFileName());
            ASSERT_TRUE(QFile::rename(other, ini.INIFileName()));
            break;
        }
        }
        // Without a reread, each case would answer 1 from the parse taken above.
        EXPECT_EQ(ini.GetIniKey("a", "k"), change == Change::LongerInPlace ? "22" : "2");
    }
}

TEST_F(IniFileChangeTest, WriteAfterAnOutsideChangeKeepsIt)
{
    ini.WriteIniKey("a", "k", "1");
    ASSERT_EQ(ini.GetIniKey("a", "k"), "1");
    setContents("[a]\r\nk=1\r\nouter=2\r\n");
    setModified(ini.INIFileName(), when);
    // The write must start from the file as it now is, so the key added outside survives next to
    // the new one.
    ini.WriteIniKey("a", "mine", "3");
    EXPECT_EQ(contents(), "[a]\r\nk=1\r\nouter=2\r\nmine=3\r\n");
    EXPECT_EQ(ini.GetIniKey("a", "outer"), "2");
}

TEST_F(IniFileChangeTest, DeletedFileReadsEmpty)
{
    ini.WriteIniKey("a", "k", "1");
    ASSERT_EQ(ini.GetIniKey("a", "k"), "1");
    ASSERT_TRUE(QFile::remove(ini.INIFileName()));
    // A parse kept from before the deletion must not answer.
    EXPECT_EQ(ini.GetIniKey("a", "k"), "");
}

TEST_F(IniFileTest, FileAboveTheSizeCapGivesDefaultsAndIsNotWritten)
{
    const qint64 cap = platform::profile::kMaxFileBytes;
    QByteArray bytes = "[a]\r\nk=1\r\n[filler]\r\n";
    const QByteArray filler = "f=" + QByteArray(78, 'x') + "\r\n";
    // Filler lines of 82 bytes are added while the next one still fits. A line of ';' then brings
    // the size to exactly the cap, with two of its bytes being the CRLF.
    while (bytes.size() + filler.size() <= cap)
        bytes += filler;
    bytes += QByteArray(cap - bytes.size() - 2, ';') + "\r\n";
    ASSERT_EQ(bytes.size(), cap);
    setContents(bytes);
    EXPECT_EQ(ini.GetIniKey("a", "k"), "1") << "a file at the cap is read";

    // One byte over the cap, a read gives the default. Both the write and the section delete leave
    // the file untouched, as its size and first lines show.
    setContents(bytes + "x");
    EXPECT_EQ(ini.GetIniKey("a", "k"), "");
    ini.WriteIniKey("a", "k", "2");
    ini.DelIniSec("filler");
    EXPECT_EQ(QFileInfo(ini.INIFileName()).size(), cap + 1);
    EXPECT_TRUE(contents().startsWith("[a]\r\nk=1\r\n"));

    // A write that would take the file above the cap leaves it as it was.
    setContents(bytes);
    // Going from 1 to 22 adds one byte to a file already at the cap, so the write is refused.
    ini.WriteIniKey("a", "k", "22");
    EXPECT_EQ(ini.GetIniKey("a", "k"), "1");
    EXPECT_EQ(contents(), bytes);
}

TEST_F(IniFileTest, ARefusedWriteKeepsTheParseAndTheFile)
{
    // A file at the cap: any longer value would take it past.
    QByteArray bytes = "[a]\r\nk=1\r\n;";
    // The semicolon line pads the file to exactly the cap.
    bytes += QByteArray(platform::profile::kMaxFileBytes - bytes.size() - 2, 'c') + "\r\n";
    setContents(bytes);
    ASSERT_EQ(ini.GetIniKey("a", "k"), "1");
    // Takes a snapshot of the engine's counters, so the test can show that the refused writes did
    // not cause another parse.
    const auto before = platform::profile::EngineCounts();
    ini.WriteIniKey("a", "k", "22");
    // The batch is refused as a whole: neither k nor the new key changes.
    ini.WriteIniKeys("a", {{"k", "3"}, {"new", "4"}});
    EXPECT_EQ(ini.GetIniKey("a", "k"), "1");
    EXPECT_EQ(ini.GetIniKey("a", "new"), "");
    EXPECT_EQ(platform::profile::EngineCounts().parses, before.parses) << "parsed again";
    EXPECT_EQ(contents(), bytes);
}

TEST_F(IniFileTest, SeveralChangesInOneRewrite)
{
    setContents("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n[c]\r\nw=0\r\n");
    // Reading first makes the engine parse and index the file before the batch runs.
    ASSERT_EQ(ini.GetIniKey("c", "w"), "0"); // the file is indexed
    // A Change with no value deletes the key. A later change to the same key, even in another
    // case, replaces the earlier one in the batch.
    const auto before = platform::profile::EngineCounts();
    using platform::profile::Change;
    // Keys added to a section shift those below it; later changes must still find them.
    ASSERT_TRUE(platform::profile::WritePrivateProfileStrings(
        {Change{"a", "p", "1"}, Change{"b", "q", "2"}, Change{"a", "P", "3"},
         Change{"c", "w", std::nullopt}, Change{"d", "n", "4"}, Change{"d", "m", "5"},
         Change{"b", "y", "6"}},
        ini.INIFileName()));
    // All seven changes go into a single rewrite of the file.
    EXPECT_EQ(platform::profile::EngineCounts().rewrites, before.rewrites + 1);
    // In [a] the new key lands before the blank line. [c] keeps its header after losing its only
    // key. The new [d] comes last, with its keys in batch order.
    EXPECT_EQ(contents(), "[a]\r\nx=1\r\nP=3\r\n\r\n[b]\r\ny=6\r\nq=2\r\n[c]\r\n"
                          "[d]\r\nn=4\r\nm=5\r\n");
    ini.WriteIniKeys("c", {{"v", "7"}, {"V", "8"}});
    // v and V are one key, so the later value, 8, wins.
    EXPECT_EQ(ini.GetIniKey("c", "v"), "8");
    EXPECT_EQ(ini.GetIniKey("d", "m"), "5");
    EXPECT_EQ(ini.GetIniKey("b", "q"), "2");
}

TEST(IniWholeText, AFileAboveTheCapReadsEmpty)
{
    QTemporaryDir dir;
    classIniFile ini;
    ini.setINIFileName(dir.filePath("rule.ini"));
    for (const qint64 size : {kMaxWholeTextBytes, kMaxWholeTextBytes + 1}) {
        QFile f(ini.INIFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'r'));
        f.close();
        // ReadWholeText returns the whole file up to kMaxWholeTextBytes, and nothing at all one
        // byte above that.
        EXPECT_EQ(ini.ReadWholeText().size(), size > kMaxWholeTextBytes ? 0 : size);
    }
}
