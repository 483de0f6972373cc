/*
 * Tests the scrolling ticker moveWord, driven tick by tick through its Timer1. Add trims a text,
 * gives it a serial from 1 and queues it. Each tick moves the current text 6 pixels left from the
 * right edge, and EndShow reports the serial on the tick after its last frame. The Ticker fixture
 * records every ended serial. RunUntilEnded fires ticks and notes each text on its first tick,
 * where tickCount is 1. Further cases cover priority insertion, the ring's capacity, when the
 * speed takes effect, font clamping, rim drawing, a background picture, a screenshot and one run
 * on the real timer.
 */
#include "media/controls/move_word.h"

#include "control_test_util.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

using namespace quorvane::media;
using namespace control_test;

namespace {

// Colours are packed blue-green-red. 0x00C000 therefore has green 192 and reads back as
// QColor(0,192,0), and 0x00FFFF has full green and red, which is yellow.
constexpr uint32_t kWhiteBgr = 0xFFFFFF, kGreenBgr = 0x00C000, kYellowBgr = 0x00FFFF;

class Ticker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ticker.resize(120, 30);
        // EndShow carries the text's serial as a double, so the vectors below compare against 1,
        // 2, 3.
        QObject::connect(&ticker, &moveWord::EndShow, [this](double key) { ended.push_back(key); });
    }

    // Ticks until count texts have ended (or a bound is hit); returns the texts in the order
    // they started.
    std::vector<QString> RunUntilEnded(size_t count, int bound = 100000)
    {
        std::vector<QString> started;
        // The bound ends the loop even if fewer than count texts ever end, so a stuck ticker fails
        // the comparison instead of hanging.
        for (int i = 0; i < bound && ended.size() < count; ++i) {
            ticker.Timer1().fire();
            // A tick count of 1 means this tick began a new text, so each text is recorded once,
            // in start order.
            if (ticker.tickCount() == 1)
                started.push_back(ticker.currentText());
        }
        return started;
    }

    // Members are constructed in declaration order, so manual exists before ticker is built and is
    // destroyed after it.
    ScopedManualControlTimers manual;
    moveWord ticker;
    std::vector<double> ended;
};

} // namespace

TEST_F(Ticker, ABlankTextIsNotQueued)
{
    // Whitespace-only and null texts return serial 0, are not queued and do not start the timer.
    EXPECT_EQ(ticker.Add(QStringLiteral("   ")), 0);
    EXPECT_EQ(ticker.Add(QString()), 0);
    EXPECT_EQ(ticker.queued(), 0);
    EXPECT_FALSE(ticker.Timer1().Enabled());
}

TEST_F(Ticker, TextsScrollInTheOrderAddedAndReportTheirSerials)
{
    // The leading and trailing spaces are trimmed, so this text starts as "第一". Serials count up
    // from 1 in the order of Add calls.
    EXPECT_EQ(ticker.Add(QStringLiteral(" 第一 ")), 1);
    EXPECT_EQ(ticker.Add(QStringLiteral("second")), 2);
    EXPECT_EQ(ticker.Add(QStringLiteral("third")), 3);
    EXPECT_TRUE(ticker.Timer1().Enabled());
    // With no speed set, the timer starts at a 100 ms interval.
    EXPECT_EQ(ticker.Timer1().Interval(), 100);
    const auto started = RunUntilEnded(3);
    EXPECT_EQ(started, (std::vector<QString>{"第一", "second", "third"}));
    EXPECT_EQ(ended, (std::vector<double>{1, 2, 3}));
    // Idle ticks do nothing, and the timer keeps running.
    ticker.Timer1().fire();
    ticker.Timer1().fire();
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(ticker.between());
    EXPECT_TRUE(ticker.Timer1().Enabled());
}

