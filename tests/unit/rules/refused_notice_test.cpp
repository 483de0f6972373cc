// The refused-play notice.
#include "rules/refused_notice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace quorvane {
namespace {

void RunFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(RefusedPlayNotice, ComesUpCentredOnTopAndClosesAtItsFirstTime)
{
    QWidget table;
    table.setGeometry(100, 50, 800, 600);
    table.show();
    rules::ShowRefusedPlay(&table);
    QWidget *notice = rules::RefusedPlayNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->size(), QSize(180, 64));
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("出牌非法"));
    EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect main = table.frameGeometry();
    EXPECT_EQ(notice->pos(), QPoint(main.left() + (main.width() - 180) / 2,
                                    main.top() + (main.height() - 64) / 2));

    // A second refusal finds the same notice; it still closes 1.5 s after the first.
    RunFor(1000);
    rules::ShowRefusedPlay(&table);
    EXPECT_EQ(rules::RefusedPlayNotice(), notice);
    RunFor(800);
    EXPECT_EQ(rules::RefusedPlayNotice(), nullptr);

    // The next refusal makes a new one.
    rules::ShowRefusedPlay(nullptr);
    EXPECT_NE(rules::RefusedPlayNotice(), nullptr);
    RunFor(1700);
    EXPECT_EQ(rules::RefusedPlayNotice(), nullptr);
}

} // namespace
} // namespace quorvane
