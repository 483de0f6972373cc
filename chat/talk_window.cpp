/*
 * Runs the chat log window and the helpers that feed and toggle it. Notices and received chat
 * lines are wrapped into the list and scrolled into view. Notices also go to the strip, cut to 45
 * characters. Alt-then-C closes the window through a two-flag state that lives with the table and
 * is only referenced here. PlacePopup puts the window's lower right corner at the context's popup
 * corner.
 */
#include "chat/talk_window.h"

#include "chat/chat_context.h"
#include "chat/phrase_window.h"
#include "core/line_list.h"
#include "core/text_helpers.h"
#include "media/picture_resources.h"
#include "net/chat_receive.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace quorvane::chat {

namespace {
// Twips of the design, as pixels.
constexpr int kWidth = 4755 / 15, kHeight = 2505 / 15;
// Internal key codes that eventFilter maps Qt's Alt and C onto before calling Text1_KeyDown.
constexpr int kAlt = 18, kC = 67;
} // namespace

TalkWindow::TalkWindow(std::array<int16_t, 2> &keyPairState, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), KeyPairState(keyPairState)
{
    // Dragged by its body, like every borderless dialog.
    drag_.grip(*this);
    setWindowTitle(QStringLiteral("聊天"));
    setObjectName(QStringLiteral("Talk"));
    resize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("TalkWindow{background:#2b4a3a;}"));
    Label1 = new QLabel(this);
    Label1->setGeometry(0, 0, kWidth, 18);
    Label1->setText(QStringLiteral("  聊天"));
    Label1->setStyleSheet(QStringLiteral("color:#f0e0b0;background:#1c3328;"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);
    Text1 = new LineList(this);
    Text1->setGeometry(180 / 15, 315 / 15, 4395 / 15, 2010 / 15);
    Text1->installEventFilter(this);
}

// Alt sets flag 0, C sets flag 1, and any other key clears both. The window hides once both are
// set, in either order, as long as no other key comes between them.
void TalkWindow::Text1_KeyDown(int key)
{
    if (key == kAlt)
        KeyPairState[0] = 1;
    else if (key == kC)
        KeyPairState[1] = 1;
    else
        KeyPairState = {0, 0};
    if (KeyPairState[0] == 1 && KeyPairState[1] == 1) {
        KeyPairState = {0, 0};
        hide();
    }
}

bool TalkWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The strip's release is consumed after hiding.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        hide();
        return true;
    }
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        Text1_KeyDown(k->key() == Qt::Key_Alt ? kAlt : k->key() == Qt::Key_C ? kC : k->key());
    }
    return QWidget::eventFilter(watched, event);
}

void AddTalkText(ChatContext &ctx, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    LineList *list = ctx.talk().Text1;
    ListAddWrapped(list, text, kTalkWidth);
    // Scrolls only when the list has lines.
    if (list->count() > 0)
        list->scrollToBottom();
    // The strip gets the unwrapped text, cut to its first kStripChars characters.
    net::AddStripLine(ctx.net.hooks.view(), text.left(kStripChars));
}

void AddChatLogLine(ChatContext &ctx, const QString &text)
{
    LineList *list = ctx.talk().Text1;
    ListAddWrapped(list, text, kChatLogWidth);
    if (list->count() > 0)
        list->scrollToBottom();
}

// With no corner callback the window stays where it is. Example: corner (800,600) and the 317x167
// log gives (483,433).
void PlacePopup(ChatContext &ctx, QWidget &window)
{
    if (!ctx.popupCorner)
        return;
    const QPoint c = ctx.popupCorner();
    window.move(c.x() - window.width(), c.y() - window.height());
}

void Lbchat_Click(ChatContext &ctx)
{
    TalkWindow &talk = ctx.talk();
    if (talk.isVisible()) {
        talk.hide();
        return;
    }
    PlacePopup(ctx, talk);
    // The phrase window is hidden only when it has been loaded.
    if (ctx.phraseWindowLoaded())
        ctx.phraseWindow().hide();
    talk.show();
    talk.raise();
}

} // namespace quorvane::chat
