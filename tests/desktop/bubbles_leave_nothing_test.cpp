// Under a window manager a window moved wholly off the screen is pulled partly back onto it.
// A speech bubble that waits for its phrase or has faded must leave nothing at the screen's
// edges: there the screen shows what it showed before any bubble, the table.
#include "component/app/app_fixture.h"
#include "desktop/screen_pixels.h"

#include "chat/chat_context.h"
#include "chat/speak_box.h"

#include <QWindow>
#include <array>
#include <iostream>

namespace quorvane::app::testing {
namespace {

constexpr int kShowLimitMs = 5000;
constexpr int kFadeLimitMs = 10000;
// Time for the window manager to act on a window that was shown, moved or hidden.
constexpr int kSettleMs = 500;
// How deep a strip along the edge is looked at; openbox leaves about 20 pixels.
constexpr int kEdge = 40;

// The strip along the screen's edge next to where the bubble is parked: the left edge for the
// seats on the left, the top edge for the seats across.
QRect EdgeStrip(const chat::SpeakBox &b, const QRect &parked)
{
    return b.seat() <= 1 ? QRect(0, parked.y(), kEdge, parked.height())
                         : QRect(parked.x(), 0, parked.width(), kEdge);
}

// The number of pixels in `strip` that the screen now shows otherwise than in `before`.
int ChangedPixels(const QImage &before, const QRect &strip)
{
    const QRect r = strip & before.rect();
    const QImage now = screen::Pixels(r);
    int changed = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            changed += !screen::Near(now.pixel(x, y), before.pixel(r.x() + x, r.y() + y));
    return changed;
}

class BubblesLeaveNothing : public AppTest
{
public:
    BubblesLeaveNothing() : AppTest(screen::Size())
    {
        form->show();
        form->activateWindow();
        tableUp = QTest::qWaitForWindowExposed(form.get(), kShowLimitMs) &&
                  QTest::qWaitForWindowActive(form.get(), kShowLimitMs);
        chat = form->net().findChild<chat::ChatContext *>();
    }

    // No strip of any bubble at the edges: each strip as it was before the bubbles.
    void expectEdgesClear(const char *when)
    {
        QTest::qWait(kSettleMs);
        for (int s = 0; s < 4; ++s) {
            chat::SpeakBox *b = chat->existingSpeakBox(s);
            ASSERT_TRUE(b);
            const QRect strip = EdgeStrip(*b, parked[size_t(s)]);
            EXPECT_EQ(ChangedPixels(before, strip), 0)
                << when << ": seat " << s << "'s bubble shows at the edge, in " << strip.x() << ","
                << strip.y() << " " << strip.width() << "x" << strip.height()
                << " (the bubble stands at " << b->x() << "," << b->y() << ", "
                << (b->isVisible() ? "shown" : "hidden") << ")";
        }
    }

    bool tableUp = false;
    chat::ChatContext *chat = nullptr;
    QImage before;
    std::array<QRect, 4> parked;
};

TEST_F(BubblesLeaveNothing, NoStripOfAWaitingOrFadedBubbleStaysAtTheScreensEdges)
{
    ASSERT_TRUE(tableUp);
    ASSERT_TRUE(chat);
    before = screen::Pixels(QRect(QPoint(0, 0), screen::Size()));

    // Each seat's bubble made and parked, as the receive side makes it before its phrase.
    for (int s = 0; s < 4; ++s)
        parked[size_t(s)] = chat->speakBox(s).geometry();
    expectEdgesClear("parked");

    // Shown, faded, and shown again from where the fade left it.
    for (int round = 1; round <= 2; ++round) {
        // Where each bubble is placed. Qt's own record of a window that has just been mapped
        // can read the window manager's frame corner for a while, the screen shows the truth.
        std::array<QRect, 4> placed;
        for (int s = 0; s < 4; ++s) {
            chat->showPhraseBubble(s, QStringLiteral("快点吧"));
            placed[size_t(s)] = chat->existingSpeakBox(s)->geometry();
        }
        std::array<double, 4> share{};
        (void)QTest::qWaitFor(
            [&] {
                bool all = true;
                for (int s = 0; s < 4; ++s) {
                    share[size_t(s)] =
                        screen::ShownShare(chat->existingSpeakBox(s), placed[size_t(s)]);
                    all = all && share[size_t(s)] > 0.9;
                }
                return all;
            },
            kShowLimitMs);
        for (int s = 0; s < 4; ++s)
            EXPECT_GT(share[size_t(s)], 0.9)
                << "round " << round << ": seat " << s << "'s bubble is not in front of the "
                << "table at " << placed[size_t(s)].x() << "," << placed[size_t(s)].y() << ": "
                << int(share[size_t(s)] * 100) << "% of it shows";
        // Bubbles never take the keyboard from the table.
        EXPECT_EQ(QGuiApplication::focusWindow(), form->windowHandle()) << "round " << round;
        EXPECT_TRUE(form->isActiveWindow()) << "round " << round;

        const bool faded = QTest::qWaitFor(
            [&] {
                for (int s = 0; s < 4; ++s)
                    if (chat->existingSpeakBox(s)->tmrFadeIn.Enabled())
                        return false;
                return true;
            },
            kFadeLimitMs);
        ASSERT_TRUE(faded) << "round " << round;
        expectEdgesClear(round == 1 ? "faded" : "faded again");
        EXPECT_EQ(QGuiApplication::focusWindow(), form->windowHandle()) << "round " << round;
    }
}

} // namespace
} // namespace quorvane::app::testing
