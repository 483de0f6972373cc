/*
 * Drives the two tournament panels, the match list with its detail pane and the ranking list, plus
 * the side buttons that open them. Panel state is kept in the controls: page numbers, view indexes
 * and match ids are stored as tag texts and read back with LeadingInt16 or LeadingInt32, so paging
 * and clicks depend on those tags. InitCurMatchShow fills the list from CurMatchShow, and
 * ShowSortResult fills the detail from one view entry. DrawSortList and ApplySortPager draw one
 * page of a ranking. Tick fields in MatchState act as busy markers, with 0 meaning idle.
 */
#include "match/match_views.h"

#include "match/match_context.h"
#include "match/match_records.h"
#include "match/match_requests.h"
#include "match/match_time.h"

#include <cmath>

namespace quorvane::match {

namespace {

// The prefix put before every configured match name the panels show.
const QString kQuorvane = QStringLiteral(" Quorvane");

// Picture tags record which picture a control holds. Hover treats "1" as the hover picture, Normal
// treats "0" as the normal one, and any other tag counts as neither.
void Picture(Ctl &c, int id, const char *tag)
{
    c.picture = id;
    c.tag = QString::fromLatin1(tag);
}

} // namespace

QString ShownMatchName(const MatchState &m, const CurMatchInfo &r)
{
    const MatchInfo *cfg = ConfigOf(m, r);
    return cfg ? kQuorvane + cfg->na : QString();
}

// Linear 1-based scan that skips finished entries (CLastFlg) and entries whose MIndex names no
// configuration. Only an open heat with this shown name and start text is found; the result is 0
// when none matches.
int FindOpenDetailEntry(const MatchState &m, const QString &name, const QString &start)
{
    const int n = Used(m.CurMatchShowNum, m.CurMatchShow.size());
    for (int k = 1; k <= n; ++k) {
        const CurMatchInfo &e = m.CurMatchShow[size_t(k)];
        if (ConfigOf(m, e) && ShownMatchName(m, e) == name && e.StratTime == start && !e.CLastFlg)
            return k;
    }
    return 0;
}

// Fills the list page `page`: 1-based, five rows per page. The page actually drawn is written
// back. Returns false when no match is announced, when a record's id has no configured entry, or
// when the view is empty; in that last case the panel is still cleared.
bool InitCurMatchShow(MatchContext &ctx, int &page)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    const int n = Used(m.CurMatchNum, m.CurMatch.size());
    if (n == 0)
        return false;

    // The loop resolves all records in one pass, so a first record with MIndex 0 or less is taken
    // to mean that the pass has not run yet.
    if (m.CurMatch[1].MIndex <= 0) {
        for (int i = 1; i <= n; ++i) {
            CurMatchInfo &r = m.CurMatch[size_t(i)];
            r.MIndex = int16_t(FindMatchIndex(m, r.CId));
            // An id missing from the configuration stops the pass before the view is built.
            if (r.MIndex < 1)
                return false;
            const MatchInfo &cfg = m.MatchList[size_t(r.MIndex)];
            // These captions are overwritten on each pass, so they end up holding the last
            // record's name.
            ui.ImgShowMatch.caption = kQuorvane + u'.';
            ui.ImgMatchListName.caption = cfg.na;
            // The table is sized to the configured prize table, with at least one row, before
            // GetPrizeText fills it. Count 0 selects the match's PrizeBase.
            r.LPrizeTab.assign(std::max<size_t>(1, cfg.PrizeTab.size()), PrizeRow{});
            GetPrizeText(m, r.CId, 0, QString());
        }
        // The view is built only after every record has its MIndex and prize table, since ConfigOf
        // goes through MIndex.
        BuildMyMatchList(m);
    }

    // Reset of the panel.
    ui.ImgUppage[0].visible = ui.ImgDownpage[0].visible = ui.LblshowPage[0].visible = false;
    ui.LblshowPage[0].caption = QStringLiteral("1/1");
    ui.ImgUppage[0].enabled = ui.ImgDownpage[0].enabled = false;
    Picture(ui.ImgUppage[0], 1537, "0");
    Picture(ui.ImgDownpage[0], 1540, "0");
    ui.LMatchShow.visible = false;
    for (Ctl &c : ui.LblInfoLMatch) {
        c.caption.clear();
        c.visible = false;
    }
    for (int k = 0; k < 5; ++k) {
        ui.LblMathName[k].tag.clear();
        ui.LblMathName[k].caption.clear();
        ui.LblMathStart[k].caption.clear();
        ui.LblMathLeft[k].caption.clear();
        ui.LblMathNum[k].caption.clear();
        ui.LblMathStart[k].tag.clear();
        Picture(ui.ImgMatch[k], 1522, "0");
        ui.ImgMatch[k].visible = false;
    }
    ui.ImgShowSign.visible = ui.ImgSign.visible = false;
    ui.LblShowName.caption.clear();
    for (Ctl &c : ui.LblShowInfo)
        c.caption.clear();
    for (Ctl &c : ui.LblPrizeInfo)
        c.caption.clear();
    ui.LblNote.caption.clear();
    ui.LblShowLeftTime.caption.clear();
    ui.LblShowLeftTime.visible = false;

