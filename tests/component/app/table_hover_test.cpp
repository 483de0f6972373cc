// The table's hover pictures go back to normal on a move over the bare table, and the start
// countdown of the animation record flips its three pictures on the animation timer's beat.
#include "app_fixture.h"

#include "media/controls/inode_pic.h"
#include "media/picture_resources.h"
#include "net/dispatch.h"
#include "net/receive.h"
#include "table/rule_dialog.h"
#include "table/table_dialogs.h"
#include "table/table_hover.h"

#include <QLabel>
#include <functional>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

// Loads a picture resource as a GIF and turns it into a QImage, so tests can compare it pixel for
// pixel with what a control shows.
QImage Res(int id)
{
    return media::LoadGifResPicture(id, QStringLiteral("GIF")).toImage();
}

// Resource tables such as AnNiuResId hold ids as strings, so they go through ResIdValue first;
// checks can then name a table entry instead of a bare number.
QImage Res(const QString &id)
{
    return Res(media::ResIdValue(id));
}

QImage Shown(QLabel *label)
{
    return label->pixmap().toImage();
}

// For an inode_pic button, the picture it shows is its MouseOriPic rather than a label pixmap.
QImage Shown(media::inode_pic *button)
{
    return button->MouseOriPic().toImage();
}

// Each test starts with the pointer already on the table at (5, 300), so the first move a test
// makes is seen as a move and not as an entry into the window.
class TableHoverTest : public AppTest
{
public:
    // The first move from outside the window only enters it.
    TableHoverTest() { QTest::mouseMove(form->Pic1, QPoint(5, 300)); }

    // A point of the table that no control covers, a different one each time: the pointer
    // must really move for a move to be seen.
    QPoint bareTable()
    {
        // Scans rows 250 to 590 in steps of 10 and columns in steps of 20. Each call bumps moves_,
        // so the column start alternates between 160 (odd count) and 150 (even count), and two
        // calls in a row start on different columns. A point where childAt returns null has no
        // control over it.
        for (int y = 250; y < 600; y += 10)
            for (int x = 150 + 10 * (++moves_ % 2); x < 900; x += 20)
                if (!form->Pic1->childAt(x, y))
                    return {x, y};
        // When no bare point is found, moveOverTable's assertion on the x value stops the test.
        return {-1, -1};
    }
    void moveOverTable()
    {
        const QPoint at = bareTable();
        ASSERT_GE(at.x(), 0) << "no bare place on the table";
        QTest::mouseMove(form->Pic1, at);
    }
    const QString &anNiu(size_t entry) const { return client->media.AnNiuResId[entry]; }
    const QString &operation(size_t entry) const { return client->media.OperationResId[entry]; }

private:
    // Used only to flip the column offset in bareTable.
    int moves_ = 0;
};

// One hover mark per row: what the button's own handler would have done, then what the
// move over the table must have left.
struct HoverCase
{
    const char *name;
    // Sets up a hover mark by hand, as the button's own mouse handler would.
    std::function<void(TableHoverTest &)> hover;
    // Runs after the move over the bare table and checks what the reset left.
    std::function<void(TableHoverTest &)> check;
};

