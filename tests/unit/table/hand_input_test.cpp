// Raising tiles, the right-click play and pass, the play, hint and pass buttons and the
// play check's refusals, on a table view kept as plain state.
#include "hand_input_fixture.h"
#include "rules/refused_notice.h"

#include <QCoreApplication>
#include <QWidget>

namespace quorvane::table::testing {
namespace {

// Closes the refused-play notice, as its timer does.
void CloseNotice()
{
    if (QWidget *n = rules::RefusedPlayNotice()) {
        n->hide();
        n->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class Input : public HandInputTest
{
public:
    ~Input() override { CloseNotice(); }
};

TEST_F(Input, LeftClicksRaiseAndLowerOwnTilesInAnyTurn)
{
    deal("7p 6p 5p");
    const OwnTileHeights h = heights();
    client->table.OwnTurn = false; // another seat's turn
    click(0);
    EXPECT_EQ(top(0), h.lowRaised);
    EXPECT_EQ(view.tiles.z[10], 1); // brought to the front
    click(0);
    EXPECT_EQ(top(0), h.lowRest);
    EXPECT_EQ(sounds, (QStringList{"sys031.wav", "sys030.wav"}));

    // A tile of the upper row moves between its own heights and stays where it is stacked.
    view.setTileGeometry(11, QRectF(60, h.highRest, 36, 50));
    click(1);
    EXPECT_EQ(top(1), h.highRaised);
    click(1);
    EXPECT_EQ(top(1), h.highRest);
    EXPECT_EQ(view.tiles.z[11], 0);

    // Not an own tile, a tile at no height, or no hand under way: nothing, not even a sound.
    sounds.clear();
    input.MJ_Image_MouseDown(99, kLeftButton);
    view.setTileGeometry(12, QRectF(100, 300, 36, 50));
    click(2);
    EXPECT_EQ(top(2), 300);
    client->table.Start_Game = false;
    click(0);
    EXPECT_EQ(top(0), h.lowRest);
    EXPECT_TRUE(sounds.isEmpty());

    client->table.Start_Game = true;
    client->media.SoundOn = false;
    click(0);
    EXPECT_EQ(top(0), h.lowRaised);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(Input, RightClickPassesWhenFollowingAndPlaysTheRaisedTiles)
{
    deal("7p 6p 5p");
    beat("2p", 1);
    client->table.TimeoutCount = 1;
    click(1, kRightButton);
    ASSERT_EQ(sent().size(), 1u);
    GameMsg pass;
    pass.setCmd(7);
    pass[6] = 4;
    pass[15] = 1;
    EXPECT_EQ(sent()[0].b, pass.b);
    EXPECT_EQ(client->table.TimeoutCount, 0);
    EXPECT_FALSE(client->table.OwnTurn);
    EXPECT_FALSE(client->table.TurnTick);
    EXPECT_TRUE(buttonsDown());
    EXPECT_FALSE(view.get(Ctl::Number).visible);
    EXPECT_EQ(sounds, QStringList{"sys080.wav"});
    input.Pic1_MouseDown(kRightButton); // the turn is over
    EXPECT_EQ(sent().size(), 1u);

    // A new turn: the raised tile goes as a single, from a right click on the table.
    client->table.OwnTurn = client->table.PlayArmed = true;
    client->table.TimeoutCount = 1;
    click(0);
    input.Pic1_MouseDown(kRightButton);
    ASSERT_EQ(sent().size(), 2u);
    const GameMsg play = sent()[1];
    EXPECT_EQ(play.cmd(), 7);
    EXPECT_EQ(play[15], 2);
    EXPECT_EQ(play[17], 1);
    EXPECT_EQ(play[18], 1);
    EXPECT_EQ(play[20], 0xA0);
    EXPECT_EQ(client->table.TimeoutCount, 1); // the table surface leaves it
    EXPECT_FALSE(client->table.PlayArmed);
    EXPECT_EQ(top(0), heights().lowRaised); // the server's answer removes the tile
}

TEST_F(Input, RightClickWhileLeadingWithNothingRaisedDoesNothing)
{
    deal("7p 6p");
    input.Pic1_MouseDown(kRightButton);
    click(0, kRightButton);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_TRUE(view.get(Ctl::Operation, 0).visible);
    // A right click on a tile out of turn still counts as the player being there.
    client->table.OwnTurn = false;
    client->table.TimeoutCount = 2;
    click(0, kRightButton);
    EXPECT_EQ(client->table.TimeoutCount, 0);
}

TEST_F(Input, RefusedPlaysShowTheNoticeAndKeepTheSelection)
{
    struct Case
    {
        const char *name, *hand, *raise, *former;
        int type;
        bool sound;
    } cases[] = {
        {"no combination", "7p 5p", "xx", "", 0, true},
        {"a single on a pair", "7p 5p", "x.", "2p 2p", 2, true},
        {"stranded wild tiles", "* * 7p 7p", "..xx", "", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        deal(c.hand);
        beat(c.former, c.type);
        for (int i = 0; c.raise[i]; ++i) {
            if (c.raise[i] == 'x')
                click(i);
        }
        const std::vector<int> before = raisedSlots();
        sounds.clear();
        view.tiles.disabled.fill(true);
        input.Operation_Click(0);
        EXPECT_TRUE(sent().empty());
        ASSERT_NE(rules::RefusedPlayNotice(), nullptr);
        EXPECT_EQ(sounds.contains("sys110.wav"), c.sound);
        // Stranded wild tiles give the hand's pictures their input back.
        EXPECT_EQ(view.tiles.disabled[size_t(hand().custom[0].slots[0].ind)], c.sound);
        EXPECT_EQ(raisedSlots(), before);
        EXPECT_TRUE(client->table.PlayArmed);
        CloseNotice();
        input.LowerSelection();
    }
}

TEST_F(Input, NothingHappensWithoutTheConnectionOrTheTurn)
{
    deal("7p 6p");
    click(0);
    socket().setState(platform::sckClosed);
    input.Operation_Click(0);
    socket().setState(platform::sckConnected);
    client->table.OwnTurn = false;
    input.Operation_Click(0);
    input.Operation_Click(2);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(rules::RefusedPlayNotice(), nullptr);
}

TEST_F(Input, HintPressesCycleThroughTheCandidates)
{
    deal("9p 8p 7p 3p");
    beat("5p", 1);
    click(3); // the player's own selection goes first
    std::vector<std::vector<int>> shown;
    for (int press = 0; press < 4; ++press) {
        input.Operation_Click(1);
        shown.push_back(raisedSlots());
    }
    EXPECT_EQ(hand().HintCount, 3);
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{2}, {1}, {0}, {2}}));
    EXPECT_EQ(sounds.count("sys080.wav"), 4);
    EXPECT_TRUE(sent().empty());
}

TEST_F(Input, HintWithoutCandidatePassesAndPassButtonLowersFirst)
{
    deal("3p 2p");
    beat("9p", 1);
    input.Operation_Click(1);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0][15], 1);
    EXPECT_TRUE(buttonsDown());
    EXPECT_FALSE(client->table.PlayArmed);