    const int shown = Used(m.CurMatchShowNum, m.CurMatchShow.size());
    if (shown == 0) {
        ui.Pic_matchDetail.tag.clear();
        ctx.changed();
        return false;
    }
    // A page past the end is pulled back to the last page that has rows. For example, 7 entries
    // and page 3 give first row 11, so the page drops to 2 with first row 6.
    if (page < 1)
        page = 1;
    int first = (page - 1) * 5 + 1;
    while (first > shown) {
        if (page <= 1) {
            page = 1;
            first = 1;
            break;
        }
        --page;
        first = (page - 1) * 5 + 1;
    }
    // The tag holds the page drawn; TurnMatchPage and ImgShowMatch_MouseDown read it back.
    ui.Pic_matchDetail.tag = QString::number(page);

    for (int k = 0; k < 5; ++k) {
        const int i = first + k;
        const CurMatchInfo &e = m.CurMatchShow[size_t(i)];
        ui.ImgMatch[k].visible = true;
        const MatchInfo *cfg = ConfigOf(m, e);
        const QString id = cfg ? QString::number(cfg->id) : QString();
        const QString name = cfg ? kQuorvane + cfg->na : QString();
        // Open heats fill the five-row columns. A finished heat goes to the separate result card
        // instead, and LMatchShowRow records the row it took.
        if (!e.CLastFlg) {
            ui.LblMathName[k].tag = id;
            ui.LblMathName[k].caption = name;
            ui.LblMathStart[k].caption = e.StratTime;
            // The tag holds the view index. LblMathStart_Click and the paging handlers use it to
            // pick the entry for the detail pane.
            ui.LblMathStart[k].tag = QString::number(i);
            ui.LblMathLeft[k].caption.clear();
            ui.LblMathNum[k].caption.clear();
            // ShowState holds the countdown seconds. The countdown and the sign-up count are shown
            // only for heats in CMstate 0 or 1.
            if (e.ShowState >= 1 && (e.CMstate == 0 || e.CMstate == 1)) {
                ui.LblMathLeft[k].caption = (e.CMstate == 0 ? QStringLiteral("距离开赛时间：")
                                                            : QStringLiteral("距离结束时间：")) +
                                            FormatLeftTime(e.ShowState, false);
                ui.LblMathNum[k].caption = QString::number(e.SignNum) + QStringLiteral("人已报名");
            }
            ui.LblMathName[k].visible = ui.LblMathStart[k].visible = true;
            ui.LblMathLeft[k].visible = ui.LblMathNum[k].visible = true;
        } else {
            ui.LMatchShowRow = k;
            auto &card = ui.LblInfoLMatch;
            card[0].tag = id;
            card[0].caption = name;
            card[1].caption = e.LStratTime;
            card[1].tag = QString::number(i);
            card[2].caption = QStringLiteral("已结束");
            // When LStratTime and LFirstTime differ, the card shows LFirstTime and puts 未参赛 in
            // place of both the place and the prize.
            if (e.LStratTime != e.LFirstTime) {
                card[1].caption = e.LFirstTime;
                card[3].caption = card[4].caption = QStringLiteral("未参赛");
            } else {
                card[3].caption =
                    QStringLiteral("第") + QString::number(e.Place) + QStringLiteral("名");
                // The prize is looked up by place in the finished heat's own table; a place no row
                // covers shows 无.
                card[4].caption = PrizeForPlace(e.LPrizeTab, e.Place).value_or(QString());
                if (card[4].caption.isEmpty())
                    card[4].caption = QStringLiteral("无");
            }
            card[5].caption = e.nike;
            card[6].caption = e.LFirstPri;
            for (Ctl &c : card)
                c.visible = true;
            ui.LMatchShow.visible = true;
        }
        // The loop stops after the last entry, so a short last page leaves the remaining rows
        // empty and hidden.
        if (i >= shown)
            break;
    }

    // The page count rounds up: 7 entries give 2 pages, 10 give 2, and 11 give 3.
    const int pages = shown / 5 + (shown % 5 ? 1 : 0);
    ui.LblshowPage[0].tag = QString::number(pages);
    // Pager buttons appear and get their active pictures only when there is more than one page.
    const bool more = pages > 1;
    ui.ImgUppage[0].visible = ui.ImgUppage[0].enabled = more;
    ui.ImgDownpage[0].visible = ui.ImgDownpage[0].enabled = more;
    ui.LblshowPage[0].visible = more;
    if (more) {
        Picture(ui.ImgUppage[0], 1535, "0");
        Picture(ui.ImgDownpage[0], 1538, "0");
    }
    ui.LblshowPage[0].caption = QString::number(page) + u'/' + QString::number(pages);
    ctx.changed();
    return true;
}

