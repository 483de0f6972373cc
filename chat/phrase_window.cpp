/*
 * Runs the quick-phrase popup: two phrase lists stacked at one spot and filled from the context's
 * loaded phrases, two tab pictures whose GIFs mark the active list, and a close label. Label
 * clicks arrive through the window's event filter. A double-click hands the list number, the row
 * and the chat box text to SendPhrase. On success the resulting text goes back to the chat box,
 * the window hides and focus returns to the box. imgword2_Click toggles the window, first hiding
 * the talk window and the emoticon picker if they are loaded.
 */
#include "chat/phrase_window.h"

#include "chat/chat_context.h"
#include "chat/chat_send.h"
#include "chat/emoticon_picker.h"
#include "chat/talk_window.h"
#include "media/picture_resources.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>

namespace quorvane::chat {

namespace {
// Window size in pixels; both lists fill it below the tab row, with a 6-pixel margin.
constexpr int kWidth = 220, kHeight = 200;
} // namespace

PhraseWindow::PhraseWindow(ChatContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx)
{
    setObjectName(QStringLiteral("huifu"));
    resize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("PhraseWindow{background:#2b4a3a;}"));
    Picture1 = new QLabel(this);
    Picture1->setGeometry(6, 4, 80, 22);
    Picture2 = new QLabel(this);
    Picture2->setGeometry(88, 4, 80, 22);
    Label1 = new QLabel(QStringLiteral("×"), this);
    Label1->setGeometry(kWidth - 20, 4, 16, 18);
    Label1->setStyleSheet(QStringLiteral("color:#f0e0b0;"));
    // QLabel has no click signal, so the three labels are watched here and their mouse releases
    // are routed by eventFilter.
    for (QLabel *l : {Picture1, Picture2, Label1}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    List1 = new QListWidget(this);
    List2 = new QListWidget(this);
    List2->setToolTip(QStringLiteral("双击后发送你想说的话"));
    const PhraseLists &lists = ctx.phrases();
    List1->addItems(lists.List1);
    List2->addItems(lists.List2);
    for (QListWidget *l : {List1, List2}) {
        l->setGeometry(6, 28, kWidth - 12, kHeight - 34);
        // One lambda per list captures the list, so both double-click signals share one handler
        // and pass 1 or 2.
        connect(l, &QListWidget::itemDoubleClicked, this,
                [this, l] { List_DblClick(l == List1 ? 1 : 2); });
    }
    // Starts on list 2, which also loads the matching tab pictures.
    showList(2);
}

void PhraseWindow::showList(int list)
{
    List1->setVisible(list == 1);
    List2->setVisible(list == 2);
    // Each tab picture gets one of two GIF resources, chosen by which list is active, so the tabs
    // show the current selection.
    media::LoadGifRes(list == 1 ? 846 : 847, QStringLiteral("GIF"), Picture1);
    media::LoadGifRes(list == 1 ? 849 : 848, QStringLiteral("GIF"), Picture2);
}

// Acts only when list 2 is hidden, so clicking the tab that is already active reloads nothing.
void PhraseWindow::Picture1_Click()
{
    if (List2->isHidden())
        showList(2);
}

void PhraseWindow::Picture2_Click()
{
    if (List1->isHidden())
        showList(1);
}

void PhraseWindow::List_DblClick(int list)
{
    QListWidget *l = list == 1 ? List1 : List2;
    if (l->count() == 0)
        return;
    // An unset text callback gives an empty box; whatever box holds after SendPhrase is what gets
    // written back.
    QString box = ctx_.chatBoxText ? ctx_.chatBoxText() : QString();
    // On failure the window stays open and the chat box is left unchanged.
    if (!SendPhrase(ctx_, list, l->currentRow(), box))
        return;
    if (ctx_.setChatBoxText)
        ctx_.setChatBoxText(box);
    hide();
    if (ctx_.focusChatBox)
        ctx_.focusChatBox();
}

bool PhraseWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Picture1)
            Picture1_Click();
        else if (watched == Picture2)
            Picture2_Click();
        else if (watched == Label1)
            hide();
    }
    // The release is not consumed; the base filter still sees it.
    return QWidget::eventFilter(watched, event);
}

void imgword2_Click(ChatContext &ctx)
{
    if (ctx.talkLoaded())
        ctx.talk().hide();
    if (ctx.pickerLoaded())
        ctx.picker().hide();
    PhraseWindow &w = ctx.phraseWindow();
    // Three cases: hidden, so place at the popup corner and show on list 2; shown on list 2, so
    // hide; shown on list 1, so switch to list 2.
    if (w.isHidden()) {
        PlacePopup(ctx, w);
        // Set before show(), since changing a shown widget's window flags hides it.
        w.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w.show();
        w.showList(2);
    } else if (!w.List2->isHidden()) {
        w.hide();
    } else {
        w.showList(2);
    }
}

} // namespace quorvane::chat
