#pragma once

#include "rules/settlement.h"

#include <QPointer>
#include <memory>

class QWidget;

namespace quorvane::net {
class NetContext;
}

namespace quorvane::table {

class ScoreDialog;
class RecordDialog;

// The result sheet Score and the history Hero, each made hidden on first use, and the
// settlement's view of the table: it draws into both dialogs and into the table window's
// labels, message lines, countdown and sound.
class ResultDialogs : public SettlementView
{
public:
    // main is the table window: the dialogs' owner and the window they centre over.
    ResultDialogs(net::NetContext &net, QWidget &main);
    ~ResultDialogs() override;

    ScoreDialog &score();
    RecordDialog &hero();
    bool scoreLoaded() const { return score_ != nullptr; }
    bool heroLoaded() const { return hero_ != nullptr; }

    // The record button: hidden, the sheet is centred, shows the last hand and comes to the
    // front; shown, it is hidden.
    void toggleScore();
    // The history button: the same without reloading anything.
    void toggleHero();
    // The end of the reward shows: the sheet centred and shown in front.
    void showScore();
    // Both hidden (the table's hide-all actions).
    void hideAll();
    // The client's reset, per seat: every list and the seat's total emptied, both hidden,
    // hands counted from 1 again.
    void clearForReset(int seat);

    // SettlementView
    void addStateLines(int list, const QStringList &lines) override;
    void setStateLines(int list, const QStringList &lines) override;
    QStringList stateLines(int list) const override;
    void setStateColour(int list, uint32_t colour) override;
    uint32_t stateColour(int list) const override;
    void setNameCaption(int seat, const QString &name) override;
    void setNameColour(int seat, uint32_t colour) override;
    bool setHeadPicture(int seat, int resourceId) override;
    void centreResultDialog() override;
    void addHandRow(const std::array<QString, 4> &grades, const QString &num) override;
    void setRunningTotal(int seat, const QString &text) override;
    bool tableMinimised() const override;
    QString diceCaption() const override;
    QString multiplierCaption() const override;
    void setLevel(int seat, const QString &name) override;
    void setCash(int seat, const QString &text) override;
    void setSystemLine(int list, const QString &line) override;
    void showReadyCountdown(int seconds) override;
    void playSound(const QString &fileName) override;

private:
    void onScoreClose();
    void onRowDoubleClicked(int row, bool fromGrade);
    void loadRecord(int juNum);

    net::NetContext &net_;
    QWidget &main_;
    std::unique_ptr<ScoreDialog> score_;
    std::unique_ptr<RecordDialog> hero_;
};

// A colour as the table's controls keep it (red + 256 x green + 65536 x blue).
QColor ColourOf(uint32_t value);
uint32_t ValueOf(const QColor &colour);

} // namespace quorvane::table
