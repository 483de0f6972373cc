/*
 * Exercises TimerBong_Timer, the per-tick routine, one call per tick(). The fixture replaces the
 * NetHooks callbacks with recorders: most push a text line into calls, and SeatPlay copies each
 * handled record into handled. Within a tick the routine sends at most one queued record and
 * handles at most one received record, then runs its other steps. These cover the command-45
 * holds, the leave record, the receive watchdog, the login step, the blink, the link check,
 * bubble, emoticon and VIP-icon timers, the prop plug-in pump, deferred settlement and the chest
 * countdown. StepsRunInTheirOrder fixes their sequence, and the last test shows the timer is off
 * inside a tick and on again after every way out.
 */
#include "net/main_tick.h"
#include "net_fixture.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/window_bus.h"

#include <functional>

namespace quorvane::net::testing {
namespace {

// A platform::BusWindow with this title is what the tick treats as the open lobby; tests that
// create none take the path where the lobby is gone.
const QString kLobbyTitle = QStringLiteral("Lobby of the tick tests");

class MainTickTest : public NetTest
{
public:
    MainTickTest()
    {
        state().LobbyTitle = kLobbyTitle;
        NetHooks &h = net->hooks;
        // Each hook captures this lambda by value, and it appends to calls through the captured
        // this.
        auto log = [this](const QString &entry) {
            calls.push_back(entry);
        };
        // Keeps a copy of every record handed to seat play, so tests can count handled records and
        // read their bytes.
        h.SeatPlay = [this](RecvHeader &, GameMsg &m) {
            handled.push_back(m);
        };
        h.MinimizeMainWindow = [log] {
            log("MinimizeMainWindow");
        };
        h.RestoreLobbyWindow = [log] {
            log("RestoreLobbyWindow");
        };
        h.ResetClient = [log] {
            log("ResetClient");
        };
        h.ResetHandData2 = [log] {
            log("ResetHandData2");
        };
        h.ClearTable = [log] {
            log("ClearTable");
        };
        h.LoginStep = [log] {
            log("LoginStep");
        };
        h.LoadReconnectDialog = [log] {
            log("LoadReconnectDialog");
        };
        h.ShowAnNiuPicture = [log](int index, int entry) {
            log(QStringLiteral("AnNiu %1 %2").arg(index).arg(entry));
        };
        h.HideSpeak = [log](int i) {
            log(QStringLiteral("HideSpeak %1").arg(i));
        };
        h.ClearEmoticons = [log] {
            log("ClearEmoticons");
        };
        h.ShowVipIcon = [log](int seat, int id) {
            log(QStringLiteral("ShowVipIcon %1 %2").arg(seat).arg(id));
        };
        h.HideVipIcon = [log](int seat) {
            log(QStringLiteral("HideVipIcon %1").arg(seat));
        };
        h.AddPropLine = [log](QString &t) {
            log(QStringLiteral("AddPropLine ") + t);
        };
        h.ShowPropLabel = [log](const QString &t, const std::vector<int32_t> &a,
                                const std::vector<int32_t> &b) {
            log(QStringLiteral("ShowPropLabel %1 %2 %3").arg(t).arg(a.size()).arg(b.size()));
        };
        h.SetPropLabelText = [log](const QString &t) {
            log(QStringLiteral("LbProp ") + t);
        };
        h.Tou_Click = [log](int s) {
            log(QStringLiteral("Tou_Click %1").arg(s));
        };
        h.Tou_MouseMove = [log](int s) {
            log(QStringLiteral("Tou_MouseMove %1").arg(s));
        };
        h.Pic1_KeyDown = [log](int16_t k, int16_t s) {
            log(QStringLiteral("Pic1_KeyDown %1 %2").arg(k).arg(s));
        };
        h.PlayBaoXiang = [log] {
            log("PlayBaoXiang");
        };
        h.ShowPropEffect = [log](int16_t n) {
            log(QStringLiteral("ShowPropEffect %1").arg(n));
        };
        h.suanfen = [log](GameMsg &m) {
            log(QStringLiteral("suanfen %1").arg(m.cmd()));
        };
    }

    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            TimerBong_Timer(*net);
    }
    // Ticks until the first call appears; the number of ticks, or -1.
    int ticksUntilCall(int max)
    {
        for (int i = 1; i <= max; ++i) {
            tick();
            if (!calls.empty())
                return i;
        }
        return -1;
    }
    // Goes through SendGameMsg into the send ring; nothing leaves until a tick runs the send step.
    void queue(uint8_t command, std::initializer_list<std::pair<size_t, uint8_t>> bytes = {})
    {
        GameMsg m = Record(command, bytes);
        SendGameMsg(*client, m);
    }
    // Returns the recorded calls and leaves calls empty for the next check.
    std::vector<QString> takeCalls() { return std::exchange(calls, {}); }

