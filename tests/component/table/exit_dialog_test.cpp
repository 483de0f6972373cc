/*
 * Checks the exit confirmation dialog on the fixture's table window. The tests cover which of the
 * three message pictures it shows for the table's state, where each opener places it, and what
 * confirming or cancelling does to the socket, the login flags, the table, the lobby and the
 * program's end. ExitDialogTest connects the fake socket, drains what the connection wrote and
 * marks the client logged in. It also replaces the ClearTable hook with a counter. open() toggles
 * the dialog through the button, and a second toggle hides it again.
 */
#include "dialogs_fixture.h"

#include "table/exit_dialog.h"
#include "table/rule_dialog.h"

#include <QLabel>

using namespace quorvane;
using namespace quorvane::table;
using namespace quorvane::table::testing;
using quorvane::net::testing::kRestore;
using quorvane::net::testing::TestLobby;

namespace {

// The client carries this title, and TestLobby is made under the same one. Tests that build a
// lobby keep the process alive, while the test without one sees the program end.
const QString kLobbyTitle = QStringLiteral("Test Lobby");

class ExitDialogTest : public TableDialogsTest
{
public:
    ExitDialogTest()
    {
        client->net.LobbyTitle = kLobbyTitle;
        client->hand.custom[0].seat = 4;
        socket->Connect();
        socket->acceptConnection();
        // Anything written while connecting is discarded here, so wire() only returns what the
        // dialog itself sends.
        socket->takeSent();
        client->net.LoggedIn = true;
        // The counter stands in for the table's clear, so the tests can see whether the reset ran
        // and how often.
        net().hooks.ClearTable = [this] {
            ++clearTables;
        };
    }

    ExitDialog &open()
    {
        dialogs().toggleExit(ExitOpener::Button);
        return dialogs().exitDialog();
    }
    // What the client wrote to the socket since the last call.
    QByteArray wire() { return socket->takeSent(); }

