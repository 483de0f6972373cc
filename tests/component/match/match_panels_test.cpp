/*
 * Drives the tournament panels through real widget input against a hand-filled match model,
 * checking placement, texts, sending and drawing. The fixture's members are built before its
 * constructor body runs, so the MatchPanels widget exists before the model is filled. The body
 * fills two matches, builds the UI model with initMatchUI and parses a command-74 message. The
 * tests then read the widgets and call sync or place when the model changes. The slide tests swap
 * the waits for a hook on a manual clock, and the last test deletes the context before the panels.
 */
#include "core/client.h"
#include "core/waits.h"
#include "match/match_commands.h"
#include "match/match_config.h"
#include "match/match_context.h"
#include "match/match_panels.h"
#include "match/match_records.h"
#include "match/match_time.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "platform/clock.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::match {
namespace {

// A table surface with the tournament panels, two configured matches and the player's view
// built.
class MatchPanelsTest : public ::testing::Test
{
public:
    MatchPanelsTest()
    {
        // The surface is shown so that its children can report isVisible() as true; a child of a
        // hidden widget never does.
        surface.resize(1024, 768);
        surface.show();
        initMatchData(client->match);
        MatchState &m = client->match;
        // Each list gets three entries and only indices 1 and 2 are filled, so slot 0 stays
        // default while the counts below say 2.
        m.MatchList.assign(3, MatchInfo{});
        for (int i = 1; i <= 2; ++i) {
            m.MatchList[size_t(i)].id = i;
            // The prize spec gives place 1 as 100 and place 2 as 50; the second entry is what
            // prizeLabel(1) is expected to show later.
            m.MatchList[size_t(i)].na = QStringLiteral("赛%1").arg(i);
            m.MatchList[size_t(i)].PrizeTab = BuildPrizeTable(QStringLiteral("1;g:100|2;g:50"), {});
        }
        m.AllMatchNum = 2;
        m.CurMatch.assign(3, CurMatchInfo{});
        for (int i = 1; i <= 2; ++i) {
            m.CurMatch[size_t(i)].CId = i;
            // The index is appended to the hour's leading digit: match 1 starts at 11:00:00 and
            // match 2 at 12:00:00, the time checked after row 1 is clicked.
            m.CurMatch[size_t(i)].StratTime = QStringLiteral("06-01 1%1:00:00").arg(i);
        }
        m.CurMatchNum = 2;
        m.MatchOn = m.MatchCfgLoaded = true;
        m.MatchFileURL = QStringLiteral("http://h/c.xml");
        m.Md5_Server = QStringLiteral("x");
        initMatchUI(ctx);
        GameMsg list;
        // This parse runs after initMatchUI. The first test asserts MatchUIReady right after
        // construction, so this step is expected to leave it set.
        list.setCmd(74);
        MatchCmdParse(ctx, list);
    }

