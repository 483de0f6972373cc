/*
 * Checks that a result message received mid-game loads the score sheet hidden, and that the main
 * tick later shows it with each seat's final score, the hand number and the new cash. A manual
 * clock, installed for the test's scope, lets the loop step time in 50 ms ticks.
 */
#include "app_fixture.h"

#include "net/dispatch.h"
#include "net/main_tick.h"
#include "platform/clock.h"
#include "table/record_dialog.h"
#include "table/result_dialogs.h"
#include "table/score_dialog.h"
#include "table/table_dialogs.h"

#include <QLabel>
#include <QListWidget>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

// Returns the items' texts in list order; an empty list gives an empty result.
QStringList Lines(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A result record: the own seat (flag 2) wins 300 gold coins from flag 4.
GameMsg Result()
{
    GameMsg m;
    m.setCmd(9);
    m[11] = 100;
    m[15] = 1;
    m[100] = 1;
    m[20] = 2;
    m[24] = 1;
    m[28] = 44; // 300 = 0x012C, least significant first
    m[29] = 1;
    m[60] = 1;
    m[64] = 44;
    m[65] = 1;
    m[21] = 4;
    m[25] = 0;
    m[36] = 44;
    m[37] = 1;
    m[61] = 0;
    m[72] = 44;
    m[73] = 1;
    return m;
}

TEST_F(AppTest, AtTheEndOfAHandTheResultSheetComesUpWithTheHandsNumbers)
{
    platform::ManualClock clock;
    platform::ScopedClock useClock(clock);
    // Seat flags come out as 2, 4, 8, 1 for s = 0..3, so custom[0] holds flag 2, the own seat.
    for (int s = 0; s < 4; ++s)
        client->hand.custom[size_t(s)].seat = uint8_t(1 << ((1 + s) % 4));
    client->table.Start_Game = true;

    GameMsg m = Result();
    RecvHeader info;
    info.cmd = 9;
    net::DispatchRecvMsg(net(), info, m);
    table::ResultDialogs &r = form->dialogs().results();
    ASSERT_TRUE(r.scoreLoaded());
    EXPECT_FALSE(r.score().isVisible());

    // The reward steps of the main tick bring the sheet up a little over 2 s later.
    int ticks = 0;
    // The 200-tick cap stops after 10 s of clock time, so a sheet that never shows fails the
    // assert instead of looping forever.
    while (!r.score().isVisible() && ticks < 200) {
        clock.advance(50);
        net::TimerBong_Timer(net());
        ++ticks;
    }
    ASSERT_TRUE(r.score().isVisible());
    EXPECT_GE(ticks * 50, 2000);
    EXPECT_EQ(Lines(r.score().State[4]), QStringList{QStringLiteral("最终分：300金币")});
    EXPECT_EQ(Lines(r.score().State[5]), QStringList{QStringLiteral("最终分：-300金币")});
    EXPECT_EQ(Lines(r.hero().Num), QStringList{QStringLiteral("1           ")});
    EXPECT_EQ(form->Cash[0]->text(), QStringLiteral("5300金币"));
}

} // namespace