    std::vector<QString> calls;
    std::vector<GameMsg> handled;
};

using Calls = std::vector<QString>;

// --- Scheduling -------------------------------------------------------------------------

TEST_F(MainTickTest, AQueuedRecordLeavesOnTheNextTickAndThreeOnThreeTicks)
{
    connectSocket();
    queue(cmd::CMD_KEEP_ALIVE);
    tick();
    EXPECT_EQ(sentRecords().size(), 1u);

    queue(cmd::CMD_KEEP_ALIVE, {{16, 1}});
    queue(cmd::CMD_KEEP_ALIVE, {{16, 2}});
    queue(cmd::CMD_KEEP_ALIVE, {{16, 3}});
    for (uint8_t i = 1; i <= 3; ++i) {
        tick();
        // sentRecords() reports what reached the fake socket since the last look, so exactly one
        // record per tick, in queue order.
        const auto sent = sentRecords();
        ASSERT_EQ(sent.size(), 1u) << int(i);
        EXPECT_EQ(sent[0].b[16], i);
    }
    tick();
    EXPECT_TRUE(sentRecords().empty());
    // Once the ring is drained, SendPending is cleared.
    EXPECT_FALSE(state().SendPending);
}

TEST_F(MainTickTest, ARecordQueuedDuringTheTickWaitsForTheNextTick)
{
    connectSocket();
    bool queueNow = true;
    net->hooks.FinishRewardShow = [&] {
        if (std::exchange(queueNow, false))
            queue(cmd::CMD_LEAVE, {{15, 1}});
    };
    tick();
    EXPECT_TRUE(sentRecords().empty());
    tick();
    EXPECT_EQ(sentRecords().size(), 1u);
}

TEST_F(MainTickTest, RecordsWaitInTheRingWhileTheSocketIsNotConnected)
{
    queue(cmd::CMD_KEEP_ALIVE);
    tick(5);
    // One record takes 272 bytes in the ring; five ticks on an unconnected socket send none of it.
    EXPECT_EQ(SendBytesWaiting(state()), 272);
    connectSocket();
    queue(cmd::CMD_KEEP_ALIVE);
    tick(2);
    // After connecting, the held record and the new one leave on two successive ticks.
    EXPECT_EQ(sentRecords().size(), 2u);
}

TEST_F(MainTickTest, ReceivedRecordsAreHandledFromTheSecondTickAfterArrivalOnePerTick)
{
    connectSocket();
    deliver(Record(cmd::CMD_SEAT_PLAY, {{16, 1}}));
    tick();
    EXPECT_TRUE(handled.empty());
    tick();
    ASSERT_EQ(handled.size(), 1u);

    handled.clear();
    // Two records delivered in one read are still handled one per tick, starting on the second
    // tick after arrival.
    deliver(Bytes(Record(cmd::CMD_SEAT_PLAY, {{16, 2}})) +
            Bytes(Record(cmd::CMD_SEAT_PLAY, {{16, 3}})));
    tick();
    EXPECT_EQ(handled.size(), 0u);
    tick();
    EXPECT_EQ(handled.size(), 1u);
    tick();
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1].b[16], 3);
    tick(3);
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(MainTickTest, OneRecordEachWayPerTick)
{
    connectSocket();
    for (uint8_t i = 0; i < 3; ++i) {
        queue(cmd::CMD_KEEP_ALIVE, {{16, i}});
        deliver(Record(cmd::CMD_SEAT_PLAY, {{16, i}}));
    }
    std::vector<std::pair<size_t, size_t>> perTick;
    for (int i = 0; i < 5; ++i) {
        const size_t before = handled.size();
        tick();
        perTick.emplace_back(sentRecords().size(), handled.size() - before);
    }
    const std::vector<std::pair<size_t, size_t>> expected = {
        {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(perTick, expected);
}

// --- The command-45 holds ---------------------------------------------------------------

TEST_F(MainTickTest, PropRecordsAreHeldBackWhileAHoldIsArmed)
{
    struct Case
    {
        const char *name;
        bool plainHold, showHold;
        uint8_t command;
        // Bytes 8 and 9 hold one big-endian value, so 1032 is written as 0x04 then 0x08.
        uint16_t value; // bytes 8-9, big-endian
        int heldIn;     // -1 sent
    };
    const Case cases[] = {
        {"plain hold catches 1032", true, false, 45, 1032, 0},
        {"plain hold catches 1039", true, false, 45, 1039, 0},
        {"plain hold lets 1040 pass", true, false, 45, 1040, -1},
        {"plain hold lets 1031 pass", true, false, 45, 1031, -1},
        {"show hold catches 3088", false, true, 45, 3088, 1},
        {"show hold catches 3095", true, true, 45, 3095, 1},
        {"no hold armed", false, false, 45, 1032, -1},
        {"other commands pass", true, true, 44, 1032, -1},
    };
    connectSocket();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        table().HoldSmokeMsg = c.plainHold;
        table().HoldSmokeShowMsg = c.showHold;
        table().HeldPropMsg = {};
        GameMsg m = Record(c.command);
        m.setBe16(8, c.value);
        SendGameMsg(*client, m);
        tick();
        const auto sent = sentRecords();
        EXPECT_EQ(sent.size(), c.heldIn < 0 ? 1u : 0u);
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(table().HeldPropMsg[size_t(k)], k == c.heldIn ? m : GameMsg{}) << k;
        // A hold is disarmed only by the record it caught; an armed hold that let a record pass
        // stays armed.
        EXPECT_EQ(table().HoldSmokeMsg, c.plainHold && c.heldIn != 0);
        EXPECT_EQ(table().HoldSmokeShowMsg, c.showHold && c.heldIn != 1);
    }
    // A caught hold is disarmed: the next record of that kind goes out.
    table().HoldSmokeMsg = true;
    // Value 1032: the first copy is caught and disarms the hold, so only the second goes out.
    queue(45, {{8, 0x04}, {9, 0x08}});
    queue(45, {{8, 0x04}, {9, 0x08}});
    tick(2);
    EXPECT_EQ(sentRecords().size(), 1u);
}

// --- The leave record -------------------------------------------------------------------

TEST_F(MainTickTest, ASentLeaveRecordMinimisesTheTableAndRestoresTheLobby)
{
    platform::BusWindow lobby(kLobbyTitle);
    connectSocket();
    // A leave with byte 15 = 0 is sent and then minimises the table and restores the lobby.
    queue(cmd::CMD_LEAVE, {{15, 0}});
    tick();
    EXPECT_EQ(sentRecords().size(), 1u);
    EXPECT_EQ(takeCalls(), (Calls{"MinimizeMainWindow", "RestoreLobbyWindow"}));
    // The reward show's command 16 (byte 15 = 1) is no leave.
    queue(cmd::CMD_LEAVE, {{15, 1}});
    tick();
    EXPECT_EQ(sentRecords().size(), 1u);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ended.ended());
}