    QWidget surface;
    // The client is declared before ctx, which keeps a reference to *client. Declaration order is
    // construction order, so the reference is live when ctx is built.
    std::unique_ptr<Client> client = std::make_unique<Client>();
    MatchContext ctx{*client};
    // Declared last, the panels are built after the context they read and destroyed before it and
    // the client.
    MatchPanels panels{ctx, &surface};
};

TEST_F(MatchPanelsTest, ButtonsFollowTheModel)
{
    ASSERT_TRUE(client->match.MatchUIReady);
    EXPECT_TRUE(panels.showMatchButton()->isVisible());
    EXPECT_FALSE(panels.showSortButton()->isVisible());
    EXPECT_TRUE(panels.labelFor(&ctx.ui.ImgOpenMatchBtn)->isVisible());
    // The full-scale position (3, 160), against which the scaled placement in
    // PlacedForTheScreenSize is compared.
    EXPECT_EQ(panels.showMatchButton()->pos(), QPoint(3, 160));
    // Changing the model alone does not touch the widget; the caption reaches the button only
    // through sync().
    ctx.ui.ImgShowMatch.caption = QStringLiteral("点击报名");
    panels.sync();
    EXPECT_EQ(panels.showMatchButton()->iCaption(), QStringLiteral("点击报名"));
}

TEST_F(MatchPanelsTest, MatchButtonSlidesTheListOpenAndRowsShowDetails)
{
    // A press, not a full click, opens the list. The geometry checked right after it returns is
    // the final one, so the slide has finished by then.
    QTest::mousePress(panels.showMatchButton(), Qt::LeftButton, {}, QPoint(40, 18));
    QWidget *panel = panels.matchPanel();
    ASSERT_TRUE(panel->isVisible());
    // The 620 x 400 panel is centred on the 1024 x 768 surface: (1024 - 620) / 2 = 202 and (768 -
    // 400) / 2 = 184.
    EXPECT_EQ(panel->geometry(), QRect(202, 184, 620, 400));
    // Row 1 shows the second match, while the detail area starts on the first.
    EXPECT_EQ(panels.labelFor(&ctx.ui.LblMathName[1])->text(), QStringLiteral(" Quorvane赛2"));
    EXPECT_EQ(panels.labelFor(&ctx.ui.LblShowName)->text(), QStringLiteral(" Quorvane赛1"));
    ASSERT_NE(panels.prizeLabel(1), nullptr);
    EXPECT_EQ(panels.prizeLabel(1)->text(), QStringLiteral("第2名: 50金币"));

    // Clicking the start label of row 1 moves the details to match 2, so the first info line
    // becomes its start time.
    QTest::mouseClick(panels.labelFor(&ctx.ui.LblMathStart[1]), Qt::LeftButton);
    EXPECT_EQ(panels.labelFor(&ctx.ui.LblShowName)->text(), QStringLiteral(" Quorvane赛2"));
    EXPECT_EQ(panels.labelFor(&ctx.ui.LblShowInfo[0])->text(), QStringLiteral("06-01 12:00:00"));

    // The sign-up button sends once.
    QLabel *sign = panels.labelFor(&ctx.ui.ImgSign);
    ASSERT_TRUE(sign->isVisible());
    QTest::mouseClick(sign, Qt::LeftButton);
    QTest::mouseClick(sign, Qt::LeftButton);
    // After two clicks the bytes written equal one message's size, and the button ends disabled.
    EXPECT_EQ(client->net.SendWrite, int32_t(kGameMsgSize));
    EXPECT_FALSE(sign->isEnabled());

    // Escape sent to the panel itself closes it.
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
}

// The slide on a clock that moves only while the slide waits: every step comes 20 ms or more
// after the one before, the box grows from the button to the centre, and it ends exactly at
// its full size.
class SlideOnManualClock : public MatchPanelsTest
{
public:
    // One sample per intercepted wait: the clock time, and the box's geometry and visibility at
    // that moment.
    struct Seen
    {
        int64_t ms;
        QRect at;
        bool visible;
    };
    platform::ManualClock clock;
    platform::ScopedClock useClock{clock};
    std::vector<Seen> seen;
    std::function<void()> atEachWait;
    // The hook stands in for every wait. It records a sample, runs the test's optional callback,
    // then moves the manual clock by the requested seconds in ms, so a 0.02 s wait advances it 20
    // ms.
    ScopedPauses pauses{
        Pauses{[this](float s) {
                   QWidget *box = panels.matchPanel();
                   seen.push_back({clock.monotonicMs(), box->geometry(), box->isVisible()});
                   if (atEachWait)
                       atEachWait();
                   // The floor of 1 ms makes even a zero or sub-millisecond wait move time (0.0004
                   // s gives 0, raised to 1), so a loop of waits cannot stand still.
                   clock.advance(std::max<int64_t>(1, int64_t(s * 1000)));
               },
               {}}};
};

TEST_F(SlideOnManualClock, StepsEveryTwentyMillisecondsToTheCentre)
{
    QTest::mousePress(panels.showMatchButton(), Qt::LeftButton, {}, QPoint(40, 18));
    QWidget *box = panels.matchPanel();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry(), QRect(202, 184, 620, 400));
    EXPECT_GE(clock.monotonicMs(), 200);
    // The distinct shapes the box took while it waited, in order.
    std::vector<Seen> steps;
    // Several waits can see the same shape, so only changes from the previous sample are kept.
    for (const Seen &s : seen)
        if (steps.empty() || steps.back().at != s.at)
            steps.push_back(s);
    ASSERT_EQ(steps.size(), 10u); // the start shape and the first nine steps
    EXPECT_EQ(steps[0].at, QRect(3, 160, 62, 40));
    EXPECT_FALSE(steps[0].visible); // hidden until the first step
    // steps[0] is the shape before any frame, so step i is compared with frame i - 1 of the frames
    // computed from the full size, the centred origin (202, 184) and the button origin (3, 160).
    const auto frames = SlideFrames(620, 400, 202, 184, 3, 160);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].at, QRect(int(frames[i - 1].left), int(frames[i - 1].top),
                                     int(frames[i - 1].width), int(frames[i - 1].height)));
        EXPECT_TRUE(steps[i].visible);
        EXPECT_GE(steps[i].ms - steps[i - 1].ms, 20);
    }
}

