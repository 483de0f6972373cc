/*
 * Runs the lobby window. It shows each message the bus delivers to it, lets the user send one of
 * four requests to the client window found by caption, and turns the client's reply into text
 * based on the request recorded in asked_. request sets asked_ before delivering, and windowProc
 * clears it once answerText recognises a reply. Every message is still passed on to the previous
 * window procedure. The window can also start the client as a child process and stop it, with
 * stopping_ marking a stop it asked for.
 */
#include "lobby_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace quorvane::lobby {

// Items are split on "$" after trimming. When there are at least 13 and item 10 reads as the
// number 1 ("1", "1.0" or " 1 "), item 12 is the caption. Otherwise, for example when item 10 is
// 0, the default is returned.
QString ClientTitleFromLine(const QString &line)
{
    const QStringList items = line.trimmed().split(QLatin1Char('$'));
    if (items.size() > 12) {
        bool ok = false;
        const double flag = items.at(10).trimmed().toDouble(&ok);
        if (ok && flag == 1.0)
            return items.at(12);
    }
    return QStringLiteral("qvane");
}

LobbyWindow::LobbyWindow(const QString &title, const QString &clientTitle)
    : clientTitle_(clientTitle)
{
    setWindowTitle(title);
    resize(360, 300);
    auto *layout = new QVBoxLayout(this);
    auto *heading =
        new QLabel(QStringLiteral("<b>%1</b> (stand-in lobby)").arg(title.toHtmlEscaped()));
    state_ = new QLabel(QStringLiteral("client window: %1").arg(clientTitle_));
    log_ = new QListWidget;
    layout->addWidget(heading);
    layout->addWidget(state_);
    layout->addWidget(log_, 1);
    auto *buttons = new QHBoxLayout;
    // Each button captures its message code by value. These are the codes answerText compares
    // asked_ against.
    const struct
    {
        const char *label;
        uint32_t msg;
    } requests[] = {
        {"In hand?", 0x465}, {"Leave", 0x303}, {"Force leave", 0x400}, {"Reconnect", 0x16}};
    for (const auto &r : requests) {
        auto *button = new QPushButton(QString::fromLatin1(r.label));
        const uint32_t msg = r.msg;
        connect(button, &QPushButton::clicked, this, [this, msg] { request(msg); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // The bus window is registered under the lobby's title. Its previous procedure is kept so
    // windowProc can pass every message on.
    bus_ = std::make_unique<platform::BusWindow>(title, this);
    previous_ = bus_->setWindowProc(
        [this](const platform::WindowHandle &hwnd, uint32_t msg, int32_t wParam, int32_t lParam) {
            return windowProc(hwnd, msg, wParam, lParam);
        });
}

LobbyWindow::~LobbyWindow()
{
    stopClient();
}

int32_t LobbyWindow::windowProc(const platform::WindowHandle &hwnd, uint32_t msg, int32_t wParam,
                                int32_t lParam)
{
    // The line is flushed at once, so it is in the log even if the lobby is killed afterwards.
    std::fprintf(messageLog_, "recv 0x%x %d %d\n", msg, wParam, lParam);
    std::fflush(messageLog_);
    log_->addItem(QStringLiteral("%1  0x%2 %3 %4")
                      .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
                      .arg(msg, 0, 16)
                      .arg(wParam)
                      .arg(lParam));
    const QString answer = answerText(msg);
    if (!answer.isEmpty()) {
        // Clearing asked_ means only the first matching reply is put into words; later messages
        // are only logged.
        asked_ = 0;
        state_->setText(answer);
        log_->addItem(answer);
    }
    log_->scrollToBottom();
    // Restore and minimise are the default procedure's.
    return platform::CallWindowProc(previous_, hwnd, msg, wParam, lParam);
}

QString LobbyWindow::answerText(uint32_t msg) const
{
    // The same message reads differently depending on the question. 0x400 means no hand after the
    // question, but a completed leave after either leave request.
    if (asked_ == 0x465) {
        if (msg == 0x465)
            return QStringLiteral("In hand? yes: a hand is in progress");
        if (msg == 0x400)
            return QStringLiteral("In hand? no: no hand is in progress");
    } else if (asked_ == 0x303 || asked_ == 0x400) {
        if (msg == 0x400)
            return QStringLiteral("Leave: the client has left the table");
        if (msg == 0x465)
            return QStringLiteral("Leave refused: a hand is in progress");
        if (msg == 0x466)
            return QStringLiteral("Leave refused: a login is under way");
    }
    return QString();
}

void LobbyWindow::request(uint32_t msg)
{
    const platform::WindowHandle client = platform::FindWindow(clientTitle_);
    // asked_ is set before delivery, so a reply handled during or after the send is matched to
    // this request.
    asked_ = msg;
    // The question is sent and waited for, as a lobby asks it; the client answers by a
    // message of its own, handled when it arrives.
    bool delivered = false;
    // Only the question is sent and waited for; the other requests are posted. When no window is
    // found, delivered stays false and the failure is logged.
    if (client && msg == 0x465)
        platform::SendMessage(client, msg, 0, 0, &delivered);
    else if (client)
        delivered = platform::PostMessage(client, msg, 0, 0);
    if (!delivered) {
        asked_ = 0;
        log_->addItem(QStringLiteral("no window \"%1\"").arg(clientTitle_));
    }
}

bool LobbyWindow::launch(const QString &program, const QString &line)
{
    // Parented to the window, so the QProcess object goes with it, and the destructor's stopClient
    // ends the process first.
    client_ = new QProcess(this);
    client_->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(client_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // The client ending by itself with 0, or on our own stop, is a normal end.
        if (stopping_ || (status == QProcess::NormalExit && code == 0))
            return;
        std::fprintf(stderr, "quorvane-lobby: client %s with %d\n",
                     status == QProcess::NormalExit ? "exited" : "crashed", code);
    });
    client_->start(program, {line});
    // Waits up to five seconds for the program to start; on failure it prints Qt's error text and
    // returns false.
    if (!client_->waitForStarted(5000)) {
        std::fprintf(stderr, "quorvane-lobby: cannot start %s: %s\n", qPrintable(program),
                     qPrintable(client_->errorString()));
        return false;
    }
    return true;
}

void LobbyWindow::stopClient()
{
    if (!client_ || client_->state() == QProcess::NotRunning)
        return;
    // stopping_ is set before terminate so the finished handler takes this end as normal. The
    // process gets three seconds after SIGTERM, then is killed and given one more second.
    stopping_ = true;
    client_->terminate();
    if (!client_->waitForFinished(3000)) {
        client_->kill();
        client_->waitForFinished(1000);
    }
}

} // namespace quorvane::lobby
