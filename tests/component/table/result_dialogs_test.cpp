/*
 * Tests the score sheet and the hand history that result records fill through the dispatcher. They
 * cover the lines written, the gold, level, system lines, countdown and sound on the table, and
 * the record file info.dw kept in the temporary program folder. They also check that older hands
 * can be read back from that file, that rows stay in step across the lists, that the reset clears
 * everything, and which mouse buttons drag each dialog. The records come from ResultMsgOf. The
 * fixture seats p0 to p3 with 5000 gold each, so the expected gold is 5000 plus the record's
 * change.
 */
#include "dialogs_fixture.h"

#include "net/leave.h"
#include "rules/hand_record.h"
#include "table/record_dialog.h"
#include "table/score_dialog.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>

using namespace quorvane;
using namespace quorvane::table;
using namespace quorvane::table::testing;

namespace {

// kRed is the own seat's name colour on the sheet, and kLightYellow is another seat's.
const QColor kRed(255, 0, 0);
const QColor kLightYellow(255, 255, 128);

class ResultDialogsTest : public TableDialogsTest
{
public:
    ScoreDialog &score() { return results().score(); }
    RecordDialog &hero() { return results().hero(); }
    // Indexes 0 to 3 are the seats' detail lines and 4 to 7 their final-score lines; index 4
    // belongs to the own seat, seat flag 1.
    QStringList state(int i) { return Lines(score().State[size_t(i)]); }
    QString recordFile() const { return dir.filePath(QStringLiteral("info.dw")); }
};

// Seat flag 1 wins 200 and seat flag 2 loses 200, so the cash labels read 5000 + 200 = 5200 and
// 5000 − 200 = 4800. Byte 96 set to 3 makes the winner's level label read level three.
TEST_F(ResultDialogsTest, AResultRecordFillsTheSheetTheHistoryAndTheTable)
{
    GameMsg first = ResultMsgOf({{1, 200, 200}, {2, -200, -200}});
    first[96] = 3; // the winner reaches level 3
    receive(first);

    // The sheet: the seats' lines, their final lines, names and head pictures.
    const QStringList own = state(0);
    ASSERT_GE(own.size(), 4);
    EXPECT_EQ(own.first(), QStringLiteral("   初始：5000"));
    EXPECT_TRUE(own.contains(QStringLiteral("房间底金：100金币")));
    EXPECT_TRUE(own.contains(QStringLiteral("  关一家：  ×2")));
    EXPECT_EQ(own.last(), QStringLiteral("得  分：200金币"));
    // The last two lines of seat 1's detail are a four-space blank line and then its score.
    EXPECT_EQ(state(1).mid(state(1).size() - 2),
              (QStringList{QStringLiteral("    "), QStringLiteral("得  分：-200金币")}));
    EXPECT_EQ(state(4), QStringList{QStringLiteral("最终分：200金币")});
    EXPECT_EQ(state(5), QStringList{QStringLiteral("最终分：-200金币")});
    EXPECT_EQ(state(6), QStringList{QStringLiteral("最终分：0金币")});
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(score().ID[size_t(s)]->text(), QStringLiteral("p%1").arg(s));
        EXPECT_FALSE(score().Tou[size_t(s)]->pixmap().isNull()) << s;
    }
    EXPECT_EQ(score().ID[0]->palette().color(QPalette::WindowText), kRed);
    EXPECT_EQ(score().ID[1]->palette().color(QPalette::WindowText), kLightYellow);
    // The reward shows bring it up later; it waits centred over the table.
    EXPECT_FALSE(score().isVisible());
    // The sheet is already placed centred on the frame while still hidden, and showScoreDialog
    // only makes it visible.
    EXPECT_EQ(score().geometry().center(), form->frameGeometry().center());
    net().hooks.view().showScoreDialog();
    EXPECT_TRUE(score().isVisible());

    // The history: one row, each seat's result and running total.
    EXPECT_EQ(Lines(hero().Num), QStringList{QStringLiteral("1           ")});
    EXPECT_EQ(Lines(hero().Grade[0]), QStringList{QStringLiteral("200      金币")});
    EXPECT_EQ(Lines(hero().Grade[1]), QStringList{QStringLiteral("-200     金币")});
    EXPECT_EQ(hero().sunScore[1]->text(), QStringLiteral("-200金币"));