TEST_F(TableHoverTest, AMoveOverTheTablePutsEveryMarkedButtonBack)
{
    table::MainForm &f = *form;
    TableState &t = client->table;
    // A blank 4 by 4 pixmap stands in for the hover face, so the check can tell whether the reset
    // loaded the real picture back.
    auto tagged = [](QLabel *b) {
        b->setProperty("Tag", QStringLiteral("1"));
        b->setPixmap(QPixmap(4, 4));
    };
    // After the reset, Tag is "0" again and the label shows the numbered picture resource.
    auto taggedBack = [](QLabel *b, int picture) {
        EXPECT_EQ(b->property("Tag").toString(), QStringLiteral("0"));
        EXPECT_EQ(Shown(b), Res(picture));
    };
    const HoverCase cases[] = {
        {"exit button",
         [&](auto &) {
             t.AnNiuHover[8] = true;
             f.AnNiu[8]->setMouseOriPic(QPixmap(4, 4));
         },
         [&](auto &h) {
             EXPECT_EQ(Shown(f.AnNiu[8]), Res(h.anNiu(18)));
         }},
        {"chat button",
         [&](auto &) {
             t.AnNiuHover[1] = true;
             f.AnNiu[1]->setMouseOriPic(QPixmap(4, 4));
         },
         [&](auto &h) {
             EXPECT_EQ(Shown(f.AnNiu[1]), Res(h.anNiu(2)));
         }},
        {"start button before the first hand",
         [&](auto &) {
             // With FirstStart set, the start button's normal picture depends on Ju_num: AnNiu
             // entry 4 before the first hand (Ju_num 0) and entry 6 after one (Ju_num 1).
             t.AnNiuHover[2] = true;
             t.FirstStart = true;
             t.Ju_num = 0;
         },
         [&](auto &h) {
             EXPECT_EQ(Shown(f.AnNiu[2]), Res(h.anNiu(4)));
         }},
        {"start button after a hand",
         [&](auto &) {
             t.AnNiuHover[2] = true;
             t.FirstStart = true;
             t.Ju_num = 1;
         },
         [&](auto &h) {
             EXPECT_EQ(Shown(f.AnNiu[2]), Res(h.anNiu(6)));
         }},
        {"jade task", [&](auto &) { tagged(f.ImgJadeTask); },
         [&](auto &) {
             taggedBack(f.ImgJadeTask, 680);
         }},
        {"jade exchange", [&](auto &) { tagged(f.ImgJadeExch); },
         [&](auto &) {
             taggedBack(f.ImgJadeExch, 560);
         }},
        {"chip panel close", [&](auto &) { tagged(f.bt_chipinfo_close); },
         [&](auto &) {
             taggedBack(f.bt_chipinfo_close, 448);
         }},
        {"goods",
         [&](auto &) {
             f.BankHover = true;
             f.Bank->setPixmap(QPixmap(4, 4));
         },
         [&](auto &) {
             EXPECT_FALSE(f.BankHover);
             EXPECT_EQ(Shown(f.Bank), Res(450));
         }},
        {"player card", [&](auto &) { f.dialogs().information().show(); },
         [&](auto &) {
             EXPECT_FALSE(f.dialogs().information().isVisible());
         }},
    };
    // The cases run one after another on the same form. Every case must leave all nine AnNiuHover
    // flags clear, not just the one it set.
    for (const HoverCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.hover(*this);
        moveOverTable();
        c.check(*this);
        EXPECT_EQ(t.AnNiuHover, (std::array<bool, 9>{}));
    }
}

TEST_F(TableHoverTest, TheSettingsButtonsHoverFaceComesAndGoesWithThePointer)
{
    media::inode_pic *settings = form->AnNiu[3];
    ASSERT_TRUE(settings->isVisible());
    // Moving onto the button sets its flag and shows AnNiu entry 9. The move back over the table
    // restores entry 8.
    QTest::mouseMove(settings, settings->rect().center());
    EXPECT_TRUE(client->table.AnNiuHover[3]);
    EXPECT_EQ(Shown(settings), Res(anNiu(9)));
    moveOverTable();
    EXPECT_FALSE(client->table.AnNiuHover[3]);
    EXPECT_EQ(Shown(settings), Res(anNiu(8)));
}

TEST_F(TableHoverTest, WhileLeadingOnlyThePlayButtonComesBack)
{
    table::MainForm &f = *form;
    TableState &t = client->table;
    const QPixmap disabled(6, 6), hover(5, 5);
    // With formerType 0, only the play button gets its picture back and the other two keep theirs.
    // With 3, Operation[1] and Operation[2] are reloaded with entries 3 and 7.
    for (int formerType : {0, 3}) {
        SCOPED_TRACE(formerType);
        client->hand.formerType = int16_t(formerType);
        f.Operation[0]->setMouseOriPic(hover);
        f.Operation[1]->setMouseOriPic(disabled);
        f.Operation[2]->setMouseOriPic(hover);
        t.OperationHover[2] = true;
        moveOverTable();
        EXPECT_FALSE(t.OperationHover[2]);
        EXPECT_EQ(Shown(f.Operation[0]), Res(operation(0)));
        if (formerType == 0) {
            EXPECT_EQ(Shown(f.Operation[1]), disabled.toImage());
            EXPECT_EQ(Shown(f.Operation[2]), hover.toImage());
        } else {
            EXPECT_EQ(Shown(f.Operation[1]), Res(operation(3)));
            EXPECT_EQ(Shown(f.Operation[2]), Res(operation(7)));
        }
    }
}

