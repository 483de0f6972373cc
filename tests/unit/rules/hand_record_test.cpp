/*
 * Checks how a hand's record is stored in an INI-style file and read back. SaveJuRecord writes
 * GBK-encoded keys under the section "juNum:N": name( i ), PicIndex( i ), count( i ), count( i )(
 * j ) and count( i ) ForeColor. ReadJuRecord parses them into names, picIndex, lists and colours.
 * LoadJuRecord copies a record into a RecordingView, turning each picture index into a head
 * through an array of 20 ids. DeleteHandRecords removes the file. Hands 0 and below give no
 * record, and bad stored values fall back instead of failing.
 */
#include "settlement_fixture.h"

#include "core/ini_file.h"
#include "platform/app_env.h"
#include "platform/profile_ini.h"
#include "rules/hand_record.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// The sample covers the awkward inputs: GBK names, one player with no picture index, one with an
// empty name and index "0", and a list holding leading blanks, an empty line, an all-blank line
// and trailing blanks.
HandRecord SampleRecord()
{
    HandRecord r;
    r.players = {{{QStringLiteral("赵钱孙"), QStringLiteral("3")},
                  {QStringLiteral("player2"), QStringLiteral("12")},
                  {QStringLiteral("周吴"), QString()},
                  {QString(), QStringLiteral("0")}}};
    r.lists[0] = {QStringLiteral("   初始：1000"), QString(), QStringLiteral("  "),
                  QStringLiteral("得  分：200金币"), QStringLiteral("尾部空格   ")};
    r.lists[4] = {QStringLiteral("最终分：200金币")};
    // Three colours, one for each of lists 0 to 2; the save writes no ForeColor key for lists
    // beyond them.
    r.colours = {0, 255, 12};
    return r;
}

struct RecordFolder
{
    // QTemporaryDir removes itself when the fixture is destroyed, so each test starts without a
    // record file.
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("info.dw")); }
};

} // namespace

TEST(HandRecords, SavedAndReadBackWithGbkNames)
{
    RecordFolder folder;
    SaveJuRecord(3, SampleRecord(), folder.file());

    // The file holds GBK text under the section and keys the record dialogs know.
    QFile f(folder.file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("[juNum:3]"));
    EXPECT_TRUE(bytes.contains("name( 0 )=" + gbk::encode(QStringLiteral("赵钱孙"))));
    EXPECT_TRUE(bytes.contains("PicIndex( 1 )=12"));
    EXPECT_TRUE(bytes.contains("count( 0 )=5"));
    EXPECT_TRUE(
        bytes.contains("count( 0 )( 3 )=" + gbk::encode(QStringLiteral("得  分：200金币"))));
    // A list the record never set is still written, with a count of 0.
    EXPECT_TRUE(bytes.contains("count( 7 )=0"));
    EXPECT_TRUE(bytes.contains("count( 1 ) ForeColor=255"));
    EXPECT_FALSE(bytes.contains("count( 3 ) ForeColor"));
    // Key order within the section: every name comes before every PicIndex, and every PicIndex
    // before the first count.
    EXPECT_TRUE(bytes.indexOf("name( 0 )") < bytes.indexOf("PicIndex( 0 )"));
    EXPECT_TRUE(bytes.indexOf("PicIndex( 3 )") < bytes.indexOf("count( 0 )"));

    const auto rec = ReadJuRecord(3, folder.file());
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->names,
              (std::array<QString, 4>{QStringLiteral("赵钱孙"), QStringLiteral("player2"),
                                      QStringLiteral("周吴"), QString()}));
    EXPECT_EQ(rec->picIndex[0], 3);
    EXPECT_EQ(rec->picIndex[1], 12);
    // An empty picture string reads back as no value, while "0" reads back as the value 0.
    EXPECT_FALSE(rec->picIndex[2]);
    EXPECT_EQ(rec->picIndex[3], 0);
    // Empty and all-blank lines come back as one blank; trailing blanks are lost.
    EXPECT_EQ(rec->lists[0],
              (QStringList{QStringLiteral("初始：1000"), QStringLiteral(" "), QStringLiteral(" "),
                           QStringLiteral("得  分：200金币"), QStringLiteral("尾部空格")}));
    EXPECT_EQ(rec->lists[4], QStringList{QStringLiteral("最终分：200金币")});
    EXPECT_TRUE(rec->lists[7].isEmpty());
    EXPECT_EQ(rec->colours[0], 0u);
    EXPECT_EQ(rec->colours[1], 255u);
    EXPECT_EQ(rec->colours[2], 12u);
}

