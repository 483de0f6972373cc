/*
 * Asks whether to leave the table, showing one of three message pictures chosen by
 * ChooseExitMessage, with OK and Cancel picture buttons. The buttons are labels driven by an event
 * filter. A move swaps in a hover picture, and each label's Tag property ("0" plain, "1" hover)
 * makes a picture load only when it changes. A left release inside a label clicks it. Confirming
 * saves props, resets client and hand state, leaves the table, unloads the dialog and then ends
 * the program or hands control back to the lobby window.
 */
#include "table/exit_dialog.h"

#include "core/waits.h"
#include "media/picture_resources.h"
#include "net/leave.h"
#include "net/lobby_link.h"
#include "platform/ending.h"
#include "table/dialog_art.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace quorvane::table {

namespace {

// Picture resource numbers for media::LoadGifRes: the plain and hover pictures of each button.
constexpr int kOk = 138, kCancel = 139, kOkHover = 140, kCancelHover = 141;

QLabel *MessagePicture(QWidget *parent, QRect box, const QStringList &lines)
{
    auto *label = new QLabel(parent);
    label->setGeometry(box);
    label->setPixmap(art::Message(box.size(), lines));
    // Mouse moves over a message fall through to the dialog body, where they reset the buttons.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

ExitMessage ChooseExitMessage(bool animationOn, bool handOn, bool watching)
{
    // The animation wins over a running hand. A watcher during a hand gets the plain question:
    // handOn true with watching true gives Question.
    if (animationOn)
        return ExitMessage::HandStarts;
    if (handOn && !watching)
        return ExitMessage::HandOn;
    return ExitMessage::Question;
}

ExitDialog::ExitDialog(net::NetContext &net, Calls calls, QWidget *owner)
    : DialogWindow(QStringLiteral("frmExit"), QStringLiteral("退出"), QSize(320, 182), owner),
      net_(net), calls_(std::move(calls))
{
    // Kept above other windows so the choice cannot be hidden behind the table.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Image1 = MessagePicture(this, QRect(Tw(960), Tw(720), Tw(2925), Tw(540)),
                            {QStringLiteral("您确定要离开游戏桌吗？")});
    Image2 = MessagePicture(this, QRect(Tw(240), Tw(600), Tw(4290), Tw(660)),
                            {QStringLiteral("游戏正在进行中，现在退出将按逃跑扣分！")});
    Image3 = MessagePicture(this, QRect(Tw(360), Tw(600), Tw(4215), Tw(1050)),
                            {QStringLiteral("游戏马上就要开始了，请不要离开！"),
                             QStringLiteral("离开后将由系统代打，并会扣分。")});
    Image2->hide();
    Image3->hide();
    pbCloseMe = new QLabel(this);
    pbCloseMe->setObjectName(QStringLiteral("pbCloseMe"));
    pbCloseMe->setGeometry(Tw(840), Tw(1680), Tw(1050), Tw(555));
    pbCancel = new QLabel(this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setGeometry(Tw(2880), Tw(1680), Tw(1050), Tw(555));
    for (QLabel *b : {pbCloseMe, pbCancel}) {
        b->setScaledContents(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMouseTracking(true);
        // Routes the labels' moves and releases through eventFilter below.
        b->installEventFilter(this);
    }
    connect(this, &DialogWindow::bodyMouseMove, this, &ExitDialog::Form_MouseMove);
    Form_Load();
}

void ExitDialog::setButton(QLabel *button, int picture, const char *tag)
{
    media::LoadGifRes(picture, QStringLiteral("GIF"), button);
    button->setProperty("Tag", QString::fromLatin1(tag));
}

void ExitDialog::Form_Load()
{
    setButton(pbCloseMe, kOk, "0");
    setButton(pbCancel, kCancel, "0");
    const TableState &t = net_.client.table;
    Image2->setVisible(t.Start_Game && !t.WatchMode);
    // While the seat-change notice is up the dialog shows on its plain ground.
    setBackground(net_.client.net.ShuffleRunning ? QPixmap() : art::Panel(size(), QString()));
}

ExitMessage ExitDialog::message() const
{
    const Client &c = net_.client;
    return ChooseExitMessage(c.net.animation_flag, c.table.Start_Game, c.table.WatchMode);
}

void ExitDialog::showMessageFor()
{
    const ExitMessage m = message();
    Image1->setVisible(m == ExitMessage::Question);
    Image2->setVisible(m == ExitMessage::HandOn);
    Image3->setVisible(m == ExitMessage::HandStarts);
}

void ExitDialog::Form_MouseMove()
{
    // Reloads only when a button shows its hover picture, not on every move over the body.
    if (pbCloseMe->property("Tag").toString() != QLatin1String("0") ||
        pbCancel->property("Tag").toString() != QLatin1String("0")) {
        setButton(pbCloseMe, kOk, "0");
        setButton(pbCancel, kCancel, "0");
    }
}

void ExitDialog::pbCloseMe_MouseMove()
{
    if (pbCloseMe->property("Tag").toString() != QLatin1String("1"))
        setButton(pbCloseMe, kOkHover, "1");
}

void ExitDialog::pbCancel_MouseMove()
{
    if (pbCancel->property("Tag").toString() != QLatin1String("1"))
        setButton(pbCancel, kCancelHover, "1");
}

void ExitDialog::pbCancel_Click()
{
    // Once leaving has started, Cancel does nothing.
    if (leaving_)
        return;
    calls_.unload();
}

void ExitDialog::pbCloseMe_Click()
{
    // The waits below handle clicks: a second confirm would run the whole sequence again.
    if (leaving_)
        return;
    leaving_ = true;
    net::NetContext &net = net_;
    Client &c = net.client;
    if (calls_.hideExchangeWindow)
        calls_.hideExchangeWindow();
    c.net.ExitingFlag = true;
    // Props are saved before the connection is torn down, with a short wait for the request to go
    // out.
    if (net::PropLoaded(net)) {
        net.PropObj->UpdataMyProp(false);
        Wait(0.25f);
    }
    // Clearing the login flag and reconnect tick only while connected keeps the reconnect logic
    // from treating the closing as a dropped link.
    if (net.Winsock1->State() == platform::sckConnected) {
        // The coming disconnection is no lost link.
        c.net.LoggedIn = false;
        c.net.ReconnectTick = 0;
    }
    c.table.BackToIdle = false;
    net::ResetClient(net);
    net::ResetHandData2(net);
    net.hooks.ClearTable();
    net::LeaveTable(net);
    // Unloaded here; this handler runs on to its end.
    const auto unload = calls_.unload;
    const auto minimise = calls_.minimiseMainWindow;
    unload();
    // With no lobby window to go back to, the program ends with code 0.
    if (!net::LobbyWindowFound(net)) {
        platform::EndProgram(0);
        return;
    }
    if (minimise)
        minimise();
    // If the lobby window cannot be restored, the animation flag stays set.
    if (!net::RestoreLobbyWindow(net))
        return;
    if (c.net.animation_flag) {
        net.hooks.view().stopTableAnimation();
        c.net.animation_flag = false;
    }
}

bool ExitDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pbCloseMe || watched == pbCancel) {
        if (event->type() == QEvent::MouseMove) {
            if (watched == pbCloseMe)
                pbCloseMe_MouseMove();
            else
                pbCancel_MouseMove();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *m = static_cast<QMouseEvent *>(event);
            // A release outside the label, after pressing and moving off, is not a click.
            if (m->button() == Qt::LeftButton &&
                static_cast<QWidget *>(watched)->rect().contains(m->position().toPoint())) {
                if (watched == pbCloseMe)
                    pbCloseMe_Click();
                else
                    pbCancel_Click();
            }
            // Every release on either button is consumed, clicked or not; presses and other events
            // go on to the base filter.
            return true;
        }
    }
    return DialogWindow::eventFilter(watched, event);
}

} // namespace quorvane::table
