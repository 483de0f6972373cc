// Tile pictures and the display of a seat's hand.
#include "core/client.h"
#include "core/tile_display.h"
#include "tile_images_fake.h"

#include <gtest/gtest.h>
#include <memory>

namespace quorvane {
namespace {

using testing::FakeTileImages;

constexpr int k3Tong = 0x13, k7Wan = 0x47, kHongZhong = 0x85, k7Tiao = 0x27, kBaiBan = 0x87;

class TileDisplayTest : public ::testing::Test
{
public:
    // Resource id of picture i is 2000 + i, so a loaded id minus 2000 reads back as the picture
    // index the code chose.
    TileDisplayTest()
    {
        for (size_t i = 0; i < client->media.TileResId.size(); ++i)
            client->media.TileResId[i] = QString::number(2000 + i);
    }

    // The seat's hand: codes with identity bytes 1, 2, 3... and images 10 + 20 x seat + i.
    void setHand(int seat, std::initializer_list<int> codes)
    {
        // Refilling resets the count first, so a second call replaces the hand rather than
        // appending to it.
        SeatHand &h = client->hand.custom[size_t(seat)];
        h.sum = 0;
        for (int code : codes) {
            CardSlot &s = h.slots[size_t(h.sum)];
            s.valueB = int16_t(code);
            // The top byte holds the slot's position plus one, so after sorting, the identities
            // show where each tile came from; seat 2's fourth tile reads back as 4.
            s.Value = code | (h.sum + 1) << 24;
            // Seat 2 gets images 50, 51, 52..., which lets the tests check that images stay with
            // their slots.
            s.ind = int16_t(10 + 20 * seat + h.sum);
            ++h.sum;
        }
    }
    std::vector<int> codes(int seat)
    {
        const SeatHand &h = client->hand.custom[size_t(seat)];
        std::vector<int> out;
        for (int i = 0; i < h.sum; ++i)
            out.push_back(h.slots[size_t(i)].valueB);
        return out;
    }
    std::vector<int> identities(int seat)
    {
        const SeatHand &h = client->hand.custom[size_t(seat)];
        std::vector<int> out;
        for (int i = 0; i < h.sum; ++i)
            out.push_back(int(uint32_t(h.slots[size_t(i)].Value) >> 24));
        return out;
    }
    // Sets both the wild tile and its code; the own-hand test clears only DWPCode to show that the
    // redraw rule reads that field.
    void wild(int code)
    {
        client->hand.DWP = int16_t(code);
        client->hand.DWPCode = int16_t(code);
    }

