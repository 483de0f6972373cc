/*
 * Runs the prop plug-in path end to end. User-list and hand-result records pass through the real
 * dispatcher, and PropTable draws on a 1024×768 pic1. The plug-in comes from the built program
 * folder, wrapped in a RecordingPlugin that writes its calls into log. The table hooks are lambdas
 * that append to log or chatLog, so the tests check text lines. A test usually seats players to
 * load the plug-in, then ticks the main timer so queued plug-in output is pumped. It then feeds
 * records 44, 45, 46 or 9 and checks the label, the chests and the order of the log.
 */
#include "component/shop/recording_plugin.h"
#include "net/hand_flow.h"
#include "net/leave.h"
#include "net/main_tick.h"
#include "platform/app_env.h"
#include "platform/prop_plugin_loader.h"
#include "platform/random.h"
#include "shop/prop_table.h"
#include "unit/net/members_fixture.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace quorvane::shop::testing {
namespace {

using net::testing::Bytes;
using net::testing::FakeTableView;
using net::testing::NetTest;
using net::testing::Record;
using net::testing::UserRecord;

// The program folder is set to the built binaries so the plug-in library can be found under it.
const QString kBuiltFolder = QStringLiteral(QUORVANE_BIN_DIR);

// The table with the prop plug-in wired as the program wires it: the user list, the hand
// result and the plug-in's records go through the real dispatcher, the tick pumps the
// stand-in plug-in loaded from bin/plugin/tools, and it draws on a real table picture.
class PropTableTest : public NetTest
{
public:
    PropTableTest() : view(log)
    {
        net::RegisterMemberHandlers(*net);
        net::InstallHandFlow(*net);
        net::NetHooks &h = net->hooks;
        h.tableView = &view;
        h.AddPropLine = [this](QString &text) { // the chat log's part
            chatLog << text;
        };
        h.suanfen = [this](GameMsg &) {
            log << QStringLiteral("suanfen");
        };
        h.Tou_Click = [this](int s) {
            log << QStringLiteral("Tou_Click %1").arg(s);
        };
        h.Tou_MouseMove = [this](int s) {
            log << QStringLiteral("Tou_MouseMove %1").arg(s);
        };
        h.Pic1_KeyDown = [this](int16_t k, int16_t shift) {
            log << QStringLiteral("Pic1_KeyDown %1 %2").arg(k).arg(shift);
        };
        pic1.resize(1024, 768);
        props = std::make_unique<PropTable>(*net, &pic1);
        // A no-op delay makes any wait PropTable asks for return at once.
        props->delayMs = [](int) {
        };
        props->showBank = [this] {
            log << QStringLiteral("showBank");
        };
        InstallPropHooks(*net, *props);
        // The plug-in loads only when InGame is true and Prop_swicth is non-zero. The "not logged
        // in" and "switched off" cases each clear one of the two.
        table().InGame = true;
        state().Prop_swicth = 1;
        client->shop.PropUserName = QStringLiteral("alice");
        client->net.LoginCredential = QStringLiteral("secret");
    }

    // log is a member of this class, so it is destroyed before anything the base class holds.
    // Releasing the plug-in here lets the recorder's "released" line reach a list that still
    // exists.
    ~PropTableTest() override
    {
        // The recorder writes to the log when it goes.
        net->PropObj.reset();
    }

    // The real loader behind a recorder of the calls.
    platform::ScopedPropPluginFactory recorded{[this](const QString &progId) {
        // Only a plug-in that actually loaded gets wrapped. A failed load returns null, and the
        // no-plug-in cases rely on that.
        std::unique_ptr<platform::PropPlugin> real =
            platform::LoadPropPlugin(platform::PropPluginFolder(), progId);
        std::unique_ptr<platform::PropPlugin> out;
        if (real)
            out = std::make_unique<RecordingPlugin>(std::move(real), log);
        return out;
    }};

