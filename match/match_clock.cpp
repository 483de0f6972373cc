/*
 * Advances a local copy of the server clock once a second and uses it to recompute each heat's
 * countdown in MatchState and the captions that show it. refreshLeftTime is the only entry point
 * and it drives everything else in a fixed order: it moves the clock forward, re-enables the
 * ranking refresh button, sends sign-up queries for heats that are about to start, then updates
 * countdowns, the rotating match button, and finally either the ranking view or the open
 * match-list page. The helpers share ServerTimeText as the reference time. They also read CurMatch
 * and CurMatchShow as 1-based arrays, with the first element unused.
 */
#include "match/match_commands.h"
#include "match/match_context.h"
#include "match/match_records.h"
#include "match/match_requests.h"
#include "match/match_time.h"
#include "match/match_views.h"

#include <cmath>

namespace quorvane::match {

namespace {

// Seconds since the start of the record's heat on the server clock; nothing when its start
// text cannot be read.
std::optional<int64_t> Elapsed(const MatchState &m, const QString &start, int year)
{
    // StartTextDiff is positive when the second text is later than the first, so the result is
    // negative before the heat starts and positive while it runs. For example, a heat starting 90
    // s from now gives -90.
    return StartTextDiff(start, m.ServerTimeText, year);
}

// Whole minutes, rounded up, of a number of seconds taken as 1 when not above 0.
int64_t MinutesUp(int64_t seconds)
{
    // For example, 61 s becomes (61+59)/60 = 2 minutes, and both 0 and -5 s count as 1 minute, so
    // a countdown never shows 0.
    if (seconds <= 0)
        seconds = 1;
    return (seconds + 59) / 60;
}

// Fills the table's match labels from the state of the player's signed-up heat: 0 shows the
// sign-up count, 1 shows the remaining ShowState as H:M:S without the time label, and 2 clears
// both info captions. Any other state leaves the labels as they were.
void TableLabels(MatchControls &ui, const CurMatchInfo &e)
{
    if (e.CMstate <= 2)
        ui.pic_matchinfo.visible = true;
    switch (e.CMstate) {
    case 0:
        ui.lbl_matchtime.visible = true;
        ui.lbl_matchinfo[0].caption.clear();
        ui.lbl_matchinfo[1].caption = QString::number(e.SignNum);
        break;
    case 2:
        ui.lbl_matchtime.visible = true;
        ui.lbl_matchinfo[0].caption.clear();
        ui.lbl_matchinfo[1].caption.clear();
        break;
    case 1:
        ui.lbl_matchtime.caption.clear();
        ui.lbl_matchtime.visible = false;
        ui.lbl_matchinfo[0].caption = FormatHMS(e.ShowState);
        ui.lbl_matchinfo[1].caption = QString::number(e.SignNum);
        break;
    default:
        break;
    }
}

// Rotates the match button's caption through MatchTipLines. The tag holds the index of the next
// line to show, and the caption advances one line every 14500 ticks. The lines are rebuilt on each
// call for a running heat or a signed-up heat, and otherwise only when they are not already the
// three generic lines.
void MatchButtonCaption(MatchContext &ctx, uint32_t t, int year)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (!ui.ImgShowMatch.enabled)
        return;
    const int n = Used(m.CurMatchNum, m.CurMatch.size());
    const QString head = QStringLiteral(" Quorvane.");
    bool changed = false;
    // When the number of lines changes, the tag is reset to 0 and changed is set, so the new set
    // starts at its first line immediately instead of waiting for the next interval.
    auto setLines = [&](QStringList lines) {
        if (m.MatchTipLines.size() != lines.size()) {
            ui.ImgShowMatch.tag = QStringLiteral("0");
            changed = true;
        }
        m.MatchTipLines = std::move(lines);
    };
    const CurMatchInfo *running = nullptr;
    const CurMatchInfo *signedUp = nullptr;
    // Takes the first signed-up heat that is running and the first signed-up heat of any state. A
    // running heat wins over one that is only signed up.
    for (int i = 1; i <= n; ++i) {
        const CurMatchInfo &r = m.CurMatch[size_t(i)];
        if (!running && r.CPstate == 1 && r.CMstate == 1)
            running = &r;
        if (!signedUp && r.CPstate == 1)
            signedUp = &r;
    }
    if (running) {
        const int64_t e = Elapsed(m, running->StratTime, year).value_or(0);
        // The running heat shows its score, its place, and the minutes left. For example, a
        // Duration of 1800 with e = 1500 leaves 300 s, which is shown as 5 minutes.
        setLines({head, NumberText(running->HeatScore) + QStringLiteral("积分"),
                  running->Place == 0 ? QStringLiteral("无排名")
                                      : QStringLiteral("第") + QString::number(running->Place) +
                                            QStringLiteral("名"),
                  QStringLiteral("剩") + QString::number(MinutesUp(running->Duration - e)) +
                      QStringLiteral("分结束"),
                  QStringLiteral("点击查看排名")});
    } else if (signedUp) {
        const int64_t e = Elapsed(m, signedUp->StratTime, year).value_or(0);
        // Before the start e is negative, so -e is the time until the heat begins.
        setLines({head, QString::number(signedUp->SignNum) + QStringLiteral("人已报名"),
                  QStringLiteral("剩") + QString::number(MinutesUp(-e)) + QStringLiteral("分开始"),
                  QStringLiteral("点击查看详细")});
    } else if (m.MatchTipLines.size() != 3) {
        QString prize = QStringLiteral("奖励丰富");
        if (Used(m.AllMatchNum, m.MatchList.size()) >= 1) {
            const PrizeTable &tab = m.MatchList[1].PrizeTab;
            // Uses up to 7 characters of the first prize row's second column from the first listed
            // match. When that text is blank, the default text is kept.
            if (!tab.empty() && !tab[0][1].trimmed().isEmpty())
                prize = tab[0][1].left(7) + QStringLiteral("...");
        }
        setLines({head, prize, QStringLiteral("点击报名")});
    }
    if (changed || t - m.MatchTipTick >= 14500) {
        m.MatchTipTick = t;
        const qsizetype count = m.MatchTipLines.size();
        qsizetype index = LeadingInt16(ui.ImgShowMatch.tag);
        if (index < 0 || index >= count)
            index = 0;
        ui.ImgShowMatch.caption = m.MatchTipLines[index];
        ui.ImgShowMatch.tag = QString::number((index + 1) % count);
    }
}

// The remaining time of the ranked heat; false when the pass ends here.
void RankingView(MatchContext &ctx, int year)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    // ListSort.tag holds the CId of the heat being ranked; an index of 0 means that match is not
    // listed.
    const int i = FindCurMatchIndex(m, LeadingInt32(ui.ListSort.tag));
    if (i == 0)
        return;
    CurMatchInfo &r = m.CurMatch[size_t(i)];
    Ctl &left = ui.LblSortInfo[3];
    // A finished heat whose champion is known and that has no new start yet has nothing left to
    // count down, so the label is hidden.
    if (!r.LStratTime.isEmpty() && r.StratTime.isEmpty() && r.CLastFlg) {
        left.caption.clear();
        left.visible = false;
        return;
    }
    if (r.StratTime.isEmpty() || r.CMstate != 1)
        return;
    const auto e = Elapsed(m, r.StratTime, year);
    if (!e)
        return;
    // Outside the heat's span, meaning not yet started or already over, the label is hidden
    // instead of showing a negative or zero time.
    if (*e < 0 || *e > r.Duration) {
        left.caption.clear();
        left.visible = false;
        return;
    }
    // For example, Duration 1800 and e = 600 give ShowState 1200. The floor of 1 keeps a heat that
    // is just ending from showing zero.
    r.ShowState = std::max<int32_t>(1, int32_t(r.Duration - *e));
    left.caption = QStringLiteral("还有") + FormatLeftTime(r.ShowState, false);
    left.visible = true;
}

