#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace quorvane::match {

// How a label of the tournament panels is drawn.
struct LabelLook
{
    QColor colour{255, 255, 255};
    double points = 9;
    bool bold = false;
    QString family; // empty: the window's font
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// A label's place in its container and its look.
struct LabelPlace
{
    QRect rect;
    LabelLook look;
};

// Where every tournament control lies, in pixels of its container. The side buttons and the
// ticker lie on the table surface and follow the screen's scale factors; everything inside
// the two panels has fixed positions, except the few lines a small screen moves down.
struct MatchPanelLayout
{
    // Table surface. The match button and its arrow are placed by the model (they move when
    // the arrow folds the button away); the ranking button lies below the match button.
    int sideButtonGap = 5;
    QRect moveWord1;
    int tickerFontSize = 12;
    // The table's match information: the plate, its three labels and the time label.
    QRect pic_matchinfo;
    std::array<LabelPlace, 3> lbl_matchinfo;
    LabelPlace lbl_matchtime;

    // Both panels.
    QSize panel{620, 400};
    std::array<QPoint, 2> ImgCloseList; // 0 the match list, 1 the ranking

    // Match-list panel: title, clock, five rows, the finished-heat card, the detail column.
    LabelPlace ImgMatchListName; // the name plate, with the caption over it
    LabelPlace LblServerTime;
    struct Row
    {
        QRect ImgMatch;
        LabelPlace LblMathName, LblMathStart, LblMathLeft, LblMathNum;
    };
    std::array<Row, 5> rows;
    QSize LMatchShow{324, 166};
    std::array<LabelPlace, 7> LblInfoLMatch; // in the card's own coordinates
    LabelPlace LblShowName;
    std::array<LabelPlace, 4> LblShowTip;
    std::array<LabelPlace, 4> LblShowInfo;
    LabelPlace LblNote;
    LabelPlace LblPrizeTip;
    LabelPlace LblPrizeInfo; // the first prize line; LblPrizeLine gives the others
    LabelPlace LblShowLeftTime;
    QPoint ImgSign;
    QPoint ImgShowSign;

    // Pagers: 0 the match list, 1 the ranking.
    std::array<QPoint, 2> ImgUppage;
    std::array<LabelPlace, 2> LblshowPage;
    std::array<QPoint, 2> ImgDownpage;

    // Ranking panel.
    QRect ListSort;
    LabelPlace LblSortTime;
    std::array<LabelPlace, 5> LblSortInfo;
    QPoint ImgRefresh;

    // Prize line j of the detail column: each lies 2 pixels below the one before.
    QRect LblPrizeLine(int j) const;
};

// The ranking panel's background picture (620 x 400): the list's well and the captions of
// the place, score and gap labels.
inline constexpr int kRankingPanelPicture = 1725;

// The layout for a screen's scale factors (1.0, or 800/1024 and 600/768 on a small screen).
MatchPanelLayout ComputeMatchPanelLayout(double scaleX, double scaleY);

} // namespace quorvane::match