TEST_F(MainTickTest, ASentLeaveRecordEndsTheProgramWhenTheLobbyIsGone)
{
    connectSocket();
    queue(cmd::CMD_LEAVE);
    tick();
    EXPECT_EQ(sentRecords().size(), 1u);
    // With no lobby window present, the sent leave ends the program instead.
    EXPECT_TRUE(ended.ended());
    EXPECT_TRUE(calls.empty());
}

// --- Receive watchdog -------------------------------------------------------------------

TEST_F(MainTickTest, ASilentHandLeavesTheTableAfter5000ReceiveSteps)
{
    platform::BusWindow lobby(kLobbyTitle);
    connectSocket();
    table().Start_Game = true;
    table().BackToIdle = true;
    // Bytes arriving set DataPending, which together with Start_Game lets the watchdog count.
    deliver(QByteArray(100, 0)); // some bytes arrived: the receive step runs from now on
    // The receive step runs every second tick, so 9999 ticks are 4999 steps, one short of the
    // limit.
    tick(2 * 5000 - 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(state().RecvWatchdog, 4999);
    tick();
    // The 5000th step leaves the hand with this exact chain and resets the count to zero.
    EXPECT_EQ(takeCalls(), (Calls{"MinimizeMainWindow", "RestoreLobbyWindow", "ResetClient",
                                  "ResetHandData2", "ClearTable"}));
    EXPECT_FALSE(table().BackToIdle);
    EXPECT_EQ(state().RecvWatchdog, 0);
}

TEST_F(MainTickTest, ARecordDuringTheHandRestartsTheWatchdog)
{
    table().Start_Game = true;
    deliver(QByteArray(10, 0));
    tick(2 * 4000);
    EXPECT_EQ(state().RecvWatchdog, 4000);
    // 10 earlier bytes plus 262 complete one 272-byte record, which restarts the count.
    deliver(QByteArray(262, 0)); // completes a record
    tick(2);
    EXPECT_EQ(state().RecvWatchdog, 0);
}

TEST_F(MainTickTest, TheWatchdogEndsTheProgramWhenTheLobbyIsGone)
{
    platform::MessageBoxCapture boxes;
    table().Start_Game = true;
    state().DataPending = true;
    state().RecvWatchdog = 4999;
    // Two ticks give the one step that reaches 5000; with no lobby a single message box is shown
    // and the program ends.
    tick(2);
    EXPECT_TRUE(ended.ended());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("haha"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainTickTest, NoWatchdogOutsideAHandOrBeforeAnyData)
{
    state().DataPending = true;
    // DataPending alone, and Start_Game alone, each leave the count at zero over 20000 ticks.
    tick(20000);
    EXPECT_EQ(state().RecvWatchdog, 0);
    table().Start_Game = true;
    state().DataPending = false;
    tick(20000);
    EXPECT_EQ(state().RecvWatchdog, 0);
}

// --- Login step -------------------------------------------------------------------------

TEST_F(MainTickTest, TheLoginStepRunsEveryFourthTickWhileNoBytesWait)
{
    state().NeedLogin = true;
    // With NeedLogin set and the receive ring empty, LoginStep first runs on tick 4 and again four
    // ticks later.
    EXPECT_EQ(ticksUntilCall(10), 4);
    takeCalls();
    EXPECT_EQ(ticksUntilCall(10), 4);
    takeCalls();
    // Unread bytes in the receive ring hold the login step back.
    deliver(QByteArray(10, 0));
    EXPECT_EQ(ticksUntilCall(12), -1);
    state().NeedLogin = false;
    ResetRingBuffers(state());
    EXPECT_EQ(ticksUntilCall(12), -1);
}

// --- Blink ------------------------------------------------------------------------------

TEST_F(MainTickTest, TheChatLogButtonBlinksEightPhasesThenStaysNormal)
{
    table().BlinkOn = true;
    table().BlinkCount = 8;
    // One blink phase every 8 ticks: 80 ticks give 10 button calls. Phases 2, 4, 6 and 8 show
    // entry 3 and the others entry 2, and after eight phases BlinkCount reaches 0.
    tick(8 * 10);
    Calls expected;
    for (int phase = 1; phase <= 10; ++phase)
        expected.push_back(QStringLiteral("AnNiu 1 %1").arg(phase <= 8 && phase % 2 == 0 ? 3 : 2));
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(table().BlinkCount, 0);
}

// --- Link check -------------------------------------------------------------------------

TEST_F(MainTickTest, ALostConnectionStartsTheSilentReconnectionWhenAllowed)
{
    platform::BusWindow lobby(kLobbyTitle);
    loadPlugin(1);
    state().LoggedIn = true;
    state().ReconnectAllowed = true;
    table().InGame = true;
    // Not connected but logged in with reconnection allowed: LoggedIn and InGame are cleared, the
    // reconnect dialog loads and the plug-in gets rec_state 3 0 once.
    tick(3);
    EXPECT_EQ(takeCalls(), Calls{"LoadReconnectDialog"});
    EXPECT_FALSE(state().LoggedIn);
    EXPECT_FALSE(table().InGame);
    EXPECT_EQ(plugin->count(QStringLiteral("rec_state 3 0")), 1);
    EXPECT_FALSE(ended.ended());
}

TEST_F(MainTickTest, ALostConnectionWithoutReconnectionIsCheckedEveryTickUntilTheLobbyGoes)
{
    auto lobby = std::make_unique<platform::BusWindow>(kLobbyTitle);
    loadPlugin(2);
    state().LoggedIn = true;
    tick(5);
    // Without reconnection allowed, LoggedIn is not cleared, so the plug-in is told once per tick
    // while the lobby exists.
    EXPECT_EQ(plugin->count(QStringLiteral("rec_state 3 0")), 5);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ended.ended());
    lobby.reset();
    tick();
    // The first tick after the lobby window goes ends the program.
    EXPECT_TRUE(ended.ended());
}

TEST_F(MainTickTest, AConnectedLinkIsLeftAlone)
{
    loadPlugin(1);
    connectSocket();
    state().LoggedIn = true;
    tick(5);
    EXPECT_EQ(plugin->count(QStringLiteral("rec_state")), 0);
    EXPECT_FALSE(ended.ended());
}

// --- Bubbles, emoticons, VIP icons ------------------------------------------------------

TEST_F(MainTickTest, BubblesHideAfter40TicksAndEmoticonsAfter60)
{
    table().BubbleShown = true;
    table().BubbleSeat = 2;
    // The bubble for seat 2 hides on the 40th tick after BubbleShown is set.
    EXPECT_EQ(ticksUntilCall(100), 40);
    EXPECT_EQ(takeCalls(), Calls{"HideSpeak 2"});
    table().BubbleShown = false;

    table().DBQS_flag = true;
    state().DBQS_Tick = 0;
    // From DBQS_Tick 0 the emoticons clear on the 60th tick, and DBQS_flag is cleared with them.
    EXPECT_EQ(ticksUntilCall(100), 60);
    EXPECT_EQ(takeCalls(), Calls{"ClearEmoticons"});
    EXPECT_FALSE(table().DBQS_flag);
}

TEST_F(MainTickTest, VipIconsAlternateFramesThreeAndOne)
{
    table().VipAniFlag = true;
    table().VipAniFrame = {1, 1, 1, 1};
    state().Detail[0].vip = 2;
    state().Detail[1].vip = 0; // no level: hidden
    state().Detail[3].vip = 6;
    // Seat 2's icon is not visible, so its animation tick never advances.
    net->hooks.VipIconVisible = [](int seat) {
        return seat != 2;
    };
    tick(30);
    // Each round of 10 ticks updates seats 0, 1 and 3 in order. Frame 3 gives the id two above
    // frame 1, so seat 0 (level 2) shows 907 then 905, and a level of 0 always hides.
    EXPECT_EQ(calls, (Calls{"ShowVipIcon 0 907", "HideVipIcon 1", "ShowVipIcon 3 923",
                            "ShowVipIcon 0 905", "HideVipIcon 1", "ShowVipIcon 3 921",
                            "ShowVipIcon 0 907", "HideVipIcon 1", "ShowVipIcon 3 923"}));
    EXPECT_EQ(table().VipAniTick[2], 0);
}

// --- Prop plug-in pump ------------------------------------------------------------------

TEST_F(MainTickTest, PluginItemsTurnIntoTableActions)
{
    struct Case
    {
        const char *name;
        int16_t kind;
        QString text;
        int aSize;
        int recordSize;
        Calls expected;
    };
    // Kind 0 adds a prop line unless empty, and kind 1 needs four entries in a. Kind 3 reads a
    // seat with LeadingNumber, rounding halves to even, and accepts seats 1 to 3 only. Kind 4
    // needs a key within 16 bits, and kind 5 a card seat from 0 to 3. Kind 2 needs a 272-byte
    // record.
    const std::vector<Case> cases = {
        {"prop line", 0, "props!", 0, 0, {"AddPropLine props!"}},
        {"empty prop line", 0, "", 0, 0, {}},
        {"prop label", 1, "label", 4, 0, {"ShowPropLabel label 4 5"}},
        {"label without geometry", 1, "label", 3, 0, {}},
        {"whisper", 3, "2", 0, 0, {"Tou_Click 2"}},
        {"whisper, halves to even", 3, " 2.5xyz", 0, 0, {"Tou_Click 2"}},
        {"whisper to seat 4", 3, "3.5", 0, 0, {}},
        {"whisper to the own seat", 3, "0", 0, 0, {}},
        {"whisper without a number", 3, "seat", 0, 0, {}},
        {"key", 4, "112", 0, 0, {"Pic1_KeyDown 112 0"}},
        {"key out of 16 bits", 4, "99999", 0, 0, {}},
        {"player card", 5, "0", 0, 0, {"Tou_MouseMove 0"}},
        {"player card of seat 4", 5, "4", 0, 0, {}},
        {"unknown kind", 9, "1", 0, 0, {}},
        {"record of the wrong size", 2, "", 0, 271, {}},
    };
    loadPlugin(1);
    table().PropReady = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakePropPlugin::SendItem item;
        item.kind = c.kind;
        item.text = c.text;
        item.a.resize(size_t(c.aSize));
        item.b.resize(5);
        item.record = QByteArray(c.recordSize, 0);
        plugin->sendItems.push_back(item);
        tick();
        EXPECT_EQ(takeCalls(), c.expected);
    }
    // The 271-byte record was dropped rather than queued.
    EXPECT_EQ(SendBytesWaiting(state()), 0);
}

