#include "rules/compare.h"
#include "rules/typing.h"
#include "rules_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

struct TypingCase
{
    const char *tiles;
    int want;
    int mask;
    std::vector<Row> rows;
    const char *dwp = "4m"; // a tile no case names unless it is the wild tile
    bool dealSeen = true;
};

void Check(const TypingCase &c)
{
    HandState hand;
    hand.DWP = Code(c.dwp);
    hand.DealSeen = c.dealSeen;
    const std::vector<int16_t> pai = Tiles(c.tiles, hand.DWP);
    SCOPED_TRACE(::testing::Message() << "tiles " << c.tiles << ", want " << c.want << ", wild "
                                      << c.dwp << ", dealSeen " << c.dealSeen);
    EXPECT_EQ(paitype(hand, c.want, int(pai.size()), pai.data()), c.mask);
    EXPECT_EQ(Readings(hand, int(pai.size())), c.rows);
}

} // namespace

TEST(Typing, OneToFourTiles)
{
    const TypingCase cases[] = {
        {"*", 0, 0, {}},
        {"B", 0, 1, {{1, 37}}},
        {"9m", 1, 1, {{1, 29}}},
        {"9m", 2, 0, {}},
        {"* *", 0, 0, {}},
        {"* B", 0, 0, {}},
        {"B *", 0, 0, {}},
        {"5p *", 0, 2, {{2, 5, 5}}},
        {"* 5p", 2, 2, {{2, 5, 5}}},
        {"5p 5p", 2, 2, {{2, 5, 5}}},
        {"5p 6p", 0, 0, {}},
        {"B B", 1, 2048, {{12, 37, 37}}},
        {"B B", 11, 2048, {{12, 37, 37}}},
        {"B B", 0, 2, {{2, 37, 37}}, "4m", false},
        {"B B", 2, 2, {{2, 37, 37}}, "4m", false},
        {"B B", 1, 0, {}, "4m", false},
        {"B B", 0, 0, {}, "B"}, // two wild tiles
        {"7m 7m *", 0, 16, {{5, 27, 27, 27}}},
        {"7m 7m 7m", 5, 16, {{5, 27, 27, 27}}},
        {"7m 7m *", 1, 0, {}},
        {"7m * *", 0, 0, {}},
        {"* * *", 0, 0, {}},
        {"3s 3s 3s 3s", 0, 1024, {{11, 13, 13, 13, 13}}},
        {"3s 3s 3s *", 0, 512, {{10, 13, 13, 13, 13}}},
        {"3s * * *", 1, 512, {{10, 13, 13, 13, 13}}},
        {"Z Z * *", 0, 512, {{10, 35, 35, 35, 35}}},
        {"* * * *", 0, 4096, {{13, 24, 24, 24, 24}}},
        {"B B B B", 0, 0, {}, "B"}, // four wild 白板 make no sky bomb
        {"B B B B", 0, 1024, {{11, 37, 37, 37, 37}}, "4m", false},
        {"B B * *", 0, 0, {}},
        {"B B * *", 0, 512, {{10, 37, 37, 37, 37}}, "4m", false},
        {"5p 5p 5p 9m", 0, 32, {{6, 5, 5, 5, 29}}},
        {"5p 5p 5p 9m", 6, 32, {{6, 5, 5, 5, 29}}},
        {"5p 5p 5p 9m", 5, 0, {}},
        {"3s 3s 3s 3s", 6, 1024, {{11, 13, 13, 13, 13}}},
        {"5p 9p * *", 0, 32, {{6, 5, 5, 5, 9}, {6, 9, 9, 9, 5}}},
        {"F F F B", 0, 32, {{6, 36, 36, 36, 37}}},
        {"B B B 5p", 0, 0, {}},                                 // 白板 leads no triple once dealt
        {"B B B 5p", 0, 32, {{6, 37, 37, 37, 5}}, "4m", false}, // but does before
    };
    for (const TypingCase &c : cases)
        Check(c);
}

