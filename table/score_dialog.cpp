/*
 * Builds the result sheet: for each of four seat columns a scaled head picture, a name label, a
 * list for the settlement's lines and, beneath it, a red list for the final line, plus two close
 * targets. Its only behaviour is the event filter, which turns a release inside either close
 * target into closeClicked. Everything else is filled and read from outside through the public
 * arrays.
 */
#include "table/score_dialog.h"

#include "media/picture_resources.h"
#include "table/dialog_art.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace quorvane::table {

namespace {

constexpr int kTouLeft[4] = {960, 3360, 5850, 8160};
constexpr int kIdLeft[4] = {990, 3360, 5880, 8220};
// In column i, State i and State i + 4 share the left edge; their widths come from kStateWidth and
// kTotalWidth, which differ only slightly.
constexpr int kStateLeft[4] = {180, 2580, 5040, 7440};
constexpr int kStateWidth[4] = {2250, 2310, 2250, 2265};
constexpr int kTotalWidth[4] = {2250, 2295, 2250, 2265};
// The close cross of the dialogs.
constexpr int kCloseCross = 448;

} // namespace

ScoreDialog::ScoreDialog(QWidget *owner)
    : DialogWindow(QStringLiteral("Score"), QStringLiteral("战绩板"), QSize(662, 506), owner)
{
    // Each frame runs from the lines list's top to the bottom of the final-line list at Tw(6600 +
    // 795), so one frame encloses both lists of a column.
    std::vector<QRect> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(
            QRect(Tw(kStateLeft[i]), Tw(1545), Tw(kStateWidth[i]), Tw(6600 + 795) - Tw(1545)));
    setBackground(art::Panel(size(), QStringLiteral("战 绩"), frames));

    for (int s = 0; s < 4; ++s) {
        auto *tou = new QLabel(this);
        tou->setObjectName(QStringLiteral("ScoreTou%1").arg(s));
        tou->setGeometry(Tw(kTouLeft[s]), Tw(525), Tw(675), Tw(615));
        tou->setScaledContents(true);
        Tou[size_t(s)] = tou;

        auto *id = MakeNameLabel(this, QStringLiteral("ScoreID%1").arg(s),
                                 QStringLiteral("玩家%1").arg(s), Tw(kIdLeft[s]), Tw(1155));
        ID[size_t(s)] = id;
    }
    for (int i = 0; i < 4; ++i) {
        State[size_t(i)] = MakeDialogList(
            this, QStringLiteral("State%1").arg(i),
            QRect(Tw(kStateLeft[i]), Tw(1545), Tw(kStateWidth[i]), Tw(4890)), 9, QColor(0, 0, 0));
        // The final-line list sits at Tw(6600) below the lines list and uses red text at 10.5
        // points, against 9 points for the lines.
        State[size_t(i + 4)] =
            MakeDialogList(this, QStringLiteral("State%1").arg(i + 4),
                           QRect(Tw(kStateLeft[i]), Tw(6600), Tw(kTotalWidth[i]), Tw(795)), 10.5,
                           QColor(255, 0, 0));
    }
    Image1[0] = new QLabel(this);
    Image1[0]->setGeometry(Tw(8880), Tw(90), Tw(315), Tw(255));
    Image1[1] = new QLabel(this);
    Image1[1]->setGeometry(Tw(9510), Tw(135), Tw(240), Tw(240));
    Image1[1]->setScaledContents(true);
    // Only Image1[1] carries the cross picture, but both targets get the pointing cursor and the
    // filter.
    media::LoadGifRes(kCloseCross, QStringLiteral("GIF"), Image1[1]);
    for (QLabel *target : Image1) {
        target->setCursor(Qt::PointingHandCursor);
        target->installEventFilter(this);
    }
}

bool ScoreDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == Image1[0] || watched == Image1[1])) {
        const auto *m = static_cast<QMouseEvent *>(event);
        // The release counts only inside the target's rect; it is consumed whether or not it
        // closes.
        if (qobject_cast<QWidget *>(watched)->rect().contains(m->position().toPoint()))
            Q_EMIT closeClicked();
        return true;
    }
    return DialogWindow::eventFilter(watched, event);
}

} // namespace quorvane::table