TEST_F(MainTickTest, PluginRecordsAreQueuedWithTheSessionCode)
{
    loadPlugin(1);
    table().PropReady = true;
    connectSocket();
    // The session code is written into queued plug-in records at byte 260 onward.
    state().SessionCode = {0x5A, 0xA5};
    platform::FakePropPlugin::SendItem item;
    item.kind = 2;
    item.record = Bytes(Record(cmd::CMD_PROP, {{16, 0x33}}));
    plugin->sendItems = {item, item};
    tick(); // both are queued; they leave on the next ticks
    // Both items are queued within one tick, 2 × 272 bytes, and then leave one per tick.
    EXPECT_EQ(SendBytesWaiting(state()), 2 * 272);
    tick(2);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].b[16], 0x33);
    EXPECT_EQ(sent[0].b[260], 0x5A);
}

TEST_F(MainTickTest, APluginThatUnloadsDuringThePumpEndsTheTick)
{
    loadPlugin(1);
    table().PropReady = true;
    plugin->sendItems.resize(3);
    plugin->onCall = [this](const QString &call) {
        // The plug-in unloads itself on the first fetch, so the pump stops after one of the three
        // items.
        if (call.startsWith(QLatin1String("GetSendBuff")))
            table().Prop_GameDllState = 0;
    };
    table().DBQS_flag = true;
    state().DBQS_Tick = 100; // the emoticon step would clear them
    tick();
    EXPECT_EQ(plugin->count(QStringLiteral("GetSendBuff")), 1);
    // The emoticon step, due at tick 100, never ran: the rest of the tick was skipped, yet the
    // timer is back on.
    EXPECT_TRUE(table().DBQS_flag);
    EXPECT_TRUE(net->TimerBong.Enabled());
}

