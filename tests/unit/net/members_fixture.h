/*
 * Provides the harness for the table-membership handler tests. FakeTableView stands in for the
 * table window: it keeps each control's state in a map keyed by control and index, and appends
 * event-like calls to a log it shares with the fixture. UserRecord lays out a table user record
 * field by field at fixed offsets. MembersTest registers the handlers on the NetContext and points
 * each hook it sets at a lambda that either appends to that same log or updates a plain field. It
 * then pushes records through the decoder and dispatcher, so tests can assert the order of side
 * effects across view and hooks together.
 */
#pragma once

#include "core/gbk.h"
#include "core/waits.h"
#include "net/dispatch.h"
#include "net/member_handlers.h"
#include "net/receive.h"
#include "net/table_view.h"
#include "net_fixture.h"
#include "platform/message_box.h"

#include <QColor>
#include <QRect>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

namespace quorvane::net::testing {

// What one control of the fake table window holds.
struct ControlState
{
    // A control no test or handler has touched reads as hidden but enabled, because at()
    // default-constructs it.
    bool visible = false;
    bool enabled = true;
    QString caption;
    // Stays empty until setTextColour runs, so a test can tell a control never coloured from one
    // set to any colour.
    std::optional<QColor> colour;
    int fontSize = 0;
    Picture picture;
    QRect geometry;
    int fronts = 0; // times brought to the front
    QString url;
};

// The table window as a record of control states; the calls that are events rather than
// states go to a shared log, in order with the hooks' calls.
class FakeTableView : public TableView
{
public:
    // The log is held by reference and must outlive the view.
    explicit FakeTableView(QStringList &log) : log_(log) {}

    // Creates a default entry on first access, so reading a control through at() also inserts it;
    // the const getters use find so they never insert.
    ControlState &at(Ctl c, int i = 0) { return controls[{c, i}]; }

    void setVisible(Ctl c, int i, bool v) override { at(c, i).visible = v; }
    // A control with no entry reads as hidden.
    bool isVisible(Ctl c, int i) const override
    {
        const auto it = controls.find({c, i});
        return it != controls.end() && it->second.visible;
    }
    void setEnabled(Ctl c, int i, bool e) override { at(c, i).enabled = e; }
    void bringToFront(Ctl c, int i) override { ++at(c, i).fronts; }
    void setCaption(Ctl c, int i, const QString &t) override { at(c, i).caption = t; }
    void setTextColour(Ctl c, int i, const QColor &col) override { at(c, i).colour = col; }
    void setFontSize(Ctl c, int i, int p) override { at(c, i).fontSize = p; }
    void setPicture(Ctl c, int i, const Picture &p) override { at(c, i).picture = p; }
    // A control with no entry reports an empty rectangle rather than creating one.
    QRect geometry(Ctl c, int i) const override
    {
        const auto it = controls.find({c, i});
        return it == controls.end() ? QRect() : it->second.geometry;
    }
    void setGeometry(Ctl c, int i, const QRect &r) override { at(c, i).geometry = r; }
    // Only index 0 of the control keeps the URL; the call is also logged because navigation is an
    // event rather than a state.
    void navigate(Ctl c, const QString &url) override
    {
        at(c).url = url;
        log_.append(QStringLiteral("navigate ") + url);
    }

    // list indexes the two-element array unchecked, so only 0 and 1 are valid.
    QStringList sysmsgLines(int list) const override { return sysmsg[size_t(list)]; }
    void sysmsgClear(int list) override { sysmsg[size_t(list)].clear(); }
    // Clearing is not logged but each added line is, as "sysmsg <list> <line>", so tests can match
    // it by prefix among the hook calls.
    void sysmsgAdd(int list, const QString &line) override
    {
        sysmsg[size_t(list)].append(line);
        log_.append(QStringLiteral("sysmsg %1 ").arg(list) + line);
    }

    WindowState windowState() const override { return state; }
    // Sets the state back to Normal so a later windowState call sees the restore.
    void restoreWindow() override
    {
        state = WindowState::Normal;
        log_.append(QStringLiteral("restoreWindow"));
    }
    void stopTableAnimation() override { log_.append(QStringLiteral("stopTableAnimation")); }
    void resetExitDialog() override { log_.append(QStringLiteral("resetExitDialog")); }
    void centreScoreDialog() override { log_.append(QStringLiteral("centreScoreDialog")); }
    // Logs the label's caption as it stands at the call, which shows the caption was set before
    // the dialog appeared.
    void showOtherExit() override
    {
        log_.append(QStringLiteral("showOtherExit ") + at(Ctl::OtherExitLabel).caption);
    }
    // The shuffle timer is modelled as a single flag with no ticking.
    bool shuffleTimerEnabled() const override { return shuffleTimer; }
    void startShuffleTimer() override { shuffleTimer = true; }
    void stopShuffleTimer() override { shuffleTimer = false; }