TEST(HandRecords, AHandIsWrittenInOneRewriteOfTheFile)
{
    RecordFolder folder;
    SaveJuRecord(1, SampleRecord(), folder.file());
    // The engine's rewrite counter must rise by exactly one, so saving a whole hand rewrites the
    // file once, not once per key.
    const auto before = platform::profile::EngineCounts();
    SaveJuRecord(2, SampleRecord(), folder.file());
    EXPECT_EQ(platform::profile::EngineCounts().rewrites, before.rewrites + 1);
    ASSERT_TRUE(ReadJuRecord(2, folder.file()));
    EXPECT_EQ(ReadJuRecord(2, folder.file())->lists[0].size(), 5);
}

TEST(HandRecords, LoadPutsTheRecordIntoTheDialog)
{
    RecordFolder folder;
    SaveJuRecord(1, SampleRecord(), folder.file());
    RecordingView view;
    view.lists[0] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                     QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                     QStringLiteral("g")};
    view.lists[5] = {QStringLiteral("old")};
    view.heads = {1, 1, 1, 1};
    view.colours[3] = 99;
    // Picture index i selects ids[i]: index 3 gives "303" and index 12 gives "312".
    std::array<QString, 20> ids;
    for (int i = 0; i < 20; ++i)
        ids[size_t(i)] = QString::number(300 + i);

    // Record lines replace the view's lines. The view's seven lines are cut to the record's five,
    // and list 5, with count 0, is emptied.
    LoadJuRecord(1, view, ids, folder.file());
    EXPECT_EQ(view.names[0], QStringLiteral("赵钱孙"));
    EXPECT_EQ(view.names[3], QString());
    EXPECT_EQ(view.heads, (std::array<int, 4>{303, 312, 1, 300})); // no index: picture stays
    EXPECT_EQ(view.lists[0].size(), 5);                            // more lines: cut
    EXPECT_TRUE(view.lists[5].isEmpty());                          // count 0: emptied
    EXPECT_EQ(view.colours[1], 255u);
    EXPECT_EQ(view.colours[3], 99u); // only lists 0 to 2 carry a colour
}

TEST(HandRecords, HandZeroTouchesNothing)
{
    RecordFolder folder;
    SaveJuRecord(1, SampleRecord(), folder.file());
    RecordingView view;
    view.lists[0] = {QStringLiteral("latest")};
    // Hand 0 with an empty id array must leave the view exactly as it was.
    LoadJuRecord(0, view, {}, folder.file());
    EXPECT_EQ(view.lists[0], QStringList{QStringLiteral("latest")});
    EXPECT_TRUE(view.names[0].isEmpty());
    EXPECT_FALSE(ReadJuRecord(0, folder.file()));
    EXPECT_FALSE(ReadJuRecord(-1, folder.file()));
}

TEST(HandRecords, MissingSectionAndAlteredValuesDoNotFail)
{
    RecordFolder folder;
    // A hand whose section is gone (the file was deleted when the table was reset).
    const auto gone = ReadJuRecord(5, folder.file());
    ASSERT_TRUE(gone);
    for (const QStringList &l : gone->lists)
        EXPECT_TRUE(l.isEmpty());
    for (const auto &c : gone->colours)
        EXPECT_FALSE(c);

    classIniFile ini;
    ini.setINIFileName(folder.file());
    const QString sec = HandRecordSection(2);
    ini.WriteIniKey(sec, QStringLiteral("count( 0 )"), QStringLiteral("x"));
    ini.WriteIniKey(sec, QStringLiteral("count( 1 )"), QStringLiteral("-4"));
    ini.WriteIniKey(sec, QStringLiteral("count( 2 )"), QStringLiteral("99999999"));
    ini.WriteIniKey(sec, QStringLiteral("count( 3 )"), QStringLiteral("2"));
    ini.WriteIniKey(sec, QStringLiteral("count( 3 )( 1 )"), QStringLiteral("second"));
    ini.WriteIniKey(sec, QStringLiteral("count( 0 ) ForeColor"), QStringLiteral("red"));
    ini.WriteIniKey(sec, QStringLiteral("count( 1 ) ForeColor"), QStringLiteral("254.6"));
    ini.WriteIniKey(sec, QStringLiteral("count( 2 ) ForeColor"), QStringLiteral("-1"));
    // Index 77 lies past the 20 ids, so the load leaves head 0 unchanged.
    ini.WriteIniKey(sec, QStringLiteral("PicIndex( 0 )"), QStringLiteral("77"));
    const auto rec = ReadJuRecord(2, folder.file());
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->lists[0].isEmpty());
    EXPECT_TRUE(rec->lists[1].isEmpty());
    EXPECT_EQ(rec->lists[2].size(), kMaxRecordLines);
    EXPECT_EQ(rec->lists[3], (QStringList{QStringLiteral(" "), QStringLiteral("second")}));
    EXPECT_FALSE(rec->colours[0]);
    EXPECT_EQ(rec->colours[1], 255u);
    EXPECT_FALSE(rec->colours[2]);

    RecordingView view;
    view.heads = {7, 7, 7, 7};
    std::array<QString, 20> ids;
    ids.fill(QStringLiteral("400"));
    LoadJuRecord(2, view, ids, folder.file());
    EXPECT_EQ(view.heads[0], 7); // index 77 names no head picture
}

