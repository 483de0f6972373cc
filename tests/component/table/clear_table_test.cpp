// Clearing the table: the walls laid afresh, the turn timing and the per-hand state reset.
#include "core/client.h"
#include "core/waits.h"
#include "media/controls/inode_pic.h"
#include "media/picture_resources.h"
#include "table/clear_table.h"
#include "table/main_form.h"
#include "table/table_window_view.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane {
namespace {

// kSmall is 0.78125, which is 800 divided by 1024; the tests run at 1.0 and at this scale so that
// the rounding paths are covered as well as the exact ones.
constexpr double kSmall = 800.0 / 1024.0;

// A main form built around a fresh client at one scale, with its table UI and layout already set
// up. The members are built in declaration order, so the client exists before the constructor body
// makes the form from it.
struct Table
{
    // Both pause callbacks ignore their seconds, so any pause the clearing code asks for returns
    // at once.
    ScopedPauses pauses{Pauses{[](float) {},
                               [](float) {
                               }}};
    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::unique_ptr<table::MainForm> form;

    explicit Table(double scale)
    {
        // Both axes get the same factor. It is written before the form is made and before its UI
        // and layout are set up.
        client->table.ScaleX = client->table.ScaleY = scale;
        form = std::make_unique<table::MainForm>(*client);
        media::InitImageResourceIds(*client);
        form->hooks.InitTableUI();
        form->hooks.InitTableLayout();
    }
    net::NetHooks &hooks() { return form->net().hooks; }
    // The geometry the view holds for tile i. The walls use the indexes 0 to 119.
    QRectF tile(int i) { return form->view().tileGeometry(i); }
};

// Each case gives the four seats' tile widths and heights at one scale. At kSmall, 36 × 0.78125 =
// 28.125 gives 28, 30 × 0.78125 = 23.4375 gives 23 and 50 × 0.78125 = 39.0625 gives 39, so the
// 37.5 case is the one that shows ties going to the even side.
TEST(ClearTable, TileSizesFollowTheScaleRoundedToEven)
{
    const struct
    {
        double scale;
        std::array<int16_t, 4> w, h;
    } cases[] = {
        {1.0, {36, 48, 30, 48}, {50, 35, 36, 35}},
        // 48 x 0.78125 = 37.5 goes to the even 38.
        {kSmall, {28, 38, 23, 38}, {39, 27, 28, 27}},
    };
    for (const auto &c : cases) {
        Table t(c.scale);
        // ClearPlayArea on its own is enough to fill SeatTileW and SeatTileH.
        t.hooks().ClearPlayArea();
        EXPECT_EQ(t.client->hand.SeatTileW, c.w) << c.scale;
        EXPECT_EQ(t.client->hand.SeatTileH, c.h) << c.scale;
    }
}

// Each wall has 30 indexes: 15 stacks of an upper and a lower tile, starting at 0, 30, 60 and 90.
// Stack k is tile 2k (upper) and 2k + 1 (lower) within its wall, so tile 28 is wall 0's stack 14
// and tile 119 is wall 3's stack 14, lower tile.
TEST(ClearTable, LaysTheFourWallsFromTheirFirstStacks)
{
    for (double scale : {1.0, kSmall}) {
        Table t(scale);
        t.hooks().ClearTable();
        const HandState &hand = t.client->hand;
        const double s = scale;
        // Stack 0: exact products, the lower tile below by the wall's offset.
        EXPECT_EQ(t.tile(0).topLeft(), QPointF(748 * s, 456 * s));
        EXPECT_EQ(t.tile(1).topLeft(), QPointF(748 * s, 456 * s + 22 * s));
        EXPECT_EQ(t.tile(30).topLeft(), QPointF(189 * s, 435 * s));
        EXPECT_EQ(t.tile(61).topLeft(), QPointF(286 * s, 192 * s + 16 * s));
        EXPECT_EQ(t.tile(90).topLeft(), QPointF(733 * s, 227 * s));
        // Stack 14 of each wall, placed from the stack before.
        EXPECT_DOUBLE_EQ(t.tile(28).left(), 748 * s - 14 * hand.SeatTileW[0]);
        // Wall 1 steps up by 15 × s and right by 4 × s per stack, so it runs on a slant rather
        // than straight.
        EXPECT_DOUBLE_EQ(t.tile(58).top(), 435 * s - 14 * 15 * s);
        EXPECT_DOUBLE_EQ(t.tile(58).left(), 189 * s + 14 * 4 * s);
        // Wall 2 runs the other way from wall 0, stepping right by seat 2's tile width per stack.
        EXPECT_DOUBLE_EQ(t.tile(88).left(), 286 * s + 14 * hand.SeatTileW[2]);
        // Wall 3 steps down by 15 × s per stack. Its lower tile sits a further 20 × s below, which
        // is a different offset from wall 0's 22 × s and wall 2's 16 × s.
        EXPECT_DOUBLE_EQ(t.tile(119).top(), 227 * s + 14 * 15 * s + 20 * s);
        EXPECT_EQ(t.tile(45).size(), QSizeF(hand.SeatTileW[1], hand.SeatTileH[1]));
        // The clear lays the walls out but leaves every tile label hidden.
        for (QLabel *tile : t.form->MJ_Image)
            EXPECT_TRUE(tile->isHidden());

        // A second clear leaves the same layout, wherever the tiles were.
        std::vector<QRectF> first;
        for (int i = 0; i < 120; ++i)
            first.push_back(t.tile(i));
        // Tile 17 is moved out of place, so the equality check below only passes if ClearTable
        // recomputes each position rather than keeping or stepping from the current ones.
        t.form->view().setTileGeometry(17, QRectF(1, 2, 3, 4));
        t.hooks().ClearTable();
        for (int i = 0; i < 120; ++i)
            EXPECT_EQ(t.tile(i), first[size_t(i)]) << i;
    }
}

// Every field is first set away from its cleared value, so each expectation below proves that
// ClearTable reset it rather than that it was never touched.
TEST(ClearTable, ResetsTheTurnTimingThePlaysAndTheHints)
{
    Table t(1.0);
    Client &c = *t.client;
    TableState &s = c.table;
    // What the end of a long hand leaves behind.
    s.OwnTurnCount = 5;
    // The turn time starts at 8 here, yet both the live and the saved value come back as 12, not
    // as the value they held before.
    c.net.NextTurnSeconds = 8;
    s.NextTurnSecondsSaved = 8;
    s.TableJustCleared = false;
    s.BubbleSeat = 2;
    s.PlayedImages[1] = {40, 41, 42};
    // Index 29, the last of the 30 slots, is also set, so the loop below checks that the whole row
    // is cleared and not just its head.
    s.PlayedImages[1][29] = 3;
    s.PrevPlayedImages[3][0] = 77;
    s.PrevPlayedImages[3][29] = 1;
    c.hand.bomb[0] = 4;
    c.hand.HintTable[3][7] = 9;
    c.hand.HintCount = 4;
    c.net.EndShowState = 1;
    c.net.PropExitDeferred = true;
    // The button is moved away first, so the expected 475, 430 shows the clear places it again at
    // scale 1.0.
    t.form->Operation[1]->move(5, 5);
    t.form->Operation[2]->show();
    t.form->lblDifen1->setText(QStringLiteral("7"));
    t.form->Bank->hide();

    t.hooks().ClearTable();

    EXPECT_EQ(s.OwnTurnCount, 0);
    EXPECT_EQ(c.net.NextTurnSeconds, 12);
    EXPECT_EQ(s.NextTurnSecondsSaved, 12);
    EXPECT_TRUE(s.TableJustCleared);
    EXPECT_EQ(s.BubbleSeat, 0);
    for (int seat = 0; seat < 4; ++seat) {
        for (int k = 0; k < 30; ++k) {
            EXPECT_EQ(s.PlayedImages[size_t(seat)][size_t(k)], 0);
            EXPECT_EQ(s.PrevPlayedImages[size_t(seat)][size_t(k)], 0);
        }
    }
    EXPECT_EQ(c.hand.bomb[0], 0);
    EXPECT_EQ(c.hand.HintTable[3][7], 0);
    EXPECT_EQ(c.hand.HintCount, 0);
    EXPECT_EQ(c.net.EndShowState, 0);
    EXPECT_FALSE(c.net.PropExitDeferred);
    EXPECT_EQ(t.form->Operation[1]->pos(), QPoint(475, 430));
    EXPECT_TRUE(t.form->Operation[2]->isHidden());
    EXPECT_FALSE(t.form->Operation[2]->isEnabled());
    EXPECT_EQ(t.form->lblDifen1->text(), QStringLiteral("1"));
    EXPECT_FALSE(t.form->Bank->isHidden());
    // The clear also sets the multiplier label's font to 20 points.
    EXPECT_EQ(t.form->lblBeishu->font().pointSize(), 20);
    // The own hand's and the plays' origins.
    EXPECT_EQ(c.hand.custom[2].HandLeft, 842);
    EXPECT_EQ(c.hand.custom[3].HandTop, 560);
}

// A nonzero isWealthMutiple keeps the multiplier's label and picture shown with their text
// untouched. A zero hides both and sets the text back to "1".
TEST(ClearTable, KeepsTheWealthMultiplierOfARoomThatHasOne)
{
    for (int32_t wealth : {0, 3}) {
        Table t(1.0);
        t.client->net.isWealthMutiple = wealth;
        t.form->lbwealth->setText(QStringLiteral("3"));
        t.form->lbwealth->show();
        t.form->Imgwealth->show();
        t.hooks().ClearTable();
        EXPECT_EQ(t.form->lbwealth->isHidden(), wealth == 0);
        EXPECT_EQ(t.form->Imgwealth->isHidden(), wealth == 0);
        EXPECT_EQ(t.form->lbwealth->text(),
                  wealth == 0 ? QStringLiteral("1") : QStringLiteral("3"));
    }
}

// ClearPlayArea empties the seat names and hides the operation buttons, the tile labels and
// DW_Image. It blanks the banker text only when not watching, while ClearTable hides that mark in
// both modes.
TEST(ClearTable, PlayAreaForgetsTheNamesAndBlanksTheBankerMarkUnlessWatching)
{
    for (bool watching : {false, true}) {
        Table t(1.0);
        t.client->table.WatchMode = watching;
        t.client->net.SeatUserName[2] = QStringLiteral("bob");
        t.form->Zhuang->setText(QStringLiteral("东"));
        t.form->Operation[0]->setEnabled(true);
        t.form->Operation[0]->show();
        t.form->MJ_Image[33]->show();
        t.form->DW_Image->show();
        t.hooks().ClearPlayArea();
        EXPECT_TRUE(t.client->net.SeatUserName[2].isEmpty());
        EXPECT_EQ(t.form->Zhuang->text(), watching ? QStringLiteral("东") : QString());
        EXPECT_FALSE(t.form->Operation[0]->isEnabled());
        EXPECT_TRUE(t.form->Operation[0]->isHidden());
        EXPECT_TRUE(t.form->MJ_Image[33]->isHidden());
        EXPECT_TRUE(t.form->DW_Image->isHidden());
        // The table's clear still hides the banker mark in watch mode.
        t.form->Zhuang->show();
        t.hooks().ClearTable();
        EXPECT_TRUE(t.form->Zhuang->isHidden());
    }
}

// Every slot starts at 55, so −1 marks a slot the reset emptied and a kept 55 marks one it left
// alone. Slots 0 to 17 are emptied and slots 18 to 28 are kept.
TEST(ClearTable, ResetHandDataEmptiesTheHandsButKeepsTheUpperSlots)
{
    Table t(1.0);
    Client &c = *t.client;
    for (SeatHand &seat : c.hand.custom) {
        for (CardSlot &slot : seat.slots)
            slot.ind = 55;
        seat.sum = 12;
        seat.First = 3;
        seat.score_ju = 40;
    }
    c.hand.defen[1] = 9;
    c.hand.DWPCode = 0x33;
    c.table.Start_Game = true;
    t.hooks().ResetHandData();
    for (const SeatHand &seat : c.hand.custom) {
        EXPECT_EQ(seat.slots[0].ind, -1);
        EXPECT_EQ(seat.slots[17].ind, -1);
        EXPECT_EQ(seat.slots[18].ind, 55);
        EXPECT_EQ(seat.slots[28].ind, 55);
        EXPECT_EQ(seat.sum, 0);
        EXPECT_EQ(seat.First, 0);
        EXPECT_EQ(seat.score_ju, 0);
    }
    EXPECT_EQ(c.hand.defen[1], 0);
    // DWPCode goes to −1, not 0, after the reset.
    EXPECT_EQ(c.hand.DWPCode, -1);
    EXPECT_FALSE(c.table.Start_Game);
}

} // namespace
} // namespace quorvane
