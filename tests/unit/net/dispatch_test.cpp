/*
 * Tests how DispatchRecvMsg routes each incoming command byte. Every named hook in NetHooks is
 * replaced by a recorder that appends its own name to routes, and route() merges that with any new
 * records the fake plug-in received. ExpectedRoute derives the wanted handler from kRoutes, the 72
 * to 99 range and whether the plug-in counts as loaded, and one test sweeps all 256 commands under
 * four plug-in states. The remaining tests cover the score-fetch flag for command 46, the plug-in
 * getting the whole record, and the session code at bytes 260 and 261 being copied from most
 * records into the next queued send.
 */
#include "net/dispatch.h"
#include "net/main_tick.h"
#include "net_fixture.h"

#include <map>

namespace quorvane::net::testing {
namespace {

class DispatchTest : public NetTest
{
protected:
    // The pointer-to-member table lets one loop install a recorder on each hook, tagged with the
    // name that route() will report.
    DispatchTest()
    {
        NetHooks &h = net->hooks;
        const std::vector<std::pair<NetHooks::Handler *, QString>> handlers = {
            {&h.HandStart, "HandStart"},
            {&h.BankerDice, "BankerDice"},
            {&h.SeatPlay, "SeatPlay"},
            {&h.HandReveal, "HandReveal"},
            {&h.HandResult, "HandResult"},
            {&h.Animation, "Animation"},
            {&h.LeaveNotice, "LeaveNotice"},
            {&h.LoginAnswer, "LoginAnswer"},
            {&h.TableUsers, "TableUsers"},
            {&h.QuitInCountdown, "QuitInCountdown"},
            {&h.UserLeft, "UserLeft"},
            {&h.PlayerReady, "PlayerReady"},
            {&h.ReconnectState, "ReconnectState"},
            {&h.MsgDecode_47, "MsgDecode_47"},
            {&h.MatchCmdParse, "MatchCmdParse"},
            {&h.ChatReceive, "ChatReceive"},
        };
        for (const auto &[hook, name] : handlers)
            *hook = [this, name = name](RecvHeader &info, GameMsg &m) {
                // The header's cmd and the record's own command byte must agree, showing dispatch
                // passed both consistently. A failed ASSERT here only returns from the lambda, but
                // the test still fails.
                ASSERT_EQ(info.cmd, m.cmd());
                routes.push_back(name);
            };
    }

    // Dispatches a record of this command as the tick would.
    void dispatch(uint8_t command, std::initializer_list<std::pair<size_t, uint8_t>> bytes = {})
    {
        // The record and its header's cmd are both written into the shared state, because the
        // recorders check that the two match.
        state().Msg = Record(command, bytes);
        state().Rinfo.cmd = command;
        DispatchRecvMsg(*net, state().Rinfo, state().Msg);
    }

    // What handled the last record: a hook's name, "plugin", or "" for nothing.
    QString route()
    {
        // Only the last hook name counts. If a hook fired and the plug-in also got the record, the
        // result is for example "HandStart+plugin", which never equals any ExpectedRoute value, so
        // double handling shows up as a failure.
        QString r = routes.empty() ? QString() : routes.back();
        // pluginSeen remembers how many plug-in records were already attributed, so each new one
        // is reported once. plugin is null while none is loaded.
        if (plugin && plugin->received.size() > pluginSeen) {
            pluginSeen = plugin->received.size();
            r = r.isEmpty() ? QStringLiteral("plugin") : r + QStringLiteral("+plugin");
        }
        // Clearing makes each call describe only the records dispatched since the previous call.
        routes.clear();
        return r;
    }