// Fills the detail pane from view entry i (1-based). The pane is cleared first, so an index out of
// range, an entry without a configuration, or a finished entry leaves it blank. The sign-up button
// is re-enabled here.
void ShowSortResult(MatchContext &ctx, int i)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    ui.ImgShowSign.visible = false;
    ui.ImgSign.visible = false;
    ui.ImgSign.enabled = true;
    ui.LblShowName.caption.clear();
    for (Ctl &c : ui.LblShowInfo)
        c.caption.clear();
    for (Ctl &c : ui.LblPrizeInfo)
        c.caption.clear();
    ui.LblNote.caption.clear();
    ui.LblShowName.tag.clear();
    ui.LblShowLeftTime.caption.clear();
    ui.LblShowLeftTime.visible = false;

    const int shown = Used(m.CurMatchShowNum, m.CurMatchShow.size());
    if (i < 1 || i > shown) {
        ctx.changed();
        return;
    }
    const CurMatchInfo &e = m.CurMatchShow[size_t(i)];
    const MatchInfo *cfg = ConfigOf(m, e);
    if (!cfg || e.CLastFlg) {
        ctx.changed();
        return;
    }
    // The tag keeps the view index for ImgSign_Click.
    ui.LblShowName.tag = QString::number(i);
    ui.LblShowName.caption = kQuorvane + cfg->na;
    ui.LblShowInfo[0].caption = e.StratTime;
    ui.LblShowInfo[1].caption = QString::number(cfg->utl) + u'-' + QString::number(cfg->ut);
    ui.LblShowInfo[2].caption = e.ds;
    ui.LblShowInfo[3].caption = cfg->FeeText;
    ui.LblNote.caption = cfg->des;
    ui.LblNote.visible = true;
    for (int j = 0; j < 4; ++j)
        ui.LblShowTip[j].visible = ui.LblShowInfo[j].visible = true;

    // With CPstate 1, a status picture replaces the sign-up button. With CPstate 0, the button
    // appears only for CMstate 0, while CMstate 1 and 2 each get their own status picture. Other
    // states show neither.
    if (e.CPstate == 1) {
        ui.ImgShowSign.picture = 1526;
        ui.ImgShowSign.visible = true;
    } else if (e.CPstate == 0) {
        if (e.CMstate == 0) {
            Picture(ui.ImgSign, 1527, "0");
            ui.ImgSign.visible = true;
        } else if (e.CMstate == 1 || e.CMstate == 2) {
            ui.ImgShowSign.picture = e.CMstate == 1 ? 1542 : 1543;
            ui.ImgShowSign.visible = true;
        }
    }

    // Adds labels when the table has more rows than there are labels. Each line reads "place:
    // prize".
    auto line = [&](size_t j, const PrizeRow &row) {
        if (ui.LblPrizeInfo.size() < j + 1)
            ui.LblPrizeInfo.resize(j + 1);
        ui.LblPrizeInfo[j].caption = row[0] + QStringLiteral(": ") + row[1];
        ui.LblPrizeInfo[j].visible = true;
    };
    // The entry's own table is used up to its first row with an empty place label.
    for (size_t j = 0; j < e.PrizeTab.size(); ++j) {
        if (e.PrizeTab[j][0].isEmpty())
            break;
        line(j, e.PrizeTab[j]);
    }
    // When the entry's table gave no line, the configured table is shown whole.
    if (ui.LblPrizeInfo[0].caption.isEmpty())
        for (size_t j = 0; j < cfg->PrizeTab.size(); ++j)
            line(j, cfg->PrizeTab[j]);
    ctx.changed();
}

// Draws one page of ten rows into SortRows. Index 0 of the list is unused, so entries 1..n are
// ranked places. firstRow is normalized to the first place of a page and written back, and `page`
// receives the current page, the count and "cur/count". Returns true for more than one page;
// returns false with no rows when the list holds at most index 0.
bool DrawSortList(const MatchState &m, MatchControls &ui, const std::vector<RoomChip> &list,
                  SortPage &page, int &firstRow)
{
    const int n = int(list.size()) - 1;
    ui.SortRows.clear();
    if (n <= 0)
        return false;
    const int pages = n / 10 + (n % 10 ? 1 : 0);
    page.pageCount = QString::number(pages);
    // A firstRow at or past the last entry, below 1, or not the first place of a page jumps to the
    // last page. With n = 25, firstRow 30 or 14 becomes 21, shown as page 3/3.
    if (firstRow >= n)
        firstRow = (pages - 1) * 10 + 1;
    if ((firstRow - 1) % 10 != 0 || firstRow < 1)
        firstRow = (pages - 1) * 10 + 1;
    page.curPage = QString::number((firstRow - 1) / 10 + 1);
    page.pageText = page.curPage + u'/' + page.pageCount;

    // Text heights of the list's font at sizes 12 and 11, in pixels.
    const double rowText = 15;
    for (int r = 0; r < 10; ++r) {
        const int p = firstRow + r;
        SortRow row;
        row.place = p;
        if (p >= 1 && p <= n) {
            row.nickname = list[size_t(p)].Key;
            row.score = list[size_t(p)].Value;
        }
        // Places 1 to 3 take SortColor[0..2]; every other place uses SortColor[3].
        row.color = (p >= 1 && p <= 3) ? m.SortColor[size_t(p - 1)] : m.SortColor[3];
        // Rows start one row height below SortTop, and the 15-pixel text is centered in its row
        // and then moved down 3. For example, row height 25, SortTop 40 and r = 0 give 25 + 40 + 5
        // + 3 = 73.
        row.y = (r + 1) * m.SortRowHeight + m.SortTop + (m.SortRowHeight - rowText) / 2 + 3;
        ui.SortRows.push_back(row);
        if (p >= n)
            break;
    }
    return pages > 1;
}

