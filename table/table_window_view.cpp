#include "table/table_window_view.h"

#include "media/picture_resources.h"
#include "media/web_panel.h"
#include "net/other_exit.h"
#include "table/exit_dialog.h"
#include "table/main_form.h"
#include "table/record_dialog.h"
#include "table/result_dialogs.h"
#include "table/score_dialog.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QListWidget>

namespace quorvane::table {

TableWindowView::TableWindowView(MainForm &form) : form_(form) {}

QWidget *TableWindowView::control(net::Ctl c, int index) const
{
    using net::Ctl;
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
        return seat(form_.ucAni_BBQS);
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
        return net::OtherExitDialog(form_.net()).Label1;
    case Ctl::Words:
        return form_.Words;
    case Ctl::DW_Image:
        return form_.DW_Image;
    case Ctl::Speak:
        return index >= 0 && index < int(form_.Speak.size()) ? form_.Speak[size_t(index)] : nullptr;
    case Ctl::ImgShowMatch:
        return form_.ImgShowMatch;
    case Ctl::ImgShowSort:
        return form_.ImgShowSort;
    case Ctl::Pic_matchDetail:
        return form_.Pic_matchDetail;
    case Ctl::Pic_sortDetail:
        return form_.Pic_sortDetail;
    case Ctl::ImgOpenMatchBtn:
        return form_.ImgOpenMatchBtn;
    // The result dialogs are made (hidden) when a record handler first writes to them.
    case Ctl::ScoreTou:
        return seat(form_.dialogs().results().score().Tou);
    case Ctl::ScoreID:
        return seat(form_.dialogs().results().score().ID);
    case Ctl::HeroTou:
        return seat(form_.dialogs().results().hero().Tou);
    case Ctl::HeroID:
        return seat(form_.dialogs().results().hero().ID);
    }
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
    if (auto *label = qobject_cast<QLabel *>(control(c, index))) {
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
        p.setColor(QPalette::WindowText, colour);
        w->setPalette(p);
    }
}

void TableWindowView::setFontSize(net::Ctl c, int index, int points)
{
    if (QWidget *w = control(c, index); w && points > 0) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
}

void TableWindowView::setPicture(net::Ctl c, int index, const net::Picture &picture)
{
    auto *label = qobject_cast<QLabel *>(control(c, index));
    if (!label)
        return;
    switch (picture.source) {
    case net::Picture::Source::None:
        label->setPixmap(QPixmap());
        break;
    case net::Picture::Source::Resource:
        media::LoadGifRes(picture.id, QStringLiteral("GIF"), label);
        break;
    case net::Picture::Source::Face:
        if (picture.id >= 0 && picture.id < int(form_.client().media.TouResId.size()))
            media::LoadGifRes(media::ResIdValue(form_.client().media.TouResId[size_t(picture.id)]),
                              QStringLiteral("GIF"), label);
        break;
    }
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
    if (c == net::Ctl::WebBrowser1)
        form_.WebBrowser1->Navigate(url);
    else if (c == net::Ctl::WebBrowser2)
        form_.WebBrowser2->Navigate(url);
}

QStringList TableWindowView::sysmsgLines(int list) const
{
    QStringList out;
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
    form_.Sysmsg[size_t(list)]->scrollToBottom();
}

net::WindowState TableWindowView::windowState() const
{
    if (form_.isMinimized())
        return net::WindowState::Minimised;
    if (form_.isMaximized())
        return net::WindowState::Maximised;
    return net::WindowState::Normal;
}

void TableWindowView::restoreWindow()
{
    form_.showNormal();
    form_.raise();
    form_.activateWindow();
}

void TableWindowView::resetExitDialog()
{
    TableDialogs &d = form_.dialogs();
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

void TableWindowView::showOtherExit()
{
    net::ShowOtherExit(form_.net(), form_.geometry());
}

bool TableWindowView::shuffleTimerEnabled() const
{
    return form_.TimerShuffle.Enabled();
}

void TableWindowView::startShuffleTimer()
{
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
    return form_.Pic1 ? form_.Pic1->width() : 0;
}

QLabel *TableWindowView::tileLabel(int index)
{
    if (!IsTileImage(index) || !form_.Pic1)
        return nullptr;
    QLabel *&label = tiles_[size_t(index)];
    if (!label) {
        label = new QLabel(form_.Pic1);
        label->setObjectName(QStringLiteral("MJ_Image%1").arg(index));
        label->setScaledContents(true);
        label->hide();
    }
    return label;
}

bool TableWindowView::loadTilePicture(int index, int resourceId)
{
    QLabel *label = tileLabel(index);
    return label && media::LoadGifRes(resourceId, QStringLiteral("GIF"), label) == 1;
}

void TableWindowView::setTileVisible(int index, bool visible)
{
    if (QLabel *label = tileLabel(index))
        label->setVisible(visible);
}

bool TableWindowView::tileVisible(int index) const
{
    return IsTileImage(index) && tiles_[size_t(index)] && !tiles_[size_t(index)]->isHidden();
}

QRectF TableWindowView::tileGeometry(int index) const
{
    return IsTileImage(index) ? tileRects_[size_t(index)] : QRectF();
}

void TableWindowView::setTileGeometry(int index, const QRectF &rect)
{
    QLabel *label = tileLabel(index);
    if (!label)
        return;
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