// Shows five rows per page, and the page number comes from the tag. Page 2 covers entries 6 to 10,
// capped at shown.
void MatchListRows(MatchContext &ctx, int year)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    const int page = LeadingInt16(ui.Pic_matchDetail.tag);
    const int shown = Used(m.CurMatchShowNum, m.CurMatchShow.size());
    const int first = (page - 1) * 5 + 1;
    for (int k = 0; k < 5 && first + k <= shown; ++k) {
        CurMatchInfo &e = m.CurMatchShow[size_t(first + k)];
        const auto elapsed = Elapsed(m, e.StratTime, year);
        // A row is updated only when it is visible and its start is set and readable, or when its
        // champion is already known. Every other row is marked as ended once, and the caption
        // comparison avoids rewriting it on each tick.
        if (ui.ImgMatch[k].visible && !e.StratTime.isEmpty() && (e.CLastFlg || elapsed)) {
            if (e.CLastFlg) {
                ui.LblMathLeft[k].caption = QStringLiteral("已结束");
                ui.LblMathNum[k].caption.clear();
                continue;
            }
            e.ShowState = CountdownSeconds(e.CMstate, *elapsed, e.Duration);
            const QString length = FormatLeftTime(e.ShowState, false);
            const QString count = QString::number(e.SignNum) + QStringLiteral("人已报名");
            switch (e.CMstate) {
            case 0:
                ui.LblMathLeft[k].caption = QStringLiteral("距离开赛时间：") + length;
                ui.LblMathNum[k].caption = count;
                break;
            case 2:
                ui.LblMathLeft[k].caption = QStringLiteral("距离开赛时间：") + length;
                ui.LblMathNum[k].caption.clear();
                break;
            case 1:
                ui.LblMathLeft[k].caption = QStringLiteral("距离结束时间：") + length;
                ui.LblMathNum[k].caption = count;
                break;
            default:
                ui.LblMathLeft[k].caption.clear();
                ui.LblMathNum[k].caption.clear();
                break;
            }
            // The detail column's remaining time is refreshed only when it shows this entry's
            // running heat. The font size and color are set only on the first change to size 18.
            if (ui.LblShowName.caption == ShownMatchName(m, e) && ConfigOf(m, e) &&
                ui.LblShowInfo[0].caption == e.StratTime && e.CMstate == 1) {
                ui.LblShowLeftTime.visible = true;
                if (ui.LblShowLeftTimeFontSize != 18) {
                    ui.LblShowLeftTimeFontSize = 18;
                    ui.LblShowLeftTimeColor = 0xFFFFFF;
                }
                ui.LblShowLeftTime.caption = QStringLiteral("剩余时间：") + length;
            }
        } else if (ui.LblMathLeft[k].caption != QStringLiteral("已结束")) {
            ui.LblMathLeft[k].caption = QStringLiteral("已结束");
            ui.LblMathNum[k].caption.clear();
        }
    }
}

} // namespace