TEST_F(SlideOnManualClock, LeavingStopsItWithinOneWaitWithThePanelHidden)
{
    // The exit flag is raised at the first wait that sees 50 ms or more. The bound of 55 + 5
    // checks that the slide stops within one more wait.
    atEachWait = [this] {
        if (clock.monotonicMs() >= 50)
            client->net.ExitingFlag = true;
    };
    QTest::mousePress(panels.showMatchButton(), Qt::LeftButton, {}, QPoint(40, 18));
    // After stopping, the panel and the model's detail flag are both hidden, and the width shows
    // the box never reached full size.
    EXPECT_FALSE(panels.matchPanel()->isVisible());
    EXPECT_FALSE(ctx.ui.Pic_matchDetail.visible);
    EXPECT_LT(panels.matchPanel()->width(), 620);
    EXPECT_LE(clock.monotonicMs(), 55 + 5);
    // Its button opens it again once the client is back.
    client->net.ExitingFlag = false;
    atEachWait = nullptr;
    QTest::mousePress(panels.showMatchButton(), Qt::LeftButton, {}, QPoint(40, 18));
    EXPECT_TRUE(panels.matchPanel()->isVisible());
}

TEST_F(MatchPanelsTest, RankingPanelDrawsItsList)
{
    CurMatchInfo &r = client->match.CurMatch[1];
    r.CMstate = 1;
    r.SortList.assign(4, RoomChip{});
    r.SortList[1] = {QStringLiteral("甲"), 90};
    // The tag and the entry filled above both use index 1.
    ctx.ui.ListSort.tag = QStringLiteral("1");
    // Both flags set on the sort button's model only take effect on the widget through sync(),
    // which must come before the press.
    ctx.ui.ImgShowSort = Ctl(true, true);
    panels.sync();
    QTest::mousePress(panels.showSortButton(), Qt::LeftButton, {}, QPoint(40, 18));
    ASSERT_TRUE(panels.sortPanel()->isVisible());
    EXPECT_EQ(ctx.ui.SortRows.size(), 3u);
    const QImage shot = panels.sortPanel()->grab().toImage();
    // Place 1 is drawn in gold (0x00E5FF as BGR) near the list's first row.
    bool gold = false;
    // The scan covers a 40 x 40 pixel patch where the first row is drawn and stops at the first
    // exact match.
    for (int y = 90; y < 130 && !gold; ++y)
        for (int x = 20; x < 60 && !gold; ++x)
            gold = shot.pixelColor(x, y) == QColor(0xFF, 0xE5, 0x00);
    EXPECT_TRUE(gold);
    // Dragging by 4 units keeps it in place until the release.
    const QPoint before = panels.sortPanel()->pos();
    QTest::mousePress(panels.sortPanel(), Qt::LeftButton, {}, QPoint(300, 20));
    // The move event carries the left button as held, which makes it a drag step for the panel.
    QMouseEvent move(QEvent::MouseMove, QPointF(304, 24), QPointF(304, 24), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(panels.sortPanel(), &move);
    // The move of (4, 4) leaves the position unchanged; the offset is applied only by the release.
    EXPECT_EQ(panels.sortPanel()->pos(), before);
    QTest::mouseRelease(panels.sortPanel(), Qt::LeftButton, {}, QPoint(304, 24));
    EXPECT_EQ(panels.sortPanel()->pos(), before + QPoint(4, 4));
}

} // namespace
} // namespace quorvane::match