    void receive(const GameMsg &m)
    {
        // The read and write positions frame exactly one message, so each call reads and
        // dispatches only m.
        state().RecvRead = 0;
        state().RecvWrite = int32_t(kGameMsgSize);
        std::copy(m.b.begin(), m.b.end(), state().RecvBuf.begin());
        net::ReadRecvMsg(*net);
        net::DispatchRecvMsg(*net, state().Rinfo, state().Msg);
    }
    // The user list: the own player at seat flag 1, bob at flag 4 (relative seat 2).
    void seatPlayers(uint8_t noProps = 0)
    {
        for (const auto &[flag, name] : {std::pair<uint8_t, QByteArray>{1, "alice"}, {4, "bob"}}) {
            UserRecord r;
            r.ownFlag = 1;
            r.userFlag = flag;
            r.uid = name;
            r.username = name;
            // gold is stored as the raw bytes of a double, 5000 for each player.
            const double gold = 5000;
            std::memcpy(&r.gold, &gold, sizeof gold);
            r.noProps = noProps;
            receive(r.msg());
        }
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            // DataPending is cleared before each call, so every tick runs with no data waiting.
            state().DataPending = false;
            net::TimerBong_Timer(*net);
        }
    }
    // Command 44 asking the plug-in for one output.
    void ask(uint8_t kind, uint16_t number, const char *text = "")
    {
        // The number is written little-endian: 0x1234 puts 0x34 at byte 17 and 0x12 at byte 18.
        // The GBK text follows from byte 32.
        GameMsg m = Record(44, {{16, kind}, {17, uint8_t(number)}, {18, uint8_t(number >> 8)}});
        const QByteArray gbk = gbk::encode(QString::fromUtf8(text));
        std::copy(gbk.begin(), gbk.end(), m.b.begin() + 32);
        receive(m);
    }
    // The hand's prop scores by absolute seat (alice 0, bob 2), then the hand result.
    void endHand(std::array<int32_t, 4> amounts, std::array<uint8_t, 4> chests)
    {
        GameMsg scores = Record(46);
        for (size_t i = 0; i < 4; ++i) {
            // amounts[i] goes at byte 16+4i, so bob's seat 2 lands at byte 24. chests[i] goes at
            // byte 32+i.
            scores.setLe32(16 + 4 * i, uint32_t(amounts[i]));
            scores.b[32 + i] = chests[i];
        }
        receive(scores);
        receive(Record(9));
    }
    QLabel *chest(int k) { return props->chest(k); }
    int visibleChests()
    {
        int n = 0;
        // Chests are numbered 0 to 14, and a missing one counts as hidden.
        for (int k = 0; k < 15; ++k)
            n += chest(k) && chest(k)->isVisibleTo(&pic1);
        return n;
    }
    bool logged(const QString &line) const { return log.contains(line); }

    platform::ScopedProgramFolder folder{kBuiltFolder};
    QStringList log;
    QStringList chatLog;
    FakeTableView view;
    QWidget pic1;
    std::unique_ptr<PropTable> props;
};

TEST_F(PropTableTest, TheUserListLoadsTheStandInWhoseGreetingReachesTheTable)
{
    seatPlayers();
    // State 2 means a full load with chests, as LoadOutcomes shows.
    EXPECT_EQ(table().Prop_GameDllState, 2);
    EXPECT_TRUE(table().PropReady);
    EXPECT_TRUE(logged(QStringLiteral("showBank")));
    EXPECT_TRUE(logged(QStringLiteral("Initdll 1 0 -> 1")));
    EXPECT_EQ(log.count(QStringLiteral("Initdll 1 0 -> 1")), 1)
        << "the second user changes nothing";
    for (int k = 0; k < 15; ++k) {
        ASSERT_NE(chest(k), nullptr);
        EXPECT_FALSE(chest(k)->isVisibleTo(&pic1));
    }

    // The first tick pumps the plug-in's greeting. It becomes one chat line, the first system slot
    // and the label text.
    tick();
    ASSERT_EQ(chatLog.size(), 1);
    EXPECT_EQ(view.sysmsg[0], QStringList{chatLog[0]});
    EXPECT_TRUE(props->LbProp->isVisibleTo(&pic1));
    EXPECT_FALSE(props->LbProp->text().isEmpty());
    // The label is centred across pic1: (1024 - 320) / 2 = 352.
    EXPECT_EQ(props->LbProp->geometry(), QRect(352, 230, 320, 30));
    ASSERT_TRUE(props->TimerProp.Enabled());
    EXPECT_EQ(props->TimerProp.Interval(), 100);
    // The label's thirty ticks.
    for (int i = 0; i < 29; ++i)
        props->TimerProp_Timer();
    EXPECT_TRUE(props->LbProp->isVisibleTo(&pic1));
    // The thirtieth step hides the label and stops its timer.
    props->TimerProp_Timer();
    EXPECT_FALSE(props->LbProp->isVisibleTo(&pic1));
    EXPECT_FALSE(props->TimerProp.Enabled());
}