// Does nothing until the match UI is ready, a server time has arrived, and the player is in a
// game.
void refreshLeftTime(MatchContext &ctx)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (!m.MatchUIReady || m.ServerTime == 0 || m.ServerTimeTick == 0 || !ctx.client.table.InGame)
        return;
    const uint32_t t = NowTick();
    // After a new server time, ServerTimeBase equals ServerTimeTick and the pass runs at once.
    // After that it runs only when at least 1000 ticks have passed since the last pass. The
    // unsigned subtraction stays correct when the tick counter wraps.
    if (m.ServerTimeBase != m.ServerTimeTick && t - m.ServerTimeBase < 1000)
        return;
    const int year = StartTextYear();

    // Only whole seconds are added, and the sum is clamped so ServerTime cannot overflow int32.
    const uint32_t whole = (t - m.ServerTimeBase) / 1000;
    m.ServerTime = int32_t(std::min<int64_t>(int64_t(m.ServerTime) + whole, INT32_MAX));
    ui.LblServerTime.caption = FormatServerClock(m.ServerTime);
    m.ServerTimeText = FormatLeftTime(m.ServerTime, true);
    m.ServerTimeBase = t;

    // A ranking query older than 15500 ticks counts as answered, so the refresh button is enabled
    // again if it is still shown disabled.
    if (m.SortQueryTick != 0 && t - m.SortQueryTick >= 15500) {
        m.SortQueryTick = 0;
        if (ui.Pic_sortDetail.visible && ui.ImgRefresh.visible && !ui.ImgRefresh.enabled) {
            ui.ImgRefresh.tag = QStringLiteral("0");
            ui.ImgRefresh.picture = 1552;
            ui.ImgRefresh.enabled = true;
        }
    }

    const int n = Used(m.CurMatchNum, m.CurMatch.size());
    if (m.SignRefreshLead > 0) {
        for (int i = 1; i <= n; ++i) {
            CurMatchInfo &r = m.CurMatch[size_t(i)];
            // Only heats that are not signed up, not running, not yet queried, and have a start
            // time qualify. Setting UpdTick after the send stops a repeat on the next pass.
            if (r.CPstate != 0 || r.CMstate != 0 || r.UpdTick != 0 || r.StratTime.isEmpty())
                continue;
            const auto e = Elapsed(m, r.StratTime, year);
            // The start must be in the future and within SignRefreshLead seconds. For example,
            // with a lead of 60, a heat starting in 45 s (e = -45) is queried.
            if (e && -*e > 0 && -*e <= m.SignRefreshLead) {
                SendMatchSignUp(ctx.client, r.CId);
                r.UpdTick = t;
            }
        }
    }

    const int shown = Used(m.CurMatchShowNum, m.CurMatchShow.size());
    for (int i = 1; i <= shown; ++i) {
        CurMatchInfo &e = m.CurMatchShow[size_t(i)];
        if (e.StratTime.isEmpty() || e.CLastFlg)
            continue;
        const auto elapsed = Elapsed(m, e.StratTime, year);
        if (!elapsed)
            continue;
        e.ShowState = CountdownSeconds(e.CMstate, *elapsed, e.Duration);
        if (e.CPstate == 1)
            TableLabels(ui, e);
    }

    MatchButtonCaption(ctx, t, year);

    if (ui.Pic_sortDetail.visible) {
        RankingView(ctx, year);
        ctx.changed();
        return;
    }
    // Stops when the match list is hidden or its page begins past the last shown entry. For
    // example, with 7 shown, page 2 begins at entry 6 and is drawn, and page 3 begins at 11 and is
    // skipped.
    if (!ui.Pic_matchDetail.visible || LeadingInt16(ui.Pic_matchDetail.tag) < 1 ||
        (LeadingInt16(ui.Pic_matchDetail.tag) - 1) * 5 + 1 > shown) {
        ctx.changed();
        return;
    }
    MatchListRows(ctx, year);
    // Asks for the server time again when the last answer is over 180000 ticks old and no query is
    // pending.
    if (t - m.ServerTimeTick > 180000 && m.TimeQueryTick == 0)
        SendServerTimeQuery(ctx.client);
    ctx.changed();
}

} // namespace quorvane::match