namespace quorvane::match {
namespace {

// The same panels on a small screen: the side buttons, the ticker and the lines a small
// screen moves down take their places when the window has laid itself out.
TEST_F(MatchPanelsTest, PlacedForTheScreenSize)
{
    // At full scale the ticker takes (156, 97, 728, 25) with a 12 pt font.
    media::moveWord ticker(&surface);
    panels.attachTicker(&ticker);
    EXPECT_EQ(ticker.geometry(), QRect(156, 97, 728, 25));
    EXPECT_EQ(ticker.surfaceFont().pointSize(), 12);
    QLabel *countdown = panels.labelFor(&ctx.ui.LblMathLeft[1]);
    EXPECT_EQ(countdown->geometry().top(), 85 + 65);

    // Both factors are 0.78125, so the button at (3, 160) lands at (2, 125): 3 x 0.78125 = 2.34
    // and 160 x 0.78125 = 125.
    client->table.ScaleX = 800.0 / 1024;
    client->table.ScaleY = 600.0 / 768;
    panels.place();
    EXPECT_EQ(panels.showMatchButton()->pos(), QPoint(2, 125));
    EXPECT_EQ(panels.labelFor(&ctx.ui.ImgOpenMatchBtn)->pos(), QPoint(96, 125));
    // The sort button sits under the match button with a 4 pixel gap.
    EXPECT_EQ(panels.showSortButton()->pos(),
              QPoint(2, 125 + panels.showMatchButton()->height() + 4));
    // The ticker's geometry follows the same factor: 156 -> 122, 97 -> 76, 728 -> 569 and 25 ->
    // 20.
    EXPECT_EQ(ticker.geometry(), QRect(122, 76, 569, 20));
    EXPECT_EQ(ticker.surfaceFont().pointSize(), 10);
    EXPECT_EQ(countdown->geometry().top(), 87 + 65);
    EXPECT_EQ(panels.labelFor(&ctx.ui.LblInfoLMatch[2])->geometry().top(), 32);
    // The panels themselves are not scaled.
    EXPECT_EQ(panels.labelFor(&ctx.ui.LblShowName)->geometry(), QRect(377, 22, 196, 24));
    EXPECT_EQ(panels.labelFor(&ctx.ui.LblShowName)->font().bold(), true);
}

TEST(MatchPanelsLifetime, TheContextMayGoFirst)
{
    QWidget surface;
    auto client = std::make_unique<Client>();
    auto ctx = std::make_unique<MatchContext>(*client);
    // The panels are a child of the surface but are deleted by hand before the end. Locals are
    // destroyed in reverse order, so leaving them to the surface would destroy them after the
    // client.
    auto *panels = new MatchPanels(*ctx, &surface);
    // The context is gone before anything is shown or pressed; the press and the move must then
    // not open the panel.
    ctx.reset();
    surface.show();
    QTest::mousePress(panels->showMatchButton(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseMove(&surface, QPoint(500, 500));
    EXPECT_FALSE(panels->matchPanel()->isVisible()); // nothing left to open it
    delete panels;
}

} // namespace
} // namespace quorvane::match
