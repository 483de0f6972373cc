/*
 * Tests the shop's prop and chip logic: the builders for requests 93 to 95, catalogue lookups, the
 * notice and prop-count records parsed by ShopCmdParse, bag paging and slot splitting, room chip
 * limits, and the chip setting saved per user in an INI file. The fixture fills a five-entry
 * catalogue and gives the local player a name and a two-byte session code. Helpers build count
 * records (85) and set-count records (86) byte by byte. Each test drives the logic through the
 * ShopTest context, then reads back the shop state, the recording view and the records queued in
 * the send ring.
 */
#include "core/ini_file.h"
#include "shop/chip.h"
#include "shop/props.h"
#include "shop/requests.h"
#include "shop/shop_hooks.h"
#include "shop_fixture.h"

namespace quorvane::shop::testing {
namespace {

class PropsTest : public ShopTest
{
public:
    PropsTest()
    {
        // Catalogue: index 1 id 3 (chips), 2 id 7, 5 id 1002.
        s().GoodsNum = 5;
        // Index 0 stays a default entry and the loop fills 1 to 5, so each price is ten times its
        // index; for example id 1002 at index 5 costs 50.
        s().GoodsList.assign(6, GoodsInfo{});
        const int32_t ids[] = {0, 3, 7, 11, 12, 1002};
        for (int i = 1; i <= 5; ++i) {
            s().GoodsList[size_t(i)].id = ids[i];
            s().GoodsList[size_t(i)].na = QString("g%1").arg(ids[i]);
            s().GoodsList[size_t(i)].un = "u";
            s().GoodsList[size_t(i)].price = 10 * i;
        }
        client->hand.custom[0].name = "alice";
        // These two bytes reappear at offsets 260 and 261 of every request the client sends.
        client->net.SessionCode = {0xAB, 0xCD};
    }

    // Layout: byte 16 holds the entry count, then 6 bytes per entry from 17, a little-endian
    // 16-bit id and a little-endian 32-bit count; the second entry's id sits at 23 and 24 and its
    // count at 25 to 28. The count byte is truncated to 8 bits, so a test wanting an impossible
    // count writes byte 16 by hand.
    static GameMsg Counts(std::vector<std::pair<uint16_t, uint32_t>> entries)
    {
        GameMsg m;
        m.setCmd(85);
        m[16] = uint8_t(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            m[17 + 6 * i] = uint8_t(entries[i].first);
            m[18 + 6 * i] = uint8_t(entries[i].first >> 8);
            m.setLe32(19 + 6 * i, entries[i].second);
        }
        return m;
    }
    // The id is little-endian at 16 and 17, and the new count is a little-endian 32-bit value from
    // 18.
    static GameMsg SetCount(uint16_t id, uint32_t count)
    {
        GameMsg m;
        m.setCmd(86);
        m[16] = uint8_t(id);
        m[17] = uint8_t(id >> 8);
        m.setLe32(18, count);
        return m;
    }
    // Slot 0 of MyPropList is skipped, so the result lists only the 1-based owned props, in order.
    std::vector<int32_t> ownedIds() const
    {
        std::vector<int32_t> out;
        for (size_t i = 1; i < client->shop.MyPropList.size(); ++i)
            out.push_back(client->shop.MyPropList[i].id);
        return out;
    }
    // Writes to the same file and "user" section that LoadSavedChip reads, so a test can preset a
    // user's saved chip before parsing.
    void saveIni(const QString &key, const QString &value)
    {
        classIniFile ini;
        ini.setINIFileName(ctx.userInfoPath());
        ini.WriteIniKey("user", key, value);
    }
};

// Send93 puts its first argument at byte 16, its second as le32 at 17 and its third as le32 at 21.
TEST_F(PropsTest, RequestsCarryTheirFieldsAndTheSessionCode)
{
    Send93(*client, 2, 3, 10);
    Send93(*client, 3, 3, 300);
    Send94(*client, 258);
    Send95(*client);
    const auto out = sent();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0][3], 93);
    EXPECT_EQ(out[0][16], 2);
    EXPECT_EQ(out[0].le32(17), 3u);
    EXPECT_EQ(out[0].le32(21), 10u);
    EXPECT_EQ(out[1][16], 3);
    // 300 is 0x012C, stored low byte first.
    EXPECT_EQ(out[1][21], 0x2C);
    EXPECT_EQ(out[1][22], 0x01);
    EXPECT_EQ(out[2][3], 94);
    // 258 is 0x0102, so byte 16 takes the low 2 and byte 17 the high 1.
    EXPECT_EQ(out[2][16], 2);
    EXPECT_EQ(out[2][17], 1);
    EXPECT_EQ(out[3][3], 95);
    for (const auto &m : out) {
        EXPECT_EQ(m[260], 0xAB);
        EXPECT_EQ(m[261], 0xCD);
    }
    // Nothing else is set in the 95 request.
    GameMsg expect;
    expect.setCmd(95);
    expect[260] = 0xAB;
    expect[261] = 0xCD;
    EXPECT_EQ(out[3], expect);
}

