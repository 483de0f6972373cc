/*
 * Checks the table window's start-up, resize, minimise, reset and close paths end to end. Each
 * test builds a command line of dollar-separated fields and loads a MainForm with it at a chosen
 * screen size. It then inspects the socket, the lobby window's messages, the recorded sound
 * events, the message boxes and the ordered log of module hooks. The Startup fixture installs the
 * recording sound device, socket factory, pauses, end catcher and box capture for its lifetime.
 * record() must run after the form is made and before Form_Load, so every hook called while
 * loading is logged. Looping tests drop the form at the end of each pass, so the next load starts
 * afresh.
 */
#include "unit/startup/link_fixture.h"

#include "core/waits.h"
#include "media/sound.h"
#include "media/sound_fake.h"
#include "net/leave.h"
#include "net/other_exit.h"
#include "platform/app_env.h"
#include "platform/prop_plugin.h"
#include "table/main_form.h"

#include <QLabel>
#include <QListWidget>

using namespace quorvane;
using namespace quorvane::net::testing;
using quorvane::table::MainForm;

namespace {

// A non-ASCII lobby caption. With the caption switch off, the loaded form finds the lobby under
// this title and takes a fixed caption of its own.
const QString kHall = QString::fromUtf8("Darrowen山庄");

// The seventeen fields of a normal line, as the tests read them. Fields 0 and 1 are the player
// name and password, 2 and 3 the server host and port, and 4 the room label. Field 5 is the proxy
// type, with 6 to 9 its host, port, user and password. Field 10 is the caption switch, 11 the
// lobby caption, 12 the table caption and 16 the goods folder.
QStringList NormalItems()
{
    return {"alice", "secret", "127.0.0.8", "6000",     "Room 1", "0", "",  "0",         "",
            "",      "1",      "My Lobby",  "My Table", "0",      "0", "3", "/srv/goods"};
}

QString Line(QStringList items)
{
    // Every field, the last included, is followed by a dollar: {"a", "b"} gives "a$b$". A line
    // without the closing dollar loads in watch mode instead.
    return items.join('$') + '$';
}

QString With(std::initializer_list<std::pair<int, QString>> changes)
{
    // Starts from the normal fields and overwrites the given indices. With({}) is the normal line,
    // and With({{3, "port"}}) differs from it only in the port.
    QStringList items = NormalItems();
    for (const auto &[i, v] : changes)
        items[i] = v;
    return Line(items);
}

// The table window built and loaded as the program does, on a fake socket, with every hook
// of the modules not built yet recording its call.
class Startup : public ::testing::Test
{
public:
    Startup()
    {
        // Every sound device the code under test opens is this one recording device, so its
        // buffers and events can be read after loading.
        media::SetSoundDeviceFactory([this] { return sound; });
    }
    // Puts the Qt factory back, so the factory no longer refers to this fixture once it is
    // destroyed.
    ~Startup() override { media::SetSoundDeviceFactory(media::OpenQtSoundDevice); }

    bool tableSoundPlaying() const
    {
        // A buffer number of zero or less means there is no table sound buffer, so isPlaying is
        // never asked about it.
        const int b = sound->effectBuffer();
        return b > 0 && sound->isPlaying(b);
    }
    void load(const QString &line, QSize screen = {1280, 1024})
    {
        // The command line and the screen size are set only for this scope, which spans the form's
        // construction and Form_Load.
        platform::ScopedCommandLine commandLine(line);
        platform::ScopedScreenSize screenSize(screen);
        // Assigning here destroys any form left from an earlier load. The form refers to client,
        // which is declared before it and so outlives it.
        form = std::make_unique<MainForm>(*client);
        // The hooks are replaced before Form_Load, so each one called while loading is logged in
        // call order.
        record();
        form->Form_Load();
    }

