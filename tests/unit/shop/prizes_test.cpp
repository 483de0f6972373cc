/*
 * Tests the shop's prize messages and counters. Command 94 records are decoded into WinnerList,
 * which InsertPrizeInfo keeps at the nine highest ids. Winners of certain kinds that are pushed
 * out move into BigPrizeList, and PrizeRows turns both lists into painted rows. Command 95 carries
 * the prize pool, the player's own prize and text notices. A manual clock drives the pool
 * counter's steps and the own-prize counter's spin, stop and result dialog, including across the
 * 32-bit tick wrap.
 */
#include "platform/clock.h"
#include "shop/prize_pool.h"
#include "shop/prizes.h"
#include "shop/shop_hooks.h"
#include "shop_fixture.h"

#include "core/gbk.h"

namespace quorvane::shop::testing {
namespace {

// The fields follow PrizeList's order, and kind defaults to 255.
struct WireRecord
{
    uint32_t id = 0;
    QByteArray text1, text2;
    uint32_t time = 0;
    uint16_t value1 = 0;
    uint32_t value2 = 0;
    std::vector<std::pair<uint16_t, uint32_t>> items;
    uint8_t kind = 255;
};

// Byte 16 holds the list kind, byte 17 the flag and byte 18 the record count. Records start at
// byte 19. Each record holds the id (le32), 16 bytes of text1 at +4, the time at +20, 24 bytes of
// text2 at +24, value1 (le16) at +48, value2 (le32) at +50 and the item count at +54. Then come
// 6-byte items (le16 id, le32 count) and the kind byte. A record takes 56 + 6 × items bytes, so
// with 3 items the kind sits at +73.
GameMsg PrizeList(std::vector<WireRecord> recs, uint8_t flag = 0, uint8_t kind = 4)
{
    GameMsg m;
    m.setCmd(94);
    m[16] = kind;
    m[17] = flag;
    m[18] = uint8_t(recs.size());
    size_t q = 19;
    for (const auto &r : recs) {
        // A record that would run past byte 272 is not written, and neither is any after it. Byte
        // 18 still counts every record given.
        if (q + 56 + 6 * r.items.size() > 272)
            break;
        m.setLe32(q, r.id);
        for (int i = 0; i < r.text1.size() && i < 16; ++i)
            m[q + 4 + size_t(i)] = uint8_t(r.text1[i]);
        m.setLe32(q + 20, r.time);
        for (int i = 0; i < r.text2.size() && i < 24; ++i)
            m[q + 24 + size_t(i)] = uint8_t(r.text2[i]);
        m[q + 48] = uint8_t(r.value1);
        m[q + 49] = uint8_t(r.value1 >> 8);
        m.setLe32(q + 50, r.value2);
        m[q + 54] = uint8_t(r.items.size());
        for (size_t k = 0; k < r.items.size(); ++k) {
            m[q + 55 + 6 * k] = uint8_t(r.items[k].first);
            m[q + 56 + 6 * k] = uint8_t(r.items[k].first >> 8);
            m.setLe32(q + 57 + 6 * k, r.items[k].second);
        }
        m[q + 55 + 6 * r.items.size()] = r.kind;
        q += 56 + 6 * r.items.size();
    }
    return m;
}

WireRecord Wire(uint32_t id)
{
    WireRecord r;
    r.id = id;
    return r;
}

PrizeWinner Winner(int32_t id, uint8_t kind = 255)
{
    PrizeWinner w;
    w.ID = id;
    w.Kind = kind;
    return w;
}

class PrizesTest : public ShopTest
{
public:
    // Rows 1 to 9 of the winner list, since row 0 is never read.
    std::vector<int32_t> winnerIds() const
    {
        std::vector<int32_t> out;
        for (size_t i = 1; i <= 9; ++i)
            out.push_back(client->shop.WinnerList[i].ID);
        return out;
    }
    std::vector<int32_t> bigIds() const
    {
        return {client->shop.BigPrizeList[1].ID, client->shop.BigPrizeList[2].ID,
                client->shop.BigPrizeList[3].ID};
    }
};

TEST_F(PrizesTest, DecodesRecordsWithItemsAndTexts)
{
    // Goods id 3 is named 烟 with unit 支, so items with id 3 are shown by name.
    s().GoodsNum = 1;
    s().GoodsList = {GoodsInfo{}, GoodsInfo{}};
    s().GoodsList[1].id = 3;
    s().GoodsList[1].na = "烟";
    s().GoodsList[1].un = "支";
    WireRecord a;
    a.id = 7;
    a.text1 = gbk::encode("王五");
    a.text2 = QByteArray(24, 'x');
    a.time = 0;
    a.value1 = 12;
    a.value2 = 3400;
    a.items = {{3, 5}, {9, 1}, {3, 2}};
    a.kind = 1;
    WireRecord b;
    b.id = 6;
    b.text2 = "short";
    GameMsg m = PrizeList({a, b});
    // 19 + 55 + 3 × 6 = 92.
    EXPECT_EQ(m[19 + 73], 1); // the kind of a 3-item record at q + 73
    // The sort panel is visible, so the decoded list is drawn once.
    view.sortVisible = true;
    EXPECT_TRUE(ShopCmdParse(ctx, m));
    EXPECT_EQ(winnerIds()[0], 7);
    // Record b has the lower id, so it sits below a whatever the wire order.
    EXPECT_EQ(winnerIds()[1], 6);
    const PrizeWinner &w = s().WinnerList[1];
    EXPECT_EQ(w.Text1, "王五");
    // A text2 that fills all 24 bytes is cut to 22 characters plus "...".
    EXPECT_EQ(w.Text2, QString(22, 'x') + "...");
    EXPECT_EQ(s().WinnerList[2].Text2, "short");
    // The items are read from index 1, so three items give a size of 4, and ItemCounts[3] is the
    // third item's count of 2.
    ASSERT_EQ(w.ItemIds.size(), 4u);
    EXPECT_EQ(w.ItemCounts[3], 2);
    EXPECT_EQ(view.prizeDraws, 1);

    const auto rows = PrizeRows(s());
    ASSERT_EQ(rows.size(), 2u);
    // Rows start at y = 20 × 1 + 79 = 99.
    EXPECT_EQ(rows[0].y, 99);
    EXPECT_EQ(rows[0].texts[0], "01-01 08:00");
    EXPECT_EQ(rows[0].texts[2], "王五");
    EXPECT_EQ(rows[0].texts[3], "3400");
    // Item id 9 matches no goods and is left out of the text.
    EXPECT_EQ(rows[0].texts[4], "烟5支 烟2支 ");
    EXPECT_EQ(rows[0].texts[5], "12");
    EXPECT_EQ(rows[1].colourIndex, 1);
}

TEST_F(PrizesTest, OtherKindsAndTheUpdateFlag)
{
    // Only list kind 4 is decoded.
    ShopCmdParse(ctx, PrizeList({Wire(5)}, 255, 3)); // list kind 3: ignored
    EXPECT_FALSE(s().prizeNeedUpdate);
    EXPECT_EQ(winnerIds()[0], 0);
    // Flag 255 on a kind-4 list marks the list as needing a fresh request.
    ShopCmdParse(ctx, PrizeList({}, 255));
    EXPECT_TRUE(s().prizeNeedUpdate);
    EXPECT_EQ(view.prizeDraws, 0); // panel hidden
}

TEST_F(PrizesTest, RecordsRunningPastTheRecordAreNotRead)
{
    // Four records of 56 bytes fit (19 + 4 * 56 = 243); a count of 200 reads only those.
    std::vector<WireRecord> recs;
    for (uint32_t i = 1; i <= 4; ++i)
        recs.push_back(Wire(10 + i));
    GameMsg m = PrizeList(recs);
    m[18] = 200;
    ShopCmdParse(ctx, m);
    EXPECT_EQ(winnerIds(), (std::vector<int32_t>{14, 13, 12, 11, 0, 0, 0, 0, 0}));
    // An item count that runs past the end stops the reading too.
    GameMsg big = PrizeList({Wire(30)});
    // The first record's item count of 255 runs its items past the end, so nothing is read and row
    // 1 keeps 14.
    big[19 + 54] = 255;
    ShopCmdParse(ctx, big);
    EXPECT_EQ(winnerIds()[0], 14);
}

TEST_F(PrizesTest, InsertKeepsNineNewestAndBigPrizes)
{
    // Ids 10 down to 1 are offered, and the nine highest stay, newest first. Id 1 never gets a
    // row.
    for (int32_t id = 10; id >= 1; --id)
        InsertPrizeInfo(s(), Winner(id));
    EXPECT_EQ(winnerIds(), (std::vector<int32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // An id already held is not inserted twice.
    InsertPrizeInfo(s(), Winner(9)); // known: unchanged
    EXPECT_EQ(winnerIds()[1], 9);

    ResetPrizeLists(s());
    for (int32_t id = 12; id <= 20; ++id)
        InsertPrizeInfo(s(), Winner(id));
    // Id 21's kind 1 does not matter here. The id pushed out, 12, has the default kind, so no big
    // prize appears.
    InsertPrizeInfo(s(), Winner(21, 1));
    EXPECT_EQ(winnerIds(), (std::vector<int32_t>{21, 20, 19, 18, 17, 16, 15, 14, 13}));
    EXPECT_EQ(s().BigPrizeCount, 0);

    // A kind-2 winner pushed out of row 9 becomes a big prize, drawn in row 9.
    ResetPrizeLists(s());
    InsertPrizeInfo(s(), Winner(12, 2));
    for (int32_t id = 13; id <= 20; ++id)
        InsertPrizeInfo(s(), Winner(id));
    InsertPrizeInfo(s(), Winner(22));
    EXPECT_EQ(bigIds(), (std::vector<int32_t>{12, 0, 0}));
    EXPECT_EQ(s().BigPrizeCount, 1);
    // The big prize fills row 9 with value "0". Its y is 20 × 9 + 79 = 259.
    const auto rows = PrizeRows(s());
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[8].texts[3], "0");
    EXPECT_EQ(rows[8].y, 20 * 9 + 79);

    // Big prizes of one kind: a newer one replaces, an older one takes a later slot.
    ResetPrizeLists(s());
    for (int32_t id = 100; id <= 108; ++id)
        InsertPrizeInfo(s(), Winner(id));
    // All nine rows hold higher ids, so 50 never gets a row and goes straight to the big list.
    InsertPrizeInfo(s(), Winner(50, 3)); // older than all: offered directly
    EXPECT_EQ(bigIds(), (std::vector<int32_t>{50, 0, 0}));
    InsertPrizeInfo(s(), Winner(60, 3));
    EXPECT_EQ(bigIds()[0], 60);
    InsertPrizeInfo(s(), Winner(40, 3));
    EXPECT_EQ(bigIds(), (std::vector<int32_t>{60, 40, 0}));
}

// Without a first winner row, PrizeRows returns nothing, even with a big prize held.
TEST_F(PrizesTest, EmptyFirstRowDrawsNothing)
{
    s().BigPrizeList[1] = Winner(5, 1);
    s().BigPrizeCount = 1;
    EXPECT_TRUE(PrizeRows(s()).empty());
}

TEST_F(PrizesTest, PrizeButtonRequestsWhenDue)
{
    // With true, the button sends nothing and returns false.
    EXPECT_FALSE(OnPrizeSortButton(ctx, true));
    EXPECT_TRUE(sent().empty());
    // On the first opening the request carries 0 at byte 16.
    EXPECT_TRUE(OnPrizeSortButton(ctx, false)); // first opening: 0
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].le32(16), 0u);
    InsertPrizeInfo(s(), Winner(77));
    OnPrizeSortButton(ctx, false); // not needed: nothing sent
    EXPECT_EQ(sent().size(), 1u);
    s().prizeNeedUpdate = true;
    // When an update is due, the request carries the newest id held (77), and the flag is cleared.
    OnPrizeSortButton(ctx, false);
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].le32(16), 77u);
    EXPECT_FALSE(s().prizeNeedUpdate);
}