    // Public so tests can seed states before a record and inspect them after.
    std::map<std::pair<Ctl, int>, ControlState> controls;
    std::array<QStringList, 2> sysmsg;
    WindowState state = WindowState::Normal;
    bool shuffleTimer = false;

private:
    QStringList &log_;
};

// A table user record (command 20) built from its fields.
struct UserRecord
{
    uint8_t ownFlag = 0;  // byte 6
    uint8_t userFlag = 1; // byte 226
    QByteArray uid = "alice";
    QByteArray username = "alice"; // GBK bytes from 16
    QByteArray face = "m1";
    uint8_t sex = 1;
    uint64_t gold = 0;
    uint8_t ready = 0;
    uint8_t vip = 0;
    uint32_t wealth = 0;
    uint8_t diceDoubling = 0;
    uint8_t goldCap = 0;
    uint8_t noProps = 0;
    QByteArray bracketTitle; // GBK pairs from 184
    QByteArray levelName;    // GBK pairs from 112

    // Each field goes to its fixed offset and strings are copied raw with no terminator added; for
    // example gold 5000 (0x1388) lands as byte 96 = 0x88 and byte 97 = 0x13, with bytes 98 to 103
    // zero.
    GameMsg msg() const
    {
        GameMsg m;
        m.setCmd(cmd::CMD_TABLE_USERS);
        m.b[6] = ownFlag;
        put(m, 16, username);
        put(m, 48, face);
        m.b[64] = sex;
        // Little-endian: byte 96 + k takes bits 8k to 8k+7 of gold.
        for (size_t k = 0; k < 8; ++k)
            m.b[96 + k] = uint8_t(gold >> (8 * k));
        put(m, 112, levelName);
        put(m, 168, uid);
        put(m, 184, bracketTitle);
        m.b[208] = ready;
        m.b[209] = vip;
        m.b[226] = userFlag;
        m.setLe32(234, wealth);
        m.b[238] = diceDoubling;
        m.b[240] = goldCap;
        m.b[255] = noProps;
        return m;
    }
    // at() checks bounds against the whole record, not the field's slot, so a value longer than
    // its slot runs into the following fields.
    static void put(GameMsg &m, size_t at, const QByteArray &bytes)
    {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            m.b.at(at + size_t(i)) = uint8_t(bytes[i]);
    }
};

// Lets tests write readable source text and get the GBK bytes the records carry.
inline QByteArray Gbk(const char *utf8)
{
    return gbk::encode(QString::fromUtf8(utf8));
}

// A client with the membership handlers routed, a fake table window, and every hook they
// call recorded in one log.
class MembersTest : public NetTest
{
public:
    // The handlers are registered first, then each hook below is replaced so nothing reaches a
    // real window; hooks that return values read fields the test sets, such as keepAlive,
    // standings and the phrase lists.
    MembersTest() : view(log)
    {
        RegisterMemberHandlers(*net);
        NetHooks &h = net->hooks;
        h.tableView = &view;
        auto note = [this](const QString &line) {
            log.append(line);
        };
        h.PostToLobby = [note](uint32_t m) {
            note(QStringLiteral("PostToLobby 0x%1").arg(m, 0, 16));
        };
        h.RestoreLobbyWindow = [note] {
            note(QStringLiteral("RestoreLobbyWindow"));
        };
        h.MinimizeLobbyWindow = [note] {
            note(QStringLiteral("MinimizeLobbyWindow"));
        };
        // Runs onLeaveTable after logging, so a test can capture state at the very moment of
        // leaving, such as the socket's state.
        h.LeaveTable = [this, note] {
            note(QStringLiteral("LeaveTable"));
            if (onLeaveTable)
                onLeaveTable();
        };
        h.ClearPlayArea = [note] {
            note(QStringLiteral("ClearPlayArea"));
        };
        h.ClearTable = [note] {
            note(QStringLiteral("ClearTable"));
        };
        h.ResetHandData2 = [note] {
            note(QStringLiteral("ResetHandData2"));
        };
        h.ShowAnNiuPicture = [note](int i, int e) {
            note(QStringLiteral("ShowAnNiuPicture %1 %2").arg(i).arg(e));
        };
        // VIP icons go to a per-seat array rather than the log; hiding a seat's icon stores 0, and
        // s must be 0 to 3.
        h.ShowVipIcon = [this](int s, int id) {
            vipIcon[size_t(s)] = id;
        };
        h.HideVipIcon = [this](int s) {
            vipIcon[size_t(s)] = 0;
        };
        h.InitPropPlugin = [note] {
            note(QStringLiteral("InitPropPlugin"));
        };
        h.PropExit = [note](int16_t f) {
            note(QStringLiteral("PropExit %1").arg(f));
        };
        h.KeepAliveEnabled = [this] {
            return keepAlive;
        };
        // Stores the new value, which the enabled hook then returns, and logs it so tests can see
        // whether keep-alive was switched.
        h.SetKeepAliveEnabled = [this, note](bool on) {
            keepAlive = on;
            note(on ? QStringLiteral("KeepAlive on") : QStringLiteral("KeepAlive off"));
        };
        h.SetKeepAliveInterval = [this](int ms) {
            keepAliveMs = ms;
        };
        // A name with no entry in standings gives no standing.
        h.FindMatchStanding = [this](const QString &u) -> std::optional<MatchStanding> {
            const auto it = standings.find(u);
            if (it == standings.end())
                return std::nullopt;
            return it->second;
        };
        // List 1 picks phrases1 and any other value phrases2; an index past the end gives an empty
        // string.
        h.QuickPhrase = [this](int list, int index) {
            const QStringList &l = list == 1 ? phrases1 : phrases2;
            return index < l.size() ? l.at(index) : QString();
        };
        h.ShowPhraseBubble = [note](int s, const QString &p) {
            note(QStringLiteral("bubble %1 ").arg(s) + p);
        };
        h.PlayVoice = [note](const QString &name, int ch) {
            note(QStringLiteral("voice %1 ").arg(ch) + name);
        };
        h.AddTalkText = [note](const QString &t) {
            note(QStringLiteral("talk ") + t);
        };
        // Chat log lines go to their own list, not the shared log.
        h.AddChatLogLine = [this](const QString &t) {
            chatLog.append(t);
        };
    }