    std::unique_ptr<Client> client = std::make_unique<Client>();
    FakeTileImages images;
};

TEST_F(TileDisplayTest, PictureIndexes)
{
    EXPECT_EQ(TilePictureIndex(kOwnView, 0x15), 175); // 筒 5, own seat
    EXPECT_EQ(TilePictureIndex(kOwnView, kBaiBan), 150);
    EXPECT_EQ(TilePictureIndex(2, 0x21), 81); // 条 1 opposite
    EXPECT_EQ(TilePictureIndex(0, k7Wan), 24);
    EXPECT_TRUE(IsSetTile(0x19) && IsSetTile(0x85) && IsSetTile(0x87));
    EXPECT_FALSE(IsSetTile(0x10) || IsSetTile(0x1A) || IsSetTile(0x84) || IsSetTile(0x88) ||
                 IsSetTile(0x31) || IsSetTile(0) || IsSetTile(0x115));
}

TEST_F(TileDisplayTest, ShowTilePicLoadsThroughThePictureTable)
{
    // Picture 175 loads resource 2175 into image 7 and shows it.
    ShowTilePic(*client, images, 7, 175);
    EXPECT_EQ(images.tiles.picture[7], 2175);
    EXPECT_TRUE(images.tiles.visible[7]);

    images.tiles.failingIds.insert(2003);
    // Resource 2003 fails to load, so image 8 stays hidden and keeps the fake's initial -1.
    ShowTilePic(*client, images, 8, 3);
    EXPECT_FALSE(images.tiles.visible[8]);
    EXPECT_EQ(images.tiles.picture[8], -1);

    // A resource name that is not a number, image indices -1 and 120, and pictures -1 and 180 all
    // load nothing, leaving 7 as the only load.
    client->media.TileResId[4] = QStringLiteral("x");
    ShowTilePic(*client, images, 8, 4);
    for (auto [image, picture] : {std::pair{-1, 3}, {120, 3}, {8, -1}, {8, 180}})
        ShowTilePic(*client, images, image, picture);
    EXPECT_EQ(images.tiles.loads, std::vector<int>{7});
}

TEST_F(TileDisplayTest, SortsGreatestFirstAndPutsTheWildTilesInFront)
{
    wild(k7Tiao);
    setHand(2, {k3Tong, k7Wan, kHongZhong, k7Tiao, k7Wan});
    SortAndShowHand(*client, images, 2, 5);
    EXPECT_EQ(codes(2), (std::vector<int>{k7Tiao, kHongZhong, k7Wan, k7Wan, k3Tong}));
    // The wild tile from slot 4 comes first; the two 7Wan keep their original order, 2 before 5,
    // so equal tiles stay stable.
    EXPECT_EQ(identities(2), (std::vector<int>{4, 3, 2, 5, 1}));
    EXPECT_EQ(client->hand.custom[2].wildNum, 1);
    // Images stay with their slots; each shows its slot's new tile in the seat's view.
    const int pictures[] = {72 + 9 + 6, 72 + 4, 72 + 18 + 6, 72 + 18 + 6, 72 + 27 + 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(client->hand.custom[2].slots[size_t(i)].ind, 50 + i);
        EXPECT_EQ(images.tiles.picture[size_t(50 + i)], 2000 + pictures[i]) << i;
    }
}

TEST_F(TileDisplayTest, KeepsTheWildTilesInTheOrderTheyWereFound)
{
    wild(k7Tiao);
    setHand(1, {k7Tiao, 0x11, kBaiBan, k7Tiao, 0x29, k7Tiao});
    // The three wild tiles from slots 1, 4 and 6 stay in that order ahead of the rest, which is
    // sorted greatest first.
    SortAndShowHand(*client, images, 1, 6);
    EXPECT_EQ(codes(1), (std::vector<int>{k7Tiao, k7Tiao, k7Tiao, kBaiBan, 0x29, 0x11}));
    EXPECT_EQ(identities(1), (std::vector<int>{1, 4, 6, 3, 5, 2}));
    EXPECT_EQ(client->hand.custom[1].wildNum, 3);
}

TEST_F(TileDisplayTest, AHandWithoutTheWildTileIsOnlySorted)
{
    wild(0x29);
    // A stale count of 2 is reset to 0 when the hand holds no wild tile, and again when the count
    // is 0, which loads no image.
    client->hand.custom[3].wildNum = 2;
    setHand(3, {0x11, 0x45, 0x45, 0x86});
    SortAndShowHand(*client, images, 3, 4);
    EXPECT_EQ(codes(3), (std::vector<int>{0x86, 0x45, 0x45, 0x11}));
    EXPECT_EQ(identities(3), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(client->hand.custom[3].wildNum, 0);

    images.tiles.loads.clear();
    client->hand.custom[3].wildNum = 2;
    SortAndShowHand(*client, images, 3, 0);
    EXPECT_EQ(client->hand.custom[3].wildNum, 0);
    EXPECT_TRUE(images.tiles.loads.empty());
}

TEST_F(TileDisplayTest, TheOwnHandRedrawsOnlyMovedTilesWhileThereIsAWildTile)
{
    wild(k7Tiao);
    setHand(0, {kHongZhong, k7Tiao, 0x13});
    SortAndShowHand(*client, images, 0, 3);
    EXPECT_EQ(codes(0), (std::vector<int>{k7Tiao, kHongZhong, 0x13}));
    // Only images 10 and 11 changed tiles; slot 2 kept 0x13, so its image is not reloaded.
    EXPECT_EQ(images.tiles.loads, (std::vector<int>{10, 11})); // 0x13 did not move
    EXPECT_EQ(images.tiles.picture[10], 2000 + 144 + 9 + 6);

    images.tiles.loads.clear();
    client->hand.DWPCode = -1; // no wild tile: everything is redrawn
    SortAndShowHand(*client, images, 0, 3);
    EXPECT_EQ(images.tiles.loads, (std::vector<int>{10, 11, 12}));
}

TEST_F(TileDisplayTest, ARangeOutsideTheSlotsIsLeftAlone)
{
    setHand(0, {0x11, 0x12});
    // A start of 28, a count of 30, and seats 4 and -1 each fall outside the slots, so the hand
    // stays unchanged and no image loads.
    client->hand.custom[0].First = 28;
    SortAndShowHand(*client, images, 0, 2);
    client->hand.custom[0].First = 0;
    SortAndShowHand(*client, images, 0, 30);
    SortAndShowHand(*client, images, 4, 2);
    SortAndShowHand(*client, images, -1, 2);
    EXPECT_EQ(codes(0), (std::vector<int>{0x11, 0x12}));
    EXPECT_TRUE(images.tiles.loads.empty());
}

TEST_F(TileDisplayTest, AFifthWildTileSortsAsAnOrdinaryOne)
{
    wild(k7Tiao);
    setHand(1, {k7Tiao, k7Tiao, 0x45, k7Tiao, k7Tiao, k7Tiao});
    SortAndShowHand(*client, images, 1, 6);
    // Only four tiles count as wild; the fifth 7Tiao sorts by value and ends up after 0x45.
    EXPECT_EQ(client->hand.custom[1].wildNum, 4);
    EXPECT_EQ(codes(1), (std::vector<int>{k7Tiao, k7Tiao, k7Tiao, k7Tiao, 0x45, k7Tiao}));
}

TEST_F(TileDisplayTest, IsTileInHandAcceptsOnlyTheOwnTiles)
{
    setHand(0, {0x11, 0x12, 0x13});
    setHand(1, {0x11});
    EXPECT_TRUE(IsTileInHand(*client, 10));
    EXPECT_TRUE(IsTileInHand(*client, 12));
    // Image 30 is seat 1's first image (10 + 20 × 1), not one of seat 0's.
    EXPECT_FALSE(IsTileInHand(*client, 30)); // seat 1's image
    client->hand.custom[0].sum = 2;
    // With the count cut to 2, image 12 lies past the hand.
    EXPECT_FALSE(IsTileInHand(*client, 12)); // beyond the hand
    client->hand.custom[0].sum = 40;
    // Even with a count of 40, an image far outside every hand is refused.
    EXPECT_FALSE(IsTileInHand(*client, 999));
}

} // namespace
} // namespace quorvane
