/*
 * Owns the result sheet and the history dialog, both made on first use by score() and hero() with
 * the table window as owner. It serves as the settlement's view by drawing into those dialogs and
 * into the table view reached through the network hooks. Writers and toggles go through score()
 * and hero(), so they create a dialog on demand, while the const readers answer defaults until the
 * sheet exists. Hand records are reloaded through LoadJuRecord with this object as the target, and
 * closing the sheet reloads the current hand, so an older hand opened from the history does not
 * stay on it.
 */
#include "table/result_dialogs.h"

#include "media/picture_resources.h"
#include "media/sound.h"
#include "net/net_context.h"
#include "rules/hand_record.h"
#include "table/record_dialog.h"
#include "table/score_dialog.h"

#include <QLabel>
#include <QListWidget>

namespace quorvane::table {

using net::Ctl;

// Red is the low byte, green the next and blue the third, and the top byte is ignored. For
// example, 0x0000FF is pure red and 0xFF0000 pure blue.
QColor ColourOf(uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

uint32_t ValueOf(const QColor &c)
{
    // This is the inverse of ColourOf and drops alpha, so ValueOf(ColourOf(v)) gives v with its
    // top byte cleared.
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

ResultDialogs::ResultDialogs(net::NetContext &net, QWidget &main) : net_(net), main_(main) {}

ResultDialogs::~ResultDialogs() = default;

ScoreDialog &ResultDialogs::score()
{
    // The sheet is made only on the first call; every later call returns the same dialog, which
    // lives as long as this object.
    if (!score_) {
        score_ = std::make_unique<ScoreDialog>(&main_);
        // Translucent, as the sheet is over the table.
        score_->setWindowOpacity(240.0 / 255.0);
        score_->centreOver(main_);
        // The dialog is the connection's context object, so the connection ends when the dialog is
        // destroyed.
        QObject::connect(score_.get(), &ScoreDialog::closeClicked, score_.get(),
                         [this] { onScoreClose(); });
    }
    return *score_;
}

RecordDialog &ResultDialogs::hero()
{
    if (!hero_) {
        hero_ = std::make_unique<RecordDialog>(&main_);
        hero_->centreOver(main_);
        hero_->scrollToNewest();
        QObject::connect(hero_.get(), &RecordDialog::closeClicked, hero_.get(),
                         [this] { hero_->hide(); });
        QObject::connect(hero_.get(), &RecordDialog::rowDoubleClicked, hero_.get(),
                         [this](int row, bool fromGrade) { onRowDoubleClicked(row, fromGrade); });
    }
    return *hero_;
}

void ResultDialogs::loadRecord(int juNum)
{
    // Hand juNum is read and drawn back through this object's SettlementView methods, so it lands
    // in the sheet the same way a settled hand does.
    LoadJuRecord(net_.client, juNum, *this);
}

void ResultDialogs::toggleScore()
{
    ScoreDialog &s = score();
    if (s.isVisible()) {
        s.hide();
        return;
    }
    s.centreOver(main_);
    // Opening from the button always reloads the current hand Ju_num, replacing any older hand a
    // history double-click had loaded.
    loadRecord(net_.client.table.Ju_num);
    s.showInFront();
}

void ResultDialogs::toggleHero()
{
    RecordDialog &h = hero();
    if (h.isVisible()) {
        h.hide();
        return;
    }
    h.centreOver(main_);
    h.showInFront();
}

void ResultDialogs::showScore()
{
    ScoreDialog &s = score();
    s.centreOver(main_);
    s.showInFront();
}

void ResultDialogs::hideAll()
{
    if (hero_)
        hero_->hide();
    if (score_)
        score_->hide();
}

void ResultDialogs::clearForReset(int seat)
{
    // The history's row r shows hand r + 1 and the records are gone with the reset: hands
    // are counted afresh, so a row never reads a hand of the table that was left.
    net_.client.table.Ju_num = 0;
    if (hero_) {
        // Only the given seat's total is cleared; the other seats' totals stay until a reset call
        // is made for their seats.
        hero_->Num->clear();
        for (QListWidget *g : hero_->Grade)
            g->clear();
        if (seat >= 0 && seat < 4)
            hero_->sunScore[size_t(seat)]->clear();
        hero_->hide();
    }
    if (score_) {
        for (QListWidget *list : score_->State)
            list->clear();
        score_->hide();
    }
}

void ResultDialogs::onScoreClose()
{
    score_->hide();
    // After an older hand was looked at, the sheet holds the last hand again.
    loadRecord(net_.client.table.Ju_num);
}

void ResultDialogs::onRowDoubleClicked(int row, bool fromGrade)
{
    // History row r holds hand r + 1, so row 0 loads hand 1. A row of -1 (nothing selected) asks
    // for hand 0.
    loadRecord(row + 1);
    ScoreDialog &s = score();
    // From a Grade list, a visible sheet is hidden first and then shown again; from Num it is only
    // recentred and raised.
    if (fromGrade && s.isVisible())
        s.hide();
    s.centreOver(main_);
    s.showInFront();
}

void ResultDialogs::addStateLines(int list, const QStringList &lines)
{
    // List indices outside 0 to kResultLists - 1 are ignored without any notice.
    if (list >= 0 && list < kResultLists)
        score().State[size_t(list)]->addItems(lines);
}

void ResultDialogs::setStateLines(int list, const QStringList &lines)
{
    if (list < 0 || list >= kResultLists)
        return;
    QListWidget *w = score().State[size_t(list)];
    // Clearing first makes this a replace, while addStateLines appends. An empty lines argument
    // simply empties the list.
    w->clear();
    w->addItems(lines);
}

QStringList ResultDialogs::stateLines(int list) const
{
    QStringList out;
    // The const readers never create the sheet: before score() has run they return an empty list,
    // and stateColour returns black.
    if (!score_ || list < 0 || list >= kResultLists)
        return out;
    const QListWidget *w = score_->State[size_t(list)];
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}

void ResultDialogs::setStateColour(int list, uint32_t colour)
{
    if (list < 0 || list >= kResultLists)
        return;
    QListWidget *w = score().State[size_t(list)];
    QPalette p = w->palette();
    p.setColor(QPalette::Text, ColourOf(colour));
    w->setPalette(p);
}

uint32_t ResultDialogs::stateColour(int list) const
{
    if (!score_ || list < 0 || list >= kResultLists)
        return kColourBlack;
    return ValueOf(score_->State[size_t(list)]->palette().color(QPalette::Text));
}

void ResultDialogs::setNameCaption(int seat, const QString &name)
{
    if (seat >= 0 && seat < 4)
        score().ID[size_t(seat)]->setText(name);
}

void ResultDialogs::setNameColour(int seat, uint32_t colour)
{
    if (seat < 0 || seat >= 4)
        return;
    QLabel *id = score().ID[size_t(seat)];
    QPalette p = id->palette();
    p.setColor(QPalette::WindowText, ColourOf(colour));
    id->setPalette(p);
}

bool ResultDialogs::setHeadPicture(int seat, int resourceId)
{
    if (seat < 0 || seat >= 4)
        return false;
    // Success is reported only when LoadGifRes returns 1; any other return value gives false.
    return media::LoadGifRes(resourceId, QStringLiteral("GIF"), score().Tou[size_t(seat)]) == 1;
}

void ResultDialogs::centreResultDialog()
{
    score().centreOver(main_);
}

void ResultDialogs::addHandRow(const std::array<QString, 4> &grades, const QString &num)
{
    RecordDialog &h = hero();
    // Each hand adds exactly one item to every list, so row r lines up across Num and the four
    // Grade lists, which selectRow relies on.
    h.Num->addItem(num);
    for (size_t i = 0; i < 4; ++i)
        h.Grade[i]->addItem(grades[i]);
}

void ResultDialogs::setRunningTotal(int seat, const QString &text)
{
    if (seat >= 0 && seat < 4)
        hero().sunScore[size_t(seat)]->setText(text);
}

bool ResultDialogs::tableMinimised() const
{
    return net_.hooks.view().windowState() == net::WindowState::Minimised;
}

QString ResultDialogs::diceCaption() const
{
    const QString dice = net_.hooks.view().caption(Ctl::lblDifen1, 0);
    // An empty dice caption is read as "1".
    return dice.isEmpty() ? QStringLiteral("1") : dice;
}

QString ResultDialogs::multiplierCaption() const
{
    return net_.hooks.view().caption(Ctl::lblBeishu, 0);
}

void ResultDialogs::setLevel(int seat, const QString &name)
{
    net::TableView &v = net_.hooks.view();
    v.setCaption(Ctl::Level, seat, name);
    // The level label is raised after its caption changes so it stays on top of the table's other
    // controls.
    v.bringToFront(Ctl::Level, seat);
}

void ResultDialogs::setCash(int seat, const QString &text)
{
    net_.hooks.view().setCaption(Ctl::Cash, seat, text);
}

void ResultDialogs::setSystemLine(int list, const QString &line)
{
    net::TableView &v = net_.hooks.view();
    // The message list is emptied before the line is added, so it ends up holding only this line.
    v.sysmsgClear(list);
    v.sysmsgAdd(list, line);
}

void ResultDialogs::showReadyCountdown(int seconds)
{
    net::TableView &v = net_.hooks.view();
    v.setCaption(Ctl::Number, 0, QString::number(seconds));
    v.setTextColour(Ctl::Number, 0, Qt::black);
    // Both countdown controls are shown and raised together, and the multiplier label is hidden
    // while they are up.
    for (Ctl c : {Ctl::Number, Ctl::Time_Img}) {
        v.setVisible(c, 0, true);
        v.bringToFront(c, 0);
    }
    v.setVisible(Ctl::lblBeishu, 0, false);
}

void ResultDialogs::playSound(const QString &fileName)
{
    media::PlaySoundFile(net_.client, fileName, false);
    // The volume is set to 3000 after every start; the sound settings window uses the same value
    // as full volume.
    media::SetSoundVolume(net_.client, 3000);
}

} // namespace quorvane::table