TEST_F(PropsTest, Lookups)
{
    s().GoodsList[4].id = 3; // a second entry with id 3
    // With two entries for id 3, the first match wins (index 1, price 10); an unknown id prices at
    // 0.
    EXPECT_EQ(GetGoodsPrice(s(), 3), 10);
    EXPECT_EQ(GetGoodsPrice(s(), 999), 0);
    EXPECT_EQ(FindGoodsIndex(s(), 1002), 5);
    // Index 0 has the default id 0, so looking up 0 finds slot 0, while an empty list gives -1.
    EXPECT_EQ(FindGoodsIndex(s(), 0), 0);
    EXPECT_EQ(FindGoodsIndex(s(), 99), -1);
    s().GoodsList[5].price = 70000;
    // A price of 70000 is clamped to 32767, the largest int16.
    EXPECT_EQ(GetGoodsPrice(s(), 1002), 32767);
    // Entry 1 yields id 3 with amount 5 as name "g3", "5", unit "u" and a space; id 77 has no
    // catalogue entry and adds nothing.
    EXPECT_EQ(BuildPrizeItemsText(s(), 2, {0, 3, 77}, {0, 5, 2}), "g35u ");
    EXPECT_EQ(BuildPrizeItemsText(s(), 2, {0, 3}, {0, 5}), "g35u "); // short arrays stay inside
    QString name, unit;
    EXPECT_TRUE(FindGoods(s(), 1002, name, unit));
    EXPECT_EQ(name, "g1002");
    EXPECT_FALSE(FindGoods(s(), 0, name, unit)); // entry 0 is never a goods
    ShopState empty;
    empty.GoodsList.clear();
    EXPECT_EQ(FindGoodsIndex(empty, 0), -1);
}

TEST_F(PropsTest, ServerNoticeGoesToTheTicker)
{
    // The text runs from byte 16 to the first zero byte, so the 'x' after it is dropped.
    GameMsg m = Rec(93, 16, {'h', 'i', 0xC4, 0xE3, 0, 'x'});
    EXPECT_TRUE(ShopCmdParse(ctx, m));
    ASSERT_EQ(view.ticker.size(), 1u);
    EXPECT_EQ(view.ticker[0].text, "hi你");
    EXPECT_TRUE(ShopCmdParse(ctx, Rec(93))); // empty notice: nothing
    EXPECT_EQ(view.ticker.size(), 1u);
    GameMsg full = Rec(93);
    for (size_t i = 16; i <= 255; ++i)
        full[i] = 'a';
    full[256] = 'b';
    // Bytes 16 to 255 give 240 'a's; the 'b' at 256 falls past the 240-byte notice limit.
    ShopCmdParse(ctx, full);
    EXPECT_EQ(view.ticker.back().text, QString(240, 'a'));
    EXPECT_TRUE(view.talk.empty());
}

TEST_F(PropsTest, PropCountsReplaceTheListAndSplitLargeCounts)
{
    // The count with the high bit set (id 8) is dropped, while id 500, which has no catalogue
    // entry, is kept.
    ShopCmdParse(ctx, Counts({{3, 150}, {1002, 1000000}, {8, 0x80000001u}, {500, 9}}));
    EXPECT_EQ(ownedIds(), (std::vector<int32_t>{3, 1002, 500}));
    EXPECT_EQ(s().MyPropList[2].goodsIndex, 5);
    // A prop missing from the catalogue keeps goodsIndex 0 and gets no bag slot, so BagSlot holds
    // index 0 plus three slots.
    EXPECT_EQ(s().MyPropList[3].goodsIndex, 0);
    ASSERT_EQ(s().BagSlot.size(), 4u);
    EXPECT_EQ(s().BagSlot[1].count, 150);
    // 1000000 for id 1002 exceeds the 999999 cell maximum and is split into 999999 and 1.
    EXPECT_EQ(s().BagSlot[2].count, 999999);
    EXPECT_EQ(s().BagSlot[3].count, 1);
    // The smoke label shows the count of id 3, which is 150.
    EXPECT_EQ(view.smoke, "150");
    EXPECT_EQ(view.bagButton, 1);
    EXPECT_EQ(view.bagPages, 1);
    // The chip setting (1 saved by default) and the pool request follow.
    const auto out = sent();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0][3], 93);
    // The first record is the chip request (93) carrying the default saved chip 1 at offset 21;
    // the pool request (95) follows it.
    EXPECT_EQ(out[0].le32(21), 1u);
    EXPECT_EQ(out[1][3], 95);
    EXPECT_EQ(view.chip, "1");

    // An empty count list clears the props, so smoke and chip both fall to "0".
    ShopCmdParse(ctx, Counts({}));
    EXPECT_TRUE(ownedIds().empty());
    EXPECT_EQ(view.smoke, "0");
    EXPECT_EQ(view.chip, "0");
}