TEST_F(Ticker, ATextMovesOneStepPerTickFromTheRightEdgeUntilItHasLeft)
{
    ticker.Add(QStringLiteral("滚动文字"));
    // The expected frame count comes from the text's measured width, the control width of 120 and
    // a step of 6.
    const int total = moveWord::TickTotal(ticker.measure(QStringLiteral("滚动文字")), 120, 6);
    std::vector<int> lefts;
    for (int i = 0; i <= total; ++i) {
        ASSERT_TRUE(ticker.Timer1().fire());
        lefts.push_back(ticker.lastTextLeft());
    }
    EXPECT_EQ(ticker.tickTotal(), total);
    ASSERT_EQ(lefts.size(), size_t(total) + 1);
    for (int i = 0; i <= total; ++i)
        EXPECT_EQ(lefts[size_t(i)], 120 - 6 * i) << i;
    EXPECT_TRUE(ended.empty());
    ticker.Timer1().fire(); // the tick after the last frame reports the end
    EXPECT_EQ(ended, std::vector<double>{1});
    EXPECT_TRUE(ticker.between());
    ticker.Timer1().fire(); // and the next one finds the ring empty
    EXPECT_FALSE(ticker.between());
}

// "now" holds serial 1 and is scrolling, and "queued" gets serial 2. "urgent" has priority 1 and
// gets serial 3, but it is placed right after the scrolling text, so the end order is 1, 3, 2.
// "now" is absent from started because it began before RunUntilEnded.
TEST_F(Ticker, PriorityTextFollowsTheScrollingOne)
{
    ticker.Add(QStringLiteral("now"));
    ticker.Timer1().fire(); // "now" scrolls
    ticker.Add(QStringLiteral("queued"));
    EXPECT_EQ(ticker.Add(QStringLiteral("urgent"), kWhiteBgr, kWhiteBgr, 1), 3);
    const auto started = RunUntilEnded(3);
    EXPECT_EQ(started, (std::vector<QString>{"urgent", "queued"}));
    EXPECT_EQ(ended, (std::vector<double>{1, 3, 2}));
}

// When nothing is scrolling, priority does not reorder anything: both texts are appended and play
// in the order added.
TEST_F(Ticker, PriorityWithNothingScrollingIsAppended)
{
    ticker.Add(QStringLiteral("a"), kWhiteBgr, kWhiteBgr, 1);
    ticker.Add(QStringLiteral("b"), kWhiteBgr, kWhiteBgr, 2);
    EXPECT_EQ(RunUntilEnded(2), (std::vector<QString>{"a", "b"}));
}

// The handler adds "late" only during the first EndShow, because std::exchange returns true once.
// A priority text added while "one" ends still goes ahead of the queued "two".
TEST_F(Ticker, AnEndHandlerMayQueueThePriorityTextNext)
{
    moveWord t;
    t.resize(60, 20);
    std::vector<QString> started;
    bool once = true;
    QObject::connect(&t, &moveWord::EndShow, [&](double) {
        if (std::exchange(once, false))
            t.Add(QStringLiteral("late"), kWhiteBgr, kWhiteBgr, 1);
    });
    t.Add(QStringLiteral("one"));
    t.Add(QStringLiteral("two"));
    for (int i = 0; i < 10000 && started.size() < 3; ++i) {
        t.Timer1().fire();
        if (t.tickCount() == 1)
            started.push_back(t.currentText());
    }
    EXPECT_EQ(started, (std::vector<QString>{"one", "late", "two"}));
}

TEST_F(Ticker, AFullRingRefusesNewTextsAndLosesNone)
{
    // A 12-pixel width and the smallest font keep each text's scroll short, so the 200 texts below
    // finish within the tick bound.
    ticker.resize(12, 20);
    ticker.setFontSize(8);
    for (int i = 1; i <= 199; ++i)
        ASSERT_EQ(ticker.Add(QString::number(i)), i);
    EXPECT_EQ(ticker.queued(), 199);
    // The ring holds 199 texts, so the 200th Add is refused with serial 0.
    EXPECT_EQ(ticker.Add(QStringLiteral("refused")), 0);
    ticker.Timer1().fire(); // the first text scrolls: it still holds its slot
    // A scrolling text still holds its slot, so even a priority text is refused while all 199
    // remain.
    EXPECT_EQ(ticker.Add(QStringLiteral("refused too"), kWhiteBgr, kWhiteBgr, 1), 0);

    RunUntilEnded(1);
    // Refused adds use up no serial: the next accepted text gets 200.
    EXPECT_EQ(ticker.Add(QStringLiteral("200")), 200); // room again
    const auto started = RunUntilEnded(200);
    ASSERT_EQ(ended.size(), 200u);
    for (size_t i = 0; i < ended.size(); ++i)
        ASSERT_EQ(ended[i], double(i + 1));
    // Text "1" started during the first RunUntilEnded, whose result is dropped, so this run
    // records the 199 texts "2" through "200".
    ASSERT_EQ(started.size(), 199u);
    EXPECT_EQ(started.front(), QStringLiteral("2"));
    EXPECT_EQ(started.back(), QStringLiteral("200"));
}