TEST_F(MainTickTest, DeferredSettlementPaths)
{
    struct Case
    {
        const char *name;
        int16_t state;
        bool scoreInfoOn;
        int16_t scoreResult;
        Calls expected;
        bool stillWanted;
    };
    // State 0 settles at once with suanfen, and state 1 does so when score information is not
    // asked for. With it asked but not ready, nothing happens and the request stays pending. When
    // ready, state 1 settles and calls InitShowNext 0, while state 2 plays the chests instead.
    const Case cases[] = {
        {"plug-in gone", 0, true, 1, {"suanfen 9"}, false},
        {"no score information asked", 1, false, 1, {"suanfen 9"}, false},
        {"score information not ready", 1, true, 0, {}, true},
        {"score information ready", 1, true, 1, {"suanfen 9"}, false},
        {"ready with chests", 2, true, 1, {"PlayBaoXiang"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loadPlugin(c.state);
        plugin->scoreInfoResult = c.scoreResult;
        table().PropReady = true;
        table().ScoreInfoWanted = true;
        table().ScoreInfoOn = c.scoreInfoOn;
        table().ChestDone = true;
        table().SavedResultMsg = Record(cmd::CMD_HAND_RESULT);
        tick();
        EXPECT_EQ(takeCalls(), c.expected);
        EXPECT_EQ(table().ScoreInfoWanted, c.stillWanted);
        const bool settledWithPlugin = c.state == 1 && !c.stillWanted;
        EXPECT_EQ(plugin->count(QStringLiteral("InitShowNext 0")), settledWithPlugin ? 1 : 0);
        const bool scoresArrived = c.scoreInfoOn && c.scoreResult == 1 && c.state > 0;
        // ChestDone is cleared only when score information actually arrived from a loaded plug-in.
        EXPECT_EQ(table().ChestDone, !scoresArrived);
    }
}

TEST_F(MainTickTest, ChestCountdownWhileAnotherPlayerOpens)
{
    loadPlugin(2);
    table().PropReady = true;
    table().ChestCountdownOn = true;
    table().ChestSeconds = 5;
    table().ScoreValues = {0};
    table().ScoreTexts = {QStringLiteral("a"), QString()};
    // One countdown step every 20 ticks: with ScoreValues {0} the waiting text counts 4, 3, 2, and
    // the third step also ends the countdown with effect -1.
    tick(20 * 3);
    EXPECT_EQ(calls,
              (Calls{QString::fromUtf8("LbProp 请等待玩家打开宝箱\n4"),
                     QString::fromUtf8("LbProp 请等待玩家打开宝箱\n3"),
                     QString::fromUtf8("LbProp 请等待玩家打开宝箱\n2"), "ShowPropEffect -1"}));
    EXPECT_FALSE(table().ChestCountdownOn);
}

TEST_F(MainTickTest, ChestCountdownWhileThePlayerChooses)
{
    // Seeding makes the random chest repeatable; the test still checks only that it falls in 0 to
    // 4.
    platform::random().seed(7);
    loadPlugin(2);
    table().PropReady = true;
    table().ChestCountdownOn = true;
    table().ChestSeconds = 2;
    table().ScoreValues = {100};
    tick(20 * 2);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], QString::fromUtf8("LbProp 请选择一个宝箱打开\n0"));
    ASSERT_TRUE(calls[2].startsWith(QLatin1String("ShowPropEffect ")));
    const int chosen = calls[2].mid(15).toInt();
    EXPECT_GE(chosen, 0);
    EXPECT_LE(chosen, 4);
    EXPECT_FALSE(table().ChestCountdownOn);

    takeCalls();
    table().ChestCountdownOn = true;
    // With the chest already opened, the countdown ends on its next step without a label or an
    // effect.
    table().ChestDone = true;
    tick(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(table().ChestCountdownOn);
}

TEST_F(MainTickTest, NothingIsAskedOfAPluginThatIsNotReadyOrNotLoaded)
{
    loadPlugin(1);
    plugin->sendItems.resize(1);
    // PropReady unset, and then a plug-in state of -1, each keep the pump and settlement from
    // making any plug-in call.
    tick(3); // PropReady not set
    table().PropReady = true;
    table().Prop_GameDllState = -1;
    tick(3);
    EXPECT_TRUE(plugin->calls.empty());
}

// --- The tick as a whole ----------------------------------------------------------------

TEST_F(MainTickTest, StepsRunInTheirOrder)
{
    NetHooks &h = net->hooks;
    auto log = [this](const char *name) {
        return [this, name] {
            calls.push_back(name);
        };
    };
    h.refreshLeftTime = log("refreshLeftTime");
    h.RefreshMyPrizeRoll = log("RefreshMyPrizeRoll");
    h.EndJadeShow = log("EndJadeShow");
    h.EndPrizeShow = log("EndPrizeShow");
    h.FinishRewardShow = log("FinishRewardShow");
    h.RefreshPrizePoolRoll = [this] {
        calls.push_back(QStringLiteral("RefreshPrizePoolRoll DBQS_Tick %1").arg(state().DBQS_Tick));
    };
    h.Countdowns = [this] {
        calls.push_back("Countdowns");
        return TickFlow::Continue;
    };
    h.SeatPlay = [this](RecvHeader &, GameMsg &) {
        calls.push_back("SeatPlay");
    };
    h.VipIconVisible = [](int seat) {
        return seat == 0;
    };
    connectSocket();
    loadPlugin(1);
    state().NeedLogin = true;
    // Each counter is set one short of firing, so every timed step fires on this single tick.
    state().LoginTick = 3;
    state().BlinkTick = 7;
    table().BlinkOn = true;
    state().BubbleTick = 39;
    table().BubbleShown = true;
    table().PropReady = true;
    table().ScoreInfoWanted = true;
    table().DBQS_flag = true;
    // RefreshPrizePoolRoll sees 60, so DBQS_Tick is advanced before that hook runs.
    state().DBQS_Tick = 59;
    table().VipAniFlag = true;
    table().VipAniTick[0] = 9;
    state().Detail[0].vip = 1;
    state().RecvTick = 1;
    state().DataPending = true;
    QByteArray one = Bytes(Record(cmd::CMD_SEAT_PLAY));
    // Writes a whole record straight into the receive ring, so seat play has a record this tick.
    for (char c : one)
        state().RecvBuf[size_t(state().RecvWrite++)] = uint8_t(c);
    queue(cmd::CMD_KEEP_ALIVE);
    state().SendIdleTick = 0;
    tick();
    // SeatPlay precedes LoginStep, which is why the login step finds the receive ring empty.
    EXPECT_EQ(calls, (Calls{"refreshLeftTime", "RefreshMyPrizeRoll", "EndJadeShow", "EndPrizeShow",
                            "FinishRewardShow", "RefreshPrizePoolRoll DBQS_Tick 60", "SeatPlay",
                            "LoginStep", "AnNiu 1 2", "Countdowns", "HideSpeak 0", "suanfen 0",
                            "ClearEmoticons", "ShowVipIcon 0 902"}));
    // The login step needs an empty receive ring: the record was taken first, so it ran.
    EXPECT_EQ(state().LoginTick, 0);
    EXPECT_EQ(sentRecords().size(), 1u);
    // The plug-in's send buffer is checked once per tick.
    EXPECT_EQ(plugin->count(QStringLiteral("CheckSendBuff")), 1);
}

TEST_F(MainTickTest, EveryWayOutOfATickLeavesTheTimerEnabled)
{
    struct Case
    {
        const char *name;
        std::function<void(MainTickTest &)> setUp;
    };
    const std::vector<Case> cases = {
        {"a quiet tick",
         [](MainTickTest &) {
         }},
        {"the time-out play with an empty hand",
         [](MainTickTest &t) {
             t.net->hooks.Countdowns = [] {
                 return TickFlow::EndTick;
             };
         }},
        {"the pump finds the plug-in unloaded",
         [](MainTickTest &t) {
             t.loadPlugin(1).sendItems.resize(2);
             t.table().PropReady = true;
             t.plugin->onCall = [&t](const QString &) {
                 t.table().Prop_GameDllState = 0;
             };
         }},
        {"settlement without the plug-in",
         [](MainTickTest &t) {
             t.table().PropReady = true;
             t.table().ScoreInfoWanted = true;
         }},
        {"leave record with the lobby gone",
         [](MainTickTest &t) {
             t.connectSocket();
             t.queue(cmd::CMD_LEAVE);
         }},
        {"watchdog with the lobby gone",
         [](MainTickTest &t) {
             t.table().Start_Game = true;
             t.state().DataPending = true;
             t.state().RecvTick = 1;
             t.state().RecvWatchdog = 4999;
         }},
        {"link check with the lobby gone",
         [](MainTickTest &t) {
             t.state().LoggedIn = true;
         }},
    };
    platform::MessageBoxCapture boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh client, socket and context per case, so no state or hook carries over; plugin is
        // reset to null.
        client = std::make_unique<Client>();
        auto s = std::make_unique<platform::FakeSocketControl>();
        socket = s.get();
        net = std::make_unique<NetContext>(*client, std::move(s));
        plugin = nullptr;
        bool disabledInside = false;
        // The first hook of the tick records whether the timer is off while the tick runs.
        net->hooks.refreshLeftTime = [&] {
            disabledInside = !net->TimerBong.Enabled();
        };
        net->TimerBong.setEnabled(true);
        c.setUp(*this);
        tick();
        EXPECT_TRUE(disabledInside);
        EXPECT_TRUE(net->TimerBong.Enabled());
    }
}

TEST_F(MainTickTest, LeadingNumberReadsLikeTheClassicVal)
{
    // Leading spaces are skipped, and a sign, a decimal point and an exponent are read. An
    // exponent with no digits is ignored, and text that starts with no number, including an empty
    // string or a non-ASCII digit, reads as 0.
    const std::vector<std::pair<QString, double>> cases = {
        {"12", 12}, {"  7abc", 7}, {"-3", -3},  {"2.5", 2.5}, {"1e2", 100}, {"1e", 1},
        {"abc", 0}, {"", 0},       {".5", 0.5}, {"+4", 4},    {"٣", 0},
    };
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(text), value) << text.toStdString();
}

} // namespace
} // namespace quorvane::net::testing
