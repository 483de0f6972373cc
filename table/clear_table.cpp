/*
 * Puts the table window back between hands by hiding its controls, resetting per-hand state and
 * laying the 120 wall tile pictures afresh. ClearTable runs SetTileSizes before LayWalls because
 * LayWalls reads each seat's tile size from the hand, and SetTableOrigins runs after both. Wall w
 * owns pictures 30*w to 30*w+29. In each wall, even indices are the upper tile of a stack and the
 * next odd index is the lower one.
 */
#include "table/clear_table.h"

#include "media/controls/inode_pic.h"
#include "rules/hints.h"
#include "table/main_form.h"
#include "table/table_controls.h"
#include "table/table_dialogs.h"
#include "table/table_origins.h"
#include "table/table_window_view.h"

#include <QLabel>
#include <cmath>

namespace quorvane::table {

namespace {

// Written both to the live turn time and to its saved copy, so the two agree after a clear.
constexpr int kTurnSeconds = 12;

// Stack 0 of each wall: the upper tile's place and how far below it the lower tile lies.
struct WallStart
{
    double left, top, lowerBelow;
};
// Design pixels at scale 1, multiplied by the table's scale factors.
constexpr WallStart kWallStart[4] = {
    {748, 456, 22}, {189, 435, 20}, {286, 192, 16}, {733, 227, 20}};

int16_t Nearest(double v)
{
    // Uses the current rounding mode, which is ties-to-even by default: 35 * 0.5 = 17.5 gives 18,
    // while 36.5 gives 36.
    return int16_t(std::nearbyint(v));
}

} // namespace

void SetTileSizes(HandState &hand, double scaleX, double scaleY)
{
    constexpr int widths[4] = {36, 48, 30, 48};
    constexpr int heights[4] = {50, 35, 36, 35};
    for (size_t s = 0; s < 4; ++s) {
        // For example, seat 1 at scaleX 1.5 gets a width of 48 * 1.5 = 72.
        hand.SeatTileW[s] = Nearest(widths[s] * scaleX);
        hand.SeatTileH[s] = Nearest(heights[s] * scaleY);
    }
}

void LayWalls(TileImages &tiles, const HandState &hand, double sx, double sy)
{
    for (int w = 0; w < 4; ++w) {
        const double width = hand.SeatTileW[size_t(w)], height = hand.SeatTileH[size_t(w)];
        for (int k = 0; k < 30; ++k) {
            // Each picture of the wall takes the seat's size and keeps its current top-left; stack
            // 0 is then placed exactly.
            const QRectF at = tiles.tileGeometry(30 * w + k);
            tiles.setTileGeometry(30 * w + k, QRectF(at.topLeft(), QSizeF(width, height)));
        }
        const WallStart &start = kWallStart[w];
        const int upper = 30 * w, lower = upper + 1;
        const QSizeF size(width, height);
        tiles.setTileGeometry(upper, QRectF(QPointF(start.left * sx, start.top * sy), size));
        // The upper tile of wall 3's stack 0 is raised at once so that it lies over the wall's
        // later stacks.
        if (w == 3)
            tiles.tileToFront(upper);
        tiles.setTileGeometry(
            lower, QRectF(QPointF(start.left * sx, start.top * sy + start.lowerBelow * sy), size));
    }
    // Each stack is placed from the stack before it in the same wall, so stack i-1 of every wall
    // must be placed before stack i. Wall 0 runs left one tile width at a time and wall 2 runs
    // right. Walls 1 and 3 step 4 design pixels sideways and 15 up or down. For example, at scale
    // 1 wall 0's stack 1 begins at 748 - 48.
    for (int i = 1; i < 15; ++i) {
        for (int w = 0; w < 4; ++w) {
            const QRectF prev = tiles.tileGeometry(30 * w + 2 * i - 2);
            const int upper = 30 * w + 2 * i, lower = upper + 1;
            const QSizeF size = prev.size();
            QPointF at = prev.topLeft();
            if (w == 0)
                at.rx() -= prev.width();
            else if (w == 1)
                at += QPointF(4 * sx, -15 * sy);
            else if (w == 2)
                at.rx() += prev.width();
            else
                at += QPointF(4 * sx, 15 * sy);
            tiles.setTileGeometry(upper, QRectF(at, size));
            tiles.setTileGeometry(lower,
                                  QRectF(at + QPointF(0, kWallStart[w].lowerBelow * sy), size));
            // Walls 0 and 2 raise each new upper tile and lower each new lower tile. Wall 3 raises
            // lower then upper, so every later stack covers the ones before it. Wall 1 is ordered
            // after this loop.
            if (w == 0 || w == 2) {
                tiles.tileToFront(upper);
                tiles.tileToBack(lower);
            } else if (w == 3) {
                tiles.tileToFront(lower);
                tiles.tileToFront(upper);
            }
        }
    }
    // The left wall overlaps itself from the far end towards the player.
    tiles.tileToFront(0);
    tiles.tileToFront(2);
    // Raises wall 1 from stack 14 (pictures 59 and 58) down to stack 0 (31 and 30), the lower tile
    // of each stack before its upper.
    for (int i = 0; i <= 14; ++i) {
        tiles.tileToFront(59 - 2 * i);
        tiles.tileToFront(58 - 2 * i);
    }
    // Picture 61 is the lower tile of wall 2's stack 0; it is sent back after all the raising
    // above.
    tiles.tileToBack(61);
}

// Hides and disables the play buttons, so no button stays clickable while hidden.
void ClearPlayArea(MainForm &f)
{
    Client &c = f.client();
    SetTileSizes(c.hand, c.table.ScaleX, c.table.ScaleY);
    for (QLabel *tile : f.MJ_Image)
        tile->hide();
    for (media::inode_pic *b : f.Operation) {
        b->setEnabled(false);
        b->hide();
    }
    for (QString &name : c.net.SeatUserName)
        name.clear();
    f.DW_Image->hide();
    // In watch mode the banker text is kept.
    if (!c.table.WatchMode)
        f.Zhuang->setText(QString());
}

void ClearTable(MainForm &f)
{
    Client &c = f.client();
    TableState &t = c.table;
    const double sx = t.ScaleX, sy = t.ScaleY;

    for (QLabel *tile : f.MJ_Image)
        tile->hide();
    f.Time_Img->hide();
    f.Number->hide();
    for (media::inode_pic *b : f.Operation)
        b->hide();
    f.ZhiNan->hide();
    f.Host->hide();
    f.Zhuang->hide();
    for (int k = 0; k < 3; ++k)
        f.Speak[size_t(k)]->hide();
    f.Words->hide();
    f.dialogs().hideDialog(QStringLiteral("Talk"));

    // Sizes first, then walls, then origins: the walls need the sizes and are laid from the same
    // scale factors.
    SetTileSizes(c.hand, sx, sy);
    LayWalls(f.view(), c.hand, sx, sy);
    SetTableOrigins(c.hand, sx, sy);

    f.lblDifen->hide();
    f.lblBeishu->hide();
    f.Time_Img->hide();
    f.Number->hide();
    // The multiplier label goes back to 20 points whatever size a hand gave it.
    QFont multiplier = f.lblBeishu->font();
    multiplier.setPointSize(20);
    f.lblBeishu->setFont(multiplier);

    // Every seat's plays are forgotten: the tile pictures they name belong to the next deal.
    for (auto &row : t.PlayedImages)
        row.fill(0);
    for (auto &row : t.PrevPlayedImages)
        row.fill(0);

    // Only the first bomb entry is reset here.
    c.hand.bomb[0] = 0;
    c.net.NextTurnSeconds = kTurnSeconds;
    t.NextTurnSecondsSaved = kTurnSeconds;
    t.TableJustCleared = true;
    t.BubbleSeat = 0;
    t.OwnTurnCount = 0;

    // The three buttons form a row. Button 0 is at design (370, 430), and each next one is 105 *
    // sx to the right of the one before, at button 0's height. The loop's order matters because
    // button k reads the position button k-1 has just been given.
    for (int k = 0; k < 3; ++k) {
        media::inode_pic *b = f.Operation[size_t(k)];
        if (k == 0)
            b->move(ScaledPx(370, sx), ScaledPx(430, sy));
        else
            b->move(int(std::nearbyint(f.Operation[size_t(k - 1)]->x() + 105 * sx)),
                    f.Operation[0]->y());
        b->setEnabled(false);
        b->hide();
    }

    f.lblDifen1->setText(QStringLiteral("1"));
    f.lblDifen1->hide();
    f.imgsezi[0]->hide();
    f.imgsezi[1]->hide();
    f.imgBeishu1->hide();
    for (QLabel *rule : f.lbfont)
        rule->hide();

    ClearHints(c.hand);

    // When the wealth multiple is set, its label and picture keep their state.
    if (c.net.isWealthMutiple == 0) {
        f.lbwealth->setText(QStringLiteral("1"));
        f.lbwealth->hide();
        f.Imgwealth->hide();
    }
    c.net.PropExitDeferred = false;
    c.net.EndShowState = 0;
    // Shown and raised last, so the bank control sits over everything shown before it.
    f.Bank->show();
    f.Bank->raise();
}

} // namespace quorvane::table
