/*
 * Fills and places the floating player card for a seat, starts a whisper to another seat, and sets
 * the tooltips and hover states of the table's smaller controls. Each function is a free handler
 * that takes the MainForm and reads the client's per-seat Detail records and table flags through
 * it. Tou_MouseMove is the only caller here of both PlayerCardPlace and FillPlayerCard. It places
 * the card before it fills and shows it.
 */
#include "table/player_card.h"

#include "core/client.h"
#include "media/picture_resources.h"
#include "table/main_form.h"
#include "table/rule_dialog.h"
#include "table/table_controls.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

namespace quorvane::table {

namespace {

const char *const kMemberLevels[7] = {"非会员",   "初级会员", "高级会员", "白银会员",
                                      "黄金会员", "铂金会员", "钻石会员"};

// Prints twelve decimals, then strips the trailing zeros and a dot left bare. For example, 1500
// gives "1500.000000000000" and then "1500"; 2.5 ends as "2.5"; 0 ends as "0".
QString Number(double v)
{
    return QString::number(v, 'f', 12).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The leading number of a Tag text, as the table's buttons keep it.
int TagNumber(const QWidget *w)
{
    // Reads only the leading digits, so "1a" gives 1, and an empty or non-numeric Tag gives 0.
    const QString tag = w->property("Tag").toString().trimmed();
    int n = 0;
    for (QChar c : tag) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

QPoint PlayerCardPlace(int index, QPoint window, const QRect &pic1, double scaleX)
{
    const QPoint table = window + pic1.topLeft();
    if (index == 0)
        return QPoint(table.x(),
                      int(std::lround(table.y() + (scaleX < 1.0 ? 0.3 : 0.42) * pic1.height())));
    // The width is multiplied before the integer division by three. For a width of 800, seat 2
    // gets 266 and seat 3 gets 533.
    const long third = std::lround(double(index - 1) * pic1.width()) / 3;
    return QPoint(int(table.x() + third), int(std::lround(table.y() + 0.11 * pic1.height())));
}

void FillPlayerCard(const UserDetail &d, std::array<QString, 9> &lines)
{
    lines[0] = d.username;
    lines[1] = d.sex != 0 ? QStringLiteral("男") : QStringLiteral("女");
    lines[2] = d.cardTitle;
    lines[3] = Number(d.points);
    // No else branch, so a level outside 0..6 keeps whatever lines[4] held before.
    for (int level = 0; level <= 6; ++level) {
        if (d.member == level)
            lines[4] = QString::fromUtf8(kMemberLevels[level]);
    }
    lines[5] = QString::number(d.count1);
    lines[6] = QString::number(d.count2);
    lines[7] = QString::number(d.wins);
    lines[8] = QString::number(d.losses);
}

void Tou_MouseMove(MainForm &f, int index)
{
    if (index < 0 || index > 3)
        return;
    const UserDetail &d = f.client().net.Detail[size_t(index)];
    TableDialogs &dialogs = f.dialogs();
    if (d.username.isEmpty() || dialogs.dialogVisible(QStringLiteral("Information")))
        return;
    InformationDialog &card = dialogs.information();
    card.move(PlayerCardPlace(index, f.pos(), f.Pic1->geometry(), f.client().table.ScaleX));
    // The lines start from the card's current texts so that FillPlayerCard can leave the member
    // line unchanged when the level is unknown.
    std::array<QString, 9> lines;
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = card.Inf[i]->text();
    FillPlayerCard(d, lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Plain text keeps a user name from being read as rich-text markup.
        card.Inf[i]->setTextFormat(Qt::PlainText);
        card.Inf[i]->setText(lines[i]);
    }
    card.showInFront();
}

void Tou_Click(MainForm &f, int index)
{
    Client &c = f.client();
    // Whispers go only to the other seats, 1..3, and only while a game is on.
    if (!c.table.InGame || index < 1 || index > 3)
        return;
    const QString name = c.net.Detail[size_t(index)].username;
    auto *box = qobject_cast<QLineEdit *>(f.Chat);
    if (name.isEmpty() || !box)
        return;
    ChatState &chat = c.chat;
    const QString prefix = QStringLiteral("你对") + name + QStringLiteral("说: ");
    chat.WhisperText = box->text();
    chat.WhisperSeat = c.hand.custom[size_t(index)].seat;
    // The old prefix is removed by its length from the front of the text. For example, "你对A说: hi"
    // becomes "hi" and then "你对B说: hi". An empty old prefix removes nothing.
    if (!box->text().isEmpty() && chat.WhisperText.contains(chat.WhisperTo))
        chat.WhisperText.remove(0, chat.WhisperTo.size());
    chat.WhisperTo = prefix;
    box->setText(chat.WhisperTo + chat.WhisperText);
    // The cursor goes to the end so typing continues after the old message.
    box->setCursorPosition(int(box->text().size()));
    box->setFocus();
}

void DiceDoublingTip(MainForm &f)
{
    // A zero flag leaves the existing tooltips untouched.
    if (f.client().table.isRoundMutiple == 0)
        return;
    const QString tip = QStringLiteral("骰子加倍 ×") + f.lblDifen1->text();
    f.imgBeishu1->setToolTip(tip);
    f.lblDifen1->setToolTip(tip);
}

void WealthDoublingTip(MainForm &f)
{
    if (f.client().net.isWealthMutiple == 0)
        return;
    const QString tip = QStringLiteral("财富加倍 ×") + f.lbwealth->text();
    f.Imgwealth->setToolTip(tip);
    f.lbwealth->setToolTip(tip);
}

void imgLocation_MouseMove(MainForm &f)
{
    // Each button that is still marked as hovered gets its first picture back and its mark
    // cleared. Buttons that are not hovered are left alone.
    if (f.BankHover) {
        f.BankHover = false;
        ShowPicture(f.Bank, 450);
    }
    if (TagNumber(f.imgword1) == 1) {
        f.imgword1->setProperty("Tag", QStringLiteral("0"));
        ShowPicture(f.imgword1, 660);
    }
    if (TagNumber(f.imgword2) == 1) {
        f.imgword2->setProperty("Tag", QStringLiteral("0"));
        ShowPicture(f.imgword2, 664);
    }
}

void Pic2_Click(MainForm &f)
{
    for (const char *name : {"Talk", "huifu", "Score", "Hero", "VosSet", "frmExit", "frmBiaoqing"})
        f.dialogs().hideDialog(QString::fromLatin1(name));
}

} // namespace quorvane::table