// The pager tags are written only when there are several pages. LblSortInfo[0].tag holds the
// current page and LblshowPage[1].tag holds the count; TurnSortPage reads both back.
void ApplySortPager(MatchControls &ui, bool morePages, const SortPage &page)
{
    ui.ImgUppage[1].visible = ui.ImgUppage[1].enabled = morePages;
    ui.ImgDownpage[1].visible = ui.ImgDownpage[1].enabled = morePages;
    ui.LblshowPage[1].visible = morePages;
    if (morePages) {
        ui.LblSortInfo[0].tag = page.curPage;
        ui.LblshowPage[1].tag = page.pageCount;
        ui.LblshowPage[1].caption = page.pageText;
    }
}

// SortList[1] is first place. Leader 1200 and own score 950.5 give "249.5"; the leader itself, or
// a list without entries, shows "0".
QString PointsBehindLeader(const CurMatchInfo &r)
{
    if (r.SortList.size() > 1 && r.Place != 1)
        return NumberText(double(r.SortList[1].Value) - r.HeatScore);
    return QStringLiteral("0");
}

void OwnStandingRefresh(MatchControls &ui, const CurMatchInfo &r)
{
    // Place 0 means no ranking; otherwise the text is place over entrants, e.g. "4/120".
    ui.LblSortInfo[0].caption = r.Place == 0
                                    ? QStringLiteral("无排名")
                                    : QString::number(r.Place) + u'/' + QString::number(r.SignNum);
    ui.LblSortInfo[1].caption = NumberText(r.HeatScore);
    ui.LblSortInfo[2].caption = PointsBehindLeader(r);
    for (int j = 0; j < 3; ++j)
        ui.LblSortInfo[j].visible = true;
}

void ShowRankingButton(MatchControls &ui)
{
    // Only a hidden button is switched on, so later calls leave its current state alone.
    if (!ui.ImgShowSort.visible) {
        ui.ImgShowSort.visible = true;
        ui.ImgShowSort.enabled = true;
    }
}

// Toggles the match list panel. While the handler runs, MatchOpenTick is non-zero and any press in
// that time is ignored; every exit path sets it back to 0.
void ImgShowMatch_MouseDown(MatchContext &ctx)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (m.MatchOpenTick != 0)
        return;
    m.MatchOpenTick = NowTick();
    if (ui.Pic_matchDetail.visible) {
        ui.Pic_matchDetail.visible = false;
        m.MatchOpenTick = 0;
        ctx.changed();
        return;
    }
    ui.Pic_sortDetail.visible = false;
    // The page last drawn comes from the panel's tag. An empty tag reads as 0, which
    // InitCurMatchShow turns into page 1. The detail then shows the first row of that page.
    int page = LeadingInt16(ui.Pic_matchDetail.tag);
    InitCurMatchShow(ctx, page);
    ShowSortResult(ctx, LeadingInt16(ui.LblMathStart[0].tag));
    ui.Pic_matchDetail.visible = true;
    ctx.hooks.AnimatePanel(0, 0, 0);
    // A slide stopped by the client leaving leaves the panel hidden.
    if (ctx.client.net.ExitingFlag)
        ui.Pic_matchDetail.visible = false;
    m.MatchOpenTick = 0;
    ctx.changed();
}

