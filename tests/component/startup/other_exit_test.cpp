/*
 * Checks FrmOtherExit, the notice shown when the game at the table cannot go on. It covers the
 * window's look and placement and what each of its buttons does. show() sets the message text,
 * then ShowOtherExit places the window over a 1040×796 area at (100, 50). Clicks go through QTest,
 * and results are read from the recorded calls, the socket, the table flags and the TestLobby's
 * messages.
 */
#include "unit/startup/link_fixture.h"

#include "net/other_exit.h"

#include <QLabel>
#include <QTest>

using namespace quorvane;
using namespace quorvane::net;
using namespace quorvane::net::testing;

namespace {

class OtherExit : public LinkTest
{
public:
    OtherExit()
    {
        state().LobbyTitle = QString::fromUtf8("Darrowen山庄");
        client->hand.custom[0].seat = 1;
    }
    FrmOtherExit &show()
    {
        OtherExitDialog(*net).Label1->setText(QString::fromUtf8("对手金币不足，游戏无法继续！"));
        ShowOtherExit(*net, QRect(100, 50, 1040, 796));
        return *net->frmOtherExit;
    }
    TestLobby lobby;
};

} // namespace

TEST_F(OtherExit, ShowsTheMessageCentredTopmostAndTranslucent)
{
    FrmOtherExit &w = show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("退出"));
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8("对手金币不足，游戏无法继续！"));
    EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(255, 255, 192));
    EXPECT_DOUBLE_EQ(w.Label1->font().pointSizeF(), 14.25);
    // The window is centred in the given area: x = 100 + (1040 - 319) / 2 = 460 and y = 50 + (796
    // - 180) / 2 = 358.
    EXPECT_EQ(w.geometry(), QRect(100 + (1040 - 319) / 2, 50 + (796 - 180) / 2, 319, 180));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // An opacity of 200 out of 255 is about 0.78.
    EXPECT_NEAR(w.windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_EQ(w.imgOK->geometry(), QRect(48, 112, 70, 30));
    EXPECT_EQ(w.imgCancel->geometry(), QRect(168, 112, 70, 30));
    EXPECT_EQ(w.imgOK->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(OtherExit, BothAnswersAreRefusedDuringAHand)
{
    FrmOtherExit &w = show();
    // While a hand is under way neither button acts: the window stays and nothing is recorded.
    table().Start_Game = true;
    QTest::mouseClick(w.imgOK, Qt::LeftButton);
    QTest::mouseClick(w.imgCancel, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(state().OtherExitCancel);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(lobby.messages().isEmpty());
}

TEST_F(OtherExit, CancelStaysAtTheTable)
{
    FrmOtherExit &w = show();
    QTest::mouseClick(w.imgCancel, Qt::LeftButton);
    EXPECT_TRUE(state().OtherExitCancel);
    EXPECT_EQ(calls, QStringList{"RestoreMainWindow"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(OtherExit, OkResetsWithoutALeaveRecordAndGoesBackToTheLobby)
{
    connectSocket();
    table().BackToIdle = true;
    FrmOtherExit &w = show();
    QTest::mouseClick(w.imgOK, Qt::LeftButton);
    // The reset closes the socket before anything could be written, so no leave record goes out.
    EXPECT_TRUE(socket->takeSent().isEmpty()); // the reset closed the socket first
    EXPECT_EQ(socket->State(), platform::sckClosed);
    EXPECT_FALSE(table().BackToIdle);
    EXPECT_TRUE(calls.contains("ClearTable"));
    EXPECT_TRUE(calls.contains("HideJadeTask")); // the hand data were reset too
    EXPECT_EQ(calls.last(), "MinimizeMainWindow");
    EXPECT_FALSE(w.isVisible());
    // The lobby is asked to restore itself, and the program keeps running.
    EXPECT_EQ(lobby.messages(), QStringList{kRestore});
    EXPECT_FALSE(ended.ended());
}

TEST_F(OtherExit, OkWithTheLobbyGoneEndsTheProgram)
{
    FrmOtherExit &w = show();
    // With the lobby closed, OK ends the program exactly once and shows no message box.
    lobby.close();
    w.imgOK_Click();
    EXPECT_EQ(ended.calls(), 1);
    EXPECT_TRUE(boxes.shown.empty());
}
