/*
 * Tests the match configuration. ReadMatchConfig reads a matchinfo table of numbered m elements
 * and a room_chip table, and FeeText and BuildPrizeTable turn the ex and pz strings into display
 * texts. Command 80 decides whether to parse a cached file or download a new one. The fixture
 * points the context's folder at a temporary directory, serves downloads from an HttpStub, and
 * waits on Inet1 until it stops running.
 */
#include "core/md5.h"
#include "core/xml_depth.h"
#include "http_stub.h"
#include "match/config_download.h"
#include "match_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane::match::testing {
namespace {

// Distinct attributes, as many as given: one element of a well-formed file may carry them.
QByteArray WideAttributes(int count)
{
    QByteArray a;
    for (int i = 0; i < count; ++i)
        a += " x" + QByteArray::number(i) + "='1'";
    return a;
}

// Elements are found by their number, not their order: m2 comes first here yet ends up in
// MatchList[2].
const QByteArray kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<cfg>
  <room_chip n="2"><roomchipnum1 id="1" num="30"/><roomchipnum2 id="other" num="2.5"/></room_chip>
  <matchinfo n="2">
    <m2 id="8" na="夜赛" rm="r" mtype="2" ex="g:100;3:2" ut="200" utl="10" des="d" rl="规则" pz="1;g:1000;1:5|2-3;g:500"/>
    <m1 id="7" na="日赛" rm="" mtype="1" ex="g:50" ut="100" utl="4" des="" rl="" pz="1;3:2"/>
  </matchinfo>
</cfg>)";

// Only goods id 3 is known. Any other id returns false, which FeeText and BuildPrizeTable handle
// as the cases below show.
GoodsLookup Goods()
{
    return GoodsLookup([](int32_t id, QString &name, QString &unit) {
        if (id != 3)
            return false;
        name = QStringLiteral("香烟");
        unit = QStringLiteral("包");
        return true;
    });
}

TEST(MatchConfigFile, ReadsBothTablesByNumberedNames)
{
    MatchState m;
    ASSERT_TRUE(ReadMatchConfig(m, kConfig, Goods()));
    ASSERT_EQ(m.AllMatchNum, 2);
    EXPECT_EQ(m.MatchList[1].id, 7);
    EXPECT_EQ(m.MatchList[1].PrizeTab[0][1], QStringLiteral("2包香烟"));
    const MatchInfo &e = m.MatchList[2];
    EXPECT_EQ(e.na, QStringLiteral("夜赛"));
    // In a fee the goods amount carries no unit (2香烟), unlike the prize text 2包香烟.
    EXPECT_EQ(e.FeeText, QStringLiteral("100金币+2香烟"));
    EXPECT_EQ(e.utl, 10);
    EXPECT_EQ(e.mtype, 2);
    EXPECT_EQ(e.PrizeTab[0],
              (PrizeRow{QStringLiteral("第1名"), QStringLiteral("1000金币+翡翠奖励×5"),
                        QStringLiteral("5")}));
    EXPECT_EQ(e.PrizeTab[1], (PrizeRow{QStringLiteral("第2-3名"), QStringLiteral("500金币"), {}}));
    ASSERT_EQ(m.RoomChipNum, 2);
    EXPECT_EQ(m.RoomChipList[2].Key, QStringLiteral("other"));
    EXPECT_EQ(m.RoomChipList[2].Value, 2); // halves to even
}