    void record()
    {
        table::MainFormHooks &h = form->hooks;
        // Makes one closure per hook that appends the hook's name, captured by value, to calls.
        auto log = [this](const QString &name) {
            return [this, name] {
                calls << name;
            };
        };
        h.PaintSkin = log("PaintSkin");
        h.InitTableUI = [this] {
            // The picture tables are ready, chosen by the layout factors.
            calls << "InitTableUI " + client->media.AnNiuResId[2];
        };
        h.InitTableLayout = log("InitTableLayout");
        h.initMatchData = log("initMatchData");
        h.InitGoodsPicPaths = log("InitGoodsPicPaths");
        // Reports whether the goods catalogue was readable. A test sets goodsReadable to false to
        // make loading stop with the catalogue warning.
        h.GetAllGoods = [this] {
            calls << "GetAllGoods";
            return goodsReadable;
        };
        h.HideExchangeWindow = log("HideExchangeWindow");
        // The dialog's name is logged with the call, so the closing test can compare the log
        // against the list of dialogs unloaded on close.
        h.UnloadDialog = [this](const QString &name) {
            calls << "Unload " + name;
        };
        net::NetHooks &n = form->net().hooks;
        n.InitPrizeChipUI = log("InitPrizeChipUI");
        n.InitJadeTask = log("InitJadeTask");
        n.UnloadSpeakBoxes = log("UnloadSpeakBoxes");
        n.PropExit = [this](int16_t f) {
            calls << QStringLiteral("PropExit %1").arg(f);
        };
    }

    // Collects the lines of system message list i, top to bottom, so a list can be compared as a
    // whole.
    QStringList sysmsg(int i) const
    {
        QStringList out;
        for (int k = 0; k < form->Sysmsg[size_t(i)]->count(); ++k)
            out << form->Sysmsg[size_t(i)]->item(k)->text();
        return out;
    }

    // Each socket the form creates is also kept in socket for inspection; the factory's caller
    // owns it, and socket only points at it. autoAccept is read when the socket is made, so a test
    // must set it before load.
    platform::ScopedSocketFactory sockets{[this] {
        auto s = std::make_unique<platform::FakeSocketControl>();
        socket = s.get();
        s->setAutoAccept(autoAccept);
        return s;
    }};
    // Both pause callbacks ignore their argument and return at once.
    ScopedPauses pauses{Pauses{[](float) {},
                               [](float) {
                               }}};
    platform::ScopedEndCatcher ended;
    platform::MessageBoxCapture boxes;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::unique_ptr<MainForm> form;
    platform::FakeSocketControl *socket = nullptr;
    std::shared_ptr<media::RecordingSoundDevice> sound =
        std::make_shared<media::RecordingSoundDevice>();
    bool autoAccept = false;
    bool goodsReadable = true;
    QStringList calls;
};

} // namespace

TEST_F(Startup, TheNormalLineConnectsDirectlyAndShowsTheTable)
{
    // The lobby window must exist under the caption from field 11 before loading. Without it,
    // start-up ends, as the lobby-missing case shows.
    TestLobby lobby("My Lobby");
    load(With({}));
    ASSERT_FALSE(ended.ended());
    EXPECT_TRUE(boxes.shown.empty());
    const NetState &n = client->net;
    EXPECT_FALSE(client->table.WatchMode);
    EXPECT_EQ(socket->connectCount(), 1);
    EXPECT_EQ(socket->connectedHost, "127.0.0.8");
    EXPECT_EQ(socket->connectedPort, 6000);
    EXPECT_TRUE(n.NeedLogin);
    EXPECT_TRUE(form->net().TimerBong.Enabled());
    EXPECT_EQ(form->windowTitle(), "My Table");
    EXPECT_EQ(n.LobbyTitle, "My Lobby");
    EXPECT_EQ(client->net.NextTurnSeconds, 1);
    EXPECT_EQ(client->shop.SiteNo, 3);
    EXPECT_EQ(client->shop.GoodsBaseDir, "/srv/goods");
    EXPECT_EQ(client->hand.custom[0].name, "alice");
    // The login message holds the player name from byte 16 and the password from byte 32; only
    // their first letters are checked.
    EXPECT_EQ(n.LoginMsg.b[16], 'a');
    EXPECT_EQ(n.LoginMsg.b[32], 's');
    EXPECT_EQ(form->Location->text(), "Room 1");
    EXPECT_EQ(sysmsg(0), QStringList{QString::fromUtf8("正在连接服务器...")});
    EXPECT_TRUE(form->isVisible());
    // The lobby was restored, then minimised by the table's first show.
    EXPECT_EQ(lobby.messages(), (QStringList{kRestore, kMinimize}));
    // The modules were set up in their order, the frame painted once per fixed dimension.
    EXPECT_EQ(calls, (QStringList{"PaintSkin", "PaintSkin", "InitTableUI 103", "initMatchData",
                                  "InitPrizeChipUI", "InitJadeTask", "InitGoodsPicPaths",
                                  "GetAllGoods", "HideExchangeWindow", "InitTableLayout"}));
    // The table sound loops at full volume from start-up on.
    ASSERT_TRUE(tableSoundPlaying());
    const int table = sound->effectBuffer();
    EXPECT_TRUE(sound->fileOf(table).endsWith("common/music/majiang.wav"));
    bool looping = false;
    int volume = -1;
    // The last play event and the last volume event recorded for the table buffer decide the
    // values of looping and volume.
    for (const auto &e : sound->events) {
        if (e.buffer == table && e.op == media::RecordingSoundDevice::Op::Play)
            looping = e.looping;
        if (e.buffer == table && e.op == media::RecordingSoundDevice::Op::Volume)
            volume = e.volume;
    }
    EXPECT_TRUE(looping);
    EXPECT_EQ(volume, 0);

    // The window is on the bus under its caption, and its procedure answers the lobby.
    const platform::WindowHandle window = platform::FindWindow("My Table");
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(form->windowProcInstalled());
    ASSERT_TRUE(platform::PostMessage(window, 0x465, 0, 0));
    EXPECT_EQ(lobby.messages().last(), "0x400 0 0");
}

