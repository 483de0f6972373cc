#include "table/table_hover.h"

#include "media/controls/inode_pic.h"
#include "media/picture_resources.h"
#include "table/main_form.h"
#include "table/table_controls.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QMouseEvent>

namespace quorvane::table {

namespace {

constexpr int kBankHoverPicture = 451;
constexpr int kJadeExchHoverPicture = 561;

// A side button whose Tag is not "0" shows its hover picture: its normal one back.
void TagNormal(QLabel *button, int picture)
{
    if (!button || button->property("Tag").toString() == QLatin1String("0"))
        return;
    button->setProperty("Tag", QStringLiteral("0"));
    ShowPicture(button, picture);
}

int Res(const QString &id)
{
    return media::ResIdValue(id);
}

} // namespace

void Pic1_MouseMove(MainForm &f)
{
    Client &c = f.client();
    TableState &t = c.table;
    const auto &anNiu = c.media.AnNiuResId;
    const auto &operation = c.media.OperationResId;

    TagNormal(f.bt_chipinfo_close, 448);
    TagNormal(f.ImgJadeExch, 560);
    TagNormal(f.ImgJadeTask, 680);
    if (f.BankHover) {
        f.BankHover = false;
        ShowPicture(f.Bank, 450);
    }

    // The play buttons: while the player leads, hint and pass keep their disabled pictures.
    for (size_t i = 0; i < t.OperationHover.size(); ++i) {
        if (!t.OperationHover[i])
            continue;
        t.OperationHover[i] = false;
        ShowPicture(f.Operation[0], Res(operation[0]));
        if (c.hand.formerType != 0) {
            ShowPicture(f.Operation[1], Res(operation[3]));
            ShowPicture(f.Operation[2], Res(operation[7]));
        }
    }

    // The table buttons; the start button by the face it wears.
    for (size_t i = 0; i < t.AnNiuHover.size(); ++i) {
        if (!t.AnNiuHover[i])
            continue;
        t.AnNiuHover[i] = false;
        size_t entry = i <= 1 ? 2 * i : 2 * i + 2;
        if (i == 2)
            entry = t.Ju_num < 1 && t.FirstStart ? 4 : 6;
        ShowPicture(f.AnNiu[i], Res(anNiu[entry]));
    }

    TableDialogs &d = f.dialogs();
    if (d.dialogVisible(QStringLiteral("Information")))
        d.hideDialog(QStringLiteral("Information"));
}

void Bank_MouseMove(MainForm &f)
{
    if (f.BankHover)
        return;
    ShowPicture(f.Bank, kBankHoverPicture);
    f.BankHover = true;
}

void ImgJadeExch_MouseMove(MainForm &f)
{
    ShowPicture(f.ImgJadeExch, kJadeExchHoverPicture);
    f.ImgJadeExch->setProperty("Tag", QStringLiteral("1"));
}

TableHover::TableHover(MainForm &form) : QObject(&form), form_(form), table_(form.Pic1)
{
    form.Pic1->setMouseTracking(true);
    form.Pic1->installEventFilter(this);
    for (QWidget *button :
         {static_cast<QWidget *>(form.Bank), static_cast<QWidget *>(form.ImgJadeExch)}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

bool TableHover::eventFilter(QObject *watched, QEvent *event)
{
    // Only moves read the window: other events also come while the window is torn down.
    if (event->type() != QEvent::MouseMove)
        return false;
    if (watched == form_.Bank)
        Bank_MouseMove(form_);
    else if (watched == form_.ImgJadeExch)
        ImgJadeExch_MouseMove(form_);
    // A move that a control on the table let through is over that control, not the table.
    if (watched == table_ &&
        !table_->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
        Pic1_MouseMove(form_);
    return false;
}

} // namespace quorvane::table