TEST(MatchConfigFile, FailuresLeaveNoMatches)
{
    // Bad files, in order: not XML, no matchinfo, a count of 0, a count above the elements
    // present, a non-numeric mtype, no mtype at all, and a huge count.
    const QByteArray bad[] = {
        "not xml",
        "<cfg/>",
        R"(<cfg><matchinfo n="0"><m1 id="1" na="" rm="" mtype="1" ex="" ut="" utl="" des="" rl="" pz="1;g:1"/></matchinfo></cfg>)",
        R"(<cfg><matchinfo n="2"><m1 id="1" na="" rm="" mtype="1" ex="" ut="" utl="" des="" rl="" pz="1;g:1"/></matchinfo></cfg>)",
        R"(<cfg><matchinfo n="1"><m1 id="1" na="" rm="" mtype="x" ex="" ut="" utl="" des="" rl="" pz="1;g:1"/></matchinfo></cfg>)",
        R"(<cfg><matchinfo n="1"><m1 id="1" na="" rm="" ex="" ut="" utl="" des="" rl="" pz="1;g:1"/></matchinfo></cfg>)",
        R"(<cfg><matchinfo n="99999"/></cfg>)",
    };
    for (const QByteArray &xml : bad) {
        MatchState m;
        // Loading kConfig first shows that a failure clears the matches a good file left. The 5 in
        // RoomChipNum shows the room table is untouched.
        ASSERT_TRUE(ReadMatchConfig(m, kConfig, Goods()));
        m.RoomChipNum = 5;
        EXPECT_FALSE(ReadMatchConfig(m, xml, Goods())) << xml.toStdString();
        EXPECT_EQ(m.AllMatchNum, 0);
        EXPECT_EQ(m.MatchList.size(), 1u);
        EXPECT_EQ(m.RoomChipNum, 5); // no room_chip element: the room table stays
    }
    MatchState m;
    m.RoomChipNum = 5;
    // A room_chip count of 0 empties the room table, and with no matchinfo the read still fails.
    EXPECT_FALSE(ReadMatchConfig(m, R"(<c><room_chip n="0"/></c>)", Goods()));
    EXPECT_EQ(m.RoomChipNum, 0);
}

TEST(MatchConfigFile, NestingOrAttributesBeyondTheLimitsAreRefusedAsMalformed)
{
    // Unknown elements wrapped around each other beside the tables: the root plus the chain
    // reach the depth given.
    const auto nestedTo = [](int depth) {
        QByteArray chain;
        for (int i = 1; i < depth; ++i)
            chain = "<pad>" + chain + "</pad>";
        QByteArray xml = kConfig;
        return xml.replace("<matchinfo", chain + "<matchinfo");
    };
    MatchState m;
    // Exactly kMaxXmlDepth levels is accepted; one more fails.
    ASSERT_TRUE(ReadMatchConfig(m, nestedTo(kMaxXmlDepth), Goods()));
    EXPECT_EQ(m.AllMatchNum, 2);
    m.RoomChipNum = 5;
    EXPECT_FALSE(ReadMatchConfig(m, nestedTo(kMaxXmlDepth + 1), Goods()));
    EXPECT_EQ(m.AllMatchNum, 0);
    EXPECT_EQ(m.MatchList.size(), 1u);
    EXPECT_EQ(m.RoomChipNum, 5); // as for a file that does not parse

    // An element with more attributes than any configuration has is refused the same way.
    QByteArray wide = kConfig;
    wide.replace("<matchinfo", "<pad" + WideAttributes(kMaxXmlAttributes + 1) + "/><matchinfo");
    EXPECT_FALSE(ReadMatchConfig(m, wide, Goods()));
    EXPECT_EQ(m.AllMatchNum, 0);
}

