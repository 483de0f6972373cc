#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace quorvane::match {

// What the tournament code sets on one control of the main window. The tournament logic
// writes these; the table window's panels show them (and write back the user's actions).
struct Ctl
{
    Ctl() = default;
    Ctl(bool shown, bool on, QString text = {})
        : visible(shown), enabled(on), caption(std::move(text))
    {
    }

    bool visible = false;
    bool enabled = true;
    QString caption;
    QString tag;
    int picture = 0; // picture resource id; 0 = not set
    double left = 0; // position in the container, where the tournament code sets it
    double top = 0;
};

// One row drawn by the ranking list: place, nickname and score in a row colour.
struct SortRow
{
    int place = 0;
    QString nickname;
    int32_t score = 0;
    uint32_t color = 0; // 0x00BBGGRR
    double y = 0;
};

// The tournament controls of the main window, as plain data.
struct MatchControls
{
    // Side buttons on the table surface.
    Ctl ImgShowMatch{false, false};
    Ctl ImgShowSort{false, false};
    Ctl ImgOpenMatchBtn{false, false};
    Ctl ImgMatchListName;

    // Ranking panel.
    Ctl Pic_sortDetail;
    Ctl ListSort;
    Ctl ImgRefresh;
    Ctl LblSortTime;
    // All five stand in the panel's design; the remaining time (3) is hidden while it has
    // nothing to count.
    std::array<Ctl, 5> LblSortInfo{Ctl{true, true}, Ctl{true, true}, Ctl{true, true},
                                   Ctl{true, true}, Ctl{true, true}};
    std::vector<SortRow> SortRows; // the page drawn into Pic_sortDetail

    // Match-list panel: the rows, the card of a finished heat and the detail column.
    Ctl Pic_matchDetail;
    std::array<Ctl, 5> ImgMatch{};
    std::array<Ctl, 5> LblMathName{};
    std::array<Ctl, 5> LblMathStart{};
    std::array<Ctl, 5> LblMathLeft{};
    std::array<Ctl, 5> LblMathNum{};
    Ctl LMatchShow;
    int LMatchShowRow = 0; // the row the card lies over
    std::array<Ctl, 7> LblInfoLMatch{};
    Ctl LblShowName{true, true};
    std::array<Ctl, 4> LblShowTip{};
    std::array<Ctl, 4> LblShowInfo{};
    std::vector<Ctl> LblPrizeInfo{Ctl{}}; // grows, never shrinks
    Ctl LblNote;
    Ctl LblShowLeftTime;
    int LblShowLeftTimeFontSize = 0;
    uint32_t LblShowLeftTimeColor = 0;
    Ctl ImgSign;
    Ctl ImgShowSign;

    // Pagers and close buttons: index 0 the match list, 1 the ranking.
    std::array<Ctl, 2> ImgUppage{};
    std::array<Ctl, 2> ImgDownpage{};
    std::array<Ctl, 2> LblshowPage{};
    std::array<Ctl, 2> ImgCloseList{Ctl{true, true}, Ctl{true, true}};

    // The table's match information: a plate with three labels (the countdown, the number
    // signed up, the number command 47 sends) and the time label. The plate comes up with the
    // first value written to it; the labels show with it.
    Ctl pic_matchinfo;
    // The countdown's heading is designed in; the designer's sample numbers of the other two
    // are never shown as values.
    std::array<Ctl, 3> lbl_matchinfo{Ctl{true, true, QStringLiteral("比赛倒计时")}, Ctl{true, true},
                                     Ctl{true, true}};
    Ctl lbl_matchtime;
    Ctl LblServerTime{true, true};
};

} // namespace quorvane::match
