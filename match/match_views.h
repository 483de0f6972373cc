#pragma once

#include "core/state/match_state.h"
#include "match/match_controls.h"

#include <QString>

namespace quorvane::match {

class MatchContext;

// Fills the match-list rows and pager for a page; page receives the page shown. False when
// there are no matches, a match has no configured entry, or the view is empty.
bool InitCurMatchShow(MatchContext &ctx, int &page);
// Fills the detail column for view entry i (emptied for an entry it cannot show).
void ShowSortResult(MatchContext &ctx, int i);

// The page arithmetic and rows of one ranking page. Writes the page texts and corrects
// firstRow; the rows go to ui.SortRows. True when there is more than one page.
struct SortPage
{
    QString curPage, pageCount, pageText;
};
bool DrawSortList(const MatchState &m, MatchControls &ui, const std::vector<RoomChip> &list,
                  SortPage &page, int &firstRow);
// Shows or hides the ranking pager after DrawSortList gave more (true) or one page.
void ApplySortPager(MatchControls &ui, bool morePages, const SortPage &page);

// The own-standing labels of the ranking view: place over signed-up count, score, and
// the points behind the leader.
void OwnStandingRefresh(MatchControls &ui, const CurMatchInfo &r);
QString PointsBehindLeader(const CurMatchInfo &r);
// Shows the ranking button when it is hidden.
void ShowRankingButton(MatchControls &ui);

// The open detail entry: the first view entry whose shown name, start text and current
// heat match the detail column's captions; 0 for none.
int FindOpenDetailEntry(const MatchState &m, const QString &name, const QString &start);
// " Quorvane" followed by the configured name of the entry's match ("" without one).
QString ShownMatchName(const MatchState &m, const CurMatchInfo &r);

// Handlers of the panels' buttons, on the model.
void ImgShowMatch_MouseDown(MatchContext &ctx);
void ImgShowSort_MouseDown(MatchContext &ctx);
void ImgCloseList_Click(MatchContext &ctx, int index);
void ImgDownpage_Click(MatchContext &ctx, int index);
void ImgUppage_Click(MatchContext &ctx, int index);
void LblMathStart_Click(MatchContext &ctx, int row);
void ImgSign_Click(MatchContext &ctx);
void ImgRefresh_Click(MatchContext &ctx);

} // namespace quorvane::match

namespace quorvane::match {
// Puts the tournament panels' controls into their empty start state (the visibility of the
// panels, the rows and the side buttons is kept).
void initMatchUI(MatchContext &ctx);
} // namespace quorvane::match
