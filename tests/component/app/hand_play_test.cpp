// The own turn with real mouse events on the real window: the hint button cycles its
// candidates, the pass button passes, tiles raised by clicks are played by a right click on
// the bare table.
#include "app_fixture.h"

#include "media/controls/inode_pic.h"
#include "rules/play_check.h"
#include "table/table_dialogs.h"
#include "table/table_window_view.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

class HandPlay : public AppTest
{
public:
    HandPlay()
    {
        ownTurnWith({0x19, 0x18, 0x17, 0x13}, false); // 9筒 8筒 7筒 3筒
        // Following a single 5筒.
        HandState &h = client->hand;
        h.formerType = 1;
        h.formerNum = 1;
        h.FormerCards[0] = 0x15;
        queued();
    }
    std::vector<int> raised()
    {
        const SlotMarks m = RaisedSlots(*client, form->view());
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) {
            if (m[size_t(i)])
                out.push_back(i);
        }
        return out;
    }
    // A point of the table with no control on it.
    QPoint bareTable() const
    {
        for (int y = 5; y < form->Pic1->height(); y += 7) {
            for (int x = 5; x < form->Pic1->width(); x += 7) {
                if (!form->Pic1->childAt(QPoint(x, y)))
                    return {x, y};
            }
        }
        ADD_FAILURE() << "no bare point on the table";
        return {};
    }
};

TEST_F(HandPlay, HintButtonCyclesThenPassButtonPasses)
{
    ASSERT_TRUE(form->Operation[1]->isVisible());
    std::vector<std::vector<int>> shown;
    for (int press = 0; press < 4; ++press) {
        QTest::mouseClick(form->Operation[1], Qt::LeftButton);
        shown.push_back(raised());
    }
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{2}, {1}, {0}, {2}}));
    EXPECT_TRUE(queued().empty());

    QTest::mouseClick(form->Operation[2], Qt::LeftButton);
    const std::vector<GameMsg> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 7);
    EXPECT_EQ(sent[0][15], 1);
    EXPECT_TRUE(raised().empty()); // lowered before the pass
    EXPECT_FALSE(form->Operation[0]->isVisible());
}

TEST_F(HandPlay, ClickedTilesGoOnARightClickOnTheBareTable)
{
    QTest::mouseClick(form->MJ_Image[10], Qt::LeftButton);
    EXPECT_EQ(form->view().tileGeometry(10).top(), heights().lowRaised);
    QTest::mouseClick(form->Pic1, Qt::RightButton, {}, bareTable());
    const std::vector<GameMsg> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][15], 2);
    EXPECT_EQ(sent[0][17], 1);
    EXPECT_EQ(sent[0][20], 0xA0); // 9筒 by its identity byte
    // A left click on the bare table closes the result sheet.
    form->dialogs().toggleScore();
    ASSERT_TRUE(form->dialogs().dialogVisible(QStringLiteral("Score")));
    QTest::mouseClick(form->Pic1, Qt::LeftButton, {}, bareTable());
    EXPECT_FALSE(form->dialogs().dialogVisible(QStringLiteral("Score")));
}

// The lobby's forced leave in the middle of a hand goes the whole leave path: the hand, the
// clock and the play buttons leave the table with the seats.
TEST_F(HandPlay, TheLobbysForcedLeaveDuringAHandClearsTheTable)
{
    auto &view = form->view();
    view.setVisible(net::Ctl::Time_Img, 0, true);
    view.setVisible(net::Ctl::Number, 0, true);
    lobby.clear();
    const platform::WindowHandle window = platform::FindWindow(QStringLiteral("My Table"));
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(platform::PostMessage(window, 0x400, 0, 0));
    EXPECT_EQ(lobby.messages().last(), "0x400 0 0");

    EXPECT_FALSE(client->table.Start_Game);
    EXPECT_EQ(client->hand.custom[0].sum, 0);
    EXPECT_TRUE(client->hand.custom[0].name.isEmpty());
    for (int i = 10; i < 14; ++i)
        EXPECT_FALSE(form->MJ_Image[size_t(i)]->isVisible()) << i;
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(view.isVisible(net::Ctl::Operation, k)) << k;
    EXPECT_FALSE(view.isVisible(net::Ctl::Time_Img, 0));
    EXPECT_FALSE(view.isVisible(net::Ctl::Number, 0));
}

} // namespace
} // namespace quorvane::app::testing
