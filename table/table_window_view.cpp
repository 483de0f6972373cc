/*
 * Implements the table view interface over the table window, so that record handlers and leave
 * paths can change controls by name and index rather than by widget. Nearly every per-control call
 * first resolves its widget through control(), which returns null for an unknown name, an index
 * out of range or an absent child; setters then do nothing and getters return an empty value. Tile
 * calls work on the MJ_Image labels and keep each tile's fractional rectangle in tileRects_ beside
 * the rounded widget geometry. Window-level calls pass through to the form, its dialogs, its
 * timers and the client's table state.
 */
#include "table/table_window_view.h"

#include "media/controls/animation.h"
#include "media/controls/apng.h"
#include "media/controls/inode_pic.h"
#include "media/gif/uc_ani_gif.h"
#include "media/picture_resources.h"
#include "media/web_panel.h"
#include "net/other_exit.h"
#include "platform/window_front.h"
#include "platform/window_owner.h"
#include "table/exit_dialog.h"
#include "table/main_form.h"
#include "table/record_dialog.h"
#include "table/result_dialogs.h"
#include "table/score_dialog.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

namespace quorvane::table {

// Only a reference to the form is kept, so the form must outlive this view.
TableWindowView::TableWindowView(MainForm &form) : form_(form) {}

QWidget *TableWindowView::control(net::Ctl c, int index) const
{
    using net::Ctl;
    // Bounds-checks the four-seat label arrays: index 0 to 3 gives that seat's label, while -1 or
    // 4 gives null.
    auto seat = [index](const std::array<QLabel *, 4> &controls) -> QWidget * {
        return index >= 0 && index < 4 ? controls[size_t(index)] : nullptr;
    };
    switch (c) {
    case Ctl::Tou:
        return seat(form_.Tou);
    case Ctl::OK:
        return seat(form_.OK);
    case Ctl::Nid:
        return seat(form_.Nid);
    case Ctl::Cash:
        return seat(form_.Cash);
    case Ctl::Level:
        return seat(form_.Level);
    case Ctl::lbl_score:
        return seat(form_.lbl_score);
    case Ctl::lbl_sort:
        return seat(form_.lbl_sort);
    case Ctl::ucAni_BBQS:
        // Arrays that are not four labels carry their own bounds: four entries here, three for
        // lbfont, two for imgsezi.
        return index >= 0 && index < 4 ? form_.ucAni_BBQS[size_t(index)] : nullptr;
    case Ctl::lbfont:
        return index >= 0 && index < 3 ? form_.lbfont[size_t(index)] : nullptr;
    case Ctl::Time_Img:
        return form_.Time_Img;
    case Ctl::Number:
        return form_.Number;
    case Ctl::lblBeishu:
        return form_.lblBeishu;
    case Ctl::Imgwealth:
        return form_.Imgwealth;
    case Ctl::lbwealth:
        return form_.lbwealth;
    case Ctl::ImgShuffle:
        return form_.ImgShuffle;
    case Ctl::LblShuffle:
        return form_.LblShuffle;
    case Ctl::WebBrowser1:
        return form_.WebBrowser1;
    case Ctl::WebBrowser2:
        return form_.WebBrowser2;
    case Ctl::OtherExitLabel:
        // Taken from the other-exit dialog of the form's net object, not from the form's own
        // controls.
        return net::OtherExitDialog(form_.net()).Label1;
    case Ctl::Words:
        return form_.Words;
    case Ctl::DW_Image:
        return form_.DW_Image;
    case Ctl::Speak:
        // Bounded by the container's current size rather than a fixed count.
        return index >= 0 && index < int(form_.Speak.size()) ? form_.Speak[size_t(index)] : nullptr;
    // The result dialogs are made (hidden) when a record handler first writes to them.
    case Ctl::Operation:
        return index >= 0 && index < 3 ? form_.Operation[size_t(index)] : nullptr;
    case Ctl::Zhuang:
        return form_.Zhuang;
    case Ctl::lblDifen1:
        return form_.lblDifen1;
    case Ctl::imgBeishu1:
        return form_.imgBeishu1;
    case Ctl::imgsezi:
        return index >= 0 && index < 2 ? form_.imgsezi[size_t(index)] : nullptr;
    case Ctl::Picture_ani1:
        return form_.Picture_ani1;
    case Ctl::Picture_ani2:
        return form_.Picture_ani2;
    case Ctl::Picture_ani3:
        return form_.Picture_ani3;
    case Ctl::APNG_Jadefinish:
        return form_.APNG_Jadefinish;
    case Ctl::APNG_JadeKuang:
        return form_.APNG_JadeKuang;
    case Ctl::APNG_prize:
        return form_.APNG_prize;
    case Ctl::APNG_JadeNum:
        // upperBound reports size minus one for this array and for APNG_prizenum, matching these
        // checks.
        return index >= 0 && index < int(form_.APNG_JadeNum.size())
                   ? form_.APNG_JadeNum[size_t(index)]
                   : nullptr;
    case Ctl::APNG_prizenum:
        return index >= 0 && index < int(form_.APNG_prizenum.size())
                   ? form_.APNG_prizenum[size_t(index)]
                   : nullptr;
    case Ctl::Img_chip_bt: // the chip button lies on the shop's prize bar
        // Looked up by object name among Pic1's children; null when Pic1 has no child with that
        // name.
        return form_.Pic1->findChild<QWidget *>(QStringLiteral("Img_chip_bt"));
    case Ctl::ScoreTou:
        return seat(form_.dialogs().results().score().Tou);
    case Ctl::ScoreID:
        return seat(form_.dialogs().results().score().ID);
    case Ctl::HeroTou:
        return seat(form_.dialogs().results().hero().Tou);
    case Ctl::HeroID:
        return seat(form_.dialogs().results().hero().ID);
    }
    // Reached only for a name the switch does not list.
    return nullptr;
}

void TableWindowView::setVisible(net::Ctl c, int index, bool visible)
{
    if (QWidget *w = control(c, index))
        w->setVisible(visible);
}

bool TableWindowView::isVisible(net::Ctl c, int index) const
{
    const QWidget *w = control(c, index);
    // Tests the widget's own hidden flag, so a control not hidden itself counts as visible even
    // while an ancestor is hidden; a missing control counts as not visible.
    return w && !w->isHidden();
}

void TableWindowView::setEnabled(net::Ctl c, int index, bool enabled)
{
    if (QWidget *w = control(c, index))
        w->setEnabled(enabled);
}

void TableWindowView::bringToFront(net::Ctl c, int index)
{
    if (QWidget *w = control(c, index))
        w->raise();
}

void TableWindowView::setCaption(net::Ctl c, int index, const QString &text)
{
    // Controls that are not labels are skipped silently.
    if (auto *label = qobject_cast<QLabel *>(control(c, index))) {
        // Plain text, so markup in a caption shows literally instead of being rendered.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
}

QString TableWindowView::caption(net::Ctl c, int index) const
{
    const auto *label = qobject_cast<const QLabel *>(control(c, index));
    return label ? label->text() : QString();
}

void TableWindowView::setTextColour(net::Ctl c, int index, const QColor &colour)
{
    if (QWidget *w = control(c, index)) {
        QPalette p = w->palette();
        // A countdown sets its colour every second: an unchanged colour repaints nothing.
        bool same = true;
        // setColor below writes all three colour groups, so the call is skipped only when each
        // group already has a set WindowText brush equal to the new colour.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            same = same && p.isBrushSet(group, QPalette::WindowText) &&
                   p.color(group, QPalette::WindowText) == colour;
        if (same)
            return;
        p.setColor(QPalette::WindowText, colour);
        w->setPalette(p);
        // A colour named in the label's style sheet would win over the palette.
        static const QRegularExpression kSheetColour(QStringLiteral("(^|[;\\s])color:[^;]*;?"));
        QString sheet = w->styleSheet();
        if (sheet.contains(kSheetColour)) {
            sheet.replace(kSheetColour, QStringLiteral("\\1color: %1;").arg(colour.name()));
            w->setStyleSheet(sheet);
        }
    }
}

void TableWindowView::setFontSize(net::Ctl c, int index, int points)
{
    // A size of zero or less is ignored, and the widget keeps its font.
    if (QWidget *w = control(c, index); w && points > 0) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
}

void TableWindowView::setPicture(net::Ctl c, int index, const net::Picture &picture)
{
    QWidget *target = control(c, index);
    // Tested before the null check; a null target fails the cast and falls through. Any source
    // other than Resource clears the player.
    if (auto *player = qobject_cast<ucAniGIF *>(target)) {
        // An emoticon plays from its GIF bytes; no picture empties the player.
        if (picture.source == net::Picture::Source::Resource)
            player->LoadAnimatedGIF_Array(media::LoadResBytes(picture.id));
        else
            player->setAnimatedGIF({});
        return;
    }
    if (!target)
        return;
    switch (picture.source) {
    case net::Picture::Source::None:
        // Clears a label's pixmap or an inode_pic's mouse picture; other widget types are left
        // unchanged.
        if (auto *label = qobject_cast<QLabel *>(target))
            label->setPixmap(QPixmap());
        else if (auto *button = qobject_cast<media::inode_pic *>(target))
            button->setMouseOriPic(QPixmap());
        break;
    case net::Picture::Source::Resource:
        media::LoadGifRes(picture.id, QStringLiteral("GIF"), target);
        break;
    case net::Picture::Source::Face:
        // A face id indexes the client's TouResId list. For example, id 3 loads
        // ResIdValue(TouResId[3]), while an id outside the list changes nothing.
        if (picture.id >= 0 && picture.id < int(form_.client().media.TouResId.size()))
            media::LoadGifRes(media::ResIdValue(form_.client().media.TouResId[size_t(picture.id)]),
                              QStringLiteral("GIF"), target);
        break;
    }
}

void TableWindowView::sendToBack(net::Ctl c, int index)
{
    if (QWidget *w = control(c, index))
        w->lower();
}

void TableWindowView::setTag(net::Ctl c, int index, const QString &tag)
{
    // Stored as the dynamic property "Tag", which reading code must query under that exact name.
    if (QWidget *w = control(c, index))
        w->setProperty("Tag", tag);
}

int TableWindowView::upperBound(net::Ctl c) const
{
    // The highest valid index for the two variable-length arrays, which is -1 when an array is
    // empty. Every other name gives -1.
    if (c == net::Ctl::APNG_JadeNum)
        return int(form_.APNG_JadeNum.size()) - 1;
    if (c == net::Ctl::APNG_prizenum)
        return int(form_.APNG_prizenum.size()) - 1;
    return -1;
}

QRect TableWindowView::geometry(net::Ctl c, int index) const
{
    const QWidget *w = control(c, index);
    return w ? w->geometry() : QRect();
}

void TableWindowView::setGeometry(net::Ctl c, int index, const QRect &rect)
{
    if (QWidget *w = control(c, index))
        w->setGeometry(rect);
}

void TableWindowView::navigate(net::Ctl c, const QString &url)
{
    // Names other than the two browsers are ignored.
    if (c == net::Ctl::WebBrowser1)
        form_.WebBrowser1->Navigate(url);
    else if (c == net::Ctl::WebBrowser2)
        form_.WebBrowser2->Navigate(url);
}

QStringList TableWindowView::sysmsgLines(int list) const
{
    QStringList out;
    // Only lists 0 and 1 exist; any other number gives an empty result, and the clear and add
    // calls do nothing for it.
    if (list != 0 && list != 1)
        return out;
    const QListWidget *w = form_.Sysmsg[size_t(list)];
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}

void TableWindowView::sysmsgClear(int list)
{
    if (list == 0 || list == 1)
        form_.Sysmsg[size_t(list)]->clear();
}

void TableWindowView::sysmsgAdd(int list, const QString &line)
{
    if (list != 0 && list != 1)
        return;
    form_.Sysmsg[size_t(list)]->addItem(line);
    // Scrolls so the newest line is in view.
    form_.Sysmsg[size_t(list)]->scrollToBottom();
}

net::WindowState TableWindowView::windowState() const
{
    // Minimised is tested first, so it wins over a maximised flag.
    if (form_.isMinimized())
        return net::WindowState::Minimised;
    if (form_.isMaximized())
        return net::WindowState::Maximised;
    return net::WindowState::Normal;
}

void TableWindowView::restoreWindow()
{
    // The window is restored before it is brought forward.
    showNormal();
    takeFocus();
}

void TableWindowView::showNormal()
{
    form_.showNormal();
}

void TableWindowView::takeFocus()
{
    platform::BringToFront(form_);
}

void TableWindowView::resetExitDialog()
{
    TableDialogs &d = form_.dialogs();
    // With no exit dialog loaded there is nothing to reset. Otherwise it returns to its first
    // picture, with Image1 shown and Images 2 and 3 hidden.
    if (!d.exitLoaded())
        return;
    ExitDialog &exit = d.exitDialog();
    exit.Image1->show();
    exit.Image2->hide();
    exit.Image3->hide();
}

bool TableWindowView::exitDialogVisible() const
{
    return form_.dialogs().exitVisible();
}

void TableWindowView::unloadExitDialog()
{
    form_.dialogs().unloadExit();
}

void TableWindowView::centreScoreDialog()
{
    form_.dialogs().results().centreResultDialog();
}

void TableWindowView::showScoreDialog()
{
    form_.dialogs().showScore();
}

bool TableWindowView::windowEnabled() const
{
    return form_.isEnabled();
}

void TableWindowView::setWindowEnabled(bool enabled)
{
    form_.setEnabled(enabled);
}

void TableWindowView::stopTableAnimation()
{
    media::TableAnimation(form_.client()).Play(false, 1000, false);
}

void TableWindowView::playStartAnimation(const QRect &rect, int frameMs)
{
    // Picture_ani1 is placed before the countdown starts on it; the frame interval is applied to
    // Timer_ani after the start call.
    form_.Picture_ani1->setGeometry(rect);
    media::PlayTableCountdown(form_.client(), media::TimerLink::To(&form_.Timer_ani),
                              form_.Picture_ani1, form_.Picture_ani2, form_.Picture_ani3);
    form_.Timer_ani.setInterval(frameMs);
}

void TableWindowView::showOtherExit()
{
    // The dialog is given the form as owner before it is shown at the form's geometry.
    platform::SetWindowOwner(net::OtherExitDialog(form_.net()), &form_);
    net::ShowOtherExit(form_.net(), form_.geometry());
}

bool TableWindowView::shuffleTimerEnabled() const
{
    return form_.TimerShuffle.Enabled();
}

void TableWindowView::startShuffleTimer()
{
    // Restarts the shuffle text at entry 0 and shows it before the timer runs, so the label does
    // not wait 300 ms for its first text; ShuffleText must hold at least one entry.
    form_.client().table.ShuffleIndex = 0;
    form_.LblShuffle->setText(form_.client().table.ShuffleText[0]);
    form_.TimerShuffle.setInterval(300);
    form_.TimerShuffle.setEnabled(true);
}

void TableWindowView::stopShuffleTimer()
{
    form_.TimerShuffle.setEnabled(false);
}

} // namespace quorvane::table

namespace quorvane::table {

double TableWindowView::playAreaWidth() const
{
    // Gives 0 when the form has no Pic1.
    return form_.Pic1 ? form_.Pic1->width() : 0;
}

QLabel *TableWindowView::tileLabel(int index)
{
    // IsTileImage bounds the index for every tile call below.
    return IsTileImage(index) ? form_.MJ_Image[size_t(index)] : nullptr;
}

bool TableWindowView::loadTilePicture(int index, int resourceId)
{
    QLabel *label = tileLabel(index);
    // True only when the label exists and the loader returns 1.
    return label && media::LoadGifRes(resourceId, QStringLiteral("GIF"), label) == 1;
}

void TableWindowView::setTileVisible(int index, bool visible)
{
    if (QLabel *label = tileLabel(index))
        label->setVisible(visible);
}

void TableWindowView::setTileEnabled(int index, bool enabled)
{
    if (QLabel *label = tileLabel(index))
        label->setEnabled(enabled);
}

bool TableWindowView::tileVisible(int index) const
{
    // Uses the label's own hidden flag, as isVisible does.
    return IsTileImage(index) && !form_.MJ_Image[size_t(index)]->isHidden();
}

QRectF TableWindowView::tileGeometry(int index) const
{
    // Returns the stored fractional rectangle, not the widget's rounded geometry; a tile never
    // placed gives an empty QRectF.
    return IsTileImage(index) ? tileRects_[size_t(index)] : QRectF();
}

void TableWindowView::setTileGeometry(int index, const QRectF &rect)
{
    QLabel *label = tileLabel(index);
    if (!label)
        return;
    // The exact rectangle is kept and the widget gets it rounded to whole pixels, so the layout
    // code reads back the fractions it stored rather than the rounded values.
    tileRects_[size_t(index)] = rect;
    label->setGeometry(rect.toRect());
}

void TableWindowView::tileToFront(int index)
{
    if (QLabel *label = tileLabel(index))
        label->raise();
}

void TableWindowView::tileToBack(int index)
{
    if (QLabel *label = tileLabel(index))
        label->lower();
}

} // namespace quorvane::table
