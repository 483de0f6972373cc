#include "match/match_panel_layout.h"

#include <QtGlobal>
#include <utility>

namespace quorvane::match {

namespace {

// Heights of one line of text, in pixels, for the fonts the panels use; labels that size
// themselves to their text get these.
constexpr int kLine9 = 12;  // the window's font, 9 points
constexpr int kLine10 = 14; // 宋体 10
constexpr int kLine12 = 16;
constexpr int kLine14 = 19;
constexpr int kTipWidth = 65; // "开赛时间：" in 宋体 10

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kDetail(248, 206, 178);
const QString kSong = QStringLiteral("宋体");

LabelLook Look(QColor colour, double points = 9, bool bold = false, QString family = {},
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    return LabelLook{colour, points, bold, std::move(family), align};
}

} // namespace

QRect MatchPanelLayout::LblPrizeLine(int j) const
{
    const QRect first = LblPrizeInfo.rect;
    return first.translated(0, j * (first.height() + 2));
}

MatchPanelLayout ComputeMatchPanelLayout(double scaleX, double scaleY)
{
    MatchPanelLayout L;
    // A small screen moves a few lines of the panels down by 2 pixels; the ticker goes by
    // the horizontal factor.
    const int small = scaleY < 1.0 ? 2 : 0;

    L.sideButtonGap = qRound(5 * scaleY);
    L.moveWord1 =
        QRect(qRound(156 * scaleX), qRound(97 * scaleY), qRound(728 * scaleX), qRound(25 * scaleY));
    L.tickerFontSize = scaleX < 1.0 ? 10 : 12;

    // The match information stands on the felt in the table's top left corner, between the
    // left seat's panel and the side buttons, left of the ticker: clear of the walls and of
    // every row the hand lays out. The time label takes the countdown's place when that is
    // emptied.
    auto scaled = [scaleX, scaleY](int x, int y, int w, int h) {
        return QRect(qRound(x * scaleX), qRound(y * scaleY), qRound(w * scaleX),
                     qRound(h * scaleY));
    };
    const double infoPoints = scaleX < 1.0 ? 9 : 10.5;
    L.pic_matchinfo = scaled(22, 94, 128, 60);
    L.lbl_matchinfo[0] = {scaled(26, 98, 120, 22),
                          Look(QColor(255, 226, 140), infoPoints, true, {}, Qt::AlignCenter)};
    L.lbl_matchinfo[1] = {scaled(26, 126, 58, 22),
                          Look(kWhite, infoPoints, false, {}, Qt::AlignCenter)};
    L.lbl_matchinfo[2] = {scaled(88, 126, 58, 22),
                          Look(QColor(255, 204, 50), infoPoints, true, {}, Qt::AlignCenter)};
    L.lbl_matchtime = {L.lbl_matchinfo[0].rect,
                       Look(kWhite, infoPoints, false, {}, Qt::AlignCenter)};

    L.ImgCloseList = {QPoint(592, 8), QPoint(592, 8)};
    L.ImgMatchListName = {QRect(5, 5, 85, 32),
                          Look(QColor(255, 204, 50), 12, false, {}, Qt::AlignCenter)};
    L.LblServerTime = {QRect(128, 16, 200, 18), Look(kRed, 13.5)};

    // Row 0, then each row 65 pixels below the one before (row pictures are 52 high).
    MatchPanelLayout::Row row0;
    row0.ImgMatch = QRect(15, 55, 324, 52);
    const QRect name(25, 60, 175, 25);
    row0.LblMathName = {name, Look(kYellow, 13.5, true, {}, Qt::AlignCenter)};
    row0.LblMathStart = {QRect(name.left() + name.width() + 2,
                               name.top() + (name.height() - kLine9) / 2, 130, kLine9),
                         Look(kWhite)};
    const QRect left(name.left(), name.top() + name.height() + small, name.width(), kLine9);
    row0.LblMathLeft = {left, Look(kWhite, 9, false, {}, Qt::AlignCenter)};
    row0.LblMathNum = {QRect(row0.LblMathStart.rect.left(), left.top(), 96, 13), Look(kWhite)};
    for (int k = 0; k < 5; ++k) {
        MatchPanelLayout::Row &r = L.rows[size_t(k)];
        r = row0;
        for (QRect *at : {&r.ImgMatch, &r.LblMathName.rect, &r.LblMathStart.rect,
                          &r.LblMathLeft.rect, &r.LblMathNum.rect})
            at->translate(0, 65 * k);
    }

    // The card laid over a finished heat's row repeats that row's name, start time and
    // countdown labels, then four lines of its own.
    const QPoint card = row0.ImgMatch.topLeft();
    L.LblInfoLMatch[0] = {row0.LblMathName.rect.translated(-card), row0.LblMathName.look};
    L.LblInfoLMatch[1] = {row0.LblMathStart.rect.translated(-card), row0.LblMathStart.look};
    L.LblInfoLMatch[2] = {row0.LblMathLeft.rect.translated(-card), row0.LblMathLeft.look};
    for (int i = 3; i <= 6; ++i)
        L.LblInfoLMatch[size_t(i)] = {QRect(96, 60 + 27 * (i - 3), 220, kLine14),
                                      Look(QColor(217, 144, 78), 14, false, kSong)};

    // Detail column.
    L.LblShowName = {QRect(377, 22, 196, 24), Look(kYellow, 13.5, true, {}, Qt::AlignCenter)};
    for (int i = 0; i < 4; ++i) {
        const QRect tip(L.LblShowName.rect.left(), 53 + 18 * i, kTipWidth, kLine10);
        L.LblShowTip[size_t(i)] = {tip, Look(kDetail, 10, false, kSong)};
        L.LblShowInfo[size_t(i)] = {QRect(tip.left() + tip.width(), tip.top(), 170, kLine10),
                                    Look(kDetail, 10, false, kSong)};
    }
    // The note lies 20 pixels below the fee line on every screen: on a small screen the
    // designed place would cover the fee line.
    const QRect fee = L.LblShowTip[3].rect;
    L.LblNote = {QRect(L.LblShowName.rect.left() + 3, fee.top() + fee.height() + 20,
                       L.LblShowName.rect.width(), 78),
                 Look(QColor(192, 192, 0), 10, false, kSong, Qt::AlignLeft | Qt::AlignTop)};
    const int noteBottom = L.LblNote.rect.top() + L.LblNote.rect.height();
    L.LblPrizeTip = {QRect(L.LblShowName.rect.left(), noteBottom + 5, 80, kLine9), Look(kWhite)};
    L.LblPrizeInfo = {QRect(L.LblShowName.rect.left(), noteBottom + 9 + small, 240, kLine10),
                      Look(kDetail, 10, false, kSong)};
    L.LblShowLeftTime = {QRect(352, 326, 265, 29), Look(kWhite, 18, false, {}, Qt::AlignCenter)};
    L.ImgSign = QPoint(496, 360);
    L.ImgShowSign = QPoint(464, 16);

    // The ranking's page text stands at the top of its tall box, between the previous-page
    // arrow above it and the next-page arrow, which lies over the box's lower part.
    L.ImgUppage = {QPoint(177, 372), QPoint(310, 256)};
    L.LblshowPage = {
        LabelPlace{QRect(228, 376, 50, kLine12), Look(kWhite, 12, false, {}, Qt::AlignCenter)},
        LabelPlace{QRect(280, 282, 50, 45),
                   Look(kWhite, 12, false, {}, Qt::AlignRight | Qt::AlignTop)}};
    L.ImgDownpage = {QPoint(280, 372), QPoint(310, 310)};

    L.ListSort = QRect(23, 68, 300, 320);
    L.LblSortTime = {QRect(344, 16, 200, 18), Look(kRed, 13.5)};
    L.LblSortInfo[0] = {QRect(486, 80, 120, kLine12), Look(kRed, 12)};
    L.LblSortInfo[1] = {QRect(486, 130, 120, kLine12), Look(kRed, 12)};
    L.LblSortInfo[2] = {QRect(486, 185, 58, 20), Look(kRed, 12, false, {}, Qt::AlignCenter)};
    L.LblSortInfo[3] = {QRect(355, 365, 240, 45), Look(kWhite, 12, false, {}, Qt::AlignCenter)};
    L.LblSortInfo[4] = {QRect(356, 244, 241, 96),
                        Look(QColor(255, 197, 96), 10, false, kSong, Qt::AlignLeft | Qt::AlignTop)};
    L.ImgRefresh = QPoint(560, 368);
    return L;
}

} // namespace quorvane::match