// Opens or closes the ranking of the match whose id ListSort.tag holds. If no announced match has
// that id, nothing opens. SortOpenTick guards this handler the way MatchOpenTick guards the list
// panel.
void ImgShowSort_MouseDown(MatchContext &ctx)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (m.SortOpenTick != 0)
        return;
    m.SortOpenTick = NowTick();
    if (ui.Pic_sortDetail.visible) {
        ui.Pic_sortDetail.visible = false;
        m.SortOpenTick = 0;
        ctx.changed();
        return;
    }
    const int32_t id = LeadingInt32(ui.ListSort.tag);
    const int i = id > 0 ? FindCurMatchIndex(m, id) : 0;
    if (i == 0) {
        m.SortOpenTick = 0;
        return;
    }
    CurMatchInfo &r = m.CurMatch[size_t(i)];
    ui.LblSortInfo[2].caption = PointsBehindLeader(r);
    const MatchInfo *cfg = ConfigOf(m, r);
    ui.LblSortInfo[4].caption = QStringLiteral("比赛规则：") + (cfg ? cfg->rl : QString());
    Picture(ui.ImgRefresh, 1554, "2");
    ui.ImgRefresh.enabled = false;
    // Only a running heat (CMstate 1) gets a new query, and only if none is pending, i.e.
    // SortQueryTick is 0. Other heats clear the pending mark and show the start text of the last
    // heat.
    if (r.CMstate == 1) {
        if (m.SortQueryTick == 0) {
            m.SortQueryTick = NowTick();
            ui.LblSortInfo[0].tag.clear();
            SendMatchSortQuery(ctx.client, r.CId);
        }
        ui.ImgRefresh.visible = true;
        ui.LblSortTime.caption = r.StratTime;
    } else {
        m.SortQueryTick = 0;
        ui.ImgRefresh.visible = false;
        ui.LblSortTime.caption = r.LStratTime;
    }
    ui.LblSortTime.visible = true;
    ui.LblSortInfo[3].caption.clear();
    ui.LblSortInfo[3].visible = false;
    ui.Pic_matchDetail.visible = false;
    ui.Pic_sortDetail.visible = true;
    ctx.hooks.AnimatePanel(1, 0, 0);
    if (ctx.client.net.ExitingFlag)
        ui.Pic_sortDetail.visible = false;
    // The ranking always opens on its first page.
    int firstRow = 1;
    SortPage page;
    ApplySortPager(ui, DrawSortList(m, ui, r.SortList, page, firstRow), page);
    m.SortOpenTick = 0;
    ctx.changed();
}

void ImgCloseList_Click(MatchContext &ctx, int index)
{
    (index == 0 ? ctx.ui.Pic_matchDetail : ctx.ui.Pic_sortDetail).visible = false;
    ctx.changed();
}

namespace {

// Page numbers come back from the tags ApplySortPager wrote. From page 2, "next" starts at place
// 21; from page 3, "previous" starts at place 11.
void TurnSortPage(MatchContext &ctx, bool next)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    const int32_t id = LeadingInt32(ui.ListSort.tag);
    const int i = id > 0 ? FindCurMatchIndex(m, id) : 0;
    if (i == 0)
        return;
    const int cur = LeadingInt16(ui.LblSortInfo[0].tag);
    int firstRow = 0;
    if (next) {
        if (cur >= LeadingInt16(ui.LblshowPage[1].tag))
            return;
        firstRow = cur * 10 + 1;
    } else {
        if (cur <= 1)
            return;
        firstRow = (cur - 2) * 10 + 1;
    }
    SortPage page;
    ApplySortPager(ui, DrawSortList(m, ui, m.CurMatch[size_t(i)].SortList, page, firstRow), page);
    ctx.changed();
}

void TurnMatchPage(MatchContext &ctx, bool next)
{
    MatchControls &ui = ctx.ui;
    const int cur = LeadingInt16(ui.Pic_matchDetail.tag);
    // Going back stops at page 1; going forward stops at the stored page count.
    if (next ? cur >= LeadingInt16(ui.LblshowPage[0].tag) : cur <= 1)
        return;
    int page = next ? cur + 1 : cur - 1;
    InitCurMatchShow(ctx, page);
    // The detail pane follows the first row of the new page.
    ShowSortResult(ctx, LeadingInt16(ui.LblMathStart[0].tag));
}

} // namespace

// Index 0 is the match list pager and index 1 the ranking pager; the same holds for
// ImgUppage_Click.
void ImgDownpage_Click(MatchContext &ctx, int index)
{
    index == 0 ? TurnMatchPage(ctx, true) : TurnSortPage(ctx, true);
}

void ImgUppage_Click(MatchContext &ctx, int index)
{
    index == 0 ? TurnMatchPage(ctx, false) : TurnSortPage(ctx, false);
}

// The row (0-4) tag gives the view index. The index is checked against the current view, so a tag
// left from an older view does nothing.
void LblMathStart_Click(MatchContext &ctx, int row)
{
    if (row < 0 || row > 4)
        return;
    const MatchState &m = ctx.state();
    const int i = LeadingInt16(ctx.ui.LblMathStart[size_t(row)].tag);
    if (i < 1 || i > Used(m.CurMatchShowNum, m.CurMatchShow.size()))
        return;
    if (!ConfigOf(m, m.CurMatchShow[size_t(i)]))
        return;
    ShowSortResult(ctx, i);
}

