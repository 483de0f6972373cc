// The reading chooser with real clicks on its labels: pages, cancel and a choice from page
// two, up to the tenth reading.
#include "hand_input_fixture.h"
#include "table/reading_chooser.h"

#include <QTest>

namespace quorvane::table::testing {
namespace {

TEST(ChoiceLabelTops, PageTwoStartsWithLabelZeroAndFitsAboveTheButtons)
{
    const auto five = ChoiceLabelTops(5);
    EXPECT_DOUBLE_EQ(five[0], 40);
    EXPECT_DOUBLE_EQ(five[3], 40 + 3 * 28.8);
    EXPECT_DOUBLE_EQ(five[4], 40); // one label on page 2, where page 1 starts
    const auto nine = ChoiceLabelTops(9);
    EXPECT_DOUBLE_EQ(nine[4], 40 - 28.8); // five labels: one row higher
    EXPECT_DOUBLE_EQ(nine[8], 40 + 3 * 28.8);
    for (int count = 5; count <= 10; ++count) {
        const auto tops = ChoiceLabelTops(count);
        for (int i = 4; i < count; ++i) {
            EXPECT_GE(tops[size_t(i)], 0) << count;
            if (i > 4) // no overlap
                EXPECT_GE(tops[size_t(i)] - tops[size_t(i - 1)], ReadingChooser::kLabelHeight);
        }
        EXPECT_LE(tops[size_t(count - 1)] + ReadingChooser::kLabelHeight,
                  ReadingChooser::kButtonsTop)
            << count;
    }
}

class Chooser : public HandInputTest
{
public:
    void raiseAll()
    {
        for (int i = 0; i < hand().custom[0].sum; ++i)
            click(i);
    }
    ReadingChooser &chooser()
    {
        EXPECT_NE(input.chooser(), nullptr);
        return *input.chooser();
    }
    std::vector<int> shownLabels()
    {
        std::vector<int> out;
        for (int i = 0; i < kChoiceLabels; ++i) {
            if (chooser().lbSelect[size_t(i)]->isVisible())
                out.push_back(i);
        }
        return out;
    }
    void press(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
};

TEST_F(Chooser, TwoReadingsAndCancel)
{
    deal("* 7p 6p 5p 4p 1p");
    for (int i = 0; i < 5; ++i)
        click(i);
    input.Operation_Click(0);
    ASSERT_TRUE(chooser().isVisible());
    EXPECT_EQ(hand().PaiReadingCount, 2);
    EXPECT_EQ(shownLabels(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(chooser().lbNext->isVisible());
    EXPECT_FALSE(view.enabled); // the table takes no input while it is open
    press(chooser().lbCancel);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_TRUE(view.enabled);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(raisedSlots().size(), 5u); // still raised, the turn goes on

    // Open again, then the window closes: the chooser goes and the table takes input.
    input.Operation_Click(0);
    ASSERT_FALSE(view.enabled);
    input.UnloadChooser();
    EXPECT_EQ(input.chooser(), nullptr);
    EXPECT_TRUE(view.enabled);
}

TEST_F(Chooser, TheTenthReadingIsChosenFromPageTwo)
{
    // 5筒 with four wild tiles against 9筒 9筒 9筒 2筒 2筒: ten readings, all beating it.
    deal("* * * * 5p 1s");
    beat("9p 9p 9p 2p 2p", 7);
    for (int i = 0; i < 5; ++i)
        click(i);
    input.Operation_Click(0);
    ASSERT_EQ(hand().PaiReadingCount, 10);
    ASSERT_TRUE(chooser().isVisible());
    EXPECT_EQ(shownLabels(), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(chooser().lbNext->isEnabled());
    EXPECT_EQ(chooser().lbSelect[0]->text(), ReadingCaption(hand(), 0, 5));

    press(chooser().lbNext);
    EXPECT_EQ(chooser().lbNext->text(), QStringLiteral("上一页"));
    EXPECT_EQ(shownLabels(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    QLabel *tenth = chooser().lbSelect[9];
    EXPECT_EQ(tenth->text(), ReadingCaption(hand(), 9, 5));
    EXPECT_FALSE(tenth->text().isEmpty());
    EXPECT_LE(tenth->geometry().bottom(), chooser().lbNext->geometry().top());
    press(chooser().lbNext);
    EXPECT_EQ(shownLabels(), (std::vector<int>{0, 1, 2, 3}));
    press(chooser().lbNext);

    press(tenth);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_TRUE(view.enabled);
    ASSERT_EQ(sent().size(), 1u);
    const GameMsg m = sent()[0];
    EXPECT_EQ(m[15], 2);
    EXPECT_EQ(m[16], 4);
    EXPECT_EQ(m[17], 5);
    EXPECT_EQ(m[18], hand().PaiReadings[9][0]);
    // Every raised tile goes by its own identity byte, each once.
    std::vector<int> ids(m.b.begin() + 20, m.b.begin() + 25);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4}));
    EXPECT_FALSE(client->table.TurnTick);
    EXPECT_TRUE(buttonsDown());
}

TEST_F(Chooser, AChoiceThatNoLongerBeatsIsRefusedAndClosesTheChooser)
{
    deal("* 7p 6p 5p 4p 1p");
    for (int i = 0; i < 5; ++i)
        click(i);
    input.Operation_Click(0);
    ASSERT_TRUE(chooser().isVisible());
    beat("9p 8p 7p 6p 5p", 3); // a play came meanwhile
    press(chooser().lbSelect[0]);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_TRUE(view.enabled);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(sounds.contains("sys110.wav"));
}

TEST_F(Chooser, OutsideAHandAChoiceOnlyEnablesTheHandsPictures)
{
    deal("* 7p 6p 5p 4p 1p");
    for (int i = 0; i < 5; ++i)
        click(i);
    input.Operation_Click(0);
    client->table.InGame = false;
    view.tiles.disabled.fill(true);
    press(chooser().lbSelect[1]);
    EXPECT_TRUE(chooser().isVisible());
    EXPECT_FALSE(view.enabled);
    EXPECT_TRUE(sent().empty());
    for (int i = 0; i < hand().custom[0].sum; ++i)
        EXPECT_FALSE(view.tiles.disabled[size_t(hand().custom[0].slots[size_t(i)].ind)]) << i;
    EXPECT_TRUE(view.tiles.disabled[0]); // not in the hand
}

} // namespace
} // namespace quorvane::table::testing