// Bytes 9 to 11 take the colour. The type is le16 at byte 16. Text starts at byte 19 for types 7
// and 8, and at 18 otherwise.
GameMsg Pool(uint16_t type, const QByteArray &text, std::array<uint8_t, 3> rgb = {0, 0, 0})
{
    GameMsg m;
    m.setCmd(95);
    m[9] = rgb[0];
    m[10] = rgb[1];
    m[11] = rgb[2];
    m[16] = uint8_t(type);
    m[17] = uint8_t(type >> 8);
    const size_t at = type == 7 || type == 8 ? 19 : 18;
    for (int i = 0; i < text.size(); ++i)
        m[at + size_t(i)] = uint8_t(text[i]);
    return m;
}

class PoolTest : public PrizesTest
{
public:
    PoolTest() { platform::setClock(&clock); }
    ~PoolTest() override { platform::setClock(nullptr); }
    // Runs the tick's pool step until it stops rolling, advancing 250 ms each time.
    void rollToEnd()
    {
        for (int i = 0; i < 1000 && s().PrizePoolRolling; ++i) {
            clock.advance(250);
            RefreshPrizePoolRoll(ctx);
        }
    }
    platform::ManualClock clock;
};

TEST_F(PoolTest, FirstPoolShowsAtOnceAndAChangedOneRolls)
{
    clock.advance(100000);
    // The first pool is shown at once, padded to twelve labels. Sending the same value again does
    // not roll.
    ShopCmdParse(ctx, Pool(1, "12"));
    EXPECT_FALSE(s().PrizePoolRolling);
    EXPECT_EQ(view.poolText(), "__________12");
    ShopCmdParse(ctx, Pool(1, "12"));
    EXPECT_FALSE(s().PrizePoolRolling);
    ShopCmdParse(ctx, Pool(1, "5"));
    EXPECT_TRUE(s().PrizePoolRolling);
    rollToEnd();
    EXPECT_EQ(view.poolText(), "___________5");

    ShopCmdParse(ctx, Pool(1, "1234567"));
    ASSERT_TRUE(s().PrizePoolRolling);
    clock.advance(250);
    RefreshPrizePoolRoll(ctx);
    EXPECT_EQ(view.poolText(), "_____0000000"); // all seven count together
    RefreshPrizePoolRoll(ctx);                  // too soon: unchanged
    // Each counted step raises RePoolStep by one.
    EXPECT_EQ(s().RePoolStep, 1);
    rollToEnd();
    EXPECT_EQ(view.poolText(), "_____1234567");
}