TEST_F(TableHoverTest, OnlyTheBareTableResetsAndAnUnmarkedButtonIsNotTouched)
{
    table::MainForm &f = *form;
    TableState &t = client->table;
    t.AnNiuHover[3] = true;
    const QPixmap hover(4, 4);
    f.AnNiu[3]->setMouseOriPic(hover);
    // Over a control on the table the move is that control's.
    QTest::mouseMove(f.Pic1, f.AnNiu[5]->geometry().center());
    QTest::mouseMove(f.Pic1, f.Nid[2]->geometry().center());
    EXPECT_TRUE(t.AnNiuHover[3]);

    // A reloaded pixmap gets a new cache key, so an unchanged key shows that nothing was loaded
    // into that control.
    const qint64 jadeTask = f.ImgJadeTask->pixmap().cacheKey();
    const qint64 start = f.AnNiu[2]->MouseOriPic().cacheKey();
    moveOverTable();
    EXPECT_FALSE(t.AnNiuHover[3]);
    EXPECT_EQ(Shown(f.AnNiu[3]), Res(anNiu(8)));
    // Nothing marked, nothing loaded.
    EXPECT_EQ(f.ImgJadeTask->pixmap().cacheKey(), jadeTask);
    EXPECT_EQ(f.AnNiu[2]->MouseOriPic().cacheKey(), start);
}

TEST_F(TableHoverTest, TheGoodsAndJadeExchangeButtonsShowTheirHoverPicturesUnderThePointer)
{
    table::MainForm &f = *form;
    struct Row
    {
        const char *name;
        QLabel *button;
        int normal, hover;
        std::function<bool()> marked;
    };
    const Row rows[] = {
        {"goods", f.Bank, 450, 451,
         [&f] {
             return f.BankHover;
         }},
        {"jade exchange", f.ImgJadeExch, 560, 561,
         [&f] {
             return f.ImgJadeExch->property("Tag").toString() == QLatin1String("1");
         }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(r.button->isVisible());
        QTest::mouseMove(r.button, r.button->rect().center());
        EXPECT_TRUE(r.marked());
        EXPECT_EQ(Shown(r.button), Res(r.hover));
        // The goods button loads its hover picture once until the reset.
        const qint64 key = r.button->pixmap().cacheKey();
        QTest::mouseMove(r.button, r.button->rect().center() + QPoint(1, 1));
        if (r.button == f.Bank)
            EXPECT_EQ(r.button->pixmap().cacheKey(), key);
        moveOverTable();
        EXPECT_FALSE(r.marked());
        EXPECT_EQ(Shown(r.button), Res(r.normal));
    }
}

// Builds an animation record whose byte 9 carries the value that decides what the record does.
GameMsg AnimationRecord(uint8_t value)
{
    GameMsg m;
    m.setCmd(cmd::CMD_ANIMATION);
    m[9] = value;
    return m;
}

// Decodes the header straight from the record and dispatches it, skipping the socket and the
// receive ring.
void Receive(net::NetContext &net, GameMsg m)
{
    RecvHeader info;
    net::DecodeHeader(m, info);
    net::DispatchRecvMsg(net, info, m);
}

TEST_F(TableHoverTest, TheStartCountdownFlipsItsPicturesOnTheTimersBeat)
{
    table::MainForm &f = *form;
    QLabel *frames[3] = {f.Picture_ani1, f.Picture_ani2, f.Picture_ani3};
    auto shown = [&] {
        QString s;
        for (QLabel *p : frames)
            s += p->isVisible() ? '1' : '0';
        return s;
    };
    // A value of 1 leaves the timer off, or at least without a running interval.
    Receive(net(), AnimationRecord(1)); // only 2 starts it
    EXPECT_FALSE(f.Timer_ani.Enabled() && f.Timer_ani.Interval() > 0);

    // A value of 2 sets animation_flag and starts Timer_ani at 1500 ms, with all three frames
    // loaded but hidden.
    Receive(net(), AnimationRecord(2));
    EXPECT_TRUE(client->net.animation_flag);
    EXPECT_TRUE(f.Timer_ani.Enabled());
    EXPECT_EQ(f.Timer_ani.Interval(), 1500);
    for (QLabel *p : frames) {
        EXPECT_EQ(p->geometry(), QRect(458, 370, 111, 133));
        EXPECT_TRUE(p->hasScaledContents());
        EXPECT_FALSE(p->pixmap().isNull());
    }
    EXPECT_EQ(shown(), "000");
    // The timer's beats, by hand: one picture each, the last one stays.
    const char *beats[] = {"100", "010", "001", "001", "001"};
    for (const char *expected : beats) {
        // The beats are fired by emitting the timer's signal directly, so the test does not wait
        // 1.5 seconds per beat.
        Q_EMIT f.Timer_ani.Timer();
        EXPECT_EQ(shown(), expected);
    }

    // The leave notice ends it: pictures hidden, timer off.
    GameMsg leave;
    leave.setCmd(cmd::CMD_LEAVE);
    // A leave record with byte 15 set to 1 hides the frames, stops the timer and clears
    // animation_flag.
    leave[15] = 1;
    Receive(net(), leave);
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(f.Timer_ani.Enabled());
    EXPECT_FALSE(client->net.animation_flag);
}

} // namespace