TEST(Typing, ShapesOfFiveOrMoreTiles)
{
    const TypingCase cases[] = {
        {"3p 4p 5p 6p 7p", 3, 4, {{3, 3, 4, 5, 6, 7}}},
        {"8p 9p * * *", 3, 4, {{3, 5, 6, 7, 8, 9}}},
        {"2s * * * *", 3, 4, {{3, 11, 12, 13, 14, 15}, {3, 12, 13, 14, 15, 16}}},
        {"9p 1s * * *", 3, 0, {}},
        {"3s 3s 4s 4s 5s 5s 5s 5s", 4, 0, {}},
        {"5m 5m 5m 6m 6m 6m 2p 2p", 6, 0, {}},
        {"5p 5p 5p 6p 6p 6p * *", 6, 32, {{6, 5, 5, 5, 6, 6, 6, 1, 2}}},
        {"5p 5p 5p * *", 7, 64, {{7, 5, 5, 5, 1, 1}}},
        {"1p 1p 1p * *", 7, 64, {{7, 1, 1, 1, 2, 2}}},
        {"5s 5s 5s 5s 6m *", 8, 128, {{8, 15, 15, 15, 15, 26, 1}}},
        {"5s 5s 5s 6m 7m *", 8, 0, {}},
        {"5s 5s 5s 6m 7m *", 9, 0, {}},
        {"3p 4p 5p 6p 7p", 1, 0, {}},
        {"3p 4p 5p 6p 7p", 2, 0, {}},
        {"3p 4p 5p 6p 7p", 10, 0, {}},
        {"3p 4p 5p 6p 7p", 13, 0, {}},
        {"5p 5p 6p 6p * *",
         0,
         280,
         {{9, 5, 5, 5, 5, 6, 6},
          {9, 6, 6, 6, 6, 5, 5},
          {5, 5, 5, 5, 6, 6, 6},
          {4, 4, 4, 5, 5, 6, 6},
          {4, 5, 5, 6, 6, 7, 7}}},
        {"5p 5p 6p 6p * *", 4, 8, {{4, 4, 4, 5, 5, 6, 6}, {4, 5, 5, 6, 6, 7, 7}}},
        {"7m 7m 7m 8m 8m 8m 9m 9m 9m", 5, 16, {{5, 27, 27, 27, 28, 28, 28, 29, 29, 29}}},
        {"1s 2s 3s 4s 5s 6s 7s 8s 9s", 0, 4, {{3, 11, 12, 13, 14, 15, 16, 17, 18, 19}}},
        {"1s 2s 3s 4s 5s 6s 7s 8s 9s 9s", 0, 0, {}}, // no run is longer than a suit
    };
    for (const TypingCase &c : cases)
        Check(c);
}

// 5筒 and four wild tiles as a triple with a pair fit 29 start values; the table keeps ten.
TEST(Typing, TenRowCapWhenLeading)
{
    HandState hand;
    hand.DWP = Code("4m");
    hand.DealSeen = true;
    const auto pai = Tiles("5p * * * *", hand.DWP);
    EXPECT_EQ(paitype(hand, 7, 5, pai.data()), 64);
    ASSERT_EQ(hand.PaiReadingCount, 10);
    EXPECT_EQ(ReadingAt(hand, 0, 5), (Row{7, 1, 1, 1, 5, 5}));
    EXPECT_EQ(ReadingAt(hand, 4, 5), (Row{7, 5, 5, 5, 1, 1}));
    EXPECT_EQ(ReadingAt(hand, 9, 5), (Row{7, 11, 11, 11, 5, 5}));

    // Leading, the full table stops the search before the run shape: the triple with a pair
    // keeps its bit and rows.
    EXPECT_EQ(paitype(hand, 0, 5, pai.data()), 64);
    EXPECT_EQ(hand.PaiReadingCount, 10);
}

// Against a play to beat the readings that do not beat it never take a row, so the cap
// cannot hide the ones that do.
TEST(Typing, ReadingsThatDoNotBeatAreDroppedBeforeTheCap)
{
    HandState hand;
    hand.DWP = Code("4m");
    hand.DealSeen = true;
    const auto pai = Tiles("5p * * * *", hand.DWP);
    const auto former = Tiles("5m 5m 5m 1p 1p");
    const PlayToBeat beat{7, 5, former.data()};
    EXPECT_EQ(paitype(hand, 7, 5, pai.data(), &beat), 64);
    EXPECT_EQ(Readings(hand, 5), (std::vector<Row>{{7, 26, 26, 26, 5, 5},
                                                   {7, 27, 27, 27, 5, 5},
                                                   {7, 28, 28, 28, 5, 5},
                                                   {7, 29, 29, 29, 5, 5},
                                                   {7, 35, 35, 35, 5, 5},
                                                   {7, 36, 36, 36, 5, 5}}));
    // Rows past the count are clear.
    for (int r = hand.PaiReadingCount; r < kReadingRows; ++r)
        for (int16_t v : hand.PaiReadings[r])
            EXPECT_EQ(v, 0);

    // Nothing beats it: no mask, no row (the play check answers as for a set that forms
    // nothing).
    const auto high = Tiles("F F F 9m 9m");
    const PlayToBeat top{7, 5, high.data()};
    EXPECT_EQ(paitype(hand, 7, 5, pai.data(), &top), 0);
    EXPECT_EQ(hand.PaiReadingCount, 0);

    // The bombs are filtered the same way: a soft bomb does not beat a hard bomb.
    const auto hard = Tiles("1p 1p 1p 1p");
    const PlayToBeat hardBomb{11, 4, hard.data()};
    const auto soft = Tiles("9m 9m 9m *", hand.DWP);
    EXPECT_EQ(paitype(hand, 11, 4, soft.data(), &hardBomb), 0);
    const auto sky = Tiles("* * * *", hand.DWP);
    EXPECT_EQ(paitype(hand, 11, 4, sky.data(), &hardBomb), 4096);

    // Leading (type 0 to beat) keeps every reading.
    const PlayToBeat none{0, 0, nullptr};
    EXPECT_EQ(paitype(hand, 0, 5, pai.data(), &none), 64);
    EXPECT_EQ(hand.PaiReadingCount, 10);
}

