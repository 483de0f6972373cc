/*
 * Builds the history window: a hand-number list Num and four seat Grade lists side by side, and
 * for each seat a bold red running-total label, a head picture and a name, plus two close targets.
 * The constructor wires every list's currentRowChanged into selectRow, which sets that row on all
 * five lists while syncing_ keeps the resulting signals from re-entering. Double-clicks are
 * re-emitted as rowDoubleClicked with the kind of list they came from. Releases on a close target
 * are consumed by the event filter and become closeClicked, and the owner fills the lists and
 * totals through the public pointers.
 */
#include "table/record_dialog.h"

#include "media/picture_resources.h"
#include "table/dialog_art.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace quorvane::table {

namespace {

// Column i belongs to seat i. The Grade frames and the Grade lists use the same left and width, so
// each painted frame sits exactly under its list; the sum labels have their own slightly different
// spans.
constexpr int kGradeLeft[4] = {2130, 4050, 6000, 8010};
constexpr int kGradeWidth[4] = {1770, 1800, 1860, 1770};
constexpr int kSumLeft[4] = {2070, 4035, 5940, 7995};
constexpr int kSumWidth[4] = {1845, 1815, 1935, 1785};
constexpr int kTouLeft[4] = {2760, 4680, 6660, 8640};
constexpr int kIdLeft[4] = {2700, 4680, 6600, 8640};
constexpr int kCloseCross = 448;

} // namespace

RecordDialog::RecordDialog(QWidget *owner)
    : DialogWindow(QStringLiteral("Hero"), QStringLiteral("英雄榜"), QSize(666, 482), owner)
{
    // Any mouse button drags the history, also on its names and head pictures.
    setDragButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    // The first frame has the same rectangle as Num, so the frame drawn on the background lines up
    // with the list made below.
    std::vector<QRect> frames{QRect(Tw(210), Tw(1440), Tw(1770), Tw(4695))};
    for (int i = 0; i < 4; ++i)
        frames.push_back(QRect(Tw(kGradeLeft[i]), Tw(1440), Tw(kGradeWidth[i]), Tw(4695)));
    // Two captions lie outside the lists: one 26 pixels above Num's frame (22 high), and one on
    // the totals row at the sum labels' top.
    setBackground(
        art::Panel(size(), QStringLiteral("英 雄 榜"), frames,
                   {{QRect(Tw(210), Tw(1440) - 26, Tw(1770), 22), QStringLiteral("局数")},
                    {QRect(Tw(210), Tw(6525), Tw(1770), Tw(375)), QStringLiteral("总计")}}));

    Num = MakeDialogList(this, QStringLiteral("Num"), QRect(Tw(210), Tw(1440), Tw(1770), Tw(4695)),
                         10.5, QColor(0, 0, 0));
    Num->setToolTip(QStringLiteral("单击所在行的局数可查看具体的胡牌信息"));
    for (int i = 0; i < 4; ++i) {
        QListWidget *g =
            MakeDialogList(this, QStringLiteral("Grade%1").arg(i),
                           QRect(Tw(kGradeLeft[i]), Tw(1440), Tw(kGradeWidth[i]), Tw(4695)), 10.5,
                           QColor(0, 0, 0));
        Grade[size_t(i)] = g;

        // Plain text, so a total caption set by the settlement is never read as markup.
        auto *sum = new QLabel(this);
        sum->setObjectName(QStringLiteral("sunScore%1").arg(i));
        sum->setTextFormat(Qt::PlainText);
        sum->setAlignment(Qt::AlignCenter);
        sum->setGeometry(Tw(kSumLeft[i]), Tw(6525), Tw(kSumWidth[i]), Tw(375));
        QFont f = sum->font();
        f.setPointSize(12);
        f.setBold(true);
        sum->setFont(f);
        QPalette pal = sum->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
        sum->setPalette(pal);
        sunScore[size_t(i)] = sum;

        auto *tou = new QLabel(this);
        tou->setObjectName(QStringLiteral("HeroTou%1").arg(i));
        tou->setGeometry(Tw(kTouLeft[i]), Tw(540), Tw(525), Tw(525));
        tou->setScaledContents(true);
        Tou[size_t(i)] = tou;
        ID[size_t(i)] = MakeNameLabel(this, QStringLiteral("HeroID%1").arg(i),
                                      QStringLiteral("玩家%1").arg(i), Tw(kIdLeft[i]), Tw(1080));
        // The head picture and name are added as drag handles, so the window can still be dragged
        // when a press lands on them.
        dragBy(tou);
        dragBy(ID[size_t(i)]);
    }
    Image1[0] = new QLabel(this);
    Image1[0]->setGeometry(Tw(9120), Tw(120), Tw(285), Tw(255));
    Image1[1] = new QLabel(this);
    Image1[1]->setGeometry(Tw(9570), Tw(150), Tw(240), Tw(240));
    Image1[1]->setScaledContents(true);
    // Only Image1[1] carries the cross picture; Image1[0] stays blank but is still a close target
    // through the filter below.
    media::LoadGifRes(kCloseCross, QStringLiteral("GIF"), Image1[1]);
    for (QLabel *target : Image1) {
        target->setCursor(Qt::PointingHandCursor);
        target->installEventFilter(this);
    }

    // A row chosen in one list is chosen in all of them.
    auto follow = [this](QListWidget *from) {
        // The list that changed is also set by selectRow, and setCurrentRow on the others fires
        // their own currentRowChanged; the syncing_ flag is what stops that from looping.
        connect(from, &QListWidget::currentRowChanged, this, [this](int row) { selectRow(row); });
    };
    follow(Num);
    for (QListWidget *g : Grade)
        follow(g);
    // The row is read from the list at double-click time, so it is -1 if that list has no current
    // row.
    connect(Num, &QListWidget::itemDoubleClicked, this,
            [this] { Q_EMIT rowDoubleClicked(Num->currentRow(), false); });
    for (QListWidget *g : Grade) {
        connect(g, &QListWidget::itemDoubleClicked, this,
                [this, g] { Q_EMIT rowDoubleClicked(g->currentRow(), true); });
    }
}

void RecordDialog::selectRow(int row)
{
    // Calls that come back through the row-change signals while the lists are being set return
    // here, so one selection sets each list exactly once.
    if (syncing_)
        return;
    syncing_ = true;
    auto select = [row](QListWidget *list) {
        // A row beyond a shorter list's end clears that list's selection instead of being clamped;
        // for example, row 5 in a list of 3 items selects nothing there.
        list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
    };
    select(Num);
    for (QListWidget *g : Grade)
        select(g);
    syncing_ = false;
}

void RecordDialog::scrollToNewest()
{
    // Only the Grade lists scroll; Num is left where it is. Empty lists are skipped because
    // item(count - 1) would not exist.
    for (QListWidget *g : Grade) {
        if (g->count() > 0)
            g->scrollToItem(g->item(g->count() - 1), QAbstractItemView::PositionAtTop);
    }
}

bool RecordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The release must fall inside the target's own rect, so pressing and sliding off does not
    // close. The release is consumed in both cases.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == Image1[0] || watched == Image1[1])) {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (qobject_cast<QWidget *>(watched)->rect().contains(m->position().toPoint()))
            Q_EMIT closeClicked();
        return true;
    }
    return DialogWindow::eventFilter(watched, event);
}

} // namespace quorvane::table
