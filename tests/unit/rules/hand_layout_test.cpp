// Laying the hand out: the deal, the server's play records and the reveal.
#include "core/client.h"
#include "core/waits.h"
#include "rules/hand_layout.h"
#include "tile_images_fake.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace quorvane {
namespace {

using rules::LayoutControls;
using testing::FakeTileImages;

constexpr int kPicBase = 2000; // tile picture n is resource 2000 + n
constexpr double kSmall = 800.0 / 1024.0;

struct Recorded
{
    std::vector<QString> sounds;
    std::vector<QString> multiplier;
    int fontSize = 20;
    std::vector<std::pair<int, int>> bubbles; // index, resource
    std::vector<int> hiddenBubbles;
    std::vector<int> wildTile;
    std::vector<float> waits;
};

class HandLayoutTest : public ::testing::Test
{
public:
    HandLayoutTest()
        : pauses_(Pauses{[this](float s) { rec.waits.push_back(s); },
                         [](float) {
                         }})
    {
        for (size_t i = 0; i < client->media.TileResId.size(); ++i)
            client->media.TileResId[i] = QString::number(kPicBase + i);
        for (size_t i = 0; i < client->media.SpeakResId.size(); ++i)
            client->media.SpeakResId[i] = QString::number(431 + i);
        client->media.SoundFile[2] = QStringLiteral("dapai.wav");
        client->media.SoundFile[3] = QStringLiteral("qupai.wav");
        client->media.PkSoundPath = QStringLiteral("pk/");
        client->hand.custom[0].seat = 1;
        setScale(1.0);
    }

    // The hand origins the table's clear step gives at this scale.
    void setScale(double scale)
    {
        client->table.ScaleX = client->table.ScaleY = scale;
        const int origins[4][2] = {{19, 564}, {163, 192}, {842, 122}, {942, 560}};
        for (int s = 0; s < 4; ++s) {
            client->hand.custom[size_t(s)].HandLeft =
                int16_t(std::nearbyint(origins[s][0] * scale));
            client->hand.custom[size_t(s)].HandTop = int16_t(std::nearbyint(origins[s][1] * scale));
        }
    }

    LayoutControls controls()
    {
        LayoutControls c;
        c.showWildTile = [this](int id) {
            rec.wildTile.push_back(id);
        };
        c.setMultiplier = [this](const QString &t) {
            rec.multiplier.push_back(t);
        };
        c.multiplierFontSize = [this] {
            return rec.fontSize;
        };
        c.setMultiplierFontSize = [this](int p) {
            rec.fontSize = p;
        };
        c.showBubble = [this](int i, int id) {
            rec.bubbles.push_back({i, id});
        };
        c.hideBubble = [this](int i) {
            rec.hiddenBubbles.push_back(i);
        };
        c.playSound = [this](const QString &f) {
            rec.sounds.push_back(f);
        };
        c.playAreaSize = [this] {
            return QSizeF(1024 * client->table.ScaleX, 768 * client->table.ScaleY);
        };
        c.coin = [] {
            return true;
        };
        return c;
    }

    // Seat s holds these codes with identity bytes ids and images imgs.
    void setHand(int s, const std::vector<int> &codes, const std::vector<int> &ids,
                 const std::vector<int> &imgs)
    {
        SeatHand &h = client->hand.custom[size_t(s)];
        h.sum = int16_t(codes.size());
        for (size_t i = 0; i < codes.size(); ++i) {
            CardSlot &slot = h.slots[i];
            slot.valueB = int16_t(codes[i]);
            slot.Value = int32_t(uint32_t(codes[i]) | uint32_t(ids[i]) << 24);
            slot.ind = int16_t(imgs[i]);
            images.tiles.visible[size_t(imgs[i])] = true;
        }
    }