// The speed is read only when Add starts a stopped timer; while it runs, a new speed leaves the
// interval at 250.
TEST_F(Ticker, SpeedCountsOnlyWhenTheTimerStarts)
{
    ticker.setspeed(250);
    ticker.Add(QStringLiteral("x"));
    EXPECT_EQ(ticker.Timer1().Interval(), 250);
    ticker.setspeed(40);
    ticker.Add(QStringLiteral("y"));
    EXPECT_EQ(ticker.Timer1().Interval(), 250);
}

// With speed 0 the timer is never armed, so fire returns false and "x" waits. The next Add finds
// speed 30, starts the timer and both texts scroll in order.
TEST_F(Ticker, SpeedZeroNeverTicksUntilAnAddFindsASpeed)
{
    ticker.setspeed(0);
    ticker.Add(QStringLiteral("x"));
    EXPECT_FALSE(ticker.Timer1().fire());
    ticker.setspeed(30);
    ticker.Add(QStringLiteral("y"));
    EXPECT_EQ(ticker.Timer1().Interval(), 30);
    EXPECT_EQ(RunUntilEnded(2), (std::vector<QString>{"x", "y"}));
}

// Once "a" has ended and the ticker is between texts, an added text starts scrolling on the next
// ticks without any other call.
TEST_F(Ticker, AnAddBetweenTwoTextsDoesNotWaitForAManualTimer)
{
    ticker.Add(QStringLiteral("a"));
    RunUntilEnded(1);
    ASSERT_TRUE(ticker.between());
    EXPECT_EQ(ticker.Add(QStringLiteral("b")), 2);
    EXPECT_EQ(RunUntilEnded(2), (std::vector<QString>{"b"}));
}

TEST_F(Ticker, FontSizeIsClampedToEightToTwentyFour)
{
    // The default point size is 18; set values are clamped to 8..24, so 30 becomes 24 and 5
    // becomes 8.
    EXPECT_EQ(ticker.surfaceFont().pointSize(), 18);
    const std::pair<int16_t, int> cases[] = {{30, 24}, {24, 24}, {23, 23}, {9, 9}, {8, 8}, {5, 8}};
    for (auto [set, got] : cases) {
        ticker.setFontSize(set);
        EXPECT_EQ(ticker.surfaceFont().pointSize(), got) << set;
    }
}

