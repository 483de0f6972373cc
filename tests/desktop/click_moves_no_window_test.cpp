// Under a window manager, with the X server's own pointer: a click on a window that moves
// itself (press and release back to back, as a touchpad's tap or a scripted click comes)
// leaves it where it was however the pointer moves afterwards, and a drag still moves it by
// the pointer's way and ends with the release. Where the window stands is read from the X
// server, not from the window's own idea of it.
#include "component/app/table_openers.h"
#include "desktop/screen_pixels.h"
#include "support/child_process.h"

#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <string>

inline void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "(" << p.x() << "," << p.y() << ")";
}

namespace quorvane::app::testing {
namespace {

constexpr int kLimitMs = 5000;
constexpr int kSettleMs = 300; // time for the window system to act on the pointer

// Runs xdotool while this program goes on handling its events, as it would while the player
// moves the mouse; its output, or nothing when it failed.
std::optional<QString> Xdotool(const QStringList &args)
{
    QProcess xdotool;
    EndWithThisProcess(xdotool);
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForStarted(kLimitMs))
        return std::nullopt;
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, kLimitMs)) {
        xdotool.kill();
        xdotool.waitForFinished(kLimitMs);
        return std::nullopt;
    }
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput());
}

QString Num(int n)
{
    return QString::number(n);
}

// Where the X server has the window's top left corner, on the screen.
std::optional<QPoint> XPosition(const QWidget &w)
{
    const auto out = Xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), Num(int(w.winId()))});
    if (!out)
        return std::nullopt;
    const auto x =
        QRegularExpression(QStringLiteral("^X=(-?\\d+)$"), QRegularExpression::MultilineOption)
            .match(*out);
    const auto y =
        QRegularExpression(QStringLiteral("^Y=(-?\\d+)$"), QRegularExpression::MultilineOption)
            .match(*out);
    if (!x.hasMatch() || !y.hasMatch())
        return std::nullopt;
    return QPoint(x.captured(1).toInt(), y.captured(1).toInt());
}

// A window that moves itself and the part of it that it is dragged by.
struct Mover
{
    std::string what;
    QPointer<QWidget> window;
    QPointer<QWidget> handle;
};

// A spot of the handle where no control of the window lies (the bare body, or a background
// picture under the whole window), in the handle's own coordinates, nearest its top.
std::optional<QPoint> BareSpot(const Mover &m)
{
    const QRect r = m.handle->rect().adjusted(6, 4, -6, -4);
    for (int y = r.top(); y <= r.bottom(); y += 4) {
        for (int x = r.left(); x <= r.right(); x += 4) {
            const QPoint at = m.handle->mapTo(m.window.data(), QPoint(x, y));
            const QWidget *under = m.window->childAt(at);
            const bool bare = m.handle == m.window ? !under || under->geometry() == m.window->rect()
                                                   : under == m.handle;
            if (bare)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

class ClickMovesNoWindow : public AppTest
{
public:
    ClickMovesNoWindow() : AppTest(screen::Size())
    {
        form->show();
        form->activateWindow();
        tableUp = QTest::qWaitForWindowExposed(form.get(), kLimitMs) &&
                  QTest::qWaitForWindowActive(form.get(), kLimitMs);
    }
    bool tableUp = false;

    // A point of the handle on the screen, the window standing at `windowAt`.
    static QPoint OnScreen(const Mover &m, QPoint windowAt, QPoint inHandle)
    {
        return windowAt + m.handle->mapTo(m.window.data(), inHandle);
    }

    // Pointer moves over the handle's area as it stood when the window was at `windowAt`:
    // a window that keeps following the pointer after the button is up goes along.
    static void WanderOver(const Mover &m, QPoint windowAt)
    {
        const QSize s = m.handle->size();
        for (const QPointF f : {QPointF(0.2, 0.3), QPointF(0.8, 0.7), QPointF(0.3, 0.8),
                                QPointF(0.7, 0.2), QPointF(0.5, 0.5)}) {
            const QPoint to =
                OnScreen(m, windowAt, QPoint(int(s.width() * f.x()), int(s.height() * f.y())));
            (void)Xdotool({QStringLiteral("mousemove"), Num(to.x()), Num(to.y())});
            QTest::qWait(60);
        }
        QTest::qWait(kSettleMs);
    }

    // Clicks the window's bare body and wanders the pointer over it; then drags it. Both with
    // the window standing where the X server says it stands.
    void checkClickAndDrag(const Mover &m)
    {
        SCOPED_TRACE(m.what);
        ASSERT_TRUE(m.window && m.handle);
        const std::optional<QPoint> spot = BareSpot(m);
        ASSERT_TRUE(spot) << "no bare spot to press on";
        const std::optional<QPoint> before = XPosition(*m.window);
        ASSERT_TRUE(before) << "xdotool cannot read the window's place (scripts/setup "
                               "installs it)";
        const QPoint press = OnScreen(m, *before, *spot);

        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), Num(press.x()), Num(press.y())}));
        QTest::qWait(kSettleMs);
        ASSERT_TRUE(Xdotool({QStringLiteral("mousedown"), QStringLiteral("1"),
                             QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTest::qWait(kSettleMs);
        WanderOver(m, *before);
        const std::optional<QPoint> afterClick = XPosition(*m.window);
        ASSERT_TRUE(afterClick);
        EXPECT_EQ(*afterClick, *before) << "a click moved the window";
        if (*afterClick != *before) {
            // A window manager's move still under way ends with a key; the next window
            // starts clean.
            (void)Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            QTest::qWait(kSettleMs);
            return;
        }

        // A drag toward the middle of the screen, in steps, as a hand moves.
        const QPoint middle = QRect(QPoint(0, 0), screen::Size()).center();
        const QPoint by((press.x() < middle.x() ? 1 : -1) * 60,
                        (press.y() < middle.y() ? 1 : -1) * 40);
        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), Num(press.x()), Num(press.y())}));
        QTest::qWait(kSettleMs);
        QStringList drag{QStringLiteral("mousedown"), QStringLiteral("1")};
        for (int step = 1; step <= 4; ++step) {
            const QPoint to = press + by * step / 4;
            drag << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
                 << Num(to.x()) << Num(to.y());
        }
        drag << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mouseup")
             << QStringLiteral("1");
        ASSERT_TRUE(Xdotool(drag));
        QTest::qWait(kSettleMs);
        const std::optional<QPoint> afterDrag = XPosition(*m.window);
        ASSERT_TRUE(afterDrag);
        const QPoint moved = *afterDrag - *before;
        EXPECT_LE((moved - by).manhattanLength(), 2)
            << "the drag moved the window by (" << moved.x() << "," << moved.y()
            << "), the pointer went (" << by.x() << "," << by.y() << ")";

        // The release ended the drag.
        WanderOver(m, *afterDrag);
        const std::optional<QPoint> afterRelease = XPosition(*m.window);
        ASSERT_TRUE(afterRelease);
        EXPECT_EQ(*afterRelease, *afterDrag) << "the window follows the pointer after the drag";
        if (*afterRelease != *afterDrag) {
            (void)Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            QTest::qWait(kSettleMs);
        }
    }
};

