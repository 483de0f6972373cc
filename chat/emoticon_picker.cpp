/*
 * A frameless tool window for picking an animated emoticon, eight cells to a page over three
 * pages; the pick is sent through SendEmoticon. The event filter watches each control and the
 * panel behind them, and turns a matching left press and release into a click. It drives the page
 * buttons and the tab picture directly. It also swaps the page buttons' pictures as the mouse
 * enters and leaves them, with the Tag property holding the hover state. The cells fire their own
 * Click signal afterward and act only when takeClick confirms the filter saw the whole click.
 */
#include "chat/emoticon_picker.h"

#include "chat/chat_context.h"
#include "chat/chat_send.h"
#include "chat/phrase_window.h"
#include "chat/talk_window.h"
#include "media/gif/uc_ani_gif.h"
#include "media/picture_resources.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <utility>

namespace quorvane::chat {

namespace {

int Px(int twips)
{
    // Converts twips at 15 per pixel, rounded, so the window width 5235 becomes 349.
    return qRound(twips / 15.0);
}

// Cell origins in twips, with column i % 4 and row i / 4. Cell 5 sits at Px(1485), Px(1905) = 99,
// 127 and is Px(1050) by Px(1080) = 70 by 72.
constexpr int kLefts[4] = {285, 1485, 2700, 3900};
constexpr int kTops[2] = {660, 1905};

} // namespace

EmoticonPicker::EmoticonPicker(ChatContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmBiaoqing"));
    setWindowTitle(QStringLiteral("动态表情"));
    setFixedSize(Px(5235), Px(3225));
    Pic_staticBQ = new QWidget(this);
    Pic_staticBQ->setGeometry(rect());
    Pic_staticBQ->hide();
    Pic_dynamicBQ = new QWidget(this);
    Pic_dynamicBQ->setGeometry(rect());
    Pic_dynamicBQ->setStyleSheet(QStringLiteral("background:#2b4a3a;"));
    Pic_dynamicBQ->setMouseTracking(true);
    Pic_dynamicBQ->installEventFilter(this);
    for (int i = 0; i < kEmoticonCells; ++i) {
        auto *cell = new ucAniGIF(Pic_dynamicBQ);
        cell->setGeometry(Px(kLefts[i % 4]), Px(kTops[i / 4]), Px(1050), Px(1080));
        cell->installEventFilter(this);
        // A cell acts on its Click only when the event filter recorded a full press and release on
        // that cell while the picker was shown.
        connect(cell, &ucAniGIF::Click, this, [this, i, cell] {
            if (takeClick(cell))
                Cell_Click(i);
        });
        ucAni_DBQ[size_t(i)] = cell;
    }
    Img_dd = new QLabel(Pic_dynamicBQ);
    Img_dd->setObjectName(QStringLiteral("Img_dd"));
    media::LoadGifRes(767, QStringLiteral("GIF"), Img_dd);
    // As large as its picture, so the tab's caption is not cut.
    Img_dd->setGeometry(QRect(QPoint(8, 6), Img_dd->pixmap().size().expandedTo(QSize(60, 24))));
    Img_dd->installEventFilter(this);
    Cmd_Dpp = new QLabel(Pic_dynamicBQ);
    Cmd_Dpp->setGeometry(Px(5235) - 112, 8, 40, 22);
    Cmd_Dnp = new QLabel(Pic_dynamicBQ);
    Cmd_Dnp->setGeometry(Px(5235) - 48, 8, 40, 22);
    for (QLabel *b : {Cmd_Dpp, Cmd_Dnp}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
        // Tag "0" means the button shows its normal picture and "1" its hover picture. The
        // mouse-move handlers switch once each way.
        b->setProperty("Tag", QStringLiteral("0"));
    }
    Lbl_Dcp = new QLabel(Pic_dynamicBQ);
    Lbl_Dcp->setGeometry(Px(5235) - 68, 8, 18, 22);
    Lbl_Dcp->setAlignment(Qt::AlignCenter);
    Lbl_Dcp->setStyleSheet(QStringLiteral("color:#f0e0b0;"));
    Label_tishi = new QLabel(QStringLiteral("使用一次动态表情，扣除50金币"), Pic_dynamicBQ);
    Label_tishi->setGeometry(8, height() - 22, width() - 16, 18);
    Label_tishi->setStyleSheet(QStringLiteral("color:#f0e0b0;"));

    // Page 1 starts with the back button disabled and the forward button enabled.
    setButton(Cmd_Dpp, 772, false);
    setButton(Cmd_Dnp, 773, true);
    curpage = 1;
    loadPage();
}

void EmoticonPicker::setButton(QLabel *button, int picture, bool enabled)
{
    button->setEnabled(enabled);
    media::LoadGifRes(picture, QStringLiteral("GIF"), button);
}

void EmoticonPicker::loadPage()
{
    for (int i = 0; i < kEmoticonCells; ++i) {
        ucAniGIF *cell = ucAni_DBQ[size_t(i)];
        cell->setAnimatedGIF({});
        // Ids continue across pages, so page 3 holds ids 17 to 24 and only 17 and 18 load a
        // picture. The rest stay blank after the reset above.
        const int id = (curpage - 1) * kEmoticonCells + i + 1;
        if (id <= 18)
            cell->LoadAnimatedGIF_Array(media::LoadResBytes(kEmoticonPictureBase + id));
    }
    Lbl_Dcp->setText(QString::number(curpage));
}

void EmoticonPicker::Cmd_Dnp_Click()
{
    if (!Cmd_Dnp->isEnabled() || curpage >= kEmoticonPages)
        return;
    ++curpage;
    loadPage();
    setButton(Cmd_Dpp, 769, true);
    // The back button is enabled after any forward step. The forward button is disabled, with its
    // own picture, only on the last page.
    if (curpage == kEmoticonPages)
        setButton(Cmd_Dnp, 776, false);
    else
        setButton(Cmd_Dnp, 774, true);
}

void EmoticonPicker::Cmd_Dpp_Click()
{
    if (!Cmd_Dpp->isEnabled() || curpage <= 1)
        return;
    --curpage;
    loadPage();
    if (curpage == 1)
        setButton(Cmd_Dpp, 772, false);
    else
        setButton(Cmd_Dpp, 770, true);
    setButton(Cmd_Dnp, 773, true);
}

void EmoticonPicker::Cell_Click(int cell)
{
    // The picker stays open when SendEmoticon refuses, for instance during the 7000 ms wait or
    // with too little gold.
    if (SendEmoticon(ctx_, curpage, cell))
        hide();
}

void EmoticonPicker::Cmd_Dpp_MouseMove()
{
    if (Cmd_Dpp->isEnabled() && Cmd_Dpp->property("Tag").toString() == QLatin1String("0")) {
        Cmd_Dpp->setProperty("Tag", QStringLiteral("1"));
        media::LoadGifRes(770, QStringLiteral("GIF"), Cmd_Dpp);
    }
}

void EmoticonPicker::Cmd_Dnp_MouseMove()
{
    if (Cmd_Dnp->isEnabled() && Cmd_Dnp->property("Tag").toString() == QLatin1String("0")) {
        Cmd_Dnp->setProperty("Tag", QStringLiteral("1"));
        media::LoadGifRes(774, QStringLiteral("GIF"), Cmd_Dnp);
    }
}

void EmoticonPicker::Pic_dynamicBQ_MouseMove()
{
    // Moving over the bare panel puts any hovered, enabled button back to its normal picture.
    for (auto [b, normal] : {std::pair{Cmd_Dpp, 769}, std::pair{Cmd_Dnp, 773}}) {
        if (b->isEnabled() && b->property("Tag").toString() == QLatin1String("1")) {
            b->setProperty("Tag", QStringLiteral("0"));
            media::LoadGifRes(normal, QStringLiteral("GIF"), b);
        }
    }
}

bool EmoticonPicker::takeClick(QObject *control)
{
    // Clears clickOn_ whatever the result, so one recorded click serves at most one Click signal.
    // A null control never matches.
    return std::exchange(clickOn_, nullptr) == control && control;
}

void EmoticonPicker::showEvent(QShowEvent *event)
{
    // Both showing and hiding drop the recorded press and click, so neither carries over into the
    // next showing.
    pressedOn_ = clickOn_ = nullptr;
    QWidget::showEvent(event);
}

void EmoticonPicker::hideEvent(QHideEvent *event)
{
    pressedOn_ = clickOn_ = nullptr;
    QWidget::hideEvent(event);
}

bool EmoticonPicker::eventFilter(QObject *watched, QEvent *event)
{
    // Only a press and a release that both land on the same control of the shown picker
    // pick: the click that opened it, or a press from before it showed, picks nothing.
    const bool control = watched != Pic_dynamicBQ;
    if (control && (event->type() == QEvent::MouseButtonPress ||
                    event->type() == QEvent::MouseButtonDblClick)) {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::LeftButton)
            pressedOn_ = isVisible() ? watched : nullptr;
    } else if (control && event->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(event);
        // The recorded press is consumed here, and the release must also fall inside that
        // control's rectangle.
        const bool pressedHere =
            m->button() == Qt::LeftButton && std::exchange(pressedOn_, nullptr) == watched &&
            isVisible() &&
            static_cast<QWidget *>(watched)->rect().contains(m->position().toPoint());
        // The cells act on their own release, which comes after this.
        clickOn_ = pressedHere ? watched : nullptr;
        // A release that is not a click still passes on to the base filter and to the control.
        if (!pressedHere)
            return QWidget::eventFilter(watched, event);
        if (watched == Cmd_Dnp)
            Cmd_Dnp_Click();
        else if (watched == Cmd_Dpp)
            Cmd_Dpp_Click();
        else if (watched == Img_dd)
            Pic_staticBQ->hide();
    } else if (event->type() == QEvent::MouseMove) {
        if (watched == Cmd_Dnp)
            Cmd_Dnp_MouseMove();
        else if (watched == Cmd_Dpp)
            Cmd_Dpp_MouseMove();
        else if (watched == Pic_dynamicBQ)
            Pic_dynamicBQ_MouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

void imgword1_Click(ChatContext &ctx)
{
    // The log and phrase windows are hidden only if they are already built, so opening the picker
    // does not create them.
    if (ctx.talkLoaded())
        ctx.talk().hide();
    if (ctx.phraseWindowLoaded())
        ctx.phraseWindow().hide();
    EmoticonPicker &p = ctx.picker();
    // When hidden, the picker is placed, kept on top and shown with the animated panel, and the
    // tab picture changes while the tab is disabled. When shown with the panel, it closes;
    // otherwise only the panel comes back.
    if (p.isHidden()) {
        PlacePopup(ctx, p);
        p.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        p.show();
        p.Pic_dynamicBQ->show();
        p.Img_dd->setEnabled(false);
        media::LoadGifRes(768, QStringLiteral("GIF"), p.Img_dd);
    } else if (p.Pic_dynamicBQ->isVisible()) {
        p.hide();
    } else {
        p.Pic_dynamicBQ->show();
    }
}

} // namespace quorvane::chat
