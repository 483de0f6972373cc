/*
 * Tests how the table's window procedure answers the lobby's messages, and how the lobby window is
 * restored, minimised and found. LobbyLink::enter puts the fake socket, the connecting and in-hand
 * flags and a TestLobby into one of five situations. deliver hands a message to WindowProc along
 * with a recording previous procedure, and answers reads what the lobby window received. The table
 * test checks, for each situation and message, the answer posted back, whether a leave record went
 * out and whether the client was reset. The other tests cover reconnect messages by proxy type,
 * and the program ending when the lobby cannot be found.
 */
#include "link_fixture.h"

#include "net/login.h"
#include "net/main_tick.h"
#include "net/proxy.h"
#include "net/send_queue.h"

using namespace quorvane;
using namespace quorvane::net;
using namespace quorvane::net::testing;

namespace {

enum class Situation { Idle, IdleConnected, Connecting, InHand, LobbyGone };

const char *Name(Situation s)
{
    switch (s) {
    case Situation::Idle:
        return "idle";
    case Situation::IdleConnected:
        return "idle, connected";
    case Situation::Connecting:
        return "connecting";
    case Situation::InHand:
        return "in a hand";
    case Situation::LobbyGone:
        return "lobby gone";
    }
    // This is reached only for a value outside the enumeration.
    return "";
}

class LobbyLink : public LinkTest
{
public:
    // This matches TestLobby's default title, so lookups by LobbyTitle find the test lobby.
    LobbyLink() { state().LobbyTitle = QString::fromUtf8("Darrowen山庄"); }

    void enter(Situation s)
    {
        // Each situation starts from a closed socket with nothing pending, and every situation
        // except Idle then connects.
        socket->Close();
        socket->takeSent();
        if (s != Situation::Idle)
            connectSocket();
        state().Connecting = s == Situation::Connecting;
        table().Start_Game = s == Situation::InHand;
        // TableFlags[2] is cleared and LoggedIn is set so that a reset shows as both of them
        // flipping back.
        table().TableFlags[2] = false;
        state().LoggedIn = true;
        client->hand.custom[0].seat = 2; // a reset clears it
        calls.clear();
        // LobbyGone destroys the window, so nothing can receive answers. The other situations
        // reuse a live lobby or create a new one.
        if (s == Situation::LobbyGone)
            lobby.reset();
        else if (!lobby)
            lobby = std::make_unique<TestLobby>();
        if (lobby)
            lobby->clear();
    }

    int32_t deliver(uint32_t msg, int32_t w = 0, int32_t l = 0)
    {
        // The previous procedure is passed along so that messages WindowProc does not handle can
        // be forwarded to it.
        return WindowProc(*net, previous, platform::WindowHandle{}, msg, w, l);
    }
    QStringList answers() { return lobby ? lobby->messages() : QStringList(); }
    // ResetClient's hook calls include MinimizeMainWindow, so its presence is taken as a sign that
    // a reset happened.
    bool wasReset() const { return calls.contains(QStringLiteral("MinimizeMainWindow")); }

    std::unique_ptr<TestLobby> lobby = std::make_unique<TestLobby>();
    QStringList previousGot;
    platform::WindowProc previous = [this](const platform::WindowHandle &, uint32_t msg, int32_t w,
                                           int32_t l) {
        previousGot << QStringLiteral("0x%1 %2 %3").arg(msg, 0, 16).arg(w).arg(l);
        // It returns 77 so that a forwarded message can be told apart from one WindowProc handled
        // itself, which returns 0.
        return 77;
    };
};

} // namespace