TEST_F(PoolTest, APoolLongerThanTheLabelsShowsItsLastTwelveDigits)
{
    ShopCmdParse(ctx, Pool(1, "12345678901234"));
    // The 14-digit pool drops its first two digits to fit the twelve labels.
    EXPECT_EQ(view.poolText(), "345678901234");
    ShopCmdParse(ctx, Pool(1, "99999999999999"));
    rollToEnd();
    EXPECT_EQ(view.poolText(), "999999999999");
}

TEST_F(PoolTest, TextTypes)
{
    ShopCmdParse(ctx, Pool(5, gbk::encode("欢迎来到XX游戏XX")));
    EXPECT_EQ(view.talk.back(), "欢迎来到 Quorvane");
    // With two markers, the text after the second one becomes the ticker line, coloured from the
    // red byte 255. The same text goes to the talk area.
    ShopCmdParse(ctx, Pool(6, "XX12XXnotice", {255, 0, 0}));
    ASSERT_EQ(view.ticker.size(), 1u);
    EXPECT_EQ(view.ticker[0].text, "notice");
    EXPECT_EQ(view.ticker[0].colour, 255);
    EXPECT_EQ(view.talk.back(), "notice");
    // With only one marker, the text is kept whole and the colour is -1.
    ShopCmdParse(ctx, Pool(6, "XXone marker"));
    EXPECT_EQ(view.ticker.back().text, "XXone marker");
    EXPECT_EQ(view.ticker.back().colour, -1);
    ShopCmdParse(ctx, Pool(8, "x3"));
    EXPECT_EQ(view.wealth, "x3");
    // Unknown types go to the talk area as they are.
    ShopCmdParse(ctx, Pool(42, "other"));
    EXPECT_EQ(view.talk.back(), "other");
}