    // A play record: seat flag, type, tiles as (code, stands for, identity).
    GameMsg play(int seatFlag, int type, const std::vector<std::array<int, 3>> &tiles)
    {
        GameMsg m;
        m.setCmd(cmd::CMD_SEAT_PLAY);
        m[msg::kSeat] = uint8_t(seatFlag);
        m[rules::play::kCount] = uint8_t(tiles.size());
        m[rules::play::kType] = uint8_t(type);
        for (size_t i = 0; i < tiles.size(); ++i) {
            m[20 + 4 * i] = uint8_t(tiles[i][0]);
            m[21 + 4 * i] = uint8_t(tiles[i][1]);
            m[23 + 4 * i] = uint8_t(tiles[i][2]);
        }
        return m;
    }

    std::vector<int> identities(int s) const
    {
        const SeatHand &h = client->hand.custom[size_t(s)];
        std::vector<int> out;
        for (int i = 0; i < h.sum; ++i)
            out.push_back(int(uint32_t(h.slots[size_t(i)].Value) >> 24));
        return out;
    }
    std::vector<int> handImages(int s) const
    {
        const SeatHand &h = client->hand.custom[size_t(s)];
        std::vector<int> out;
        for (int i = 0; i < h.sum; ++i)
            out.push_back(h.slots[size_t(i)].ind);
        return out;
    }
    std::vector<int> played(int s) const
    {
        const auto &row = client->table.PlayedImages[size_t(s)];
        return std::vector<int>(row.begin(), row.begin() + row[29]);
    }