TEST_F(PropsTest, PropCountsThatDoNotFitTheRecordAreIgnored)
{
    ShopCmdParse(ctx, Counts({{7, 1}}));
    GameMsg m = Counts({});
    // 43 entries need 17 + 6 * 43 = 275 bytes, more than the 272-byte record, so the record is
    // skipped and the earlier list stays.
    m[16] = 43;
    ShopCmdParse(ctx, m);
    EXPECT_EQ(ownedIds(), std::vector<int32_t>{7});
    // 42 entries is the most that fits.
    std::vector<std::pair<uint16_t, uint32_t>> many;
    for (uint16_t i = 1; i <= 42; ++i)
        many.push_back({i, i});
    // 42 entries end at byte 17 + 6 * 42 = 269, which fits.
    ShopCmdParse(ctx, Counts(many));
    EXPECT_EQ(ownedIds().size(), 42u);
    EXPECT_EQ(s().MyPropList[42].count, 42);
}

TEST_F(PropsTest, SetCountChangesRemovesAndAppends)
{
    ShopCmdParse(ctx, Counts({{7, 1}, {11, 2}, {12, 3}, {1002, 4}}));
    const int pagesBefore = view.bagPages;
    ShopCmdParse(ctx, SetCount(11, 0));
    EXPECT_EQ(ownedIds(), (std::vector<int32_t>{7, 12, 1002}));
    ShopCmdParse(ctx, SetCount(12, 30));
    EXPECT_EQ(s().MyPropList[2].count, 30);
    // Of the five set-count calls, four redraw the bag page, as the check below shows; the
    // high-bit count is the one that does not.
    ShopCmdParse(ctx, SetCount(999, 0)); // not owned: unchanged, still redrawn
    EXPECT_EQ(ownedIds(), (std::vector<int32_t>{7, 12, 1002}));
    ShopCmdParse(ctx, SetCount(1002, 0x80000000u)); // no real count: ignored
    EXPECT_EQ(s().MyPropList[3].count, 4);
    // An id not yet owned is appended and linked to its catalogue index (id 3 is at 1).
    ShopCmdParse(ctx, SetCount(3, 5));
    EXPECT_EQ(ownedIds(), (std::vector<int32_t>{7, 12, 1002, 3}));
    EXPECT_EQ(s().MyPropList[4].goodsIndex, 1);
    EXPECT_EQ(view.bagPages, pagesBefore + 4);
    EXPECT_EQ(view.smoke, "5");
}

TEST_F(PropsTest, SetCountOfChipsReappliesTheSettingAndMarksALoweredCount)
{
    saveIni("num", "1");
    saveIni("username1", "alice");
    saveIni("chip1", "4");
    // The saved chip of 4 for "alice" fits the 10 chips owned, so the box shows it.
    ShopCmdParse(ctx, Counts({{3, 10}}));
    EXPECT_EQ(view.chip, "4");
    const size_t before = sent().size();

    // Lowered below the box: re-applied ("1" as 4 > 3) and flagged.
    ShopCmdParse(ctx, SetCount(3, 3));
    EXPECT_EQ(view.chip, "1");
    EXPECT_TRUE(s().isUpdateChipNum);
    EXPECT_EQ(sent().size(), before + 1);
    EXPECT_EQ(view.smoke, "3");

    // Raised while the box differs from the saved 4: re-applied.
    s().isUpdateChipNum = false;
    // The box shows "1" after the drop and no longer matches the saved 4, so the setting is
    // applied again and the box shows "4"; the flag stays clear because the count rose.
    ShopCmdParse(ctx, SetCount(3, 20));
    EXPECT_EQ(view.chip, "4");
    EXPECT_FALSE(s().isUpdateChipNum);
    // Raised again with the box equal to the saved number: nothing sent.
    const size_t n = sent().size();
    ShopCmdParse(ctx, SetCount(3, 30));
    EXPECT_EQ(sent().size(), n);
}