void ImgSign_Click(MatchContext &ctx)
{
    const MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    const int i = LeadingInt16(ui.LblShowName.tag);
    // The view may have been rebuilt since the detail was drawn.
    if (i <= 0 || i > Used(m.CurMatchShowNum, m.CurMatchShow.size()) || !ui.ImgSign.enabled)
        return;
    // Disabling the button first makes later clicks return at the top, until ShowSortResult
    // enables it again.
    ui.ImgSign.enabled = false;
    SendMatchSignUp(ctx.client, m.CurMatchShow[size_t(i)].CId);
    Picture(ui.ImgSign, 1544, "2");
    ctx.changed();
}

// Re-queries the ranking of the match in ListSort.tag, only while its heat runs (CMstate 1). The
// button stays disabled after sending.
void ImgRefresh_Click(MatchContext &ctx)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    const int32_t id = LeadingInt32(ui.ListSort.tag);
    if (id <= 0)
        return;
    const int i = FindCurMatchIndex(m, id);
    if (i == 0 || m.CurMatch[size_t(i)].CMstate != 1)
        return;
    m.SortQueryTick = NowTick();
    ui.LblSortInfo[0].tag.clear();
    SendMatchSortQuery(ctx.client, m.CurMatch[size_t(i)].CId);
    ui.ImgRefresh.enabled = false;
    Picture(ui.ImgRefresh, 1554, "2");
    ctx.changed();
}

} // namespace quorvane::match

namespace quorvane::match {

// Positions follow the table's scale; the open button sits 94 units right of the match button, at
// the same top.
void PlaceSideButtons(MatchContext &ctx)
{
    MatchControls &ui = ctx.ui;
    ui.ImgShowMatch.left = 3 * ctx.client.table.ScaleX;
    ui.ImgShowMatch.top = 160 * ctx.client.table.ScaleY;
    ui.ImgOpenMatchBtn.left = ui.ImgShowMatch.left + 94;
    ui.ImgOpenMatchBtn.top = ui.ImgShowMatch.top;
}

// Puts every tournament control in its start state: contents cleared, pagers at "1/1" and
// disabled, refresh and open buttons hidden. Pictures are set with tag "0", the normal state the
// hover helpers check.
void initMatchUI(MatchContext &ctx)
{
    MatchControls &ui = ctx.ui;
    PlaceSideButtons(ctx);
    ui.ImgOpenMatchBtn.visible = ui.ImgOpenMatchBtn.enabled = false;
    ui.LMatchShow.visible = false;
    for (Ctl &c : ui.LblInfoLMatch) {
        c.caption.clear();
        c.visible = false;
    }
    ui.ImgUppage[1].enabled = ui.ImgUppage[1].visible = false;
    ui.ImgDownpage[1].enabled = ui.ImgDownpage[1].visible = false;
    ui.LblshowPage[1].visible = false;
    ui.ImgSign.visible = ui.ImgShowSign.visible = false;
    ui.ImgUppage[0].enabled = ui.ImgDownpage[0].enabled = false;
    Picture(ui.ImgUppage[0], 1537, "0");
    Picture(ui.ImgDownpage[0], 1540, "0");
    ui.LblshowPage[0].caption = QStringLiteral("1/1");
    Picture(ui.ImgUppage[1], 1529, "0");
    Picture(ui.ImgDownpage[1], 1532, "0");
    ui.LblshowPage[1].caption = QStringLiteral("1/1");
    for (Ctl &c : ui.ImgCloseList)
        Picture(c, 1514, "0");
    ui.LblSortInfo[0].tag.clear();
    ui.ImgMatchListName.visible = true;
    for (int k = 0; k < 5; ++k) {
        ui.LblMathName[k].tag.clear();
        ui.LblMathName[k].caption.clear();
        ui.LblMathStart[k].caption.clear();
        ui.LblMathLeft[k].caption.clear();
        ui.LblMathNum[k].caption.clear();
        Picture(ui.ImgMatch[k], 1522, "0");
    }
    ui.LblShowName.caption.clear();
    for (int j = 0; j < 4; ++j) {
        ui.LblShowTip[j].visible = false;
        ui.LblShowInfo[j].caption.clear();
    }
    for (Ctl &c : ui.LblPrizeInfo) {
        c.caption.clear();
        c.visible = false;
    }
    ui.LblNote.caption.clear();
    ui.LblShowLeftTime.caption.clear();
    ui.Pic_matchDetail.tag.clear();
    ui.ListSort.visible = false;
    ui.ListSort.tag.clear();
    ui.SortRows.clear();
    for (Ctl &c : ui.LblSortInfo)
        c.caption.clear();
    Picture(ui.ImgRefresh, 1554, "2");
    ui.ImgRefresh.enabled = ui.ImgRefresh.visible = false;
    ctx.changed();
}

} // namespace quorvane::match