    // The table: gold, the two system lines, the next-hand countdown, the winner's sound.
    EXPECT_EQ(form->Cash[0]->text(), QStringLiteral("5200金币"));
    EXPECT_EQ(form->Cash[1]->text(), QStringLiteral("4800金币"));
    EXPECT_EQ(form->Level[0]->text(), QStringLiteral("第三级"));
    net::TableView &view = net().hooks.view();
    EXPECT_EQ(view.sysmsgLines(0), QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
    EXPECT_EQ(view.sysmsgLines(1), QStringList{QStringLiteral("游戏将在15秒内开始")});
    EXPECT_EQ(form->Number->text(), QStringLiteral("15"));
    EXPECT_FALSE(form->Number->isHidden());
    EXPECT_FALSE(form->Time_Img->isHidden());
    // A buffer above 0 means an effect was played. The own seat winning plays sys121.wav, and
    // losing plays sys150.wav, as the second record shows.
    ASSERT_GT(sound->effectBuffer(), 0);
    EXPECT_TRUE(sound->fileOf(sound->effectBuffer()).endsWith(QStringLiteral("sys121.wav")));

    // A losing hand plays the other sound.
    receive(ResultMsgOf({{1, -50, -50}}));
    EXPECT_TRUE(sound->fileOf(sound->effectBuffer()).endsWith(QStringLiteral("sys150.wav")));
    EXPECT_EQ(state(4), QStringList{QStringLiteral("最终分：-50金币")});
}

// After two hands the own seat's running total is 200 − 300 = −100. A double-click on row 0 reads
// hand 1 back from info.dw, so the sheet shows the old results instead of the latest ones.
TEST_F(ResultDialogsTest, OlderHandsAreReadBackFromTheHistory)
{
    receive(ResultMsgOf({{1, 200, 200}, {2, -200, -200}}));
    const QStringList firstOwn = state(0);
    receive(ResultMsgOf({{1, -300, -300}, {2, 300, 300}}));
    ASSERT_EQ(hero().Num->count(), 2);
    EXPECT_EQ(hero().sunScore[0]->text(), QStringLiteral("-100金币"));
    ASSERT_TRUE(QFile::exists(recordFile()));

    // Double-clicking the first row of a seat's results shows hand 1 as it was saved.
    dialogs().toggleHero();
    ASSERT_TRUE(hero().isVisible());
    ClickRow(hero().Grade[2], 0, true);
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(state(4), QStringList{QStringLiteral("最终分：200金币")});
    EXPECT_EQ(state(5), QStringList{QStringLiteral("最终分：-200金币")});
    // Detail lines are saved and read back trimmed, so the expected list is the first hand's lines
    // trimmed, with each blank line as a single space.
    QStringList saved; // the reader gives lines back trimmed, a blank line as one blank
    for (const QString &line : firstOwn)
        saved << (line.trimmed().isEmpty() ? QStringLiteral(" ") : line.trimmed());
    EXPECT_EQ(state(0), saved);
    EXPECT_EQ(score().ID[1]->text(), QStringLiteral("p1"));

    // Its close cross hides it and puts the last hand back.
    Click(score().Image1[1]);
    EXPECT_FALSE(score().isVisible());
    EXPECT_EQ(state(4), QStringList{QStringLiteral("最终分：-300金币")});

    // The record button toggles it, showing the last hand.
    dialogs().AnNiu_Click(5);
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(state(5), QStringList{QStringLiteral("最终分：300金币")});
    dialogs().AnNiu_Click(5);
    EXPECT_FALSE(score().isVisible());
    dialogs().AnNiu_Click(6);
    EXPECT_FALSE(hero().isVisible());
}

// With no hand played there is no record file, so the sheet keeps whatever lines the table wrote.
TEST_F(ResultDialogsTest, BeforeTheFirstHandTheRecordButtonReadsNothing)
{
    results().setStateLines(0, {QStringLiteral("written by the table")});
    dialogs().AnNiu_Click(5);
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(state(0), QStringList{QStringLiteral("written by the table")});
    EXPECT_FALSE(QFile::exists(recordFile()));
}

// Five rows are added directly. Clicking row 3 in the number list selects row 3 in every seat's
// list, and clicking row 1 in one seat's list moves the number list and the other seats to row 1
// as well.
TEST_F(ResultDialogsTest, ARowChosenInOneListIsChosenInAll)
{
    for (int n = 1; n <= 5; ++n)
        results().addHandRow({QString::number(n), QString::number(-n), QString(), QString()},
                             QString::number(n));
    dialogs().toggleHero();
    ClickRow(hero().Num, 3);
    for (QListWidget *g : hero().Grade)
        EXPECT_EQ(g->currentRow(), 3);
    ClickRow(hero().Grade[1], 1);
    EXPECT_EQ(hero().Num->currentRow(), 1);
    for (QListWidget *g : hero().Grade)
        EXPECT_EQ(g->currentRow(), 1);
}

// ResetClient hides both dialogs and empties the eight state lists, the history rows, the totals,
// the names and the head pictures. It also deletes info.dw, so the next table numbers its first
// hand 1, and reading row 0 gives that new hand (70) rather than the deleted one.
TEST_F(ResultDialogsTest, TheResetEmptiesAndHidesBothAndDeletesTheRecords)
{
    receive(ResultMsgOf({{1, 200, 200}}));
    dialogs().toggleHero();
    results().showScore();
    ASSERT_TRUE(QFile::exists(recordFile()));

    net::ResetClient(net());
    EXPECT_FALSE(score().isVisible());
    EXPECT_FALSE(hero().isVisible());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(state(i).isEmpty()) << i;
    EXPECT_EQ(hero().Num->count(), 0);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(hero().Grade[size_t(s)]->count(), 0);
        EXPECT_TRUE(hero().sunScore[size_t(s)]->text().isEmpty());
        EXPECT_TRUE(score().ID[size_t(s)]->text().isEmpty());
        EXPECT_TRUE(score().Tou[size_t(s)]->pixmap().isNull());
    }
    EXPECT_FALSE(QFile::exists(recordFile()));

