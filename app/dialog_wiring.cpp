#include "app/dialog_wiring.h"

#include "chat/chat_context.h"
#include "chat/chat_send.h"
#include "chat/emoticon_picker.h"
#include "chat/phrase_window.h"
#include "chat/talk_window.h"
#include "media/picture_resources.h"
#include "net/lobby_link.h"
#include "table/main_form.h"
#include "table/result_dialogs.h"
#include "table/settlement_hooks.h"
#include "table/table_dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace quorvane {

namespace {

// A key typed on the table picture moves the focus to the chat box (the key itself is not
// typed there).
class TypingOnTable : public QObject
{
public:
    TypingOnTable(chat::ChatContext &chat, QObject *parent) : QObject(parent), chat_(chat) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (!k->text().isEmpty() || k->key() == Qt::Key_Escape)
                chat::Pic1_KeyPress(chat_, k->key() == Qt::Key_Escape ? 27 : k->key());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    chat::ChatContext &chat_;
};

// A picture of the table that acts on a click (released over it) and, when given, shows its
// hover picture once when the mouse comes over it (Tag "0" becomes "1"); the table puts the
// normal picture back when the mouse passes over the location picture.
class TablePictureButton : public QObject
{
public:
    TablePictureButton(QWidget *picture, std::function<void()> click, int hoverPicture = 0)
        : QObject(picture), click_(std::move(click)), hover_(hoverPicture)
    {
        picture->setMouseTracking(true);
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *picture = static_cast<QWidget *>(watched);
        // A click on the picture is its own: the table beneath does not see it.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() == Qt::LeftButton && picture->rect().contains(m->position().toPoint()))
                click_();
            return true;
        }
        if (event->type() == QEvent::MouseMove && hover_ > 0 && picture->isEnabled() &&
            picture->property("Tag").toString() == QLatin1String("0")) {
            picture->setProperty("Tag", QStringLiteral("1"));
            media::LoadGifRes(hover_, QStringLiteral("GIF"), picture);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> click_;
    int hover_;
};

// The chat log in its place, topmost, shown.
void ShowTalkOnTop(chat::ChatContext &chat)
{
    chat::TalkWindow &talk = chat.talk();
    talk.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    chat::PlacePopup(chat, talk);
    talk.show();
    talk.raise();
}

} // namespace

void InstallTableDialogs(table::MainForm &window, chat::ChatContext &chat)
{
    net::NetContext &net = window.net();
    table::TableDialogs &dialogs = window.dialogs();
    table::InstallSettlementHooks(net.hooks, net.client, &dialogs.results());
    net.hooks.ClearResultDialogs = [&dialogs](int seat) {
        dialogs.results().clearForReset(seat);
    };

    // The window's close unloads the dialogs; names another module owns go on to it.
    window.hooks.UnloadDialog = [&dialogs, next = window.hooks.UnloadDialog](const QString &name) {
        if (!dialogs.unloadDialog(name))
            next(name);
    };

    table::TableChatHooks &h = dialogs.chat;
    h.AnNiu1_Click = [&chat] {
        if (chat.talkLoaded() && chat.talk().isVisible())
            chat.talk().hide();
        else
            ShowTalkOnTop(chat);
    };
    h.OpenTalk = [&chat] {
        ShowTalkOnTop(chat);
    };
    h.Lbchat_Click = [&chat] {
        chat::Lbchat_Click(chat);
    };
    h.imgword1_Click = [&chat] {
        chat::imgword1_Click(chat);
    };
    h.imgword2_Click = [&chat] {
        chat::imgword2_Click(chat);
    };
    h.SendChatLine = [&chat] {
        if (!chat.chatBoxText || !chat.setChatBoxText)
            return;
        QString box = chat.chatBoxText();
        if (chat::SendChatBox(chat, box))
            chat.setChatBoxText(box);
    };
    h.HideChatWindow = [&chat](const QString &name) {
        return chat.hideWindow(name);
    };
    h.UnloadChatWindow = [&chat](const QString &name) {
        return chat.unloadWindow(name);
    };
    h.ChatWindowVisible = [&chat](const QString &name) {
        return chat.windowVisible(name);
    };

    // F1 in the chat box: the boss key hides the game and keeps it minimised.
    chat.bossKey = [&window, &dialogs, &net] {
        Client &c = window.client();
        c.table.BossKey = true;
        c.net.BossKeyHidden = true;
        dialogs.unloadDialog(QStringLiteral("Information"));
        dialogs.unloadDialog(QStringLiteral("frmExit"));
        for (const char *name : {"Talk", "VosSet", "Hero", "Score", "rule", "frmBiaoqing"})
            dialogs.hideDialog(QString::fromLatin1(name));
        window.showMinimized();
        c.net.NextTurnSeconds = 0;
        net::MinimizeLobbyWindow(net);
    };

    // The table's chat openers: the emoticon picker, the quick phrases, the chat log.
    if (window.imgword1)
        new TablePictureButton(
            window.imgword1, [&h] { h.imgword1_Click(); }, 662);
    if (window.imgword2)
        new TablePictureButton(
            window.imgword2, [&h] { h.imgword2_Click(); }, 666);
    if (window.Lbchat)
        new TablePictureButton(window.Lbchat, [&h] { h.Lbchat_Click(); });

    window.Pic1->setFocusPolicy(Qt::ClickFocus);
    window.Pic1->installEventFilter(new TypingOnTable(chat, window.Pic1));
}

} // namespace quorvane
