#pragma once

#include "core/state/match_state.h"
#include "match/match_controls.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>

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
// The match button at its start place on the table surface, the arrow beside it.
void PlaceSideButtons(MatchContext &ctx);
} // namespace quorvane::match

namespace quorvane::match {

// Hover pictures of the panels' buttons (each acts only when not already hovered).
void ImgMatch_MouseMove(MatchContext &ctx, int row);
void ImgMatch_Click(MatchContext &ctx, int row);
void ImgOpenMatchBtn_MouseMove(MatchContext &ctx);
// Folds the match-list button away or brings it back (any mouse button).
void ImgOpenMatchBtn_MouseUp(MatchContext &ctx);
void ImgRefresh_MouseMove(MatchContext &ctx);
void ImgCloseList_MouseMove(MatchContext &ctx, int index);
void ImgDownpage_MouseMove(MatchContext &ctx, int index);
void ImgUppage_MouseMove(MatchContext &ctx, int index);
void ImgSign_MouseMove(MatchContext &ctx);

// Esc on a panel (0 match list, 1 ranking) closes it.
void Panel_KeyDown(MatchContext &ctx, int panel, int keyCode);
// The pointer over a panel's background: its buttons back to their normal pictures.
void MatchListHoverReset(MatchContext &ctx);
void SortPanelHoverReset(MatchContext &ctx);
// The pointer over the table surface: the side buttons' hover reset.
void TableSurfaceHoverReset(MatchContext &ctx);

// Dragging a panel with the left button (button value 1): a move follows the pointer once it
// is 5 units or more from the press point on one axis; the release moves by the full
// distance. Each gives the offset to move the panel by, or nothing.
struct PanelDrag
{
    bool dragging = false;
    double pressX = 0, pressY = 0;
    void press(int button, double x, double y);
    std::optional<std::pair<double, double>> move(int button, double x, double y) const;
    std::optional<std::pair<double, double>> release(int button, double x, double y);
};

// The ten frames of a panel's slide: size and top-left corner of each step.
struct SlideFrame
{
    double left, top, width, height;
};
std::array<SlideFrame, 10> SlideFrames(double width, double height, double endLeft, double endTop,
                                       double startLeft, double startTop);

} // namespace quorvane::match

namespace quorvane::match {
// The client's reset when it leaves the table: the tournament side buttons and the arrow
// hidden and disabled, both panels closed.
void ResetMatchButtons(MatchContext &ctx);
// Hides a tournament panel by its control name (Pic_matchDetail, Pic_sortDetail) in the
// module's own state, so the next refresh keeps it hidden; false for any other name.
bool HidePanel(MatchContext &ctx, const QString &name);
} // namespace quorvane::match