TEST_F(PropTableTest, LoadOutcomes)
{
    struct Case
    {
        const char *what;
        int16_t startArg;
        int16_t state;
        bool object;
    };
    // startArg tells the plug-in which call to refuse: 2 makes Initdll fail and 3 makes
    // SetUserinfo fail.
    const Case cases[] = {
        {"chests", 0, 2, true},
        {"no chests", 1, 1, true},
        {"Initdll refuses: released, tried again on the next list", 2, 0, false},
        {"SetUserinfo refuses: off for the run", 3, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The state and the object are reset before each case, so no load carries over into the
        // next.
        table().Prop_GameDllState = 0;
        table().PropReady = false;
        net->PropObj.reset();
        client->shop.PropStartArg = c.startArg;
        seatPlayers();
        EXPECT_EQ(table().Prop_GameDllState, c.state);
        EXPECT_EQ(net->PropObj != nullptr, c.object);
        EXPECT_EQ(table().PropReady, c.state > 0);
    }
    // The Initdll case refuses twice: after the object is released, each of the two user records
    // tries again.
    EXPECT_EQ(log.count(QStringLiteral("Initdll 1 2 -> 0")), 2) << "each user list tries again";
    EXPECT_TRUE(logged(QStringLiteral("InitExit 0")));
}

TEST_F(PropTableTest, NoPluginWhereItCannotOrMayNotLoad)
{
    QTemporaryDir empty, junk;
    // Junk bytes sit where the library belongs, so loading finds a file but still fails.
    QFile bad(platform::PropLibraryPath(junk.path(), QStringLiteral("Mervask")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library");
    bad.close();

    struct Case
    {
        const char *what;
        QString folder;
        bool inGame;
        int16_t propSwitch;
        uint8_t noProps;
    };
    const Case cases[] = {
        {"library missing", empty.path(), true, 1, 0},
        {"not a plug-in", junk.path(), true, 1, 0},
        {"not logged in", kBuiltFolder, false, 1, 0},
        {"switched off", kBuiltFolder, true, 0, 0},
        {"the server says no props", kBuiltFolder, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScopedProgramFolder at(c.folder);
        table().Prop_GameDllState = 0;
        table().InGame = c.inGame;
        state().Prop_swicth = c.propSwitch;
        seatPlayers(c.noProps);
        // Every refusal ends the same way, with state -1 and no object.
        EXPECT_EQ(table().Prop_GameDllState, -1);
        EXPECT_EQ(net->PropObj, nullptr);
        tick(); // the table keeps working without props
        EXPECT_FALSE(props->LbProp->isVisibleTo(&pic1));
    }
    // No case reached a successful Initdll.
    EXPECT_FALSE(logged(QStringLiteral("Initdll 1 0 -> 1")));
}

TEST_F(PropTableTest, LeavingStopsThePluginAndClosingReleasesIt)
{
    seatPlayers();
    platform::PropPlugin *object = net->PropObj.get();
    tick();
    net::ResetClient(*net);
    EXPECT_TRUE(logged(QStringLiteral("InitExit 0")));
    EXPECT_EQ(table().Prop_GameDllState, 0);
    EXPECT_FALSE(table().PropReady);
    EXPECT_FALSE(props->LbProp->isVisibleTo(&pic1));
    EXPECT_EQ(net->PropObj.get(), object) << "the object stays for the next table";

    log.clear();
    // Seating again re-runs Initdll on the kept object rather than loading a new one.
    seatPlayers();
    EXPECT_EQ(net->PropObj.get(), object);
    EXPECT_TRUE(logged(QStringLiteral("Initdll 1 0 -> 1")));
    EXPECT_EQ(table().Prop_GameDllState, 2);

    // Closing the window: told first, then released.
    net->hooks.PropExit(1);
    // The reset comes after PropExit, so the plug-in receives InitExit 1 before its object is
    // released.
    net->PropObj.reset();
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{QStringLiteral("InitExit 1"), QStringLiteral("released")}));
}

TEST_F(PropTableTest, EveryKindOfOutputReachesTheTable)
{
    seatPlayers();
    // A connected socket is needed for the plug-in's record to go to the server.
    connectSocket();
    tick();
    chatLog.clear();
    log.clear();

    // Kind 0 is a chat line, 1 the label text, 2 a record carrying the number, 3 a seat click, 4 a
    // key and 5 a mouse move. Each is queued and reaches the table only on the next tick.
    ask(0, 0, "一行道具消息");
    ask(1, 0, "标签");
    ask(2, 0x1234);
    ask(3, 2);
    ask(3, 4); // not a seat the plug-in may click
    ask(4, 113);
    ask(5, 3);
    // Seat 4 is not passed on as a mouse move either, so only Tou_MouseMove 3 appears.
    ask(5, 4);
    tick();
    EXPECT_EQ(chatLog, QStringList{QStringLiteral("一行道具消息")});
    EXPECT_EQ(props->LbProp->text(), QStringLiteral("标签"));
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^(Tou|Pic1)"))),
              (QStringList{QStringLiteral("Tou_Click 2"), QStringLiteral("Pic1_KeyDown 113 0"),
                           QStringLiteral("Tou_MouseMove 3")}));
    tick();
    bool replied = false;
    for (const GameMsg &m : sentRecords())
        replied |= m.b[3] == 44 && m.b[16] == 0x80 && m.b[17] == 0x34 && m.b[18] == 0x12;
    EXPECT_TRUE(replied) << "the plug-in's record goes to the server";

    // A prop used between players names them.
    receive(Record(45, {{16, 2}, {17, 0}, {18, 1}}));
    // Bytes 16 and 17 give bob's seat 2 and alice's seat 0, so the line names bob as using a prop
    // on alice.
    tick();
    ASSERT_FALSE(chatLog.isEmpty());
    EXPECT_EQ(chatLog.last(), QStringLiteral("bob对alice使用了道具「鲜花」"));
}

TEST_F(PropTableTest, PropLinesAreCutForTheSystemAreaAndRotate)
{
    const QString longLine = QString(60, QLatin1Char('x'));
    QString text = longLine;
    // AddPropLine takes the text by reference. The chat log gets all 60 characters, while the text
    // itself is cut to 45 for the system area.
    net->hooks.AddPropLine(text);
    EXPECT_EQ(chatLog, QStringList{longLine});
    EXPECT_EQ(text.size(), 45);
    QString second = QStringLiteral("second"), third = QStringLiteral("third");
    net->hooks.AddPropLine(second);
    net->hooks.AddPropLine(third);
    // After three lines the first is gone: the second is now in slot 0 and the third in slot 1.
    EXPECT_EQ(view.sysmsg[0], QStringList{QStringLiteral("second")});
    EXPECT_EQ(view.sysmsg[1], QStringList{QStringLiteral("third")});
}

TEST_F(PropTableTest, ThePlayersChestOpensOnClickAndTheHandIsSettledAfterTheShow)
{
    // A fixed seed makes any random choice in the show repeatable.
    platform::random().seed(7);
    seatPlayers();
    tick();
    log.clear();
    chatLog.clear();
    // alice, at seat 0, won 300 with two chests; bob, at seat 2, lost 50.
    endHand({300, 0, -50, 0}, {2, 0, 0, 0});
    EXPECT_TRUE(logged(QStringLiteral("InitShowEnd")));
    // The plug-in is told the show is ending, but the hand is not settled until the show is over.
    EXPECT_FALSE(logged(QStringLiteral("suanfen")));
    tick();
    // Five chests to choose from, and the countdown.
    EXPECT_EQ(visibleChests(), 5);
    EXPECT_TRUE(chest(3)->isEnabled());
    EXPECT_EQ(props->LbProp->text(), QStringLiteral("请选择一个宝箱打开\n5"));
    EXPECT_EQ(props->LbProp->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Twenty ticks take the countdown from 5 to 4.
    tick(20);
    EXPECT_EQ(props->LbProp->text(), QStringLiteral("请选择一个宝箱打开\n4"));

    QTest::mouseClick(chest(3), Qt::LeftButton);
    EXPECT_EQ(visibleChests(), 0);
    EXPECT_TRUE(logged(QStringLiteral("ShowGif 1 1")));
    QTest::mouseClick(chest(1), Qt::LeftButton); // hidden now; a second choice is refused
    EXPECT_EQ(log.count(QStringLiteral("ShowGif 1 1")), 1);
    tick(20);
    EXPECT_FALSE(table().ChestCountdownOn);

    // The result show: a yellow label counting up over its ten steps.
    EXPECT_EQ(props->LbProp->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    // Four lines of 30 pixels: the two amounts and alice's two chests.
    EXPECT_EQ(props->LbProp->height(), 4 * 30) << "two amount lines and two chest lines";
    for (int i = 0; i < 9; ++i)
        props->TimerProp_Timer();
    EXPECT_FALSE(logged(QStringLiteral("suanfen")));
    // Nine of the ten steps show a partial amount: 240 of alice's 300.
    EXPECT_TRUE(props->LbProp->text().contains(QStringLiteral("240金币")));
    EXPECT_TRUE(props->LbProp->text().contains(QStringLiteral("bob：  0金币")))
        << "a loss counts as 0";
    props->TimerProp_Timer();
    const QStringList finalLines = {
        QStringLiteral("alice：300金币"), QStringLiteral("alice开出宝箱1：金币+100"),
        QStringLiteral("alice开出宝箱2：金币+200"), QStringLiteral("bob：-50金币")};
    // The plug-in's own line for the opened chest came first.
    EXPECT_EQ(chatLog, QStringList{QStringLiteral("宝箱打开了！")} + finalLines);
    EXPECT_EQ(props->LbProp->text(), finalLines.join(QLatin1Char('\n')));
    EXPECT_EQ(view.sysmsg[1], QStringList{finalLines.join(QLatin1Char('\n'))});
    // The prize flew to the own seat; the hand is settled, the plug-in told.
    EXPECT_TRUE(chest(3)->isVisibleTo(&pic1));
    // (40, 690) is where the prize lands for the own seat. Bob's prize lands at (373, 30) in the
    // next test.
    EXPECT_EQ(chest(3)->pos(), QPoint(40, 690));
    const qsizetype settled = log.indexOf(QStringLiteral("suanfen"));
    ASSERT_GE(settled, 0);
    // Settling comes first, and InitShowNext 0 follows right after it.
    EXPECT_EQ(log.indexOf(QStringLiteral("InitShowNext 0")), settled + 1);
    EXPECT_TRUE(logged(QStringLiteral("ShowGif 1 0")));

    // The next hand clears the table.
    receive(Record(1));
    EXPECT_EQ(visibleChests(), 0);
    EXPECT_FALSE(props->LbProp->isVisibleTo(&pic1));
}

TEST_F(PropTableTest, OtherSeatsChestsOpenByThemselvesWhileThePlayerWaits)
{
    seatPlayers();
    tick();
    log.clear();
    endHand({0, 0, 200, 0}, {0, 0, 1, 0});
    tick();
    // Bob's chests use the first group and cannot be clicked.
    EXPECT_EQ(visibleChests(), 5);
    EXPECT_FALSE(chest(0)->isEnabled());
    EXPECT_EQ(props->LbProp->text(), QStringLiteral("请等待其他玩家打开宝箱\n5"));
    // Forty ticks are two countdown steps at twenty ticks each, so 5 drops to 3. The text also
    // changes to the second waiting line.
    tick(40);
    EXPECT_EQ(props->LbProp->text(), QStringLiteral("请等待玩家打开宝箱\n3"));
    EXPECT_FALSE(logged(QStringLiteral("ShowGif 1 1")));
    // Twenty more ticks end the wait, and bob's chest opens by itself.
    tick(20);
    EXPECT_TRUE(logged(QStringLiteral("ShowGif 1 1")));
    EXPECT_EQ(visibleChests(), 0);
    for (int i = 0; i < 10; ++i)
        props->TimerProp_Timer();
    EXPECT_TRUE(logged(QStringLiteral("suanfen")));
    // Bob's prize flies to his seat.
    const int chosen = props->show().Prop_BaoChs[2];
    ASSERT_GE(chosen, 0);
    ASSERT_LE(chosen, 4);
    EXPECT_EQ(chest(chosen)->pos(), QPoint(373, 30));
}

TEST_F(PropTableTest, WhenNobodyChoosesAChestIsDrawnAndWithoutChestsTheHandSettlesAtOnce)
{
    seatPlayers();
    tick();
    endHand({100, 0, 0, 0}, {1, 0, 0, 0});
    // One tick starts the show. The next 100 run the five-step countdown at 20 ticks a step, after
    // which a chest is drawn for alice.
    tick(1 + 100);
    EXPECT_TRUE(logged(QStringLiteral("ShowGif 1 1")));
    EXPECT_TRUE(props->show().ShowRunning);

    log.clear();
    // The flags are cleared by hand so the next hand starts with no show running.
    table().ChestCountdownOn = false;
    props->show().ShowRunning = false;
    endHand({0, 0, 0, 0}, {0, 0, 0, 0});
    tick();
    // With no chests, the hand is settled on the first tick and nothing is shown.
    EXPECT_EQ(log.mid(log.indexOf(QStringLiteral("suanfen"))),
              (QStringList{QStringLiteral("suanfen"), QStringLiteral("InitShowNext 0")}));
    EXPECT_EQ(visibleChests(), 0);
}

TEST_F(PropTableTest, ThePluginsVideoShowsOverItsLabelUntilThePointerLeaves)
{
    seatPlayers();
    tick();
    log.clear();
    props->Proponeself_MouseMove(QPoint(5, 5));
    props->Proponeself_MouseMove(QPoint(6, 5)); // already shown: once
    EXPECT_EQ(log, QStringList{QStringLiteral("ShowDwVideo 0 1 -> 1")});
    props->HidePropVideo();
    EXPECT_EQ(log.last(), QStringLiteral("ShowDwVideo 0 0 -> 1"));
    props->Proponeself_MouseMove(QPoint(-1, 5)); // outside the label
    // The move outside the label adds no call.
    EXPECT_EQ(log.size(), 2);
}

TEST(PropDisplayWidth, DoubleByteCharactersCountTwo)
{
    EXPECT_EQ(DisplayWidth(QString()), 0);
    EXPECT_EQ(DisplayWidth(QStringLiteral("ab")), 2);
    // 'a' counts 1 and each of the two double-byte characters counts 2, giving 5.
    EXPECT_EQ(DisplayWidth(QStringLiteral("a宝箱")), 5);
}

} // namespace
} // namespace quorvane::shop::testing