TEST_F(PropsTest, BagPagesPullThePageIntoRange)
{
    auto fill = [&](int slots) {
        // Each slot refers to catalogue index 2 (id 7); slot 0 is then blanked to keep the list
        // 1-based.
        s().BagSlot.assign(size_t(slots) + 1, PropCount{7, 1, 2});
        s().BagSlot[0] = PropCount{};
    };
    struct Case
    {
        int slots, asked, page;
        QString text;
        int cells;
    } cases[] = {
        {8, 1, 1, "1/1", 8}, {9, 2, 2, "2/2", 1},  {17, 3, 3, "3/3", 1}, {16, 3, 2, "2/2", 8},
        {9, 0, 1, "1/2", 8}, {9, -4, 1, "1/2", 8}, {0, 3, 1, "", 0},
    };
    // A page holds 8 cells, so the page count is slots rounded up over 8. Asked pages are clamped
    // into 1 to that count: 16 slots make 2 pages, so asking for 3 shows page 2; 0 or negative
    // shows page 1; with no slots the text is empty and no cell shows.
    for (const auto &c : cases) {
        fill(c.slots);
        const BagPage p = ComputeBagPage(s(), c.asked);
        EXPECT_EQ(p.page, c.page) << c.slots << " " << c.asked;
        EXPECT_EQ(p.pageText, c.text) << c.slots << " " << c.asked;
        int shown = 0;
        for (int j = 1; j <= 8; ++j)
            shown += p.cells[size_t(j)].shown;
        EXPECT_EQ(shown, c.cells) << c.slots << " " << c.asked;
    }
    fill(9);
    const BagPage p = ComputeBagPage(s(), 1);
    // Cell 5 starts a second row at left 32 and top 123, while cell 4 ends the first row at left
    // 217.
    EXPECT_EQ(p.cells[5].left, 32);
    EXPECT_EQ(p.cells[5].top, 123);
    EXPECT_EQ(p.cells[4].left, 217);
    // The tooltip is the catalogue name of the slot's goods.
    EXPECT_EQ(p.cells[1].tooltip, "g7");
}

TEST_F(PropsTest, BagSlotsSplitAtTheCellMaximum)
{
    struct Case
    {
        int32_t count;
        std::vector<int32_t> slots;
    } cases[] = {
        {999999, {999999}},
        {1000000, {999999, 1}},
        {1999998, {999999, 999999}},
        {2500000, {999999, 999999, 500002}},
        {0, {}},
    };
    for (const auto &c : cases) {
        // The second prop has goodsIndex 0 and never yields a slot; only id 7's count is split.
        s().MyPropList = {PropCount{}, PropCount{7, c.count, 2}, PropCount{500, 5, 0}};
        // Counts are cut into cells of at most 999999: 2500000 = 999999 + 999999 + 500002, and 0
        // gives no slot at all.
        BuildBagSlots(s());
        std::vector<int32_t> got;
        for (size_t i = 1; i < s().BagSlot.size(); ++i)
            got.push_back(s().BagSlot[i].count);
        EXPECT_EQ(got, c.slots) << c.count;
    }
}