    std::unique_ptr<Client> client = std::make_unique<Client>();
    FakeTileImages images;
    Recorded rec;

private:
    ScopedPauses pauses_;
};

// --- Deal ---

class DealTest : public HandLayoutTest
{
public:
    // Own tile i: 1..9 of the suits in turn, identity byte i + 1.
    void fillDeal()
    {
        const int suits[3] = {1, 2, 4};
        for (int i = 0; i < kHandSlots; ++i) {
            client->hand.DealTiles[size_t(4 * i)] = uint8_t(suits[i % 3] * 16 + i % 9 + 1);
            client->hand.DealTiles[size_t(4 * i + 3)] = uint8_t(i + 1);
        }
        client->hand.DWP = 0x87; // 白板
        client->hand.DWPCode = 0x87;
        client->hand.JiePai = 0x85; // 红中
        client->table.Start_Game = true;
    }
};

TEST_F(DealTest, EveryImageOfTheWallFindsItsPlaceForEachSeat)
{
    fillDeal();
    rules::DealHands(*client, images, controls());

    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(client->hand.custom[size_t(s)].sum, 29);
    EXPECT_EQ(client->hand.MJpoint, 0);
    EXPECT_TRUE(client->hand.DealSeen);
    EXPECT_EQ(client->hand.Beishu, 1);
    EXPECT_EQ(rec.multiplier, std::vector<QString>{QStringLiteral("1")});
    EXPECT_EQ(rec.sounds.size(), 29u);
    EXPECT_EQ(rec.waits, std::vector<float>{0.001f});

    // With the wall cursor at 0, pass i gives seat s image 4i + s. Front and back row of
    // each seat, at full scale.
    struct Case
    {
        int image;
        QRectF rect;
    };
    const Case cases[] = {
        {0, {182, 574, 48, 78}},     // own, slot 0
        {56, {158, 512, 48, 78}},    // own, slot 14: back row, raised by R(62.4)
        {1, {158, 196.5, 35, 66}},   // seat 1
        {57, {207, 189.75, 35, 66}}, //
        {2, {730, 122, 36, 50}},     // seat 2
        {58, {748, 147, 36, 50}},    //
        {3, {902, 414.5, 35, 66}},   // seat 3: R(432.5) goes to the even 432
        {59, {858, 431, 35, 66}},    //
        {116, {950, 554, 36, 50}},   // the pile
        {117, {950, 574, 36, 50}},   //
        {118, {986, 554, 36, 50}},   //
        {119, {986, 574, 36, 50}},   //
    };
    for (const Case &c : cases)
        EXPECT_EQ(images.tiles.rect[size_t(c.image)], c.rect) << "image " << c.image;

    // Backs for the other seats, the wall's back on the pile but the turned-up 红中 (view 0).
    EXPECT_EQ(images.tiles.picture[1], kPicBase + 43);
    EXPECT_EQ(images.tiles.picture[2], kPicBase + 79);
    EXPECT_EQ(images.tiles.picture[3], kPicBase + 115);
    EXPECT_EQ(images.tiles.picture[116], kPicBase + 4);
    EXPECT_EQ(images.tiles.picture[117], kPicBase + 8);
    EXPECT_EQ(rec.wildTile, std::vector<int>{kPicBase + 144 + 6});
    // The own hand is sorted, its images stay with their slots, and slot 0 is in front.
    const SeatHand &own = client->hand.custom[0];
    for (int i = 0; i < 29; ++i) {
        EXPECT_EQ(own.slots[size_t(i)].ind, 4 * i);
        EXPECT_EQ(own.slots[size_t(i)].dealt, 1);
    }
    for (int i = 0; i + 1 < 29; ++i)
        EXPECT_GE(own.slots[size_t(i)].valueB, own.slots[size_t(i + 1)].valueB);
    EXPECT_GT(images.tiles.z[0], images.tiles.z[4]);
}

TEST_F(DealTest, SmallScreenSizesAndAWallCursorThatWraps)
{
    setScale(kSmall);
    fillDeal();
    client->hand.MJpoint = 60;
    rules::DealHands(*client, images, controls());

    EXPECT_EQ(client->hand.MJpoint, 60);
    EXPECT_EQ(client->hand.SeatTileW[0], 38); // 37.5 goes to the even 38
    EXPECT_EQ(client->hand.SeatTileH[0], 61);
    // Own slot 0 on image 60: HandLeft 15, HandTop 441.
    EXPECT_EQ(images.tiles.rect[60], QRectF(15 + 3.5 * 38 - 5 * kSmall, 441 + 8, 38, 61));
    // The wall wraps: own slot 15 is image (60 + 60) mod 120.
    EXPECT_EQ(client->hand.custom[0].slots[15].ind, 0);
    // The pile takes the last four: 56..59, the turned-up tile on the first.
    EXPECT_EQ(images.tiles.picture[56], kPicBase + 4);
}

TEST_F(DealTest, TilesThatAreNoTilesOfTheSetShowNoFace)
{
    fillDeal();
    client->hand.DealTiles[0] = 0x3A; // no suit flag, rank 10
    client->hand.DWP = 0x99;
    client->hand.JiePai = 0x00;
    rules::DealHands(*client, images, controls());
    EXPECT_TRUE(rec.wildTile.empty());
    EXPECT_EQ(images.tiles.picture[116], kPicBase + 8); // the wall's back stays
    // The entry is kept as it came; the slot's image shows no face picture.
    const SeatHand &own = client->hand.custom[0];
    bool found = false;
    for (int i = 0; i < 29; ++i) {
        if (own.slots[size_t(i)].valueB == 0x3A)
            found = true;
    }
    EXPECT_TRUE(found);
}

// --- Server play records ---

TEST_F(HandLayoutTest, OwnPlayRemovesTheTilesItNamesByIdentityAmongEqualCodes)
{
    setHand(0, {0x15, 0x15, 0x15, 0x23}, {1, 2, 3, 4}, {10, 11, 12, 13});
    rules::DaPai(*client, images, controls(), play(1, 2, {{0x15, 0, 3}, {0x15, 0, 1}}));

    EXPECT_EQ(identities(0), (std::vector<int>{2, 4}));
    EXPECT_EQ(handImages(0), (std::vector<int>{11, 13}));
    EXPECT_EQ(played(0), (std::vector<int>{12, 10}));
    EXPECT_EQ(client->hand.formerType, 2);
    EXPECT_EQ(client->hand.formerNum, 2);
    EXPECT_EQ(client->hand.FormerCards[0], 0x15);
    for (int img : {10, 11, 12, 13})
        EXPECT_TRUE(images.tiles.visible[size_t(img)]);
    // Played tiles sit behind, at the played size; the hand closes up in one row.
    EXPECT_EQ(images.tiles.rect[12].size(), QSizeF(36, 50));
    EXPECT_EQ(images.tiles.picture[12], kPicBase + 9 * 3 + 4); // 5筒, the own seat's played view
    EXPECT_EQ(rec.sounds, std::vector<QString>{QStringLiteral("dapai.wav")});
}

TEST_F(HandLayoutTest, IdentityBytesOfOneHundredAndTwentyEightAndMoreMatch)
{
    setHand(0, {0x31, 0x15, 0x15}, {128, 255, 200}, {10, 11, 12});
    rules::DaPai(*client, images, controls(), play(1, 1, {{0x15, 0, 200}}));
    EXPECT_EQ(identities(0), (std::vector<int>{128, 255}));
    EXPECT_EQ(played(0), std::vector<int>{12});
}

TEST_F(HandLayoutTest, OwnPlayOfTheWildTileRecordsWhatItStandsFor)
{
    client->hand.DWP = 0x27;
    setHand(0, {0x27, 0x25}, {7, 8}, {20, 21});
    rules::DaPai(*client, images, controls(), play(1, 1, {{0x27, 0x25, 7}}));
    EXPECT_EQ(client->hand.FormerCards[0], 0x25);
    EXPECT_EQ(identities(0), std::vector<int>{8});
    EXPECT_EQ(played(0), std::vector<int>{20});
    // The wild tile shows its own face.
    EXPECT_EQ(images.tiles.picture[20], kPicBase + 9 + 6);
}

TEST_F(HandLayoutTest, OwnTileTheHandDoesNotHoldMovesNoImage)
{
    setHand(0, {0x15, 0x16}, {1, 2}, {10, 11});
    images.tiles.rect[0] = QRectF(1, 2, 3, 4);
    rules::DaPai(*client, images, controls(), play(1, 1, {{0x15, 0, 99}}));
    EXPECT_EQ(identities(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(played(0), std::vector<int>{-1});
    EXPECT_EQ(images.tiles.rect[0], QRectF(1, 2, 3, 4));
    EXPECT_EQ(client->hand.FormerCards[0], 0x15);
}

TEST_F(HandLayoutTest, PlayedTilePositions)
{
    // A single own tile at full scale: centred, 118 above the hand's base, sent back.
    setHand(0, {0x15, 0x16}, {1, 2}, {10, 11});
    images.tiles.rect[10] = QRectF(0, 0, 48, 78);
    rules::DaPai(*client, images, controls(), play(1, 1, {{0x15, 0, 1}}));
    EXPECT_EQ(images.tiles.rect[10], QRectF((1024 - 48) / 2.0 + 5, 564 - 118, 36, 50));
    EXPECT_LT(images.tiles.z[10], 0);
    // The one tile left closes up: X0 + 10w - 10 - 0.5w(m - 1).
    EXPECT_EQ(images.tiles.rect[11].topLeft(), QPointF(19 + 480 - 10, 574));

    // Eleven tiles of seat 1 (flag 2): tile 10 starts a second column at the height of a
    // one-tile play.
    std::vector<int> codes, ids, imgs;
    for (int i = 0; i < 20; ++i) {
        codes.push_back(0x11 + i % 9);
        ids.push_back(i);
        imgs.push_back(40 + i);
        images.tiles.rect[size_t(40 + i)] = QRectF(0, 0, 35, 66);
    }
    setHand(1, codes, ids, imgs);
    std::vector<std::array<int, 3>> tiles;
    for (int i = 0; i < 11; ++i)
        tiles.push_back({0x13, 0, 0});
    rules::DaPai(*client, images, controls(), play(2, 3, tiles));
    EXPECT_EQ(client->hand.custom[1].sum, 9);
    // Tile i takes the seat's last back: tile 10 is image 40 + 9.
    const QRectF tenth = images.tiles.rect[49];
    EXPECT_DOUBLE_EQ(tenth.top(), (768 - 66) / 2.0 - 17);
    EXPECT_DOUBLE_EQ(tenth.left(), 163 + 105 - 5 * 4.5 - 5 * 10 + 2 * 48 - 5);
    EXPECT_EQ(tenth.size(), QSizeF(48, 35));
    // Tile 0 heads the full first column: image 59.
    EXPECT_DOUBLE_EQ(images.tiles.rect[59].top(), (768 - 66) / 2.0 - 76.5 - 17);
    EXPECT_EQ(played(1).size(), 11u);
    EXPECT_EQ(played(1)[0], 59);
}

TEST_F(HandLayoutTest, OwnPlayOfElevenPutsTheLastTileInASecondRowAbove)
{
    std::vector<int> codes, ids, imgs;
    for (int i = 0; i < 12; ++i) {
        codes.push_back(0x21 + i % 9);
        ids.push_back(i + 1);
        imgs.push_back(i);
        images.tiles.rect[size_t(i)] = QRectF(0, 0, 48, 78);
    }
    setHand(0, codes, ids, imgs);
    std::vector<std::array<int, 3>> tiles;
    for (int i = 0; i < 11; ++i)
        tiles.push_back({codes[size_t(i)], 0, i + 1});
    rules::DaPai(*client, images, controls(), play(1, 4, tiles));
    const double centre = (1024 - 48) / 2.0 + 5;
    EXPECT_EQ(images.tiles.rect[0].topLeft(), QPointF(centre - 162, 446));
    EXPECT_EQ(images.tiles.rect[10].topLeft(), QPointF(centre, 446 - 32));
}

TEST_F(HandLayoutTest, OpponentPlayOfTwentyOneCentresThreeRows)
{
    std::vector<int> codes, ids, imgs;
    for (int i = 0; i < 25; ++i) {
        codes.push_back(0x41);
        ids.push_back(i);
        imgs.push_back(30 + i);
        images.tiles.rect[size_t(30 + i)] = QRectF(0, 0, 36, 50);
    }
    setHand(2, codes, ids, imgs);
    std::vector<std::array<int, 3>> tiles(21, std::array<int, 3>{0x41, 0, 0});
    rules::DaPai(*client, images, controls(), play(4, 4, tiles));
    // Tile 20 on image 30 + 24 - 20 = 34, centred alone in the third row.
    const QRectF last = images.tiles.rect[34];
    EXPECT_DOUBLE_EQ(last.left(), (1024 - 36) / 2.0 + 5);
    EXPECT_DOUBLE_EQ(last.top(), 90 + 122 + 2 * 36 - 14);
    // Tile 10 begins the second row at the first row's left.
    EXPECT_DOUBLE_EQ(images.tiles.rect[44].left(), (1024 - 36) / 2.0 - 135 + 5);
    EXPECT_EQ(client->hand.custom[2].sum, 4);
}

TEST_F(HandLayoutTest, BombsRaiseTheMultiplierUpToTheCap)
{
    struct Case
    {
        int beishu;
        double cap;
        int type;
        int expected;
    };
    const Case cases[] = {
        {1, 64, rules::kSoftBomb, 2},
        {2, 64, rules::kSkyBomb, 64},
        {16, 64, rules::kHardBomb, 64},
        {17, 64, rules::kHardBomb, 64},
        {4, 64, rules::kRocket, 16},
        {64, 64, rules::kSoftBomb, 64},
        {1, 0, rules::kSkyBomb, 1},
        {1, 4294967295.0, rules::kSkyBomb, 256},
        {16777216, 4294967295.0, rules::kSkyBomb, 2147483647},
    };
    for (const Case &c : cases) {
        client->hand.Beishu = c.beishu;
        client->hand.dblBombFengDing = c.cap;
        client->hand.bomb.fill(0);
        setHand(3, {0x11, 0x11, 0x11, 0x11, 0x12}, {1, 2, 3, 4, 5}, {70, 71, 72, 73, 74});
        rec.multiplier.clear();
        rules::DaPai(*client, images, controls(),
                     play(8, c.type, {{0x11, 0, 1}, {0x11, 0, 2}, {0x11, 0, 3}, {0x11, 0, 4}}));
        EXPECT_EQ(client->hand.Beishu, c.expected) << c.beishu << " " << c.cap << " " << c.type;
        EXPECT_EQ(client->hand.bomb[0], 2);
        EXPECT_EQ(client->hand.bomb[1], c.type);
        EXPECT_EQ(client->hand.bomb[2], 0x11);
        ASSERT_FALSE(rec.multiplier.empty());
        EXPECT_EQ(rec.multiplier.back(), QString::number(c.expected));
    }
}

TEST_F(HandLayoutTest, TheBombListStopsAtFortyTwo)
{
    client->hand.Beishu = 1;
    client->hand.dblBombFengDing = 1e9;
    for (int b = 0; b < 45; ++b) {
        setHand(1, {0x11, 0x11, 0x11, 0x11}, {1, 2, 3, 4}, {70, 71, 72, 73});
        rules::DaPai(
            *client, images, controls(),
            play(2, rules::kSoftBomb, {{0x11, 0, 1}, {0x11, 0, 2}, {0x11, 0, 3}, {0x11, 0, 4}}));
    }
    EXPECT_EQ(client->hand.bomb[0], 84);
    EXPECT_EQ(client->hand.bomb[83], rules::kSoftBomb);
    // Past 1000 the label's font shrinks by 2 on each record, down to 14.
    EXPECT_EQ(rec.fontSize, 14);
}

TEST_F(HandLayoutTest, BombBubblesSoundsAndThePause)
{
    // A rocket by the own seat: no bubble, its own sound, no play sound, then the pause.
    setHand(0, {0x85, 0x86}, {1, 2}, {5, 6});
    client->hand.dblBombFengDing = 64;
    client->hand.Beishu = 1;
    rules::DaPai(*client, images, controls(),
                 play(1, rules::kRocket, {{0x85, 0, 1}, {0x86, 0, 2}}));
    EXPECT_TRUE(rec.bubbles.empty());
    EXPECT_EQ(rec.sounds, std::vector<QString>{QStringLiteral("pk/sys060.wav")});
    EXPECT_EQ(rec.waits, std::vector<float>{0.8f});

    // A soft bomb by seat 3 (flag 8): its bubble, the other two hidden.
    rec = {};
    setHand(3, {0x11, 0x11, 0x11, 0x11}, {1, 2, 3, 4}, {70, 71, 72, 73});
    rules::DaPai(
        *client, images, controls(),
        play(8, rules::kSoftBomb, {{0x11, 0, 1}, {0x11, 0, 2}, {0x11, 0, 3}, {0x11, 0, 4}}));
    EXPECT_EQ(rec.bubbles, (std::vector<std::pair<int, int>>{{2, 431 + 6 + 2}}));
    EXPECT_EQ(rec.hiddenBubbles, (std::vector<int>{0, 1}));
    EXPECT_EQ(client->table.BubbleSeat, 2);
    EXPECT_TRUE(client->table.BubbleShown);
    EXPECT_EQ(rec.sounds, std::vector<QString>{QStringLiteral("pk/sys050.wav")});
    EXPECT_TRUE(rec.waits.empty());

    // With the sound switched off nothing plays.
    rec = {};
    client->media.SoundOn = false;
    setHand(2, {0x11}, {1}, {80});
    rules::DaPai(*client, images, controls(), play(4, 1, {{0x11, 0, 1}}));
    EXPECT_TRUE(rec.sounds.empty());
}

TEST_F(HandLayoutTest, BadRecordsAndOverplaysChangeNothingUnsafe)
{
    setHand(1, {0x11}, {1}, {80});
    // No seat flag, a count of 0 or past 29: ignored.
    for (const GameMsg &m : {play(3, 1, {{0x11, 0, 1}}), play(2, 1, {})}) {
        rules::DaPai(*client, images, controls(), m);
        EXPECT_EQ(client->hand.custom[1].sum, 1);
    }
    GameMsg tooMany = play(2, 1, {{0x11, 0, 1}});
    tooMany[rules::play::kCount] = 30;
    rules::DaPai(*client, images, controls(), tooMany);
    EXPECT_EQ(client->hand.custom[1].sum, 1);
    // More tiles than the seat holds: its count stops at 0.
    rules::DaPai(*client, images, controls(), play(2, 2, {{0x11, 0, 0}, {0x11, 0, 0}}));
    EXPECT_EQ(client->hand.custom[1].sum, 0);
    EXPECT_EQ(played(1), (std::vector<int>{80, -1}));
    // A hand image that is no table image is never touched.
    setHand(1, {0x11}, {1}, {80});
    client->hand.custom[1].slots[0].ind = 500;
    rules::DaPai(*client, images, controls(), play(2, 1, {{0x11, 0, 0}}));
    EXPECT_EQ(played(1), std::vector<int>{-1});
}

TEST_F(HandLayoutTest, TheLatestPlayOfTheSeatGoesUnlessItsHandIsEmpty)
{
    setHand(2, {0x11, 0x12, 0x13}, {1, 2, 3}, {30, 31, 32});
    rules::DaPai(*client, images, controls(), play(4, 1, {{0x13, 0, 0}}));
    EXPECT_TRUE(images.tiles.visible[32]);
    rules::DaPai(*client, images, controls(), play(4, 1, {{0x12, 0, 0}}));
    EXPECT_FALSE(images.tiles.visible[32]);
    EXPECT_EQ(played(2), std::vector<int>{31});
}

TEST_F(HandLayoutTest, HandLayoutOfTheSideSeat)
{
    // Seat 1 with 8 tiles sits 10 further left than with 9.
    std::vector<int> codes(9, 0x11), ids(9, 0), imgs;
    for (int i = 0; i < 9; ++i)
        imgs.push_back(40 + i);
    setHand(1, codes, ids, imgs);
    client->hand.custom[1].sum = 8;
    rules::LayOutHand(*client, images, 1);
    EXPECT_DOUBLE_EQ(images.tiles.rect[40].left(), 163 - 15);
    EXPECT_NEAR(images.tiles.rect[40].top(), 248.8, 1e-9);
    EXPECT_EQ(images.tiles.rect[40].size(), QSizeF(35, 66));
    client->hand.custom[1].sum = 9;
    rules::LayOutHand(*client, images, 1);
    EXPECT_DOUBLE_EQ(images.tiles.rect[40].left(), 163 - 5);
}

// --- Reveal ---

class RevealTest : public HandLayoutTest
{
public:
    // Seat s holds n backs on images base + i, each at the back size.
    void dealt(int s, int n, int base)
    {
        SeatHand &h = client->hand.custom[size_t(s)];
        h.sum = int16_t(n);
        for (int i = 0; i < n; ++i) {
            h.slots[size_t(i)].ind = int16_t(base + i);
            images.tiles.rect[size_t(base + i)] =
                s == 2 ? QRectF(0, 0, 36, 50) : QRectF(0, 0, 35, 66);
        }
    }
    // A reveal record: the first hand for seat flag f1, the second for f2, entry i of each
    // the tile 0x11 + i % 9 with identity i.
    GameMsg record(int f1, int f2)
    {
        GameMsg m;
        m.setCmd(cmd::CMD_HAND_REVEAL);
        for (int i = 0; i < 29; ++i) {
            m[16 + 4 * i] = uint8_t(0x41 + i % 9);
            m[19 + 4 * i] = uint8_t(i);
            m[132 + 4 * i] = uint8_t(0x21 + i % 9);
        }
        m[248] = uint8_t(f1);
        m[249] = uint8_t(f2);
        return m;
    }
};

TEST_F(RevealTest, SeatTwoInOneRowOrTwo)
{
    struct Case
    {
        int n;
        int slot; // whose image holds entry i
        int entry;
        QPointF at;
    };
    const double centre = (1024 - 36) / 2.0;
    const Case cases[] = {
        {14, 13, 0, {centre - 195 + 5, 122}},
        {15, 14, 0, {centre - 195 + 5, 122}},
        {15, 0, 14, {centre + 5, 122 + 36 - 14}},
        {29, 0, 28, {centre - 14 * 15 + 14 * 30 + 5, 122 + 36 - 14}},
    };
    for (const Case &c : cases) {
        dealt(2, c.n, 30);
        rules::ShowAllHands(*client, images, controls(), record(4, 0));
        const QRectF r = images.tiles.rect[size_t(30 + c.slot)];
        EXPECT_EQ(r.topLeft(), c.at) << c.n << " " << c.entry;
        EXPECT_EQ(r.size(), QSizeF(30, 36));
        EXPECT_TRUE(images.tiles.visible[size_t(30 + c.slot)]);
    }
}

TEST_F(RevealTest, SideSeatsInColumnsAndTheSmallScreen)
{
    dealt(1, 29, 0);
    dealt(3, 15, 40);
    rules::ShowAllHands(*client, images, controls(), record(2, 8));
    // Seat 1, entry 14 on slot 14's image: the second column, its slant running on.
    EXPECT_EQ(images.tiles.rect[14].topLeft(),
              QPointF(163 - 70 + 120 - 5, (768 - 66) / 2.0 - 119 - 17));
    // Seat 3 with 15: entry 14 alone in the second column, on slot 0's image.
    EXPECT_EQ(images.tiles.rect[40].topLeft(),
              QPointF(942 - 120 + 35 + 70 - 120 + 5, (768 - 66) / 2.0 - 17));
    EXPECT_EQ(images.tiles.rect[40].size(), QSizeF(48, 35));
    // Slots hold the record's entries, sorted; seat 1's came from the first hand.
    EXPECT_EQ(client->hand.custom[1].sum, 29);
    EXPECT_EQ(client->hand.custom[3].slots[0].valueB & 0xF0, 0x20);

    setScale(kSmall);
    dealt(1, 14, 0);
    dealt(2, 0, 30);
    rules::ShowAllHands(*client, images, controls(), record(2, 4));
    EXPECT_EQ(client->hand.SeatTileW[1], 38);
    EXPECT_EQ(client->hand.SeatTileH[1], 27);
    EXPECT_EQ(client->hand.SeatTileW[2], 23);
    EXPECT_EQ(client->hand.SeatTileH[2], 28);
}

TEST_F(RevealTest, TheOwnSeatAndAnEmptyHandChangeNoImage)
{
    dealt(0, 5, 0);
    dealt(2, 0, 30);
    const auto before = images.tiles.rect;
    rules::ShowAllHands(*client, images, controls(), record(1, 4));
    EXPECT_EQ(images.tiles.rect, before);
    EXPECT_TRUE(images.tiles.loads.empty());
    EXPECT_EQ(client->hand.SeatTileW[0], 0);
    EXPECT_EQ(client->hand.SeatTileW[2], 30); // the empty seat's size still changes
    // Byte 249 of 0 reveals only the first hand.
    dealt(3, 3, 60);
    rules::ShowAllHands(*client, images, controls(), record(2, 0));
    EXPECT_EQ(client->hand.SeatTileW[3], 0);
}

TEST_F(RevealTest, EntriesPastTheCountAreNotRead)
{
    dealt(3, 2, 60);
    client->hand.custom[3].slots[2].Value = 77;
    rules::ShowAllHands(*client, images, controls(), record(8, 0));
    EXPECT_EQ(client->hand.custom[3].slots[2].Value, 77);
    // Entry 0 (4万) and entry 1 (5万), sorted greatest first.
    EXPECT_EQ(client->hand.custom[3].slots[0].valueB, 0x42);
    EXPECT_EQ(client->hand.custom[3].slots[1].valueB, 0x41);
}

} // namespace
} // namespace quorvane