TEST_F(Startup, CaptionSwitchOffUsesTheHallTitle)
{
    // Each of these values in field 10 turns the caption off, unlike the normal "1".
    for (const char *flag : {"0", "", "2"}) {
        SCOPED_TRACE(flag);
        TestLobby hall(kHall);
        load(With({{10, flag}}));
        ASSERT_FALSE(ended.ended());
        EXPECT_EQ(client->net.LobbyTitle, kHall);
        EXPECT_EQ(form->windowTitle(), "qvane");
        EXPECT_EQ(hall.messages(), (QStringList{kRestore, kMinimize}));
        // The form is dropped before the next pass, so each pass loads into a new form.
        form.reset();
    }
}

TEST_F(Startup, FailuresEndWithAWarning)
{
    // Only the lobby-missing case gets as far as starting a connection, and it then ends with no
    // message. Every other case ends with one warning box before any connection.
    const struct
    {
        const char *name;
        QString line;
        bool goods;
        const char *text; // nullptr: ends without a message
        int connects;
    } cases[] = {
        {"empty", "   ", true, "本游戏需从游戏大厅中启动！", 0},
        {"too few fields", "alice$secret$127.0.0.8$6000$", true,
         "启动参数错误，请重新从游戏大厅进入游戏！", 0},
        {"bad port", With({{3, "port"}}), true, "启动参数错误，请重新从游戏大厅进入游戏！", 0},
        {"credential", With({{1, QString::fromUtf8("密钥")}}), true,
         "玩家帐号信息错误，请重新从游戏大厅进入游戏！", 0},
        {"proxy password", With({{9, QString(256, 'p')}}), true,
         "代理服务器用户名或密码错误，请检查大厅的代理设置！", 0},
        {"goods catalogue", With({}), false, "请检查Darrowen大厅配置文件！", 0},
        {"lobby missing", With({{11, "Nobody's Lobby"}}), true, nullptr, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The end catcher, the box list and goodsReadable carry over between passes, so they are
        // reset for each case.
        ended.reset();
        boxes.shown.clear();
        goodsReadable = c.goods;
        load(c.line);
        EXPECT_EQ(ended.calls(), 1);
        if (c.text) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, QString::fromUtf8("警告"));
            EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.text));
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        EXPECT_EQ(socket->connectCount(), c.connects);
        EXPECT_FALSE(form->isVisible());
        // Only a direct connection already started runs the timer when the program ends.
        EXPECT_EQ(form->net().TimerBong.Enabled(), c.connects > 0);
        form.reset();
    }
}

TEST_F(Startup, OtherProxyTypesMakeNoConnection)
{
    TestLobby lobby("My Lobby");
    // Field 5 set to 3 is a proxy type that loading neither connects with nor fails on.
    load(With({{5, "3"}}));
    ASSERT_FALSE(ended.ended());
    EXPECT_EQ(socket->connectCount(), 0);
    EXPECT_FALSE(client->net.NeedLogin);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->net().TimerBong.Enabled());
}