TEST(HandRecords, LineBreaksInValuesStayInsideTheirKey)
{
    RecordFolder folder;
    HandRecord r;
    // Line breaks are written as spaces, so the embedded section header creates no hand 9. "\r\n"
    // becomes two spaces.
    r.players[0].name = QStringLiteral("evil\n[juNum:9]\nname( 0 )=x");
    r.lists[0] = {QStringLiteral("a\r\ncount( 0 )=0")};
    SaveJuRecord(1, r, folder.file());
    EXPECT_FALSE(ReadJuRecord(9, folder.file())->names[0].size() > 0);
    const auto rec = ReadJuRecord(1, folder.file());
    EXPECT_EQ(rec->names[0], QStringLiteral("evil [juNum:9] name( 0 )=x"));
    EXPECT_EQ(rec->lists[0], QStringList{QStringLiteral("a  count( 0 )=0")});
}

TEST(HandRecords, SecondRunOverwritesAndKeepsLaterLinesUnread)
{
    RecordFolder folder;
    SaveJuRecord(1, SampleRecord(), folder.file());
    HandRecord shorter;
    shorter.lists[0] = {QStringLiteral("only")};
    // The second save overwrites every key it writes, including an empty name. It sets count( 0 )
    // to 1, so the old line key count( 0 )( 4 ) stays in the file but is never read.
    SaveJuRecord(1, shorter, folder.file());
    const auto rec = ReadJuRecord(1, folder.file());
    EXPECT_EQ(rec->lists[0], QStringList{QStringLiteral("only")});
    EXPECT_EQ(rec->names[0], QString());
    classIniFile ini;
    ini.setINIFileName(folder.file());
    EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:1"), QStringLiteral("count( 0 )( 4 )")),
              QStringLiteral("尾部空格"));
}

TEST(HandRecords, FileLivesInTheProgramFolder)
{
    RecordFolder folder;
    // Points the program folder at the temporary directory, so the default record file is info.dw
    // there.
    platform::ScopedProgramFolder here(folder.dir.path());
    EXPECT_EQ(HandRecordFile(), folder.file());
    SaveJuRecord(4, SampleRecord());
    EXPECT_TRUE(QFile::exists(folder.file()));
    EXPECT_EQ(ReadJuRecord(4)->names[1], QStringLiteral("player2"));
}

TEST(HandRecords, TheClientsLoadAndTheResetsDelete)
{
    RecordFolder folder;
    platform::ScopedProgramFolder here(folder.dir.path());
    SaveJuRecord(2, SampleRecord());
    // The Client overload takes its ids from media.TouResId. Index 3 maps to "703", which becomes
    // heads[0].
    auto client = std::make_unique<Client>();
    client->media.TouResId[3] = QStringLiteral("703");
    RecordingView view;
    LoadJuRecord(*client, 2, view);
    EXPECT_EQ(view.heads[0], 703);
    EXPECT_EQ(view.names[1], QStringLiteral("player2"));

    EXPECT_TRUE(DeleteHandRecords());
    EXPECT_FALSE(QFile::exists(folder.file()));
    // Deleting twice succeeds. A load after the delete finds no section and leaves empty lists.
    EXPECT_TRUE(DeleteHandRecords()); // nothing to delete is no failure
    RecordingView after;
    LoadJuRecord(*client, 2, after);
    EXPECT_TRUE(after.lists[0].isEmpty());
}