TEST(MatchConfigFile, FeeAndPrizeTexts)
{
    EXPECT_EQ(FeeText(QStringLiteral("g:100;g:50"), Goods()), QStringLiteral("100金币+50金币"));
    // An entry without a colon voids the whole fee. An unknown goods id (9) drops only that entry,
    // and everything from an empty entry on is dropped.
    EXPECT_EQ(FeeText(QStringLiteral("g100;g:50"), Goods()), QString());
    EXPECT_EQ(FeeText(QStringLiteral("9:1;g:5"), Goods()), QStringLiteral("5金币"));
    EXPECT_EQ(FeeText(QStringLiteral("g:5;;g:6"), Goods()), QStringLiteral("5金币"));

    const struct
    {
        const char *pz;
        std::vector<PrizeRow> rows;
    } cases[] = {
        {"2;x:5;g:10", {{QStringLiteral("第2名"), QStringLiteral("10金币"), {}}}},
        {"1;g:0;g:10", {{QStringLiteral("第1名"), QStringLiteral("10金币"), {}}}},
        {"1;g:1|", {{QStringLiteral("第1名"), QStringLiteral("1金币"), {}}, {}}},
        {"1;|2;g:1", {{QStringLiteral("第1名"), {}, {}}, {}}},
        {"1;g:1:2;g:3|2;1:4;1:6",
         {{QStringLiteral("第1名"), {}, {}},
          {QStringLiteral("第2名"), QStringLiteral("翡翠奖励×4+翡翠奖励×6"), QStringLiteral("6")}}},
        {"1;3:2", {{QStringLiteral("第1名"), QStringLiteral("2包香烟"), {}}}},
    };
    // Rows are split on |, with the first field the place (2 gives 第2名). An unknown id or a zero
    // amount is dropped, and a trailing | yields an empty row. A row with no items stops the table
    // with an empty row, and an item with three fields blanks the texts of its row.
    for (const auto &c : cases)
        EXPECT_EQ(BuildPrizeTable(QString::fromUtf8(c.pz), Goods()), c.rows) << c.pz;
}

TEST(MatchConfigFile, PlainFileNamesOnly)
{
    for (const char *good : {"cfg.xml", "match_2-1.XML", "a"})
        EXPECT_TRUE(IsPlainFileName(QString::fromLatin1(good))) << good;
    // Refused: empty, dot names, separators, a colon, a leading .., spaces and non-ASCII letters.
    for (const char *bad : {"", ".", "..", "a/b", "a\\b", "c:x", "..x.xml", "a b", "名.xml"})
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(bad))) << bad;
}

// Command 80 with its digest, address and trailing values.
Rec ConfigRecord(const QString &md5, const QString &url, std::array<uint8_t, 7> tail = {})
{
    Rec r(80);
    r.text(16, md5).text(48, url);
    // The trailing bytes begin one byte past the address's encoded end, leaving its zero
    // terminator between.
    const size_t z = 48 + size_t(gbk::encode(url).size());
    for (size_t i = 0; i < tail.size(); ++i)
        r.u8(z + 1 + i, tail[i]);
    return r;
}

class MatchConfig : public MatchTest
{
public:
    MatchConfig()
    {
        // Cached and downloaded files live in the temporary directory.
        ctx.setFolder(dir.path());
        ctx.hooks.FindGoods = Goods();
    }
    QString path(const QString &name) const { return dir.path() + u'/' + name; }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString &name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool waitDownload()
    {
        // Waits up to 10 s for Inet1 to stop; false means the download never finished.
        return QTest::qWaitFor([&] { return !ctx.Inet1->running(); }, 10000);
    }

    QTemporaryDir dir;
    HttpStub http;
};