    // The next table's first hand is hand 1 again: the history's first row shows it.
    receive(ResultMsgOf({{1, 70, 70}}));
    EXPECT_EQ(Lines(hero().Num), QStringList{QStringLiteral("1           ")});
    dialogs().toggleHero();
    ClickRow(hero().Num, 0, true);
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(state(4), QStringList{QStringLiteral("最终分：70金币")});
}

// The sheet drags only with the left button and only when the pointer goes past the drag distance;
// a 2, 1 shake and a plain click leave it in place. The history drags with the right button and
// also when pressed on a name label.
TEST_F(ResultDialogsTest, WhichMouseButtonsDragTheDialogs)
{
    struct Case
    {
        const char *name;
        bool hero;
        bool onName; // pressed on a name label instead of the body
        Qt::MouseButton button;
        QPoint by; // the pointer's way with the button held
        bool moves;
    } cases[] = {
        {"sheet, left", false, false, Qt::LeftButton, {40, 30}, true},
        {"sheet, right", false, false, Qt::RightButton, {40, 30}, false},
        {"sheet, a click", false, false, Qt::LeftButton, {}, false},
        {"sheet, a shake under the drag distance", false, false, Qt::LeftButton, {2, 1}, false},
        {"history, right", true, false, Qt::RightButton, {40, 30}, true},
        {"history, on a name", true, true, Qt::LeftButton, {40, 30}, true},
        {"history, a click on a name", true, true, Qt::LeftButton, {}, false},
    };
    for (const Case &c : cases) {
        // The cast gives both branches of the conditional the common DialogWindow type.
        DialogWindow &d = c.hero ? static_cast<DialogWindow &>(hero()) : score();
        d.move(200, 150);
        d.show();
        QWidget *target = c.onName ? static_cast<QWidget *>(hero().ID[0]) : &d;
        const QPoint at = c.onName ? target->rect().center() : QPoint(300, 20);
        QTest::mousePress(target, c.button, {}, at);
        // The move is built by hand so that its buttons field carries the held button, together
        // with its local and global positions.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + c.by),
                         QPointF(target->mapToGlobal(at) + c.by), Qt::NoButton, c.button, {});
        QCoreApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, c.button, {}, at + c.by);
        // Each case starts at 200, 150, so any other position means the dialog was dragged.
        EXPECT_EQ(d.pos() != QPoint(200, 150), c.moves) << c.name;
        d.hide();
    }
}

} // namespace