    // The pass button in a new turn: the raised tile comes down before the pass goes.
    client->table.PlayArmed = true;
    click(0);
    input.Operation_Click(2);
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1][15], 1);
    EXPECT_EQ(top(0), heights().lowRest);
    EXPECT_TRUE(client->table.OwnTurn); // the server's next play record ends the turn

    // Hint and pass while leading: nothing, not even a sound.
    beat("", 0);
    sounds.clear();
    input.Operation_Click(1);
    input.Operation_Click(2);
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(Input, PressedAndHoverPicturesOfThePlayButtons)
{
    for (int i = 0; i < 11; ++i)
        client->media.OperationResId[size_t(i)] = QString::number(411 + i);
    beat("", 0);
    input.Operation_MouseDown(0);
    input.Operation_MouseDown(1);
    EXPECT_EQ(view.get(Ctl::Operation, 0).picture, 413);
    EXPECT_EQ(view.get(Ctl::Operation, 1).picture, -1); // leading: hint keeps its picture
    beat("5p", 1);
    input.Operation_MouseMove(2);
    EXPECT_EQ(view.get(Ctl::Operation, 2).picture, 419);
    view.at(Ctl::Operation, 2).picture = 418;
    input.Operation_MouseMove(2); // once until the table clears the flag
    EXPECT_EQ(view.get(Ctl::Operation, 2).picture, 418);
}

} // namespace
} // namespace quorvane::table::testing
