/*
 * Tests the reconnect dialog against a simulated clock. LoadReconnectDialog starts a series with
 * ReconnAttempts at 0, and the dialog's TimerReconnect and TimerCount handlers are fired in time
 * order by run. Each attempt reconnects with a reconnect record. A connection that is back unloads
 * the dialog, and a hand that ends stops the count quietly. After 301 attempts one message box
 * appears and the restore goes to the lobby.
 */
#include "link_fixture.h"

#include "net/login.h"
#include "net/reconnect_dialog.h"

#include <map>

using namespace quorvane;
using namespace quorvane::net;
using namespace quorvane::net::testing;

namespace {

// Runs the dialog's two timers on a simulated clock: each enabled timer fires every
// Interval ms, in time order, until `until` returns true or `limitMs` passes.
class Reconnection : public LinkTest
{
public:
    // A hand is under way and the dialog is loaded before each test, so its timers are armed when
    // run starts.
    Reconnection()
    {
        state().LobbyTitle = QString::fromUtf8("Darrowen山庄");
        state().ProxyType = 0;
        BuildLoginMsg(state(), "alice", "secret");
        table().Start_Game = true;
        LoadReconnectDialog(*net);
        dialog = net->frmReconnect.get();
    }

    void run(
        int64_t limitMs, const std::function<bool()> &until = [] { return false; })
    {
        // Holds the next due time of each enabled timer, keyed by the timer's address.
        std::map<platform::TimerControl *, int64_t> due;
        // Drops a timer that was switched off and schedules one newly switched on at now plus its
        // interval; a timer already scheduled keeps its time.
        auto arm = [&](platform::TimerControl &t) {
            if (!t.Enabled())
                due.erase(&t);
            else if (!due.count(&t))
                due[&t] = nowMs + t.Interval();
        };
        // Timers are re-armed before every step, because a handler may switch either timer on or
        // off.
        while (!until() && !ended.ended()) {
            arm(dialog->TimerReconnect);
            arm(dialog->TimerCount);
            if (due.empty())
                return;
            // Equal due times fire in map order, that is by the timers' addresses.
            auto next = std::min_element(due.begin(), due.end(),
                                         [](auto &a, auto &b) { return a.second < b.second; });
            // Time stops at the last firing within the limit; a later firing is left undone.
            if (next->second > limitMs)
                return;
            nowMs = next->second;
            platform::TimerControl *timer = next->first;
            // The entry is removed before the handler runs, so the handler's own enabling or
            // disabling is seen afresh.
            due.erase(next);
            if (timer == &dialog->TimerReconnect)
                dialog->TimerReconnect_Timer();
            else
                dialog->TimerCount_Timer();
            if (timer->Enabled())
                due[timer] = nowMs + timer->Interval();
        }
    }

    FrmReconnect *dialog = nullptr;
    int64_t nowMs = 0;
    TestLobby lobby;
};

} // namespace

TEST_F(Reconnection, GivesUpAfter301AttemptsThreeSecondsApart)
{
    std::vector<int64_t> attempts;
    int lastCount = 0;
    run(2'000'000, [&] {
        // An attempt is counted whenever the connect count changes, stamped with the clock at that
        // firing.
        if (socket->connectCount() != lastCount) {
            lastCount = socket->connectCount();
            attempts.push_back(nowMs);
        }
        return false;
    });
    ASSERT_EQ(attempts.size(), 301u);
    EXPECT_EQ(attempts.front(), 1 + 3000);
    EXPECT_EQ(attempts.back(), 1 + 301 * 3000); // about 903 s
    ASSERT_TRUE(ended.ended());
    EXPECT_EQ(nowMs, 1 + 302 * 3000); // the message about 906 s after loading
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("重连失败，请检查您的网络！"));
    EXPECT_EQ(boxes.shown[0].title, platform::DefaultMessageBoxTitle());
    EXPECT_EQ(lobby.messages(), QStringList{kRestore});
    // Every attempt was a reconnect record waiting for the login step.
    EXPECT_EQ(state().LoginMsg.cmd(), 28);
    EXPECT_TRUE(state().NeedLogin);
}

TEST_F(Reconnection, AConnectionBackBeforeTheFirstAttemptUnloadsIt)
{
    connectSocket();
    // The socket already stands, so the first firing at 3001 ms unloads the dialog without a
    // connect.
    run(10'000, [&] { return !dialog->isLoaded(); });
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_EQ(nowMs, 3001);
    EXPECT_EQ(socket->connectCount(), 1); // no attempt
    EXPECT_FALSE(dialog->TimerCount.Enabled());
}

TEST_F(Reconnection, StopsQuietlyWhenTheHandEndsAndStartsAgainOnTheNextLoss)
{
    // Running to 9001 ms covers three attempts, 3000 ms apart.
    run(3001 + 2 * 3000);
    EXPECT_EQ(state().ReconnAttempts, 3);
    // With the hand over, the next firing stops TimerCount, leaving the count and showing no box.
    table().Start_Game = false;
    run(nowMs + 3000);
    EXPECT_FALSE(dialog->TimerCount.Enabled());
    EXPECT_TRUE(dialog->isLoaded());
    EXPECT_EQ(state().ReconnAttempts, 3);
    EXPECT_TRUE(boxes.shown.empty());

    // A later loss during a hand starts a new series from 0.
    table().Start_Game = true;
    LoadReconnectDialog(*net);
    EXPECT_TRUE(dialog->TimerReconnect.Enabled());
    EXPECT_EQ(state().ReconnAttempts, 0);
    // While a series runs, loading again changes nothing.
    run(nowMs + 3001);
    EXPECT_EQ(state().ReconnAttempts, 1);
    LoadReconnectDialog(*net);
    EXPECT_EQ(state().ReconnAttempts, 1);
}

TEST_F(Reconnection, TheLobbyGoneAtTheEndEndsInTheRestore)
{
    // The count is set at the limit, with TimerReconnect off and the lobby closed, so one
    // TimerCount firing has to show the box and call the end once.
    state().ReconnAttempts = 301;
    dialog->TimerReconnect.setEnabled(false);
    lobby.close();
    dialog->TimerCount_Timer();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(ended.calls(), 1);
}