TEST_F(LobbyLink, TheLobbysRequestsInEachSituation)
{
    const struct
    {
        Situation situation;
        uint32_t msg;
        const char *answer; // nullptr: none
        bool leaveRecord;
        bool reset;
    } cases[] = {
        {Situation::Idle, 0x465, "0x400 0 0", false, false},
        {Situation::InHand, 0x465, "0x465 0 0", false, false},
        {Situation::Connecting, 0x465, "0x400 0 0", false, false},
        {Situation::LobbyGone, 0x465, nullptr, false, false},
        {Situation::Connecting, 0x303, "0x466 0 0", false, false},
        {Situation::InHand, 0x303, "0x465 0 0", false, false},
        {Situation::IdleConnected, 0x303, "0x400 0 0", true, true},
        {Situation::Idle, 0x303, "0x400 0 0", false, true},
        {Situation::LobbyGone, 0x303, nullptr, false, false},
        {Situation::InHand, 0x400, "0x400 0 0", true, true},
        {Situation::Connecting, 0x400, "0x400 0 0", true, true},
        {Situation::Idle, 0x400, "0x400 0 0", false, true},
        {Situation::LobbyGone, 0x400, nullptr, true, true},
    };
    // Read by rows: 0x465 is answered with 0x465 during a hand and with 0x400 otherwise. 0x303
    // gets 0x466 while connecting and 0x465 in a hand; otherwise it gets 0x400 and a reset, with a
    // leave record only when connected. 0x400 always resets and sends the leave record whenever
    // the socket is open. With the lobby gone nothing is answered, and only 0x400 still acts.
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << Name(c.situation) << ", 0x" << std::hex << c.msg);
        enter(c.situation);
        // Every lobby request is handled here: it returns 0, and none reaches the previous
        // procedure or ends the program.
        EXPECT_EQ(deliver(c.msg), 0);
        EXPECT_EQ(answers(), c.answer ? QStringList{c.answer} : QStringList());
        const auto sent = sentRecords();
        if (c.leaveRecord) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].cmd(), 16);
            // Byte 6 carries seat 2, the value enter put in custom[0].seat.
            EXPECT_EQ(sent[0].b[6], 2);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_EQ(wasReset(), c.reset);
        if (c.reset) {
            EXPECT_EQ(socket->State(), platform::sckClosed);
            EXPECT_FALSE(state().LoggedIn);
            EXPECT_FALSE(state().Connecting);
            EXPECT_FALSE(table().Start_Game);
            EXPECT_TRUE(table().TableFlags[2]);
        }
        EXPECT_TRUE(previousGot.isEmpty());
        EXPECT_FALSE(ended.ended());
    }
}

TEST_F(LobbyLink, ReconnectDirectlyLogsInAgainWithALoginRecord)
{
    state().ProxyType = 0;
    state().ServerHost = "127.0.0.3";
    state().ServerPort = 6001;
    BuildLoginMsg(state(), "alice", "secret");
    // The record sent after the reconnect has command 18, not the reconnect command set here,
    // which shows that a login record is sent again.
    state().LoginMsg.setCmd(cmd::CMD_RECONNECT); // the last record sent was a reconnect
    enter(Situation::IdleConnected);
    state().LoggedIn = false;
    table().TableFlags[2] = true;
    // A nonzero RecvWrite shows that the reconnect sets the receive position back to 0.
    state().RecvWrite = 5;
    EXPECT_EQ(deliver(0x16, 123, -4), 0);
    EXPECT_EQ(socket->closeCount(), 2); // the open connection was closed first
    // There are two connects: one from enter and one from the reconnect.
    EXPECT_EQ(socket->connectCount(), 2);
    EXPECT_EQ(socket->connectedHost, "127.0.0.3");
    EXPECT_EQ(state().RecvWrite, 0);
    EXPECT_TRUE(state().Connecting);
    EXPECT_TRUE(state().NeedLogin);
    EXPECT_TRUE(net->TimerBong.Enabled());
    EXPECT_FALSE(table().TableFlags[2]);
    EXPECT_EQ(calls, QStringList{"AnNiu 2 4"});
    EXPECT_TRUE(view.hidden(Ctl::Time_Img) && view.hidden(Ctl::Number));
    EXPECT_TRUE(answers().isEmpty()); // no answer is posted

    // Four ticks run after the accept. Across them exactly one record goes out, and the lobby then
    // receives 0x16 followed by 0x303.
    socket->acceptConnection();
    for (int i = 0; i < 4; ++i)
        TimerBong_Timer(*net);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), 18);
    EXPECT_EQ(answers(), (QStringList{"0x16 0 0", "0x303 0 0"}));
}

TEST_F(LobbyLink, ReconnectIsHandledTheSameInEverySituation)
{
    state().ProxyType = 0;
    state().ServerHost = "127.0.0.3";
    // The reconnect is the same for every situation, including LobbyGone, where answers stays
    // empty because no window exists.
    for (Situation s : {Situation::Idle, Situation::IdleConnected, Situation::Connecting,
                        Situation::InHand, Situation::LobbyGone}) {
        SCOPED_TRACE(Name(s));
        enter(s);
        const int connects = socket->connectCount();
        EXPECT_EQ(deliver(0x16), 0);
        EXPECT_EQ(socket->connectCount(), connects + 1);
        EXPECT_EQ(socket->State(), platform::sckConnecting);
        EXPECT_TRUE(state().NeedLogin);
        EXPECT_TRUE(state().Connecting);
        EXPECT_FALSE(table().TableFlags[2]);
        EXPECT_TRUE(sentRecords().empty());
        EXPECT_TRUE(answers().isEmpty());
        EXPECT_FALSE(ended.ended());
    }
}

