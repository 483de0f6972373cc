/*
 * A one-line edit that passes the table's chat keys through the chat send functions and keeps the
 * shared chat context in step with its text and focus. The constructor gives the context three
 * closures: read the text, set the text and take the focus. The destructor clears them while the
 * context still exists, so later calls through the context find them empty. Keys go to
 * Chat_KeyPress or Chat_KeyDown before the normal editing or instead of it. textChanged then lets
 * Chat_Change rewrite the box after a Backspace into the whisper prefix.
 */
#include "chat/chat_box.h"

#include "chat/chat_context.h"
#include "chat/chat_send.h"

#include <QKeyEvent>

namespace quorvane::chat {

ChatBox::ChatBox(ChatContext &ctx, QWidget *parent) : QLineEdit(parent), ctx_(&ctx)
{
    setObjectName(QStringLiteral("Chat"));
    connect(this, &QLineEdit::textChanged, this, &ChatBox::onChange);
    ctx.chatBoxText = [this] {
        return text();
    };
    ctx.setChatBoxText = [this](const QString &t) {
        setText(t);
    };
    ctx.focusChatBox = [this] {
        setFocus();
    };
}

ChatBox::~ChatBox()
{
    if (ctx_) {
        ctx_->chatBoxText = nullptr;
        ctx_->setChatBoxText = nullptr;
        ctx_->focusChatBox = nullptr;
    }
}

void ChatBox::keyPressEvent(QKeyEvent *event)
{
    if (!ctx_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
        // F1 to F6 become 112 to 117, the range Chat_KeyDown accepts. Ignoring the event lets the
        // parent window see the same key.
        Chat_KeyDown(*ctx_, 112 + (key - Qt::Key_F1));
        event->ignore(); // the table window handles its keys too
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QString box = text();
        // Enter never reaches QLineEdit. The box is rewritten only when Chat_KeyPress changed its
        // copy, for instance by emptying it.
        Chat_KeyPress(*ctx_, 13, box, cursorPosition());
        if (box != text())
            setText(box);
        return;
    }
    // Every other key trims the log; Backspace also watches the whisper prefix.
    QString box = text();
    Chat_KeyPress(*ctx_, key == Qt::Key_Backspace ? 8 : 0, box, cursorPosition());
    QLineEdit::keyPressEvent(event);
}

void ChatBox::onChange()
{
    if (!ctx_)
        return;
    if (const auto rest = Chat_Change(*ctx_)) {
        // Blocks textChanged so that setting the shortened text does not run onChange again.
        const QSignalBlocker block(this);
        setText(*rest);
        setCursorPosition(int(text().size()));
    }
}

void ChatBox::focusInEvent(QFocusEvent *event)
{
    if (ctx_)
        ctx_->client.chat.ChatFocus = true;
    QLineEdit::focusInEvent(event);
}

void ChatBox::focusOutEvent(QFocusEvent *event)
{
    if (ctx_)
        ctx_->client.chat.ChatFocus = false;
    QLineEdit::focusOutEvent(event);
}

} // namespace quorvane::chat
