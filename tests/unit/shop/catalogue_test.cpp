/*
 * Tests that goods catalogues load. Each fixture test writes an iteminfo.xml under base/site<n>,
 * then points the goods source at it, sets the picture paths and reads the goods, always in that
 * order. GoodsList, GoodsPicQueue and GoodsQualityList are read from index 1, with entry 0 left
 * blank. Element iK fills slot K, and the site number picks which priceN is read. Two free tests
 * cover the number parser and the file-name check that the reader relies on. The rest check
 * picture jobs, shared picture bytes, the 2000-goods cap, empty and failing files, the XML depth,
 * attribute and size limits, and unsafe base folders.
 */
#include "shop/catalogue.h"

#include "core/xml_depth.h"
#include "shop/numbers.h"
#include "shop_fixture.h"

namespace quorvane::shop::testing {
namespace {

// Distinct attributes, as many as given: one element of a well-formed file may carry them.
QByteArray WideAttributes(int count)
{
    // For a count of 2 this gives " x0='1' x1='1'". Each attribute name is distinct, so only the
    // attribute limit can refuse the element.
    QByteArray a;
    for (int i = 0; i < count; ++i)
        a += " x" + QByteArray::number(i) + "='1'";
    return a;
}

// base() lies inside the fixture's temporary folder, so a file written by one test never reaches
// another.
class CatalogueTest : public ShopTest
{
public:
    QString base() const { return dir.path() + "/base"; }
    void writeCatalogue(int site, const QByteArray &xml)
    {
        writeFile(base() + QString("/site%1/iteminfo.xml").arg(site), xml);
    }
    bool load(int site = 3)
    {
        SetGoodsSource(s(), base(), site);
        InitGoodsPicPaths(s());
        return GetAllGoods(s());
    }
};

// Each number is read from the start of the text, and what follows it is ignored. Leading blanks
// are skipped, and "&H" and "&o" mark hex and octal. ToInteger rounds halves to even, so 2.5 gives
// 2 and 3.5 gives 4, and it clamps to int16, so 99999 gives 32767. Text with no number reads as 0.
TEST(LeadingNumberTest, ReadsTheLeadingNumberAndRoundsHalvesToEven)
{
    struct Case
    {
        const char *text;
        double value;
        int16_t integer;
    } cases[] = {
        {"2.5", 2.5, 2},         {"3.5", 3.5, 4},  {"12abc", 12, 12},
        {"&H10", 16, 16},        {"&o17", 15, 15}, {"", 0, 0},
        {"  -7", -7, -7},        {"abc", 0, 0},    {"1e2x", 100, 100},
        {"99999", 99999, 32767},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
        EXPECT_EQ(ToInteger(LeadingNumber(c.text)), c.integer) << c.text;
    }
}

// Letters, digits, '-', '_' and '.' pass. Empty names, "..", any double dot, either slash, blanks
// and non-ASCII letters are refused.
TEST(PlainNameTest, AcceptsOnlyPlainFileNames)
{
    for (const char *ok : {"x7", "a-b_c.d", "ITEM9"})
        EXPECT_TRUE(IsPlainName(ok)) << ok;
    for (const char *bad : {"", "..", "../x", "a/b", "a\\b", "x..y", "a b", "名"})
        EXPECT_FALSE(IsPlainName(QString::fromUtf8(bad))) << bad;
}

// The download url is trimmed of blanks. On site 3 the price comes from price3, and qlt " 2.5 "
// rounds to even. i4 is written before i3 but lands in slot 4, because the element number chooses
// the slot.
TEST_F(CatalogueTest, ReadsGoodsPricesOfTheSiteAndQueuesMissingPictures)
{
    writeFile(base() + "/res/have.gif", TinyGif());
    writeCatalogue(3, R"(<?xml version="1.0" encoding="UTF-8"?>
<cfg>
  <download res="  http://pics.example/goods/  "/>
  <quality n="2"><q1 id="1" color="255" des="common"/></quality>
  <item n="4">
    <i1 id="3" na="烟" des="chips" un="支" sid1="have" qlt=" 2.5 " exchange="0" price1="5" price3="7"/>
    <i2 id="1002" na="Rose" des="d" un="u" sid1="x7" qlt="3" exchange="1" price1="9"/>
    <i4 id="8" na="Bad" des="" un="" sid1="../evil" qlt="1" exchange="0" price3="1"/>
    <i3 id="9" na="NoPic" des="" un="" sid1="" qlt="0" exchange="0" price3="2"/>
  </item>
</cfg>)");
    ASSERT_TRUE(load(3));
    EXPECT_EQ(s().GoodsPicBaseUrl, "http://pics.example/goods/");
    EXPECT_EQ(s().GoodsResDir, base() + "/res/");
    ASSERT_EQ(s().GoodsNum, 4);
    ASSERT_EQ(s().GoodsList.size(), 5u);
    EXPECT_EQ(s().GoodsList[0].id, 0);
    const auto &g1 = s().GoodsList[1];
    EXPECT_EQ(g1.id, 3);
    EXPECT_EQ(g1.na, "烟");
    EXPECT_EQ(g1.price, 7); // price3 on site 3
    EXPECT_EQ(g1.qlt, 2);   // 2.5 to even
    EXPECT_TRUE(g1.picLoaded);
    // Slot 2 is i2 (id 1002), which has only price1, so its site-3 price is 0. Its picture x7 has
    // no file, so it gets a job.
    EXPECT_EQ(s().GoodsList[2].price, 0); // no price3: 0
    EXPECT_EQ(s().GoodsList[2].exchange, 1);
    EXPECT_FALSE(s().GoodsList[2].picLoaded);
    EXPECT_EQ(s().GoodsList[3].id, 9);
    EXPECT_EQ(s().GoodsList[4].id, 8);

    // Jobs in catalogue order for every goods without a picture on disk; the unsafe name
    // and the empty one get jobs that never start.
    ASSERT_EQ(s().GoodsPicCount, 3);
    // The queue is indexed from 1 like the goods, with jobs for 1002, 9 and 8 in slot order. A
    // job's url is the trimmed base url plus the name plus ".gif". id 3 needs no job because
    // have.gif exists.
    ASSERT_EQ(s().GoodsPicQueue.size(), 4u);
    EXPECT_EQ(s().GoodsPicQueue[1].id, 1002);
    EXPECT_EQ(s().GoodsPicQueue[1].url, "http://pics.example/goods/x7.gif");
    EXPECT_EQ(s().GoodsPicQueue[1].picName, "x7");
    EXPECT_EQ(s().GoodsPicQueue[2].id, 9);
    EXPECT_EQ(s().GoodsPicQueue[2].picName, "");
    EXPECT_EQ(s().GoodsPicQueue[3].id, 8);
    EXPECT_EQ(s().GoodsPicQueue[3].picName, "");
    // n="2" gives two entries after the blank one. q2 is never written, so its des stays empty.
    EXPECT_EQ(s().GoodsQualityList.size(), 3u);
    EXPECT_EQ(s().GoodsQualityList[1].color, 255);
    EXPECT_EQ(s().GoodsQualityList[2].des, "");
}

// n='99999' asks for far more goods than the 2000 that are kept.
TEST_F(CatalogueTest, LongCataloguesShareEachPictureAndAreCapped)
{
    const QByteArray gif = TinyGif();
    writeFile(base() + "/res/one.gif", gif);
    QByteArray xml = "<cfg><download res='http://h/'/><item n='99999'>";
    // A second i1 comes after the first and is not the one read.
    xml += "<i1 id='1' sid1='one'/><i1 id='100' sid1='one'/>";
    // Elements i2 to i3000 all name one.gif, so only slots up to the cap are read.
    for (int k = 2; k <= 3000; ++k)
        xml += "<i" + QByteArray::number(k) + " id='" + QByteArray::number(k) + "' sid1='one'/>";
    writeCatalogue(3, xml + "</item></cfg>");
    ASSERT_TRUE(load(3));
    ASSERT_EQ(s().GoodsNum, 2000); // cut to the cap
    EXPECT_EQ(s().GoodsList[1].id, 1);
    EXPECT_EQ(s().GoodsList[2000].id, 2000);
    // Every goods kept finds its picture on disk, so no job is queued.
    EXPECT_EQ(s().GoodsPicCount, 0);
    const QByteArray &first = s().GoodsList[1].pic;
    EXPECT_EQ(first, gif);
    // Read at the file's size, once, and the bytes shared by every goods that names it.
    EXPECT_LT(first.capacity(), gif.size() + 64);
    // The same data pointer shows that goods 2000 shares goods 1's bytes rather than holding its
    // own copy.
    EXPECT_EQ(s().GoodsList[2000].pic.constData(), first.constData());
}

// Each case gives the load result and the goods count. The list always holds the count plus the
// blank entry 0.
TEST_F(CatalogueTest, FailuresAndEmptyCatalogues)
{
    struct Case
    {
        const char *name;
        QByteArray xml; // empty: no file
        bool result;
        int goods;
    } cases[] = {
        {"no file", {}, false, 0},
        {"not xml", "<cfg><download res='x'>", false, 0},
        {"no download", "<cfg><item n='1'><i1 id='1'/></item></cfg>", false, 0},
        {"blank res", "<cfg><download res='   '/><item n='1'><i1 id='1'/></item></cfg>", false, 0},
        {"no item", "<cfg><download res='http://h/'/></cfg>", true, 0},
        {"n 0", "<cfg><download res='http://h/'/><item n='0'/></cfg>", true, 0},
        {"negative n", "<cfg><download res='http://h/'/><item n='-3'/></cfg>", true, 0},
        {"gap", "<cfg><download res='http://h/'/><item n='3.5'><i2 id='5' sid1='a'/></item></cfg>",
         true, 4},
    };
    for (const auto &c : cases) {
        // The folder is cleared first, so "no file" really has no file left over from the previous
        // case.
        QDir(base()).removeRecursively();
        if (!c.xml.isEmpty())
            writeCatalogue(1, c.xml);
        EXPECT_EQ(load(1), c.result) << c.name;
        EXPECT_EQ(s().GoodsNum, c.goods) << c.name;
        EXPECT_EQ(s().GoodsList.size(), size_t(c.goods) + 1) << c.name;
    }
    // The gap: only entry 2 is filled and only it has a job.
    EXPECT_EQ(s().GoodsList[2].id, 5);
    // Slot 1 has no i1 element, so it stays at id 0.
    EXPECT_EQ(s().GoodsList[1].id, 0);
    // Only slot 2 names a picture ("a"), and no file exists for it, so there is one job.
    EXPECT_EQ(s().GoodsPicCount, 1);
}

// A catalogue that passes any limit loads nothing, the same as a malformed one.
TEST_F(CatalogueTest, TooDeepTooWideOrTooLargeIsRefusedAsMalformed)
{
    const QByteArray items = "<download res='http://h/'/><item n='1'><i1 id='5' sid1='a'/></item>";
    // The root plus a chain of unknown elements beside the goods reach the depth given.
    const auto nested = [&](int depth) {
        QByteArray chain;
        for (int i = 1; i < depth; ++i)
            chain = "<pad>" + chain + "</pad>";
        return "<cfg>" + chain + items + "</cfg>";
    };
    // Blanks inside the root bring the file to the size given.
    const auto sized = [&](qint64 bytes) {
        const QByteArray xml = "<cfg>" + items + "</cfg>";
        // The blanks go straight after "<cfg>" (its first 5 bytes), and there are as many as bring
        // the total to the size given. 4 << 20 is 4194304 bytes.
        return xml.left(5) + QByteArray(bytes - xml.size(), ' ') + xml.mid(5);
    };
    struct Case
    {
        const char *name;
        QByteArray xml;
        bool result;
    } cases[] = {
        {"at the depth limit", nested(kMaxXmlDepth), true},
        {"one level deeper", nested(kMaxXmlDepth + 1), false},
        {"at the size cap", sized(4 << 20), true},
        {"one byte more", sized((4 << 20) + 1), false},
        {"an element with too many attributes",
         "<cfg><pad" + WideAttributes(kMaxXmlAttributes + 1) + "/>" + items + "</cfg>", false},
    };
    // A refused file leaves 0 goods and only the blank entry.
    for (const auto &c : cases) {
        writeCatalogue(1, c.xml);
        EXPECT_EQ(load(1), c.result) << c.name;
        EXPECT_EQ(s().GoodsNum, c.result ? 1 : 0) << c.name;
        EXPECT_EQ(s().GoodsList.size(), c.result ? 2u : 1u) << c.name;
    }
}

// A base path that climbs with ".." yields no xml path, so the load fails. A trailing backslash is
// taken as a separator, and the load succeeds.
TEST_F(CatalogueTest, UnsafeBaseFolderGivesNoPaths)
{
    writeCatalogue(1, "<cfg><download res='http://h/'/></cfg>");
    SetGoodsSource(s(), base() + "/../base", 1);
    InitGoodsPicPaths(s());
    EXPECT_TRUE(s().GoodsXmlPath.isEmpty());
    EXPECT_FALSE(GetAllGoods(s()));
    SetGoodsSource(s(), base() + "\\", 1); // Windows separators are accepted
    InitGoodsPicPaths(s());
    EXPECT_TRUE(GetAllGoods(s()));
}

// A .gif whose bytes are not an image does not count as loaded, so a job to fetch it is queued.
TEST_F(CatalogueTest, AFileInThePictureFolderThatIsNoPictureIsFetchedAgain)
{
    writeFile(base() + "/res/x7.gif", "<html>not found</html>");
    writeCatalogue(
        1, "<cfg><download res='http://h/'/><item n='1'><i1 id='4' sid1='x7'/></item></cfg>");
    ASSERT_TRUE(load(1));
    EXPECT_FALSE(s().GoodsList[1].picLoaded);
    EXPECT_EQ(s().GoodsPicCount, 1);
}

} // namespace
} // namespace quorvane::shop::testing