TEST_F(LobbyLink, ReconnectByOtherProxyTypes)
{
    // Type 3 makes no connection but the table's start controls are reset all the same.
    state().ProxyType = 3;
    // Idle leaves the socket closed, and nothing in this test has connected yet, so connectCount
    // starts at 0 and type 3 keeps it there.
    enter(Situation::Idle);
    deliver(0x16);
    EXPECT_EQ(socket->connectCount(), 0);
    EXPECT_TRUE(state().Connecting);
    EXPECT_FALSE(state().NeedLogin);
    EXPECT_EQ(calls, QStringList{"AnNiu 2 4"});
    EXPECT_TRUE(view.hidden(Ctl::Time_Img) && view.hidden(Ctl::Number));

    // Type 5 connects through the proxy, with a fresh login record too.
    state().ProxyType = 5;
    state().ProxyHost = "127.0.0.5";
    state().ProxyPort = 1080;
    state().LoginMsg.setCmd(cmd::CMD_RECONNECT);
    // With auto-accept the proxy connection completes inside deliver, so the proxy greeting is
    // already among the sent bytes.
    socket->setAutoAccept(true);
    deliver(0x16);
    EXPECT_EQ(socket->connectedHost, "127.0.0.5");
    EXPECT_EQ(socket->takeSent(), ProxyGreeting());
    EXPECT_FALSE(state().ProxyRaw);
    EXPECT_EQ(state().LoginMsg.cmd(), 18);
}

TEST_F(LobbyLink, OtherMessagesGoToThePreviousProcedureUnchanged)
{
    enter(Situation::Idle);
    // 0x0F and 0x112 are passed to the previous procedure with their arguments unchanged, and its
    // 77 is returned. 0xF120 appears as 61728 because the log prints w in decimal.
    EXPECT_EQ(deliver(0x0F, 5, -6), 77);
    EXPECT_EQ(deliver(0x112, 0xF120, 0), 77);
    EXPECT_EQ(previousGot, (QStringList{"0xf 5 -6", "0x112 61728 0"}));
    EXPECT_TRUE(answers().isEmpty());
}

TEST_F(LobbyLink, RestoreAndMinimiseFindTheLobbyEveryTime)
{
    // The lobby is looked up by LobbyTitle on every call, so a lobby recreated with the same title
    // is found again below.
    EXPECT_TRUE(RestoreLobbyWindow(*net));
    EXPECT_TRUE(MinimizeLobbyWindow(*net));
    EXPECT_EQ(lobby->messages(), (QStringList{kRestore, kMinimize}));
    EXPECT_TRUE(lobby->minimized());

    // A lobby started again with the same title is found again.
    lobby.reset();
    TestLobby again;
    EXPECT_TRUE(RestoreLobbyWindow(*net));
    EXPECT_EQ(again.messages(), QStringList{kRestore});
    EXPECT_FALSE(ended.ended());
}

TEST_F(LobbyLink, WithoutTheLobbyRestoreAndMinimiseEndTheProgram)
{
    lobby.reset();
    // When no window has the title, each call returns false and ends the program once, without
    // showing any message box.
    EXPECT_FALSE(RestoreLobbyWindow(*net));
    EXPECT_EQ(ended.calls(), 1);
    EXPECT_FALSE(MinimizeLobbyWindow(*net));
    EXPECT_EQ(ended.calls(), 2);
    EXPECT_TRUE(boxes.shown.empty());

    // Without a title there is nothing to look for, and nothing ends.
    ended.reset();
    // A title of blanks only counts as no title: both calls return true, and neither they nor
    // PostToLobby end the program.
    state().LobbyTitle = "   ";
    EXPECT_TRUE(RestoreLobbyWindow(*net));
    EXPECT_TRUE(MinimizeLobbyWindow(*net));
    PostToLobby(*net, 0x16);
    EXPECT_FALSE(ended.ended());
}