TEST_F(PoolTest, OwnPrizeAndJade)
{
    s().PrizePoolRolling = true;
    // Type 7 is split on ';'. With 800 in the second field NewMyPrize stays 0, the pool roll stops
    // and nothing is pending. With 5000 that amount is kept, and the fourth field becomes the jade
    // text.
    ShopCmdParse(ctx, Pool(7, "0;800;0;0"));
    EXPECT_EQ(s().NewMyPrize, 0);
    EXPECT_FALSE(s().PrizePoolRolling);
    EXPECT_FALSE(s().MyPrizePending);
    ShopCmdParse(ctx, Pool(7, "0;5000;0;20"));
    EXPECT_EQ(s().NewMyPrize, 5000);
    EXPECT_TRUE(s().MyPrizePending);
    EXPECT_EQ(s().JadeRewardText, "20");
    EXPECT_TRUE(s().isJadeShow);
    EXPECT_EQ(view.jadeText(), "20");
    ShopCmdParse(ctx, Pool(7, "garbage")); // too few fields: no prize
    EXPECT_EQ(s().NewMyPrize, 0);
}

TEST_F(PoolTest, OwnPrizeCounterSpinsStopsAndShowsTheResultDialog)
{
    s().NewMyPrize = 12345;
    s().MyPrizePending = true;
    client->net.PrizeEndFlag = true;
    StartMyPrizeRoll(s());
    RefreshMyPrizeRoll(ctx);
    EXPECT_TRUE(view.frameVisible);
    // 12345 has five digits, so only labels 6 to 10 show, each spinning every 100 ms.
    for (int i = 6; i <= 10; ++i) {
        EXPECT_TRUE(view.PrizeDigitVisible(i)) << i;
        EXPECT_EQ(view.digitInterval[i], 100);
    }
    EXPECT_FALSE(view.PrizeDigitVisible(5));
    clock.advance(1001);
    RefreshMyPrizeRoll(ctx);
    // After more than 1000 ms the last digit speeds up to 50 ms.
    EXPECT_EQ(view.digitInterval[10], 50);
    clock.advance(2001);
    RefreshMyPrizeRoll(ctx);
    RefreshMyPrizeRoll(ctx);
    // By now every digit has stopped, label 6 on 1 through label 10 on 5, and the state has
    // reached 11.
    EXPECT_EQ(s().ReMyPrizeWeiState, 11);
    EXPECT_EQ(view.digitFrame[6], 1);
    EXPECT_EQ(view.digitFrame[10], 5);
    clock.advance(5000);
    RefreshMyPrizeRoll(ctx);
    EXPECT_TRUE(s().MyPrizeRolling); // not yet: more than 5000 ms
    clock.advance(1);
    RefreshMyPrizeRoll(ctx);
    EXPECT_FALSE(s().MyPrizeRolling);
    EXPECT_FALSE(s().MyPrizePending);
    EXPECT_FALSE(view.frameVisible);
    EXPECT_FALSE(view.PrizeDigitVisible(8));
    EXPECT_EQ(view.resultDialogs, 1);
    EXPECT_FALSE(client->net.PrizeEndFlag);
}

TEST_F(PoolTest, CounterTimesAcrossTheTickWrap)
{
    // The clock starts 256 ms before the 32-bit tick wraps.
    clock.advance(int64_t(0xFFFFFF00u));
    ShopCmdParse(ctx, Pool(1, "10"));
    ShopCmdParse(ctx, Pool(1, "20"));
    clock.advance(150);
    RefreshPrizePoolRoll(ctx); // PoolStepTime 0: long ago
    const uint8_t step = s().RePoolStep;
    clock.advance(150); // across the wrap, 150 ms later: too soon
    // The step time is read across the wrap, so 150 ms is too soon. At 250 ms the step is taken.
    RefreshPrizePoolRoll(ctx);
    EXPECT_EQ(s().RePoolStep, step);
    clock.advance(100);
    RefreshPrizePoolRoll(ctx);
    EXPECT_EQ(s().RePoolStep, step + 1);
}

} // namespace
} // namespace quorvane::shop::testing