namespace quorvane::match {

namespace {

// Tag "1" marks a control that shows its hover picture. Returns true only when the picture
// changed, so callers repaint only then.
bool Hover(Ctl &c, int picture)
{
    if (c.tag == QLatin1String("1"))
        return false;
    c.tag = QStringLiteral("1");
    c.picture = picture;
    return true;
}

// Restores the normal picture unless the tag says it is already shown.
void Normal(Ctl &c, int picture)
{
    if (c.tag != QLatin1String("0"))
        Picture(c, picture, "0");
}

} // namespace

void ImgMatch_MouseMove(MatchContext &ctx, int row)
{
    if (row < 0 || row > 4)
        return;
    Ctl &c = ctx.ui.ImgMatch[size_t(row)];
    // The row's tag reads as 1 while its hover picture is up, so repeated moves repaint nothing.
    if (LeadingInt16(c.tag) != 1) {
        Picture(c, 1523, "1");
        ctx.changed();
    }
}

void ImgMatch_Click(MatchContext &ctx, int row)
{
    LblMathStart_Click(ctx, row);
}

void ImgOpenMatchBtn_MouseMove(MatchContext &ctx)
{
    // The hover picture depends on whether the match button is shown.
    if (Hover(ctx.ui.ImgOpenMatchBtn, ctx.ui.ImgShowMatch.visible ? 1565 : 1563))
        ctx.changed();
}

// Collapses or expands the side buttons. Hiding the match button moves the open button to the left
// edge in its place; showing it puts the open button back 94 units to its right, as
// PlaceSideButtons does.
void ImgOpenMatchBtn_MouseUp(MatchContext &ctx)
{
    MatchControls &ui = ctx.ui;
    const double x = 3 * ctx.client.table.ScaleX;
    if (ui.ImgShowMatch.visible) {
        Picture(ui.ImgOpenMatchBtn, 1562, "0");
        ui.ImgShowMatch.visible = false;
        ui.ImgOpenMatchBtn.left = x;
    } else {
        Picture(ui.ImgOpenMatchBtn, 1564, "0");
        ui.ImgShowMatch.left = x;
        ui.ImgOpenMatchBtn.left = ui.ImgShowMatch.left + 94;
        ui.ImgShowMatch.visible = true;
    }
    ctx.changed();
}

void ImgRefresh_MouseMove(MatchContext &ctx)
{
    if (Hover(ctx.ui.ImgRefresh, 1553))
        ctx.changed();
}

void ImgCloseList_MouseMove(MatchContext &ctx, int index)
{
    if (index >= 0 && index <= 1 && Hover(ctx.ui.ImgCloseList[size_t(index)], 1515))
        ctx.changed();
}

void ImgDownpage_MouseMove(MatchContext &ctx, int index)
{
    // The hover picture depends on the pager: index 0 gives 1539 and index 1 gives 1533.
    if (index >= 0 && index <= 1 &&
        Hover(ctx.ui.ImgDownpage[size_t(index)], (1 - index) * 6 + 1533))
        ctx.changed();
}

void ImgUppage_MouseMove(MatchContext &ctx, int index)
{
    // Index 0 gives 1536 and index 1 gives 1530; only a visible up button takes the hover picture.
    if (index < 0 || index > 1 || !ctx.ui.ImgUppage[size_t(index)].visible)
        return;
    if (Hover(ctx.ui.ImgUppage[size_t(index)], (1 - index) * 6 + 1530))
        ctx.changed();
}

void ImgSign_MouseMove(MatchContext &ctx)
{
    // A disabled button takes no mouse events.
    if (ctx.ui.ImgSign.enabled && Hover(ctx.ui.ImgSign, 1528))
        ctx.changed();
}

void Panel_KeyDown(MatchContext &ctx, int panel, int keyCode)
{
    Ctl &c = panel == 0 ? ctx.ui.Pic_matchDetail : ctx.ui.Pic_sortDetail;
    // 27 is the Escape key code; it closes only a visible panel.
    if (keyCode == 27 && c.visible) {
        c.visible = false;
        ctx.changed();
    }
}

// Puts each hovered control of the match list panel back to its normal picture. Pagers are reset
// only when shown and enabled, so a disabled pager keeps the picture set for that state.
void MatchListHoverReset(MatchContext &ctx)
{
    MatchControls &ui = ctx.ui;
    for (Ctl &row : ui.ImgMatch)
        if (LeadingInt16(row.tag) != 0)
            Picture(row, 1522, "0");
    // Only a usable sign-up button is reset; a disabled one keeps the picture ImgSign_Click gave
    // it.
    if (ui.ImgSign.tag != QLatin1String("0") && ui.ImgSign.enabled && ui.ImgSign.visible)
        Picture(ui.ImgSign, 1527, "0");
    if (ui.ImgUppage[0].enabled && ui.ImgUppage[0].visible)
        Normal(ui.ImgUppage[0], 1535);
    if (ui.ImgDownpage[0].enabled && ui.ImgDownpage[0].visible)
        Normal(ui.ImgDownpage[0], 1538);
    Normal(ui.ImgCloseList[0], 1514);
    ctx.changed();
}

void SortPanelHoverReset(MatchContext &ctx)
{
    MatchControls &ui = ctx.ui;
    Normal(ui.ImgCloseList[1], 1514);
    if (ui.ImgUppage[1].enabled && ui.ImgUppage[1].visible)
        Normal(ui.ImgUppage[1], 1529);
    if (ui.ImgDownpage[1].enabled && ui.ImgDownpage[1].visible)
        Normal(ui.ImgDownpage[1], 1532);
    // A disabled refresh button keeps the picture it was given when it was disabled.
    if (ui.ImgRefresh.visible && ui.ImgRefresh.enabled)
        Normal(ui.ImgRefresh, 1552);
    ctx.changed();
}

// Clears the hover pictures of the open button and both close buttons, then those of whichever
// panel is open.
void TableSurfaceHoverReset(MatchContext &ctx)
{
    MatchControls &ui = ctx.ui;
    if (ui.ImgOpenMatchBtn.tag != QLatin1String("0"))
        Picture(ui.ImgOpenMatchBtn, ui.ImgShowMatch.visible ? 1564 : 1562, "0");
    // A close button clicked while hovered keeps its hover picture with its panel closed:
    // the table puts it back, so the panel opens with the normal one.
    for (Ctl &close : ui.ImgCloseList)
        Normal(close, 1514);
    if (ui.Pic_matchDetail.visible)
        MatchListHoverReset(ctx);
    if (ui.Pic_sortDetail.visible)
        SortPanelHoverReset(ctx);
    ctx.changed();
}

// Only button 1 starts a drag; the press point is the origin of every offset reported afterwards.
void PanelDrag::press(int button, double x, double y)
{
    if (button != 1)
        return;
    dragging = true;
    pressX = x;
    pressY = y;
}

std::optional<std::pair<double, double>> PanelDrag::move(int button, double x, double y) const
{
    if (!dragging || button != 1)
        return std::nullopt;
    // Moves under 5 units on both axes are ignored, so a jittery click does not shift the panel.
    // An offset of (3, 4) gives nothing, while (6, 0) gives (6, 0).
    if (std::abs(x - pressX) < 5 && std::abs(y - pressY) < 5)
        return std::nullopt;
    return std::pair{x - pressX, y - pressY};
}

// Ends the drag and reports the final offset even when it is below the move threshold. Any button
// other than 1 leaves the drag running.
std::optional<std::pair<double, double>> PanelDrag::release(int button, double x, double y)
{
    if (button != 1)
        return std::nullopt;
    dragging = false;
    return std::pair{x - pressX, y - pressY};
}

// Ten frames in which the size grows from 10% to 100% in tenths and the position moves in equal
// steps. For example, startLeft 0 and endLeft 100 give 10, 20 ... 100. The last frame is set to
// the exact end position, so step rounding cannot leave it short.
std::array<SlideFrame, 10> SlideFrames(double width, double height, double endLeft, double endTop,
                                       double startLeft, double startTop)
{
    static constexpr float kFactors[10] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                           0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    const double dx = (endLeft - startLeft) / 10;
    const double dy = (endTop - startTop) / 10;
    std::array<SlideFrame, 10> frames{};
    for (int i = 0; i < 10; ++i) {
        const double f = kFactors[i];
        SlideFrame &s = frames[size_t(i)];
        s.width = f * width;
        s.height = f * height;
        if (f >= 1.0) {
            s.left = endLeft;
            s.top = endTop;
        } else {
            s.left = startLeft + (i + 1) * dx;
            s.top = startTop + (i + 1) * dy;
        }
    }
    return frames;
}

} // namespace quorvane::match