TEST_F(Ticker, TheRimLiesOnePixelRightAndBelowTheText)
{
    // Returns the bounding box of every pixel exactly equal to color, or a null rect when none
    // match.
    auto inkBox = [&](QColor color) {
        QRect box;
        const QImage &s = ticker.surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (QColor::fromRgba(s.pixel(x, y)) == color)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    ticker.resize(200, 30);
    ticker.Add(QStringLiteral("Rim"), kWhiteBgr, kYellowBgr);
    for (int i = 0; i < 10; ++i)
        ticker.Timer1().fire();
    // A rim colour alone draws nothing; the rim appears only after the bold flag is set.
    EXPECT_TRUE(inkBox(Qt::yellow).isNull()); // no rim flag, no rim
    const QRect plain = inkBox(Qt::white);
    ASSERT_FALSE(plain.isNull());

    ticker.setFontBold(true);
    ticker.Timer1().fire();
    const QRect text = inkBox(Qt::white);
    const QRect rim = inkBox(Qt::yellow);
    ASSERT_FALSE(rim.isNull());
    // The rim is drawn one pixel right of and below the text, so its bottom-right corner is the
    // text's plus (1,1).
    EXPECT_EQ(rim.bottomRight(), text.bottomRight() + QPoint(1, 1));
    EXPECT_EQ(text.left(), plain.left() - 6); // one step on
    // The bold flag adds the rim while the surface font keeps normal weight.
    EXPECT_EQ(ticker.surfaceFont().weight(), QFont::Normal);
}

TEST_F(Ticker, TextsGbkCannotHoldAreDrawnAsQuestionMarks)
{
    // A character GBK cannot encode is drawn as "?", so both measure the same width.
    EXPECT_EQ(ticker.measure(QString::fromUtf8("\xF0\x9F\x98\x80")), ticker.measure("?"));
}

TEST_F(Ticker, TheBackgroundPictureSizesTheTickerAndShowsBeneathTheText)
{
    QImage back = SolidImage(QSize(90, 24), QColor(0, 192, 0));
    QPainter(&back).fillRect(0, 0, 5, 5, Qt::red);
    ticker.setBackPic(QPixmap::fromImage(back));
    // The 90 x 24 picture sets the control's size, and its red 5 x 5 corner drops out of the
    // shape.
    EXPECT_EQ(ticker.size(), QSize(90, 24));
    EXPECT_TRUE(ticker.shape().contains(QPoint(50, 20)));
    EXPECT_FALSE(ticker.shape().contains(QPoint(2, 2)));
    ticker.Add(QStringLiteral("x"), kWhiteBgr);
    ticker.Timer1().fire();
    // On its first tick the text starts at the right edge, so pixel (50,20) still shows the
    // picture's green.
    EXPECT_EQ(QColor::fromRgba(ticker.surface().pixel(50, 20)), QColor(0, 192, 0));
}

TEST(TickerScreenshot, OnlyTheTextShowsOverTheWindow)
{
    ScopedManualControlTimers manual;
    Host host(QSize(200, 60));
    auto *ticker = new moveWord(&host);
    ticker->setGeometry(10, 10, 160, 30);
    ticker->setFontSize(12);
    host.showUp();
    // Window point (50,20) is local (40,10), inside the ticker; with nothing queued, the window's
    // blue shows there.
    EXPECT_EQ(At(host.Shot(), 50, 20), kHostColor); // nothing queued: nothing shows

    ticker->Add(QStringLiteral("HHHH"), kGreenBgr);
    for (int i = 0; i < 11; ++i)
        ticker->Timer1().fire();
    // After 11 ticks the text has moved 10 steps of 6 from the right edge: 160 - 60 = 100.
    const int left = ticker->lastTextLeft(); // 160 - 60
    ASSERT_EQ(left, 100);
    const QImage shot = host.Shot();
    int green = 0;
    for (int y = 10; y < 40; ++y) {
        for (int x = 10; x < 170; ++x) {
            const QColor c = At(shot, x, y);
            ASSERT_NE(c, QColor(Qt::red)) << x << "," << y; // the background never shows
            if (c == QColor(0, 192, 0)) {
                ++green;
                // Green text ink may lie at most one pixel left of the text's left edge, window
                // column 10 + 100.
                ASSERT_GE(x, 10 + left - 1);
            }
        }
    }
    EXPECT_GT(green, 0);
    // Window point (30,25) lies left of the text, so the window shows through there.
    EXPECT_EQ(At(shot, 30, 25), kHostColor);
}

// This case runs on the real timer at 5 ms per tick. When text 1 ends, "b" is added from the event
// loop through a zero-delay single shot. Both serials must end within 20 s.
TEST(TickerRealTimer, TextsQueuedAtTheEndOfAnotherStillScroll)
{
    moveWord ticker;
    ticker.resize(30, 20);
    ticker.setspeed(5);
    std::vector<double> ended;
    QObject::connect(&ticker, &moveWord::EndShow, [&](double key) {
        ended.push_back(key);
        // Queued from the event loop while the ticker is between two texts.
        if (key == 1)
            QTimer::singleShot(0, &ticker, [&] { ticker.Add(QStringLiteral("b")); });
    });
    ticker.Add(QStringLiteral("a"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() >= 2; }, 20000));
    EXPECT_EQ(ended, (std::vector<double>{1, 2}));
}
