/*
 * Builds and runs the table's main window. The constructor creates the controls, starts decoding
 * the table picture on a worker thread, installs the link, member, hand-flow and rules hooks, and
 * fills NetHooks with lambdas that act on this window's controls. Form_Load then starts up in a
 * fixed order: single instance, screen layout, state reset, media, command line, goods check,
 * login and connection, lobby window, bus window, show, table layout, window procedure and finally
 * the main timer. Qt's show, resize, state-change and close events are funnelled into Form_Resize
 * and Form_Unload, with shown_, ended_ and unloaded_ guarding against early or repeated runs.
 */
#include "table/main_form.h"

#include "media/controls/animation.h"
#include "media/controls/inode_pic.h"
#include "media/gif/uc_ani_gif.h"
#include "media/picture_resources.h"
#include "media/sound.h"
#include "media/web_panel.h"
#include "net/hand_flow.h"
#include "net/leave.h"
#include "net/lobby_link.h"
#include "net/login.h"
#include "net/member_handlers.h"
#include "net/other_exit.h"
#include "net/reconnect_dialog.h"
#include "net/rules_hooks.h"
#include "net/send_queue.h"
#include "platform/app_env.h"
#include "platform/ending.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform/window_front.h"
#include "table/clear_table.h"
#include "table/command_line.h"
#include "table/deal_animation.h"
#include "table/player_card.h"
#include "table/startup_layout.h"
#include "table/table_controls.h"
#include "table/table_dialogs.h"
#include "table/table_events.h"
#include "table/table_hover.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "table/table_stacking.h"
#include "table/table_window_view.h"
#include "table/window_shell.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QTime>
#include <cmath>

namespace quorvane::table {

namespace {

const QString kWarning = QStringLiteral("警告");

// A plain felt, should a table background be missing from the pictures.
QPixmap FeltPicture(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QRadialGradient felt(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() * 0.65);
    felt.setColorAt(0, QColor(0x2e, 0x7d, 0x4f));
    felt.setColorAt(1, QColor(0x12, 0x3f, 0x26));
    p.fillRect(pm.rect(), felt);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5f, 0xa8, 0x78), 2));
    p.setBrush(Qt::NoBrush);
    // For 800 x 600 the rounded rectangle starts at (144, 120) and is 512 by 300, under a gradient
    // of radius 520 centred at (400, 300).
    const QRectF inner(size.width() * 0.18, size.height() * 0.2, size.width() * 0.64,
                       size.height() * 0.5);
    p.drawRoundedRect(inner, 40, 40);
    return pm;
}

QPixmap TablePicture(int id, QSize size)
{
    const QPixmap pm = media::LoadGifResPicture(id, QStringLiteral("GIF"));
    // A missing or undecodable picture gives a null pixmap, and the felt is painted at the
    // requested size instead.
    return pm.isNull() ? FeltPicture(size) : pm;
}

QLabel *MakeLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Labels start hidden and appear only when the table logic shows them.
    label->hide();
    return label;
}

} // namespace

MainForm::MainForm(Client &client, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), TimerShuffle(300, false),
      client_(client), net_(std::make_unique<net::NetContext>(client)),
      view_(std::make_unique<TableWindowView>(*this))
{
    setWindowTitle(QString::fromLatin1(kDesignCaption));
    setObjectName(QStringLiteral("MainForm"));
    // The constructor does not wait for this decode; showEvent collects the result on the first
    // show.
    tableImage_ = std::async(std::launch::async, [] {
        return media::LoadGifResImage(kTablePicture, QStringLiteral("GIF"));
    });
    createControls();
    shell_ = new WindowShell(*this);
    new TableHover(*this);
    net::InstallLinkHooks(*net_);
    net::RegisterMemberHandlers(*net_);
    net::InstallHandFlow(*net_);
    net::InstallRulesLayout(*net_);
    fillNetHooks();
    connect(&Timer_ani, &platform::TimerControl::Timer, this,
            [this] { media::TableAnimation(client_).Render(); });
    new TableEvents(*this);
    // These hooks are set here, because Form_Load calls InitTableUI and InitTableLayout through
    // them, and PaintSkin needs shell_, which exists by now.
    hooks.PaintSkin = [this] {
        shell_->PaintSkin();
    };
    hooks.InitTableUI = [this] {
        InitTableUI(*this);
    };
    hooks.InitTableLayout = [this] {
        InitTableLayout(*this);
    };
}