namespace quorvane::match {

// Hides the side buttons and both panels, and resets the info label to its default-constructed
// value.
void ResetMatchButtons(MatchContext &ctx)
{
    for (Ctl *c : {&ctx.ui.ImgShowMatch, &ctx.ui.ImgShowSort, &ctx.ui.ImgOpenMatchBtn})
        c->visible = c->enabled = false;
    ctx.ui.Pic_matchDetail.visible = ctx.ui.Pic_sortDetail.visible = false;
    // The next table may hold no match: its information comes up with its first value.
    ctx.ui.pic_matchinfo.visible = false;
    ctx.ui.lbl_matchinfo = MatchControls{}.lbl_matchinfo;
    ctx.changed();
}

// Hides a panel given its control name. Returns true when the name is one of the two panels,
// visible or not; any other name gives false.
bool HidePanel(MatchContext &ctx, const QString &name)
{
    Ctl *panel = name == QLatin1String("Pic_matchDetail")  ? &ctx.ui.Pic_matchDetail
                 : name == QLatin1String("Pic_sortDetail") ? &ctx.ui.Pic_sortDetail
                                                           : nullptr;
    if (!panel)
        return false;
    if (panel->visible) {
        panel->visible = false;
        ctx.changed();
    }
    return true;
}

} // namespace quorvane::match