TEST(Typing, RefusesOutOfRangeInput)
{
    HandState hand;
    hand.DWP = Code("4m");
    hand.DealSeen = true;
    std::vector<int16_t> many(30, Code("5p"));
    EXPECT_EQ(paitype(hand, 0, 30, many.data()), 0);
    EXPECT_EQ(paitype(hand, 0, 0, many.data()), 0);
    EXPECT_EQ(paitype(hand, 0, -1, many.data()), 0);
    EXPECT_EQ(paitype(hand, 0, 1, nullptr), 0);
    for (int16_t bad : {0x00, 0x10, 0x1A, 0x81, 0x88, 0x35, 0x95, -1, 0x115}) {
        const int16_t pai[] = {Code("5p"), Code("5p"), bad};
        EXPECT_EQ(paitype(hand, 0, 3, pai), 0) << bad;
        EXPECT_EQ(paitype(hand, 0, 1, pai + 2), 0) << bad;
        EXPECT_EQ(hand.PaiReadingCount, 0);
    }
    // Twenty-nine tiles of one kind (more than the set holds) still stay inside the table.
    std::vector<int16_t> wild(29, hand.DWP);
    for (int n = 1; n <= 29; ++n) {
        paitype(hand, 0, n, wild.data());
        EXPECT_LE(hand.PaiReadingCount, kReadingRows);
    }
}

TEST(Typing, RunCheckLeavesTheHistogramAsFound)
{
    ReadingTable rows{};
    int16_t count = 0;
    CountTable c{};
    c[0] = 2;
    c[5] = 3;
    c[6] = 2;
    c[9] = 1;
    const CountTable before = c;
    EXPECT_TRUE(CheckSequence({rows, count}, 6, 8, 3, 1, 1, 2, 29, c)); // 5 5 5 6 6 6 9 *
    EXPECT_EQ(c, before);
    EXPECT_FALSE(CheckSequence({rows, count}, 3, 8, 1, 0, 0, 8, 29, c));
    EXPECT_EQ(c, before);
}

// Every reading the typing stores, played as the real tiles it names, types as its own type
// (soft and sky bombs aside, which are hard bombs of real tiles), and no two rows share a
// type and first main value.
TEST(Typing, PropertyReadingsAreConsistent)
{
    std::mt19937 rng(20240611);
    const std::vector<int16_t> set = FullSet();
    const std::vector<int16_t> kinds = TileKinds();
    int checked = 0;
    for (int round = 0; round < 20000; ++round) {
        HandState hand;
        hand.DWP = kinds[rng() % kinds.size()];
        hand.DealSeen = rng() % 8 != 0;
        std::vector<int16_t> deal = set;
        std::shuffle(deal.begin(), deal.end(), rng);
        const int n = 1 + int(rng() % 12);
        std::vector<int16_t> pai(deal.begin(), deal.begin() + n);
        std::stable_partition(pai.begin(), pai.end(), [&](int16_t c) { return c != hand.DWP; });
        const int mask = paitype(hand, 0, n, pai.data());
        ASSERT_EQ(mask == 0, hand.PaiReadingCount == 0);
        for (int r = 0; r < hand.PaiReadingCount; ++r) {
            const Row row = ReadingAt(hand, r, n);
            const int type = row[0];
            ASSERT_TRUE(mask & TypeMask(type));
            for (int r2 = 0; r2 < r; ++r2)
                EXPECT_FALSE(hand.PaiReadings[r2][0] == type && hand.PaiReadings[r2][10] == row[1]);
            if (type == kSoftBomb || type == kSkyBomb)
                continue;
            std::vector<int16_t> real;
            for (int i = 1; i <= n; ++i)
                real.push_back(static_cast<int16_t>(RulesCode(row[i])));
            HandState plain;
            plain.DWP = 0; // no wild tile
            plain.DealSeen = hand.DealSeen;
            EXPECT_TRUE(paitype(plain, type, n, real.data()) & TypeMask(type))
                << "type " << type << " first " << row[1] << " of " << n;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}
