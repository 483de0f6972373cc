#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {

// One goods of the catalogue (iteminfo.xml).
struct GoodsInfo
{
    int32_t id = 0;
    QString na;   // name
    QString des;  // description
    QString sid1; // picture file name without extension
    int32_t price = 0;
    QString un; // unit word
    QString picExt;
    int16_t qlt = 0;
    int16_t exchange = 0; // not 0: can be exchanged
    QByteArray pic;       // the picture file's bytes, once loaded and checked
    bool picLoaded = false;
};

struct GoodsQuality
{
    int32_t id = 0;
    int32_t color = 0;
    QString des;
};

// One goods picture to fetch.
struct GoodsPicJob
{
    int32_t id = 0;
    QString url;
    QString picName; // empty: never fetched
    QString picExt;
    bool done = false;
    int16_t index = 0; // only in GoodsPicCurrent: the job's place in the queue
};

// One owned goods, or one bag slot.
struct PropCount
{
    int32_t id = 0;
    int32_t count = 0;
    int16_t goodsIndex = 0; // index in GoodsList, 0 when not in the catalogue
};

// One prize record of the prize lists.
struct PrizeWinner
{
    int32_t ID = 0; // 0: empty entry
    QString Text1;
    int32_t Time = 0; // seconds from 1970-01-01 08:00
    QString Text2;
    int16_t Value1 = 0;
    int32_t Value2 = 0;
    uint8_t ItemCount = 0;
    std::vector<int32_t> ItemIds{0};    // 0 to ItemCount, entry 0 is 0
    std::vector<int32_t> ItemCounts{0}; // 0 to ItemCount, entry 0 is 0
    uint8_t Kind = 0;                   // 255: never kept among the big prizes
};

// One jade level of jadetask.xml.
struct JadeRankEntry
{
    uint8_t level = 0;
    int32_t color = 0;
    uint8_t mutiple = 0;
};

// One jade task of jadetask.xml.
struct JadeTaskEntry
{
    int32_t id = 0;
    QString des;
    QString des2;
    std::vector<int32_t> prizeKind;
    std::vector<int32_t> prizeAmount;
    int16_t prizeCount = 0;
};

inline constexpr int kBagCellsPerPage = 8;
inline constexpr int32_t kBagSlotMax = 999999;
inline constexpr int kPoolLabelsUb = 11;   // Lb_prize 0 to 11
inline constexpr int kPrizeSpritesUb = 10; // APNG_prizenum 0 to 10

// The shop's share of the client: goods catalogue and pictures, owned goods, chip setting,
// prize lists and prize counters.
struct ShopState
{
    // The prop plug-in's start argument and the name it is given (its switch is
    // NetState::Prop_swicth).
    int16_t PropStartArg = 0;
    QString PropUserName;
    // The member link, built once on first use; it holds the credential, so it is never
    // written anywhere.
    QString MemberLinkCache;

    // Cigarettes ordered during a hand, sent when it ends (whether purchases wait for the
    // end of the hand is NetState::g_buy_smoke_defer).
    int32_t g_buy_smoke_num = 0;
    bool BuyPending = false;

    // Catalogue and its paths.
    QString GoodsBaseDir;
    int16_t SiteNo = 0;
    QString GoodsResDir; // with a trailing separator
    QString GoodsXmlPath;
    QString GoodsPicBaseUrl;
    int16_t GoodsNum = 0;
    std::vector<GoodsInfo> GoodsList{GoodsInfo{}}; // entry 0 always blank
    std::vector<GoodsQuality> GoodsQualityList{GoodsQuality{}};

    // Picture download queue.
    std::vector<GoodsPicJob> GoodsPicQueue{GoodsPicJob{}}; // jobs from 1
    int16_t GoodsPicCount = 0;
    GoodsPicJob GoodsPicCurrent;
    int16_t GoodsPicState = 0; // 0 idle, -1 running, above 0 goods id just stored

    // Owned goods and the bag.
    std::vector<PropCount> MyPropList{PropCount{}}; // entries from 1
    std::vector<PropCount> BagSlot{PropCount{}};    // slots from 1
    int ShownPage = 1;

    // Chip setting.
    int32_t RoomChipLimit = 0;
    bool isUpdateChipNum = false;

    // Prize lists.
    std::array<PrizeWinner, 10> WinnerList{};  // 1 to 9, newest first
    std::array<PrizeWinner, 4> BigPrizeList{}; // 1 to 3
    int BigPrizeCount = 0;
    bool prizeNeedUpdate = false;
    bool PrizeListFirstOpen = true;

    // Prize pool counter.
    double NewPrizePool = 0;
    bool PrizePoolRolling = false;
    uint8_t RePoolWei = 0;
    uint8_t RePoolStep = 0;
    uint32_t PoolStepTime = 0;

    // Own prize counter.
    double NewMyPrize = 0;
    bool MyPrizeRolling = false;
    uint8_t ReMyPrizeWeiState = 0;
    uint8_t ReMyPrizeWei = 0;
    uint32_t RefreshMyPrizeTime = 0;
    // Flags shared with the reward shows.
    bool MyPrizePending = false; // the own prize is still to be shown
    QString JadeRewardText;      // the jade amount the jade show displays

    // Jade catalogue (entry 0 always blank) and the reward shows that pace the start
    // request. The result dialog's wait is NetState::PrizeEndFlag, armed by the settlement.
    std::vector<JadeRankEntry> JadeRank{JadeRankEntry{}};
    std::vector<JadeTaskEntry> JadeTask{JadeTaskEntry{}};
    uint32_t JadeShowTime = 0;
    bool isJadeShow = false;     // the jade show is on screen
    bool isJadeNumShow = false;  // its digits still count as unseen
    bool isRewardFinish = false; // the finishing steps run; the last sends the start request
    uint32_t RewardStepTime = 0;
};

} // namespace quorvane