MainForm::~MainForm()
{
    // The window procedure and the view refer to this window; nothing reaches them once it
    // is gone.
    bus_.reset();
    net_->hooks.tableView = nullptr;
    // The shell is told last, after the bus window and the view pointer are gone.
    shell_->formDestroyed();
}

TableDialogs &MainForm::dialogs()
{
    // Created on first request only.
    if (!dialogs_)
        dialogs_ = new TableDialogs(*this);
    return *dialogs_;
}

void MainForm::createControls()
{
    QPalette frame = palette();
    // This brown shows as the frame wherever Pic1 does not cover the window.
    frame.setColor(QPalette::Window, QColor(0x3b, 0x24, 0x12));
    setPalette(frame);
    setAutoFillBackground(true);

    Pic1 = new QLabel(this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    // The table's picture is put up when the window first shows, unless the layout has given
    // it the small table by then: the connection need not wait for it.
    Pic1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Pic2's picture is decoded only when the layout picks the small table.
    Pic2 = MakeLabel(this, QStringLiteral("Pic2"));
    // The fixed 800 x 600 size is the size at which applyScreenLayout paints the small table into
    // Pic1.
    Pic2->resize(800, 600);

    for (int i = 0; i < 2; ++i) {
        // Both notice lists are children of Pic1, so they move and stack with the table picture.
        auto *list = new QListWidget(Pic1);
        list->setObjectName(QStringLiteral("Sysmsg%1").arg(i));
        list->setFrameShape(QFrame::NoFrame);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setStyleSheet(QStringLiteral("QListWidget { background: rgba(0, 0, 0, 90); "
                                           "color: #fff3c4; }"));
        Sysmsg[size_t(i)] = list;
    }
    Location = new QLabel(Pic1);
    Location->setObjectName(QStringLiteral("Location"));
    QFont locationFont = Location->font();
    locationFont.setPointSizeF(kLocationPoints);
    Location->setFont(locationFont);
    Location->setStyleSheet(QStringLiteral("color: #ffe9a8;"));

    WebBrowser1 = new media::WebPanel(Pic1);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->hide();
    WebBrowser2 = new media::WebPanel(Pic1);
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    WebBrowser2->hide();

    LblShuffle = MakeLabel(Pic1, QStringLiteral("LblShuffle"));
    ImgShuffle = MakeLabel(Pic1, QStringLiteral("ImgShuffle"));
    // The seat-change show: its words stand on its plate.
    ShowPicture(ImgShuffle, kSeatChangePicture);
    // The plate is sized to its picture, and the 20-pixel-high text label takes its width so that
    // the centred words sit over it.
    ImgShuffle->resize(ImgShuffle->pixmap().size());
    LblShuffle->resize(ImgShuffle->width(), 20);
    LblShuffle->setAlignment(Qt::AlignCenter);
    LblShuffle->setStyleSheet(QStringLiteral("color: #ffe9a8; background: transparent;"));
    CreateTableControls(*this);
    new TableStacking(Pic1);
    // The panels' page events: a completed page moves the first panel into Bird's frame, a
    // failed one hides its panel.
    media::ConnectWebPanels(client_, WebBrowser1, WebBrowser2, Bird);

    connect(&TimerShuffle, &platform::TimerControl::Timer, this, [this] {
        TableState &t = client_.table;
        // The index runs 0, 1, 2, 3, 0 through the four ShuffleText strings. The clamp keeps an
        // index outside 0 to 3 from reading past the array; an index of 3 shows the fourth text
        // and then wraps to 0.
        const auto i = size_t(std::clamp<int>(t.ShuffleIndex, 0, 3));
        LblShuffle->setText(t.ShuffleText[i]);
        t.ShuffleIndex = int16_t(t.ShuffleIndex >= 3 ? 0 : t.ShuffleIndex + 1);
    });
}

void MainForm::fillNetHooks()
{
    net::NetHooks &h = net_->hooks;
    h.tableView = view_.get();
    h.MinimizeMainWindow = [this] {
        showMinimized();
    };
    // Every seat or index hook checks its range, so an out-of-range value from the network layer
    // does nothing.
    h.HideSpeak = [this](int i) {
        if (i >= 0 && i < int(Speak.size()))
            Speak[size_t(i)]->hide();
    };
    h.VipIconVisible = [this](int s) {
        return s >= 0 && s < 4 && !img_vip[size_t(s)]->isHidden();
    };
    h.ShowVipIcon = [this](int s, int pictureId) {
        if (s < 0 || s > 3)
            return;
        media::LoadGifRes(pictureId, QStringLiteral("GIF"), img_vip[size_t(s)]);
        img_vip[size_t(s)]->show();
        img_vip[size_t(s)]->raise();
    };
    h.HideVipIcon = [this](int s) {
        if (s >= 0 && s < 4)
            img_vip[size_t(s)]->hide();
    };
    h.ClearTable = [this] {
        ClearTable(*this);
    };
    h.ClearPlayArea = [this] {
        ClearPlayArea(*this);
    };
    h.ResetHandData = [this] {
        net::ResetHandData2(*net_);
    };
    h.DealAnimation = [this] {
        DealAnimation(*this);
    };
    h.DiceAnimation = [this](int /*seat*/, std::array<int16_t, 4> &values) {
        // Seeded from the milliseconds since midnight. The seat argument is not used.
        QRandomGenerator random(uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
        DiceAnimation(*this, values, [&random] { return random.generateDouble(); });
    };
    h.PlayVoice = [this](const QString &file, int channel) {
        media::PlayVoice(client_, file, channel);
    };
    h.ClearEmoticons = [this] {
        for (ucAniGIF *player : ucAni_BBQS) {
            player->setAnimatedGIF({});
            player->hide();
        }
    };
    h.Tou_Click = [this](int seat) {
        Tou_Click(*this, seat);
    };
    h.Tou_MouseMove = [this](int seat) {
        Tou_MouseMove(*this, seat);
    };
    h.ResetReconnectCounters = [this] {
        client_.net.ReconnCountdown = 0;
        client_.net.ReconnAttempts = 0;
    };
    h.PlaySoundFile = [this](const QString &file, bool looping) {
        media::PlaySoundFile(client_, file, looping);
    };
    h.SetSoundVolume = [this](int volume) {
        media::SetSoundVolume(client_, volume);
    };
    h.ShowAnNiuPicture = [this](int index, int entry) {
        // Both the button index and the picture entry are checked before loading.
        if (index < 0 || index >= int(AnNiu.size()) || entry < 0 ||
            entry >= int(client_.media.AnNiuResId.size()))
            return;
        media::LoadGifRes(media::ResIdValue(client_.media.AnNiuResId[size_t(entry)]),
                          QStringLiteral("GIF"), AnNiu[size_t(index)]);
    };
}

void MainForm::applyScreenLayout(QSize screen)
{
    TableState &t = client_.table;
    const StartupLayout layout = ComputeStartupLayout(screen);
    const QRect window = TwipsToPixels(layout.window);
    const QRect pic1 = TwipsToPixels(layout.pic1);
    // Height first, then width; the frame is painted right after each fixed dimension.
    setGeometry(x(), window.y(), width(), window.height());
    if (layout.heightFixed)
        hooks.PaintSkin();
    Pic1->setGeometry(Pic1->x(), pic1.y(), Pic1->width(), pic1.height());
    setGeometry(window.x(), window.y(), window.width(), window.height());
    if (layout.widthFixed)
        hooks.PaintSkin();
    Pic1->setGeometry(pic1);

    t.ScaleX = layout.scaleX;
    t.ScaleY = layout.scaleY;
    if (layout.smallTable) {
        // The 800 x 600 table painted into Pic1 at Pic2's own size.
        if (Pic2->pixmap().isNull())
            Pic2->setPixmap(TablePicture(kSmallTablePicture, QSize(800, 600)));
        // The 800 x 600 picture is drawn into a black pixmap of Pic1's size, so any area of Pic1
        // beyond 800 x 600 stays black.
        QPixmap small(Pic1->size());
        small.fill(Qt::black);
        if (!Pic2->pixmap().isNull()) {
            QPainter p(&small);
            p.drawPixmap(QRect(QPoint(0, 0), Pic2->size()), Pic2->pixmap());
        }
        Pic1->setPixmap(small);
        // Lowered so that the controls on the table stay above the picture.
        Pic1->lower();
        for (QListWidget *list : Sysmsg) {
            QFont f = list->font();
            f.setPointSize(8);
            list->setFont(f);
        }
    }
}

// Reads and stores the command line; false when the program has been ended.
bool MainForm::applyCommandLine()
{
    const ParsedCommandLine parsed = ParseCommandLine(platform::CommandLine());
    // On a bad command line the program is ended, and the false return stops Form_Load from going
    // on.
    if (parsed.error != CommandLineError::None) {
        platform::MessageBox(CommandLineErrorText(parsed.error), kWarning);
        platform::EndProgram(0);
        return false;
    }
    const LobbyCommandLine &c = parsed.line;
    NetState &n = client_.net;
    TableState &t = client_.table;
    t.WatchMode = c.watchMode;
    client_.hand.custom[0].name = c.playerName;
    client_.shop.PropUserName = c.playerName;
    n.LoginCredential = c.credential;
    n.ServerHost = c.serverHost;
    n.ServerPort = c.serverPort;
    QFont f = Location->font();
    // The room label's font size is derived from the current size, ScaleX and the label text.
    f.setPointSizeF(LocationPointSize(f.pointSizeF(), t.ScaleX, c.roomLabel));
    Location->setFont(f);
    Location->setText(c.roomLabel);
    n.ProxyType = c.proxyType;
    n.ProxyHost = c.proxyHost;
    n.ProxyPort = c.proxyPort;
    n.ProxyUser = c.proxyUser;
    n.ProxyUserLen = uint8_t(c.proxyUser.size());
    n.ProxyPassword = c.proxyPassword;
    n.ProxyPasswordLen = uint8_t(c.proxyPassword.size());
    n.CaptionFlag = c.captionFlag;
    n.LobbyTitle = c.lobbyTitle;
    n.GameCaption = c.gameCaption;
    n.Prop_swicth = c.propSwitch;
    client_.shop.PropStartArg = c.propStartArg;
    client_.shop.SiteNo = c.siteNo;
    client_.shop.GoodsBaseDir = c.goodsBaseDir;
    return true;
}

void MainForm::Form_Load()
{
    Client &c = client_;
    NetState &n = c.net;
    TableState &t = c.table;
    net::NetContext &ctx = *net_;

    t.DebugLog = false;
    net::ResetRingBuffers(n);

    // A second running instance shows a warning and ends before any state is touched.
    if (!platform::AcquireSingleInstance()) {
        platform::MessageBox(QStringLiteral("Quorvane游戏已经运行！"), kWarning);
        net::RestoreLobbyWindow(ctx); // no title yet: nothing
        platform::EndProgram(0);
        return;
    }

    n.BossKeyPressed = false;
    n.BossKeyHidden = false;
    WebBrowser1->hide();
    WebBrowser2->hide();
    t.ButtonsNormal = true;

    // The layout must set ScaleX and ScaleY before InitTableUI and before the command line sizes
    // the Location font.
    applyScreenLayout(platform::ScreenSize());

    // The connection and main-tick state, the chat guard and the sound switches.
    n.SendPending = false;
    n.DataPending = false;
    n.NeedLogin = false;
    n.LoggedIn = false;
    n.Connecting = false;
    n.ReconnectAllowed = false;
    n.ReconnectNoticed = false;
    n.ReconnectTick = 0;
    n.LoginTick = 0;
    n.RecvWatchdog = 0;
    t.BlinkOn = false;
    t.BlinkCount = 0;
    t.BubbleShown = false;
    t.TurnTick = false;
    c.chat.ChatSendAllowed = true;
    c.media.MusicOn = c.media.SoundOn = c.media.VoiceOn = true;

    media::InitResourcePaths(c);
    media::InitMusic(c, this);
    // SoundOn was set just above, so the table sound always starts here.
    if (c.media.SoundOn) {
        // The table sound loops at full volume from start-up on.
        media::InitDirectSound(c, this);
        media::StopSound(c);
        media::PlaySoundFile(c, c.media.SoundFile[1], true);
        media::SetSoundVolume(c, 3000);
    }

    t.BackToIdle = false;
    media::InitImageResourceIds(c);
    hooks.InitTableUI();

    t.ShuffleOn = false;
    TimerShuffle.setEnabled(false);
    LblShuffle->hide();
    ImgShuffle->hide();
    t.ShuffleIndex = 0;
    n.ShufflePlaced = false;
    n.ShuffleRunning = false;
    n.SeatChangePending = false;
    t.ShuffleText = {QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
                     QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};

    t.Ju_num = 0;
    c.shop.g_buy_smoke_num = 0;
    n.g_buy_smoke_defer = false;
    c.shop.BuyPending = false;

    hooks.initMatchData();
    ctx.hooks.InitPrizeChipUI();
    c.match.G_MatchType = 0;
    ctx.hooks.InitJadeTask();

    // The command line must be read before the login message, which uses the player name and
    // credential it stores.
    if (!applyCommandLine())
        return;

    hooks.InitGoodsPicPaths();
    // The goods check runs only when a GetAllGoods hook is set.
    if (hooks.GetAllGoods && !hooks.GetAllGoods()) {
        platform::MessageBox(QStringLiteral("请检查Darrowen大厅配置文件！"), kWarning);
        platform::EndProgram(0);
        return;
    }

    Sysmsg[0]->clear();
    Sysmsg[0]->addItem(QStringLiteral("正在连接服务器..."));
    // The main timer stays off during connection and set-up; it is enabled only at the end of
    // Form_Load.
    ctx.TimerBong.setEnabled(false);
    n.ProxyRaw = true;
    net::BuildLoginMsg(n, c.hand.custom[0].name, n.LoginCredential);
    net::StartupConnect(ctx);

    if (n.CaptionFlag) {
        // The caption must be set before the bus window is made, since the bus window takes the
        // window title.
        setWindowTitle(n.GameCaption);
        n.NextTurnSeconds = 1;
        n.BossKeyPressed = false;
    } else {
        n.LobbyTitle = QString::fromUtf8(kDefaultLobbyTitle);
    }
    // If the lobby window cannot be restored, start-up stops here, with no bus window and no shown
    // window.
    if (!net::RestoreLobbyWindow(ctx))
        return;

    // On the bus under its caption, so the lobby finds it; showing it minimises the lobby.
    bus_ = std::make_unique<platform::BusWindow>(windowTitle(), this);
    show();
    // show() runs showEvent and Form_Resize, and Form_Resize sets ended_ when the lobby cannot be
    // minimised; the rest of start-up is then skipped.
    if (ended_)
        return;

    hooks.InitTableLayout();
    c.hand.custom[0].seat = 0;
    t.FirstStart = true;
    n.OtherExitCancel = false;
    // The window procedure needs bus_, which exists only from this point in Form_Load.
    installWindowProc();
    ctx.TimerBong.setEnabled(true);
}

void MainForm::installWindowProc()
{
    // Installed at most once. The previous procedure is kept so the new one can chain to it and
    // Form_Unload can put it back.
    if (!bus_ || windowProcInstalled_)
        return;
    previousProc_ = bus_->setWindowProc(
        [this](const platform::WindowHandle &hwnd, uint32_t msg, int32_t wParam, int32_t lParam) {
            return net::WindowProc(*net_, previousProc_, hwnd, msg, wParam, lParam);
        });
    windowProcInstalled_ = true;
}

void MainForm::Form_Resize()
{
    TableState &t = client_.table;
    // Minimising hides the exchange window, unloads the speak boxes and stops the sound, and
    // nothing else.
    if (isMinimized()) {
        hooks.HideExchangeWindow();
        net_->hooks.UnloadSpeakBoxes();
        media::StopSound(client_);
        return;
    }
    platform::BringToFront(*this);
    if (!net::MinimizeLobbyWindow(*net_)) {
        ended_ = true;
        return;
    }
    t.TimeoutCount = 0;
    // Coming back from the boss key restores the saved turn seconds; the boss key sequences had
    // set them to 0.
    if (t.BossKey) {
        t.BossKey = false;
        client_.net.NextTurnSeconds = t.NextTurnSecondsSaved;
    }
    client_.net.BossKeyHidden = false;
    // Plug-in buffs are repositioned only while the plug-in is loaded.
    if (t.Prop_GameDllState > 0 && net_->PropObj)
        net_->PropObj->FixBuffPos();
    hooks.HideExchangeWindow();
}

void MainForm::Form_Unload()
{
    net::NetContext &ctx = *net_;
    for (const char *name : kDialogsUnloadedOnClose) {
        const QString dialog = QString::fromLatin1(name);
        // These two dialogs are held by the network context and unloaded there; every other name
        // goes through the UnloadDialog hook.
        if (dialog == QLatin1String("frmOtherExit")) {
            if (ctx.frmOtherExit)
                ctx.frmOtherExit->Unload();
        } else if (dialog == QLatin1String("frmReconnect")) {
            if (ctx.frmReconnect)
                ctx.frmReconnect->Unload();
        } else {
            hooks.UnloadDialog(dialog);
        }
    }
    // The earlier window procedure is put back before the plug-in and the sound are shut down.
    if (windowProcInstalled_ && bus_) {
        bus_->setWindowProc(previousProc_);
        windowProcInstalled_ = false;
    }
    if (client_.table.Prop_GameDllState > 0)
        ctx.hooks.PropExit(1);
    ctx.PropObj.reset();
    if (client_.media.VoiceOn)
        media::StopSound(client_);
    // The program is ended only after the lobby window has been restored.
    if (!net::RestoreLobbyWindow(ctx))
        return;
    platform::EndProgram(0);
}

void MainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore, and are ignored here; only
    // the program's own show loads the picture and runs the resize.
    if (event->spontaneous())
        return;
    // The decoded picture is used only when the small-table layout has not already filled Pic1.
    // get() waits for an unfinished decode, and afterwards valid() is false, so the picture is
    // taken once only.
    if (Pic1->pixmap().isNull() && tableImage_.valid()) {
        QImage image = tableImage_.get();
        Pic1->setPixmap(image.isNull() ? FeltPicture(QSize(kDesignWidth, kDesignHeight))
                                       : QPixmap::fromImage(std::move(image)));
    }
    Form_Resize();
    shown_ = true;
}

void MainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a real size change after the first show, while visible and not minimised, re-runs
    // Form_Resize.
    if (shown_ && isVisible() && !isMinimized() && event->oldSize().isValid() &&
        event->oldSize() != event->size())
        Form_Resize();
}

void MainForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A minimise or restore after the first show reaches Form_Resize here.
    if (event->type() == QEvent::WindowStateChange && shown_)
        Form_Resize();
}

void MainForm::closeEvent(QCloseEvent *event)
{
    // The close is always accepted.
    event->accept();
    // The platform may deliver the close twice; the program has ended after the first.
    if (unloaded_)
        return;
    unloaded_ = true;
    Form_Unload();
}

} // namespace quorvane::table