TEST_F(PropsTest, RoomChipLimit)
{
    const std::vector<RoomChip> table{{"1", 50}, {"3", 200}, {"other", 100}};
    // A room level matching a name gets that name's limit, and an unmatched level falls back to
    // the "other" entry.
    EXPECT_EQ(RoomChipLimitFor(3, table), 200);
    EXPECT_EQ(RoomChipLimitFor(7, table), 100);
    EXPECT_EQ(RoomChipLimitFor(0, table), 100);
    // Level 0 with no "other" entry gives 99, while a nonzero unmatched level with no fallback
    // gives 0.
    EXPECT_EQ(RoomChipLimitFor(0, {}), 99);
    EXPECT_EQ(RoomChipLimitFor(7, {{"1", 50}}), 0);
    EXPECT_EQ(RoomChipLimitFor(0, {{"1", 50}}), 99);
    // The level is the chip value divided by 65536 and truncated; 259 comes out as 3, and an
    // out-of-range 1e300 gives 0.
    EXPECT_EQ(RoomLevel(3 * 65536.0), 3);
    EXPECT_EQ(RoomLevel(2.5 * 65536.0), 2);
    EXPECT_EQ(RoomLevel(259 * 65536.0), 3);
    EXPECT_EQ(RoomLevel(1e300), 0);

    client->net.Detail[0].chipInfo = 3 * 65536.0;
    // Index 0 of RoomChipList is a blank placeholder, and RoomChipNum says how many entries after
    // it are read.
    client->match.RoomChipList = {RoomChip{}, {"1", 50}, {"3", 200}, {"other", 100}};
    client->match.RoomChipNum = 1; // only the first counts: no match, no "other"
    GetRoomChipLimit(ctx);
    EXPECT_EQ(s().RoomChipLimit, 0);
    client->match.RoomChipNum = 30; // more than listed: the list's end bounds it
    GetRoomChipLimit(ctx);
    EXPECT_EQ(s().RoomChipLimit, 200);
}

TEST_F(PropsTest, SavedChipPerUser)
{
    // With no saved file, the chip defaults to 1.
    EXPECT_EQ(LoadSavedChip(ctx), 1); // no file
    SaveChip(ctx, 40);
    EXPECT_EQ(LoadSavedChip(ctx), 40);
    // Users are matched by exact, case-sensitive name.
    client->hand.custom[0].name = "Alice"; // another user by case
    EXPECT_EQ(LoadSavedChip(ctx), 1);
    SaveChip(ctx, 0);
    EXPECT_EQ(LoadSavedChip(ctx), 1); // below 1 loads as 1
    // A new user is appended as username2 and chip2, num rises to 2, and the first user's entry is
    // kept.
    SaveChip(ctx, 7);
    classIniFile ini;
    ini.setINIFileName(ctx.userInfoPath());
    EXPECT_EQ(ini.GetIniKey("user", "num"), "2");
    EXPECT_EQ(ini.GetIniKey("user", "username2"), "Alice");
    EXPECT_EQ(ini.GetIniKey("user", "chip2"), "7");
    EXPECT_EQ(ini.GetIniKey("user", "chip1"), "40");
    // A huge num must not make the lookup run away; an unknown user still loads 1.
    ini.WriteIniKey("user", "num", "999999999"); // a broken count stays bounded
    client->hand.custom[0].name = "nobody";
    EXPECT_EQ(LoadSavedChip(ctx), 1);
}

// Each case sets the saved chip, the chips owned and the box text, then checks the box and whether
// a 93 request went out. A saved chip above the chips owned falls to "1". An unforced call with
// the box already equal to the saved value sends nothing. A forced call with no chips sets "0"
// without sending.
TEST_F(PropsTest, ApplyChipSetting)
{
    struct Case
    {
        int saved, owned;
        bool force;
        QString before, after;
        bool sends;
    } cases[] = {
        {10, 4, false, "", "1", true}, {4, 10, false, "", "4", true},
        {4, 0, true, "9", "0", false}, {4, 10, false, "4", "4", false},
        {4, 10, true, "4", "4", true},
    };
    for (const auto &c : cases) {
        SaveChip(ctx, int16_t(c.saved));
        s().MyPropList = {PropCount{}, PropCount{3, c.owned, 1}};
        view.chip = c.before;
        const size_t n = sent().size();
        ApplyChipSetting(ctx, c.force);
        EXPECT_EQ(view.chip, c.after) << c.saved << " " << c.owned;
        ASSERT_EQ(sent().size(), n + (c.sends ? 1 : 0)) << c.saved << " " << c.owned;
        if (c.sends) {
            // The chip request carries 3 at byte 16 and the chosen chip as le32 at 21.
            EXPECT_EQ(sent().back()[16], 3);
            EXPECT_EQ(sent().back().le32(21), uint32_t(c.after.toInt()));
        }
    }
    // The idle refresh skips once after a lowered chip count.
    s().isUpdateChipNum = true;
    const size_t n = sent().size();
    // The first idle refresh after a lowered count only clears the flag; the next one sends the
    // chip request again.
    ChipRefreshAtIdle(ctx);
    EXPECT_FALSE(s().isUpdateChipNum);
    EXPECT_EQ(sent().size(), n);
    ChipRefreshAtIdle(ctx);
    EXPECT_EQ(sent().size(), n + 1);
}

} // namespace
} // namespace quorvane::shop::testing