TEST_F(Startup, AProxyIsConnectedBeforeTheLobbyAndTheWindow)
{
    // This lobby window's procedure records the socket state at each restore command. That shows
    // whether the proxy was already connected by then.
    platform::BusWindow lobby("My Lobby");
    QList<int> socketStateAtRestore;
    lobby.setWindowProc([&](const platform::WindowHandle &, uint32_t msg, int32_t w, int32_t) {
        if (msg == platform::WM_SYSCOMMAND && w == platform::SC_RESTORE)
            socketStateAtRestore << socket->State();
        return 0;
    });
    // The socket accepts at once, so the proxy connection completes within load.
    autoAccept = true;
    // Type 5, with the proxy host, port, user and password in fields 6 to 9. "bob" is 3 characters
    // and "hunter2" is 7, the lengths checked below.
    load(With({{5, "5"}, {6, "127.0.0.5"}, {7, "1080"}, {8, "bob"}, {9, "hunter2"}}));
    ASSERT_FALSE(ended.ended());
    EXPECT_EQ(socket->connectedHost, "127.0.0.5");
    EXPECT_EQ(socket->connectedPort, 1080);
    EXPECT_EQ(socket->takeSent(), QByteArray::fromHex("05020002"));
    EXPECT_EQ(socketStateAtRestore, QList<int>{platform::sckConnected});
    EXPECT_EQ(client->net.ProxyUserLen, 3);
    EXPECT_EQ(client->net.ProxyPasswordLen, 7);
    EXPECT_FALSE(client->net.NeedLogin);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Startup, ScreenSizes)
{
    // Gives, per screen, the expected window and Pic1 rectangles, frame paints and scale. At 1024
    // x 768 the table fills the screen and nothing is painted. At 1280 x 1024 there is room on
    // both axes, giving a 1040 x 796 window, Pic1 at (8, 20) and two paints. At 1280 x 720 there
    // is room only across, so one paint. Both smaller screens scale by 800 / 1024 = 0.78125.
    const struct
    {
        QSize screen;
        QRect window, pic1;
        int paints;
        double scale;
    } cases[] = {
        {{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 0, 1.0},
        {{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, 2, 1.0},
        {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0, 0.78125},
        {{1280, 720}, {0, 0, 1040, 720}, {8, 0, 1024, 720}, 1, 0.78125},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.width() << "x" << c.screen.height());
        TestLobby lobby("My Lobby");
        // The fixture, and with it the call log, lasts across all passes, so the log is emptied
        // for each screen.
        calls.clear();
        load(With({}), c.screen);
        ASSERT_FALSE(ended.ended());
        EXPECT_EQ(form->geometry(), c.window);
        EXPECT_EQ(form->Pic1->geometry(), c.pic1);
        EXPECT_EQ(calls.count("PaintSkin"), c.paints);
        EXPECT_DOUBLE_EQ(client->table.ScaleX, c.scale);
        EXPECT_DOUBLE_EQ(client->table.ScaleY, c.scale);
        // The start button's picture follows the layout.
        EXPECT_TRUE(calls.contains(c.scale < 1.0 ? "InitTableUI 381" : "InitTableUI 103"));
        const int listPoints = form->Sysmsg[0]->font().pointSize();
        if (c.scale < 1.0) {
            EXPECT_EQ(listPoints, 8);
            EXPECT_EQ(form->Sysmsg[1]->font().pointSize(), 8);
            // Pic1 shows the 800 x 600 table, copied at its own size.
            const QImage shown = form->Pic1->pixmap().toImage();
            const QImage small = form->Pic2->pixmap().toImage();
            // Both pixels lie inside 800 x 600, where Pic1 and Pic2 both hold the small table.
            EXPECT_EQ(shown.pixel(400, 300), small.pixel(400, 300));
            EXPECT_EQ(shown.pixel(10, 590), small.pixel(10, 590));
        } else {
            EXPECT_NE(listPoints, 8);
            EXPECT_EQ(form->Pic1->pixmap().size(), QSize(1024, 768));
            // The small table is not decoded where only the large one is shown.
            EXPECT_TRUE(form->Pic2->pixmap().isNull());
        }
        form.reset();
    }
}

TEST_F(Startup, ALongRoomLabelGetsASmallerFont)
{
    // An 11-character room label gets a smaller font than a 6-character one. On the large layout
    // that is two points under kLocationPoints; on the small one it is 8 instead of 10.
    const struct
    {
        QSize screen;
        const char *label;
        double points;
    } cases[] = {
        {{1280, 1024}, "Room 1", MainForm::kLocationPoints},
        {{1280, 1024}, "Room eleven", MainForm::kLocationPoints - 2},
        {{800, 600}, "Room 1", 10},
        {{800, 600}, "Room eleven", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TestLobby lobby("My Lobby");
        load(With({{4, c.label}}), c.screen);
        EXPECT_DOUBLE_EQ(form->Location->font().pointSizeF(), c.points);
        form.reset();
    }
}

TEST_F(Startup, WatchModeWhenTheLineDoesNotEndWithADollar)
{
    TestLobby lobby("My Lobby");
    // Eighteen fields joined without a closing dollar. The extra field leaves SiteNo at 3, as in
    // the normal line.
    QStringList items = NormalItems();
    items << "7";
    load(items.join('$'));
    ASSERT_FALSE(ended.ended());
    EXPECT_TRUE(client->table.WatchMode);
    EXPECT_EQ(client->shop.SiteNo, 3);
}

TEST_F(Startup, ResizingKeepsTheLobbyDownAndMinimisingStopsTheSound)
{
    TestLobby lobby("My Lobby");
    load(With({}));
    // The logs are emptied after loading, so only what minimising and restoring cause is compared.
    lobby.clear();
    calls.clear();

    ASSERT_TRUE(tableSoundPlaying());
    form->showMinimized();
    EXPECT_EQ(calls, (QStringList{"HideExchangeWindow", "UnloadSpeakBoxes"}));
    EXPECT_FALSE(tableSoundPlaying());
    EXPECT_TRUE(lobby.messages().isEmpty());

    // Shown again after the boss key: the countdown length comes back.
    client->table.BossKey = true;
    client->net.BossKeyHidden = true;
    client->table.NextTurnSecondsSaved = 8;
    client->table.TimeoutCount = 2;
    calls.clear();
    form->showNormal();
    EXPECT_EQ(lobby.messages(), QStringList{kMinimize});
    EXPECT_FALSE(client->table.BossKey);
    EXPECT_FALSE(client->net.BossKeyHidden);
    EXPECT_EQ(client->net.NextTurnSeconds, 8);
    EXPECT_EQ(client->table.TimeoutCount, 0);
    EXPECT_EQ(calls, QStringList{"HideExchangeWindow"});

    // With the lobby gone, a resize ends the program.
    lobby.close();
    form->resize(form->width() - 10, form->height());
    EXPECT_EQ(ended.calls(), 1);
}

TEST_F(Startup, ClosingPutsEverythingAwayAndEnds)
{
    TestLobby lobby("My Lobby");
    load(With({}));
    auto plugin = std::make_unique<platform::FakePropPlugin>();
    form->net().PropObj = std::move(plugin);
    client->table.Prop_GameDllState = 1;
    lobby.clear();
    calls.clear();

    form->close();
    QStringList expected;
    // frmOtherExit and frmReconnect are left out of the expected log. The other dialogs are
    // expected in the list's order, followed by the plugin exit.
    for (const char *name : table::kDialogsUnloadedOnClose)
        if (QString(name) != "frmOtherExit" && QString(name) != "frmReconnect")
            expected << QStringLiteral("Unload %1").arg(name);
    expected << "PropExit 1";
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(tableSoundPlaying());
    EXPECT_EQ(form->net().PropObj, nullptr);
    EXPECT_FALSE(form->windowProcInstalled());
    EXPECT_EQ(lobby.messages(), QStringList{kRestore});
    EXPECT_EQ(ended.calls(), 1);

    // The lobby's messages no longer reach the window procedure.
    lobby.clear();
    ASSERT_TRUE(platform::PostMessage(platform::FindWindow("My Table"), 0x465, 0, 0));
    EXPECT_EQ(lobby.messages(), QStringList());
}

TEST_F(Startup, ClosingWithoutTheLobbyOrTheVoiceSwitch)
{
    TestLobby lobby("My Lobby");
    load(With({}));
    // Both switches are off before unloading: there is no voice, and no lobby to restore.
    client->media.VoiceOn = false;
    lobby.close();
    calls.clear();
    form->Form_Unload();
    EXPECT_TRUE(tableSoundPlaying()); // it stops with the process
    EXPECT_TRUE(calls.contains("Unload FrmVip"));
    EXPECT_EQ(ended.calls(), 1); // in the restore, with no message
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Startup, TheResetClearsTheTablesControls)
{
    TestLobby lobby("My Lobby");
    load(With({}));
    // Controls of seats 1 and 2, and speech marks 0 and 3, are filled or shown, so the reset's
    // effect can be told for each control.
    form->Nid[1]->setText("bob");
    form->Cash[1]->setText("100");
    form->img_vip[1]->show();
    form->OK[2]->show();
    form->Speak[0]->show();
    form->Speak[3]->show();
    form->lbwealth->setText("3");
    form->lbwealth->show();
    form->LblShuffle->show();
    form->TimerShuffle.setEnabled(true);
    form->net().hooks.ResetClient();
    EXPECT_EQ(form->Nid[1]->text(), "");
    EXPECT_EQ(form->Cash[1]->text(), "");
    EXPECT_TRUE(form->img_vip[1]->isHidden());
    EXPECT_TRUE(form->OK[2]->isHidden());
    EXPECT_TRUE(form->Speak[0]->isHidden());
    EXPECT_FALSE(form->Speak[3]->isHidden()); // marks 3 and 4 stay as they are
    EXPECT_EQ(form->lbwealth->text(), "0");
    EXPECT_TRUE(form->lbwealth->isHidden());
    EXPECT_TRUE(sysmsg(0).isEmpty());
    EXPECT_TRUE(form->isMinimized());

    // Leaving hides the seat-change show and stops its timer.
    form->net().hooks.ResetClient(); // idempotent
    net::LeaveTable(form->net());
    EXPECT_TRUE(form->LblShuffle->isHidden());
    EXPECT_FALSE(form->TimerShuffle.Enabled());
}

TEST_F(Startup, TheRecordHandlersReachTheWindowsControls)
{
    TestLobby lobby("My Lobby");
    load(With({}));
    // The view is how the handlers reach the form's controls, addressed by control kind and seat
    // index.
    net::TableView &view = form->net().hooks.view();
    using net::Ctl;
    // Every control the handlers name exists, the result dialogs' too.
    for (int c = int(Ctl::Tou); c <= int(Ctl::DW_Image); ++c) {
        const auto ctl = Ctl(c);
        view.setVisible(ctl, 0, true);
        EXPECT_TRUE(view.isVisible(ctl, 0)) << c;
        view.setVisible(ctl, 0, false);
        EXPECT_FALSE(view.isVisible(ctl, 0)) << c;
    }
    EXPECT_FALSE(view.isVisible(Ctl::Tou, 4)); // out of range: no control

    // A name holding markup must come through as literal text.
    view.setCaption(Ctl::Nid, 2, "<b>carol</b>");
    EXPECT_EQ(form->Nid[2]->text(), "<b>carol</b>");
    EXPECT_EQ(form->Nid[2]->textFormat(), Qt::PlainText);
    view.setPicture(Ctl::Tou, 1, net::Picture::face(3));
    EXPECT_FALSE(form->Tou[1]->pixmap().isNull());
    view.setPicture(Ctl::Tou, 1, net::Picture::none());
    EXPECT_TRUE(form->Tou[1]->pixmap().isNull());
    view.sysmsgAdd(1, "line");
    EXPECT_EQ(view.sysmsgLines(1), QStringList{"line"});

    // The other-exit confirmation, as the leave handlers show it.
    view.setCaption(Ctl::OtherExitLabel, 0, QString::fromUtf8("有玩家离开"));
    view.showOtherExit();
    ASSERT_TRUE(form->net().frmOtherExit);
    const net::FrmOtherExit &w = *form->net().frmOtherExit;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8("有玩家离开"));
    EXPECT_EQ(w.geometry().center(), form->geometry().center());

    // The seat-change text timer.
    view.startShuffleTimer();
    EXPECT_TRUE(view.shuffleTimerEnabled());
    EXPECT_EQ(form->TimerShuffle.Interval(), 300);
    EXPECT_EQ(form->LblShuffle->text(), QString::fromUtf8("正在随机换座中.."));
    view.stopShuffleTimer();
    EXPECT_FALSE(view.shuffleTimerEnabled());

    form->showMinimized();
    EXPECT_EQ(view.windowState(), net::WindowState::Minimised);
    view.restoreWindow();
    EXPECT_EQ(view.windowState(), net::WindowState::Normal);
}