// The windows over the table that move themselves, by the opener's name, and their names.
const std::map<std::string, QString> kSelfMoving = {
    {"chat log", QStringLiteral("Talk")},
    {"sound settings", QStringLiteral("VosSet")},
    {"result sheet", QStringLiteral("Score")},
    {"history", QStringLiteral("Hero")},
    {"rules", QStringLiteral("rule")},
    {"exit dialog", QStringLiteral("frmExit")},
    {"player card", QStringLiteral("Information")},
    {"goods window", QStringLiteral("FrmGoods")},
    {"jade exchange", QStringLiteral("exchangeFrm")},
    {"VIP window", QStringLiteral("FrmVip")},
    {"someone left", QStringLiteral("frmOtherExit")},
};

TEST_F(ClickMovesNoWindow, AClickLeavesEachWindowWhereItWasAndADragMovesIt)
{
    ASSERT_TRUE(tableUp);
    int checked = 0;
    for (const WindowOpener &o : TableWindowOpeners(*this)) {
        const auto name = kSelfMoving.find(o.what);
        if (name == kSelfMoving.end())
            continue;
        o.open();
        QPointer<QWidget> window;
        for (QWidget *w : ShownWindows(form.get()))
            if (w->objectName() == name->second)
                window = w;
        ASSERT_TRUE(window) << o.what << " did not open";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data(), kLimitMs)) << o.what;
        checkClickAndDrag({o.what, window, window});
        ++checked;
        for (QWidget *w : ShownWindows(form.get()))
            w->hide();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get(), kLimitMs);
    }
    EXPECT_EQ(checked, int(kSelfMoving.size()));

    // The table's own frame, where its drag bar shows (on larger screens).
    const QRect bar = form->LbMove->geometry();
    const bool reachable = form->LbMove->isVisible() &&
                           form->childAt(bar.center()) == form->LbMove &&
                           QRect(QPoint(0, 0), screen::Size()).contains(form->geometry());
    std::cout << "the table's drag bar " << (reachable ? "can" : "cannot")
              << " be reached on this screen" << std::endl;
    if (reachable)
        checkClickAndDrag({"the table's frame", form.get(), form->LbMove});
}

} // namespace
} // namespace quorvane::app::testing