    std::vector<QString> routes;
    size_t pluginSeen = 0;
};

// The routing table: command -> handler; every other command goes to the plug-in.
const std::map<int, QString> kRoutes = {
    {1, "HandStart"},
    {4, "BankerDice"},
    {5, ""},
    {6, "SeatPlay"},
    {8, "HandReveal"},
    {9, "HandResult"},
    {13, "Animation"},
    {15, ""},
    {16, "LeaveNotice"},
    {17, ""},
    {18, "LoginAnswer"},
    {19, ""},
    {20, "TableUsers"},
    {21, "QuitInCountdown"},
    {22, "UserLeft"},
    {23, "PlayerReady"},
    {29, "ReconnectState"},
    {44, "plugin"},
    {45, "plugin"},
    {46, "plugin"},
    {47, "MsgDecode_47"},
};

// Worked cases: 1 gives "HandStart", 80 gives "MatchCmdParse", 5 gives "" whatever the plug-in
// state, and 100 gives "plugin" when loaded but "" when not.
QString ExpectedRoute(int command, bool pluginLoaded)
{
    QString r;
    if (auto it = kRoutes.find(command); it != kRoutes.end())
        r = it->second;
    else if (command >= 72 && command <= 99)
        r = QStringLiteral("MatchCmdParse");
    else
        r = QStringLiteral("plugin");
    // A command meant for the plug-in is handled by nothing when no plug-in is loaded.
    if (r == QLatin1String("plugin") && !pluginLoaded)
        return QString();
    return r;
}

TEST_F(DispatchTest, EveryCommandReachesItsHandler)
{
    // States -1 and 0 count as not loaded, and 1 and 2 as loaded, matching state > 0 below.
    for (int16_t state : {int16_t(-1), int16_t(0), int16_t(1), int16_t(2)}) {
        loadPlugin(state);
        // The count restarts together with loadPlugin, so route() compares against the received
        // list from this state on.
        pluginSeen = 0;
        const bool loaded = state > 0;
        // All 256 byte values are tried, including every one that is absent from kRoutes.
        for (int c = 0; c < 256; ++c) {
            dispatch(uint8_t(c));
            EXPECT_EQ(route(), ExpectedRoute(c, loaded)) << "command " << c << " state " << state;
        }
    }
}

TEST_F(DispatchTest, WithoutAPluginObjectNothingIsForwarded)
{
    // The DLL state says loaded, but there is no plug-in object. Neither command 100 nor 46 may
    // reach a plug-in, and 46 must not arm the score fetch.
    table().Prop_GameDllState = 1; // state set, object missing
    dispatch(100);
    dispatch(46);
    EXPECT_FALSE(table().ScoreInfoOn);
}

TEST_F(DispatchTest, PluginGetsTheWholeRecord)
{
    loadPlugin(2);
    // Marker bytes at offsets 0 and 271 make the comparison fail if the plug-in got only part of
    // the record.
    dispatch(100, {{0, 0xAA}, {271, 0xBB}});
    ASSERT_EQ(plugin->received.size(), 1u);
    EXPECT_EQ(plugin->received[0], Bytes(Record(100, {{0, 0xAA}, {271, 0xBB}})));
}

TEST_F(DispatchTest, ScoreRecordArmsTheScoreFetchOnlyWhenThePluginIsLoaded)
{
    // Command 46 arms ScoreInfoOn only after loadPlugin(1), and then also forwards the record once
    // to the plug-in's Rec_MSG.
    dispatch(46);
    EXPECT_FALSE(table().ScoreInfoOn);
    loadPlugin(1);
    dispatch(46);
    EXPECT_TRUE(table().ScoreInfoOn);
    EXPECT_EQ(plugin->count(QStringLiteral("Rec_MSG")), 1);
}

TEST_F(DispatchTest, SessionCodeIsKeptFromEveryRecordButReconnectStateAndTournaments)
{
    for (int c = 0; c < 256; ++c) {
        // The code is reset on each pass, so a value kept from the previous command cannot make a
        // later one look kept.
        state().SessionCode = {0x11, 0x22};
        // Byte 261 carries the command itself, so the expected code differs on every pass.
        dispatch(uint8_t(c), {{260, 0xA0}, {261, uint8_t(c)}});
        // The excluded range starts at 71, one below the MatchCmdParse range that ExpectedRoute
        // uses.
        const bool keeps = !(c == 29 || (c >= 71 && c <= 99));
        const std::array<uint8_t, 2> expected =
            keeps ? std::array<uint8_t, 2>{0xA0, uint8_t(c)} : std::array<uint8_t, 2>{0x11, 0x22};
        EXPECT_EQ(state().SessionCode, expected) << "command " << c;
    }
}

TEST_F(DispatchTest, ReceivedSessionCodeGoesIntoTheNextQueuedRecord)
{
    connectSocket();
    // A command with no handler still has its session code taken.
    deliver(Record(cmd::CMD_IGNORED_5, {{260, 0xC1}, {261, 0xC2}}));
    TimerBong_Timer(*net);
    TimerBong_Timer(*net); // the record is handled here
    GameMsg keepAlive = Record(cmd::CMD_KEEP_ALIVE);
    SendGameMsg(*client, keepAlive);
    // The third tick sends the queued keep-alive.
    TimerBong_Timer(*net);
    const auto sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    // The keep-alive was built without these bytes, so they can only come from the received
    // record.
    EXPECT_EQ(sent[0].b[260], 0xC1);
    EXPECT_EQ(sent[0].b[261], 0xC2);
}

} // namespace
} // namespace quorvane::net::testing