    int clearTables = 0;
};

// The start animation flag decides first: with it set, HandStarts shows even for a spectator.
// Otherwise a running hand shows HandOn, unless the player is watching. Every other state shows
// the question.
TEST_F(ExitDialogTest, OneMessagePictureByTheTablesState)
{
    struct Case
    {
        bool animation, hand, watching;
        ExitMessage shown;
    } cases[] = {
        {false, false, false, ExitMessage::Question}, {false, true, false, ExitMessage::HandOn},
        {false, true, true, ExitMessage::Question}, // a spectator risks nothing
        {true, true, false, ExitMessage::HandStarts}, {true, false, true, ExitMessage::HandStarts},
    };
    for (const Case &c : cases) {
        client->net.animation_flag = c.animation;
        client->table.Start_Game = c.hand;
        client->table.WatchMode = c.watching;
        ExitDialog &d = open();
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.Image1->isVisible(), c.shown == ExitMessage::Question);
        EXPECT_EQ(d.Image2->isVisible(), c.shown == ExitMessage::HandOn);
        EXPECT_EQ(d.Image3->isVisible(), c.shown == ExitMessage::HandStarts);
        // toggleExit with the same opener hides a shown dialog, which leaves the next case free to
        // open it fresh.
        dialogs().toggleExit(ExitOpener::Button); // opening it again hides it
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(ExitDialogTest, OpenersPlaceItAndTheButtonHidesTheRules)
{
    dialogs().toggleRule();
    ASSERT_TRUE(dialogs().rule().isVisible());
    ExitDialog &d = open();
    EXPECT_FALSE(dialogs().rule().isVisible());
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    // The button centres it over the table picture's size from the window's corner.
    const QRect main = form->frameGeometry();
    // The button's place uses the 1024 × 768 table picture from the frame's corner, while Esc
    // centres over the 1040 × 788 frame, so the two positions differ, as the ASSERT_NE below
    // confirms.
    const QPoint buttonPlace(main.left() + (1024 - d.width()) / 2,
                             main.top() + (768 - d.height()) / 2);
    EXPECT_EQ(d.pos(), buttonPlace);
    dialogs().toggleExit(ExitOpener::Button);
    // Esc centres it over the whole window.
    dialogs().toggleExit(ExitOpener::EscPic1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.geometry().center(), main.center());
    ASSERT_NE(d.pos(), buttonPlace);
    // The button places it again when it hides it, too.
    dialogs().toggleExit(ExitOpener::Button);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.pos(), buttonPlace);
}

// With a lobby present, confirming resets the client instead of ending: the socket is closed
// before anything is sent, and ExitingFlag is set while LoggedIn and BackToIdle are cleared. The
// bong timer stops, the window is minimised, the lobby is sent kRestore, the countdown flag is
// cleared and the dialog is unloaded.
TEST_F(ExitDialogTest, ConfirmingWithTheLobbyLeavesTheProcessWaiting)
{
    TestLobby lobby(kLobbyTitle);
    client->net.animation_flag = true;
    client->table.BackToIdle = true;
    ExitDialog &d = open();
    d.pbCloseMe_Click();

    EXPECT_FALSE(ended.ended());
    // The reset closed the connection first, so nothing went on the wire.
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_NE(socket->State(), platform::sckConnected);
    EXPECT_EQ(clearTables, 1);
    EXPECT_TRUE(client->net.ExitingFlag);
    EXPECT_FALSE(client->net.LoggedIn);
    EXPECT_FALSE(client->table.BackToIdle);
    EXPECT_FALSE(net().TimerBong.Enabled());
    EXPECT_TRUE(form->isMinimized());
    EXPECT_TRUE(lobby.messages().contains(kRestore));
    EXPECT_FALSE(client->net.animation_flag);
    EXPECT_FALSE(dialogs().exitLoaded());
}

// With no lobby, the program ends after the table reset. The countdown flag is still true, which
// shows the end came before the step that clears it.
TEST_F(ExitDialogTest, ConfirmingWithoutTheLobbyEndsTheProgram)
{
    client->net.animation_flag = true;
    open().pbCloseMe_Click();
    EXPECT_TRUE(ended.ended());
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_EQ(clearTables, 1);               // the table was reset first
    EXPECT_TRUE(client->net.animation_flag); // it ended before the countdown was cleared
}

TEST_F(ExitDialogTest, CancellingOnlyUnloadsTheDialog)
{
    TestLobby lobby(kLobbyTitle);
    open().pbCancel_Click();
    EXPECT_FALSE(dialogs().exitLoaded());
    EXPECT_EQ(socket->State(), platform::sckConnected);
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_EQ(clearTables, 0);
    EXPECT_FALSE(client->net.ExitingFlag);
    EXPECT_TRUE(client->net.LoggedIn);
    EXPECT_FALSE(ended.ended());
    EXPECT_TRUE(lobby.messages().isEmpty());
    // The next opening loads it anew.
    EXPECT_TRUE(open().isVisible());
}

TEST_F(ExitDialogTest, TheLoadedPluginIsToldOnceAndAConfirmDuringTheWaitIsRefused)
{
    TestLobby lobby(kLobbyTitle);
    auto plugin = std::make_unique<platform::FakePropPlugin>();
    platform::FakePropPlugin &p = *plugin;
    net().PropObj = std::move(plugin);
    client->table.Prop_GameDllState = 1;
    ExitDialog &d = open();
    EXPECT_EQ(p.count(QStringLiteral("setbankstate")), 1); // the exit button tells it
    // A second confirm while the sequence waits does nothing.
    ScopedPauses reentry{Pauses{[this, &d](float s) {
                                    waits.push_back(s);
                                    if (waits.size() == 1)
                                        d.pbCloseMe_Click();
                                },
                                [](float) {
                                }}};
    d.pbCloseMe_Click();
    EXPECT_EQ(p.count(QStringLiteral("UpdataMyProp")), 1);
    ASSERT_FALSE(waits.empty());
    EXPECT_FLOAT_EQ(waits.front(), 0.25f);
    EXPECT_EQ(clearTables, 1);
}

TEST_F(ExitDialogTest, TheRecordHandlersResetAndUnloadIt)
{
    net::TableView &view = net().hooks.view();
    EXPECT_FALSE(view.exitDialogVisible());
    // On an unloaded dialog the reset creates nothing, so exitLoaded stays false.
    view.resetExitDialog(); // not loaded: nothing is made
    EXPECT_FALSE(dialogs().exitLoaded());

    client->net.animation_flag = true;
    ExitDialog &d = open();
    ASSERT_TRUE(d.Image3->isVisible());
    // The end of the start countdown puts the question back.
    view.resetExitDialog();
    EXPECT_TRUE(d.Image1->isVisible());
    EXPECT_FALSE(d.Image2->isVisible() || d.Image3->isVisible());
    // A deal unloads it while it shows.
    EXPECT_TRUE(view.exitDialogVisible());
    view.unloadExitDialog();
    EXPECT_FALSE(dialogs().exitLoaded());
}

// Hovering sets the button's Tag to "1" and swaps in a new pixmap. A second hover keeps the same
// cacheKey, so no picture is loaded again. Moving over the other button or the form sets both Tags
// back to "0".
TEST_F(ExitDialogTest, ButtonFacesFollowTheMouse)
{
    ExitDialog &d = open();
    auto tag = [](QLabel *b) {
        return b->property("Tag").toString();
    };
    const qint64 normal = d.pbCloseMe->pixmap().cacheKey();
    d.pbCloseMe_MouseMove();
    EXPECT_EQ(tag(d.pbCloseMe), "1");
    const qint64 hover = d.pbCloseMe->pixmap().cacheKey();
    EXPECT_NE(hover, normal);
    d.pbCloseMe_MouseMove(); // already showing it: nothing is loaded again
    EXPECT_EQ(d.pbCloseMe->pixmap().cacheKey(), hover);
    d.pbCancel_MouseMove();
    d.Form_MouseMove();
    EXPECT_EQ(tag(d.pbCloseMe), "0");
    EXPECT_EQ(tag(d.pbCancel), "0");
}

} // namespace
