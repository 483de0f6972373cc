// The hand reveal (command 8): the own hand laid out again, face up.
#include "hand_fixture.h"
#include "net/hand_reveal.h"

namespace quorvane::net::testing {
namespace {

class HandRevealTest : public HandTest
{
public:
    // A play width of 1000 and an own hand top of 564 are the basis of every layout number below.
    HandRevealTest()
    {
        view.playWidth = 1000;
        hand().custom[0].HandTop = 564;
    }
    // n own tiles showing images 40.. with tile width 48 before the reveal.
    void ownTiles(int n)
    {
        // Codes cycle through 0x11 to 0x19, so every hand uses valid-looking tiles.
        std::vector<int> codes;
        for (int i = 0; i < n; ++i)
            codes.push_back(0x11 + i % 9);
        SeatHand &own = hand().custom[0];
        own.sum = 0;
        for (int code : codes) {
            CardSlot &s = own.slots[size_t(own.sum)];
            s.valueB = int16_t(code);
            s.ind = int16_t(40 + own.sum);
            // Each image starts 48 wide. That pre-reveal width is what the centre M = (1000 - 48)
            // / 2 is built from.
            view.tiles.rect[size_t(s.ind)] = QRectF(0, 0, 48, 78);
            ++own.sum;
        }
    }
    // Slot i of the own hand uses tile image 40+i, as set by ownTiles and setOwnHand.
    QRectF placeOf(int slot) { return view.tiles.rect[size_t(40 + slot)]; }
    int zOf(int slot) { return view.tiles.z[size_t(40 + slot)]; }
};

TEST_F(HandRevealTest, StopsTheTurnAndHasTheRulesShowEveryHand)
{
    table().TurnTick = true;
    state().CountdownSeconds = 3;
    state().NextTurnSeconds = 12;
    view.at(Ctl::Number).visible = true;
    view.at(Ctl::Operation, 1).visible = view.at(Ctl::Operation, 1).enabled = true;
    view.at(Ctl::Speak, 3).visible = view.at(Ctl::Speak, 4).visible = true;
    // There are no own tiles here, so the reveal only resets the turn controls and the tile size.
    receive(Record(cmd::CMD_HAND_REVEAL));
    EXPECT_EQ(calls, QStringList{"ShowAllHands"});
    EXPECT_FALSE(table().TurnTick);
    // The countdown is reloaded from NextTurnSeconds, not left at its old value.
    EXPECT_EQ(state().CountdownSeconds, 12);
    EXPECT_FALSE(view.isVisible(Ctl::Number, 0));
    EXPECT_FALSE(view.get(Ctl::Operation, 1).visible);
    EXPECT_FALSE(view.get(Ctl::Operation, 1).enabled);
    EXPECT_FALSE(view.isVisible(Ctl::Speak, 3));
    EXPECT_FALSE(view.isVisible(Ctl::Speak, 4));
    EXPECT_EQ(hand().SeatTileW[0], 36);
    EXPECT_EQ(hand().SeatTileH[0], 50);
    EXPECT_TRUE(view.tiles.loads.empty()); // no own tile: nothing laid out
}

TEST_F(HandRevealTest, LaysTheOwnTilesOutInOneOrTwoCentredRows)
{
    // Centre position M = (1000 - 48) / 2 = 476; rows at 564 + 10 and 564 - 50 + 28.
    struct Case
    {
        int n;
        int slot;
        QPointF at;
    };
    // A row of k tiles starts at M - (k-1)*36/2 + 5 and steps 36. The first row holds 14. With 15
    // tiles, slot 14 is alone in the second row at 481, and with 29 the second row has 15 tiles
    // starting at 476 - 252 + 5 = 229.
    const Case cases[] = {
        {1, 0, {481, 574}},
        {14, 0, {476 - 234 + 5, 574}},
        {14, 13, {476 - 234 + 5 + 13 * 36, 574}},
        {15, 0, {476 - 234 + 5, 574}},
        {15, 13, {476 - 234 + 5 + 13 * 36, 574}},
        {15, 14, {476 + 5, 542}}, // alone in the second row, centred
        {29, 14, {476 - 252 + 5, 542}},
        {29, 28, {476 - 252 + 5 + 14 * 36, 542}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " tiles, slot " << c.slot);
        ownTiles(c.n);
        receive(Record(cmd::CMD_HAND_REVEAL));
        EXPECT_EQ(placeOf(c.slot), QRectF(c.at, QSizeF(36, 50)));
        // Each laid-out tile is made visible.
        for (int i = 0; i < c.n; ++i)
            ASSERT_TRUE(view.tiles.visible[size_t(40 + i)]) << i;
        // Slot 0 in front of all, each row in front of the one behind it.
        for (int i = 1; i < c.n; ++i)
            ASSERT_GT(zOf(i - 1), zOf(i)) << i;
    }
}

TEST_F(HandRevealTest, TheSmallLayoutScalesEveryTerm)
{
    // With s = 0.78125, 36*s = 28.125 rounds to 28 and 50*s = 39.0625 rounds to 39.
    const double s = 0.78125;
    table().ScaleX = table().ScaleY = s;
    ownTiles(15);
    receive(Record(cmd::CMD_HAND_REVEAL));
    EXPECT_EQ(hand().SeatTileW[0], 28); // R(28.125)
    EXPECT_EQ(hand().SeatTileH[0], 39); // R(39.0625)
    const double m = (1000 - 48) / 2.0;
    // Left edges are not rounded and step by 36*s. Only tops and sizes are rounded.
    EXPECT_DOUBLE_EQ(placeOf(3).left(), m - 234 * s + 36 * 3 * s + 5 * s);
    EXPECT_EQ(placeOf(3).top(), 572); // R(564 + 7.8125)
    EXPECT_DOUBLE_EQ(placeOf(14).left(), m + 5 * s);
    // The second row uses the rounded height 39 but an unrounded 28*s, giving 546.875, which
    // rounds to 547.
    EXPECT_EQ(placeOf(14).top(), 547); // R(564 - 39 + 21.875)
}

TEST_F(HandRevealTest, TheSuitSwapIsForThePictureOnly)
{
    // The pictures are checked against resource 1000 + image index, and the codes in the slots
    // must stay as set, since the swap affects the picture only.
    setOwnHand({0x13, 0x85, 0x27, 0x49, 0x11});
    receive(Record(cmd::CMD_HAND_REVEAL));
    // View 0: 筒 in group 3, honours in group 0, 条 1, 万 2.
    const int pictures[] = {29, 4, 15, 26, 27};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view.tiles.picture[size_t(40 + i)], 1000 + pictures[i]) << i;
    const int codes[] = {0x13, 0x85, 0x27, 0x49, 0x11};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hand().custom[0].slots[size_t(i)].valueB, codes[i]) << i;
    // RevealPicture is also checked directly: 0x87 gives picture 6.
    EXPECT_EQ(RevealPicture(0x87), 6);
}

TEST_F(HandRevealTest, AHandThatDoesNotFitIsNotLaidOut)
{
    ownTiles(29);
    // A count of 30 stops the layout entirely, and no image is loaded.
    hand().custom[0].sum = 30;
    receive(Record(cmd::CMD_HAND_REVEAL));
    EXPECT_TRUE(view.tiles.loads.empty());
    hand().custom[0].sum = 2;
    // With sum 2 and slot 0 pointing at image 120, slot 0 is skipped and only slot 1's image 41 is
    // loaded.
    hand().custom[0].slots[0].ind = 120; // no such image: skipped
    receive(Record(cmd::CMD_HAND_REVEAL));
    EXPECT_EQ(view.tiles.loads, std::vector<int>{41});
}

} // namespace
} // namespace quorvane::net::testing