TEST_F(MatchConfig, TrailingValuesFollowTheAddress)
{
    parse(
        ConfigRecord(QStringLiteral("abc"), QStringLiteral("http://h/x/"), {7, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(m().session, 7);
    // A direction byte of 0 becomes 2, and a room base of 0 becomes 200.
    EXPECT_EQ(m().direction, 2);
    EXPECT_EQ(m().VIP, 3);
    EXPECT_EQ(m().roombase, 200.0);
    parse(ConfigRecord(QStringLiteral("abc"), QStringLiteral("http://h/x/"),
                       {1, 5, 0, 0x10, 0x27, 0, 0}));
    EXPECT_EQ(m().direction, 5);
    // Bytes 3 and 4 of the tail form a little-endian 16-bit value: 0x2710 = 10000.
    EXPECT_EQ(m().roombase, 10000.0);

    // An address filling bytes 48..255: the values change only when byte 256 is zero.
    Rec full(80);
    full.text(16, QStringLiteral("abc")).text(48, QString(208, u'u'));
    // With the address ending at 255 and byte 256 zero, the session comes from byte 257.
    full.u8(257, 9).u8(258, 9);
    parse(full);
    EXPECT_EQ(m().session, 9);
    full.u8(256, 1).u8(257, 4);
    parse(full);
    EXPECT_EQ(m().session, 9);
}

TEST_F(MatchConfig, EmptyAddressOrDigestSwitchesOff)
{
    ui().ImgShowMatch = {true, true};
    m().MatchOn = true;
    m().MatchUIReady = true;
    // An address of spaces only counts as empty.
    parse(ConfigRecord(QStringLiteral("abc"), QStringLiteral("   ")));
    EXPECT_FALSE(m().MatchOn);
    EXPECT_TRUE(m().MatchUIReady); // kept, unlike the switch-off of the other commands
    EXPECT_FALSE(ui().ImgShowMatch.visible);
    m().MatchOn = true;
    parse(ConfigRecord(QString(), QStringLiteral("http://h/a.xml")));
    EXPECT_FALSE(m().MatchOn);
}

TEST_F(MatchConfig, AddressWithoutAPlainFileNameLoadsNothing)
{
    for (const char *url :
         {"http://h/dir/", "http://h/..", "http://h/a\\b.xml", "http://h/tmp.xml"}) {
        m().MatchOn = true;
        m().MatchUIReady = true;
        parse(ConfigRecord(QStringLiteral("abc"), QString::fromLatin1(url)));
        EXPECT_TRUE(m().MatchFileName.isEmpty()) << url;
        // Each address is refused before any request: MatchUIReady drops while MatchOn stays.
        EXPECT_FALSE(m().MatchUIReady) << url;
        EXPECT_TRUE(m().MatchOn) << url;
        EXPECT_FALSE(m().MatchDownloading) << url;
    }
    EXPECT_EQ(http.requests, 0);
}

TEST_F(MatchConfig, CachedFileWithTheDigestIsParsedNeverDownloaded)
{
    write(QStringLiteral("cfg.xml"), kConfig);
    const QString digest = Md5OfBytes(kConfig).toUpper();
    for (int i = 0; i < 2; ++i) {
        // Parsing twice shows that a repeated command parses the cached file again without a
        // request.
        m().MatchOn = false;
        parse(ConfigRecord(digest, http.url(QStringLiteral("cfg.xml"))));
        EXPECT_TRUE(m().MatchOn);
        EXPECT_TRUE(m().MatchCfgLoaded);
        EXPECT_EQ(m().AllMatchNum, 2);
        EXPECT_FALSE(m().MyListReceived);
    }
    EXPECT_FALSE(ctx.Inet1->running());
    // Gives the event loop 50 ms, so any request that had been started would reach the stub.
    QTest::qWait(50);
    EXPECT_EQ(http.requests, 0);
}

TEST_F(MatchConfig, DownloadReplacesTheStaleFileAndBuildsTheView)
{
    write(QStringLiteral("cfg.xml"), "old");
    http.body = kConfig;
    // The player's list and the match list arrive while the file downloads.
    parse(ConfigRecord(Md5OfBytes(kConfig), http.url(QStringLiteral("cfg.xml"))));
    ASSERT_TRUE(m().MatchDownloading);
    Rec list(82);
    list.u8(16, 1).le32(17, 8).le32(21, uint32_t(At(6, 1, 13, 0, 0))).le32(25, 600).le16(29, 1);
    parse(list);
    parse(Rec(74).u8(16, 1).le32(17, 8).le32(21, uint32_t(At(6, 1, 13, 0, 0))).u8(25, 2));
    // The view waits for the download even with both lists received.
    EXPECT_FALSE(m().MatchUIReady);
    ASSERT_TRUE(waitDownload());
    EXPECT_EQ(read(QStringLiteral("cfg.xml")), kConfig);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tmp.xml"))));
    EXPECT_TRUE(m().MatchOn);
    EXPECT_FALSE(m().MatchDownloading);
    EXPECT_TRUE(m().MatchUIReady);
    EXPECT_TRUE(ui().ImgShowMatch.visible);
    EXPECT_TRUE(ui().ImgShowSort.visible); // a joined heat is being played
    EXPECT_EQ(ui().ListSort.tag, QStringLiteral("8"));
    // m2 has id 8 and sits in MatchList[2], so the heat of match 8 gets MIndex 2.
    EXPECT_EQ(m().CurMatch[1].MIndex, 2);
    EXPECT_TRUE(http.request.startsWith("GET /cfg.xml"));
}

TEST_F(MatchConfig, BadDownloadsKeepTheOldFile)
{
    struct Case
    {
        const char *what;
        QByteArray status;
        QByteArray body;
        qint64 maxBytes;
        bool silent;
        bool omitLength;
        bool matchOn; // MatchOn afterwards (it starts true)
    };
    // A bad digest or a 404 turns tournaments off. A server error, a body beyond maxBytes with or
    // without Content-Length, and a silent server keep MatchOn. In every case the old file stays
    // and no matches load.
    const Case cases[] = {
        {"bad digest", "200 OK", "<other/>", 1 << 20, false, false, false},
        {"not found", "404 Not Found", kConfig, 1 << 20, false, false, false},
        {"server error", "500 Internal Server Error", kConfig, 1 << 20, false, false, true},
        {"too large", "200 OK", kConfig, 64, false, false, true},
        {"too large, no length", "200 OK", kConfig, 64, false, true, true},
        {"timeout", "200 OK", kConfig, 1 << 20, true, false, true},
    };
    for (const Case &c : cases) {
        write(QStringLiteral("cfg.xml"), "old");
        http.status = c.status;
        http.body = c.body;
        http.silent = c.silent;
        http.omitLength = c.omitLength;
        // 64 bytes is less than kConfig, so both too-large cases go past the limit.
        ctx.Inet1->maxBytes = c.maxBytes;
        // Short only where the time-out is the case; a loaded machine must not turn the
        // other cases into time-outs.
        ctx.Inet1->timeoutMs = c.silent ? 300 : 5000;
        m().MatchOn = true;
        m().MatchUIReady = true;
        parse(ConfigRecord(Md5OfBytes(kConfig), http.url(QStringLiteral("cfg.xml"))));
        ASSERT_TRUE(m().MatchDownloading) << c.what;
        ASSERT_TRUE(waitDownload()) << c.what;
        EXPECT_EQ(read(QStringLiteral("cfg.xml")), QByteArray("old")) << c.what;
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("tmp.xml")))) << c.what;
        EXPECT_FALSE(m().MatchDownloading) << c.what;
        EXPECT_FALSE(m().MatchUIReady) << c.what;
        EXPECT_EQ(m().MatchOn, c.matchOn) << c.what;
        EXPECT_EQ(m().AllMatchNum, 0) << c.what;
    }
}

TEST_F(MatchConfig, LeavingDuringTheDownloadTakesNothing)
{
    http.body = kConfig;
    parse(ConfigRecord(Md5OfBytes(kConfig), http.url(QStringLiteral("cfg.xml"))));
    // Setting ExitingFlag while the request runs means the finished download writes no file and
    // leaves tournaments off.
    client->net.ExitingFlag = true;
    ASSERT_TRUE(waitDownload());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cfg.xml"))));
    EXPECT_FALSE(m().MatchOn);
    EXPECT_FALSE(m().MatchDownloading);
}

TEST_F(MatchConfig, OnlyWebAddressesAreFetched)
{
    write(QStringLiteral("secret.xml"), kConfig);
    const QString url = QStringLiteral("file://") + path(QStringLiteral("secret.xml"));
    parse(ConfigRecord(QStringLiteral("00000000000000000000000000000000"), url));
    EXPECT_FALSE(m().MatchDownloading);
    EXPECT_FALSE(ctx.Inet1->running());
}

} // namespace
} // namespace quorvane::match::testing
