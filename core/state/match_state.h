#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {

// One row of a prize table: the place label, the prize text and the jade count per unit.
using PrizeRow = std::array<QString, 3>;
// A prize table always has at least one row.
using PrizeTable = std::vector<PrizeRow>;

// A key and a number: a room's chip limit, or a ranking entry (nickname and score).
struct RoomChip
{
    QString Key;
    int32_t Value = 0;
};

// One match as the server announces it, with its current, following and last heat.
struct CurMatchInfo
{
    int32_t CId = 0; // 0 never names a match
    int16_t PrizeBase = 0;
    bool CLastFlg = false; // the champion of a finished heat has been announced
    QString LStratTime;    // start of the heat that ended last
    PrizeTable LPrizeTab{PrizeRow{}};
    int32_t LSignNum = 0;
    QString LFirstTime; // start of the heat whose champion was announced
    QString LFirstPri;  // that champion's prize text
    QString nike;       // that champion's nickname
    QString StratTime;  // "MM-DD hh:mm:ss" of the current or next heat; "" for none
    int32_t Duration = 0;
    QString ds;
    uint8_t CPstate = 0; // 1: the player has signed up for the heat
    int32_t SignNum = 0;
    PrizeTable PrizeTab{PrizeRow{}};
    QString NextTime;
    int32_t NextDuration = 0;
    QString NextStrDuration;
    int16_t MIndex = 0;  // entry of MatchList; 0 not resolved yet
    uint8_t CMstate = 0; // 1 while the heat is being played
    int32_t ShowState = 0;
    double HeatScore = 0;
    int16_t Place = 0;
    std::vector<RoomChip> SortList{RoomChip{}}; // index = place; element 0 never a place
    uint32_t UpdTick = 0;                       // tick of the last sign-up or state change
};

// One match of the configuration file.
struct MatchInfo
{
    int32_t id = 0;
    QString na;
    QString ex;
    QString FeeText;
    int32_t utl = 0;
    int32_t ut = 0;
    QString des;
    QString rl;
    QString pz;
    PrizeTable PrizeTab{PrizeRow{}};
    int16_t mtype = 0;
    QString rm;
};

struct MatchSeatInfo
{
    QString username;
    int32_t match_score = 0;
    int32_t match_sort = 0;
};

// Tournament state: the announced matches, the player's view of them, the configuration,
// the server clock and the switches.
struct MatchState
{
    std::vector<CurMatchInfo> CurMatch{CurMatchInfo{}}; // entries 1..CurMatchNum used
    int16_t CurMatchNum = 0;
    std::vector<CurMatchInfo> CurMatchShow{CurMatchInfo{}};
    int16_t CurMatchShowNum = 0;

    bool MatchOn = false;
    bool MatchCfgLoaded = false;
    bool MatchDownloading = false;
    bool MyListReceived = false;
    bool MatchUIReady = false;
    int16_t getCmd75_3 = 0;
    uint32_t SortQueryTick = 0;

    // Ranking list drawing settings (colours are 0x00BBGGRR).
    std::array<uint32_t, 4> SortColor{};
    uint32_t SortForeColor = 0;
    int16_t SortRowHeight = 0;
    std::array<int16_t, 3> SortColWidth{};
    float SortLeft = 0;
    float SortTop = 0;

    int16_t G_MatchType = 0;
    std::array<MatchSeatInfo, 4> MatchSeat{};

    // The configuration file.
    std::vector<MatchInfo> MatchList{MatchInfo{}}; // entries 1..AllMatchNum
    int16_t AllMatchNum = 0;
    std::vector<RoomChip> RoomChipList{RoomChip{}};
    int16_t RoomChipNum = 0;
    QString MatchFileURL;
    QString MatchFileName;
    QString Md5_Server;
    uint8_t session = 0;
    uint8_t direction = 0;
    uint8_t VIP = 0;
    double roombase = 200.0;

    // Server clock and countdowns.
    int32_t ServerTime = 0;
    uint32_t ServerTimeTick = 0;
    uint32_t ServerTimeBase = 0;
    uint32_t TimeQueryTick = 0;
    int32_t SignRefreshLead = 0;
    QStringList MatchTipLines{QString()};
    uint32_t MatchTipTick = 0;
    QString ServerTimeText; // ServerTime as "MM-DD hh:mm:ss"

    // Openings of the two panels still sliding; 0 when none runs.
    uint32_t SortOpenTick = 0;
    uint32_t MatchOpenTick = 0;
};

} // namespace quorvane