    // Dispatches a record as the tick does: the decoder's work (the chat receive), then the
    // dispatcher.
    void receive(const GameMsg &m)
    {
        // Places exactly one record in the receive buffer as if just read, with the read position
        // at 0 and the write position one record on; the decoder then fills Rinfo and Msg, and the
        // dispatcher routes them.
        state().RecvRead = 0;
        state().RecvWrite = int32_t(kGameMsgSize);
        std::copy(m.b.begin(), m.b.end(), state().RecvBuf.begin());
        ReadRecvMsg(*net);
        DispatchRecvMsg(*net, state().Rinfo, state().Msg);
    }

    // Seats the own player at flag ownFlag and the others around, as user records do.
    void seatPlayers(uint8_t ownFlag, const std::vector<std::pair<uint8_t, QByteArray>> &users)
    {
        // Every record carries the same own flag and gold 5000, with uid equal to the name; tests
        // that check gold survives a clean-up rely on this 5000.
        for (const auto &[flag, name] : users) {
            UserRecord r;
            r.ownFlag = ownFlag;
            r.userFlag = flag;
            r.uid = name;
            r.username = name;
            r.gold = 5000;
            receive(r.msg());
        }
    }

    // Log lines starting with prefix.
    QStringList logged(const QString &prefix) const
    {
        QStringList out;
        for (const QString &l : log)
            if (l.startsWith(prefix))
                out.append(l);
        return out;
    }

    // The per-seat names and detail cards, indexed by relative seat 0 to 3.
    auto &custom() { return client->hand.custom; }
    UserDetail &detail(int rel) { return state().Detail[size_t(rel)]; }

    // Declared before view, which holds a reference to it; members are built in declaration order,
    // so the log exists first.
    QStringList log;
    FakeTableView view;
    std::array<int, 4> vipIcon{};
    bool keepAlive = false;
    int keepAliveMs = 0;
    std::map<QString, MatchStanding> standings;
    QStringList phrases1, phrases2;
    QStringList chatLog;
    std::function<void()> onLeaveTable;
    // Captures message boxes for the test's lifetime instead of showing them.
    platform::MessageBoxCapture boxes;
    // Pauses are skipped; the blocking ones are noted.
    std::vector<float> delays;
    // The Delay line goes to the shared log, so a blocking pause is ordered among the hook calls;
    // a 2-second pause logs "Delay 2".
    ScopedPauses pauses{{[](float) {},
                         [this](float s) {
                             delays.push_back(s);
                             log.append(QStringLiteral("Delay %1").arg(double(s)));
                         }}};
};

} // namespace quorvane::net::testing
