#pragma once

#include "core/game_msg.h"
#include "table_game.h"

#include <QString>
#include <array>
#include <vector>

// The records of the table's services beside the game: props, the shop and its prizes,
// tournaments and the computer players' chat, byte for byte as the client's handlers read
// them. Session bytes are left to the sender, as for the game's records.
namespace quorvane::server {

// Prop scores of a hand (46), by seat: the prop gold and the chests each seat opens.
GameMsg PropScoreRecord(const std::array<int32_t, kSeats> &gold,
                        const std::array<uint8_t, kSeats> &chests);
// A prop used at the table (45): from seat, to seat, the prop (1 to 5).
GameMsg PropUseRecord(int from, int to, int prop);

// One kind of goods the player owns.
struct OwnedGoods
{
    uint16_t id = 0;
    uint32_t count = 0;
};
// The player's goods (85), at most 42.
GameMsg GoodsRecord(const std::vector<OwnedGoods> &goods);
// The new count of one kind of goods (86), after a purchase.
GameMsg GoodsCountRecord(uint16_t id, uint32_t count);
// A shop notice (93) for the ticker.
GameMsg ShopNoticeRecord(const QString &text);
// The prize pool (95 of kind 1): its amount.
GameMsg PrizePoolRecord(int64_t pool);
// A prize notice (95 of kind 6): the ticker and the chat log.
GameMsg PrizeNoticeRecord(const QString &text);

// One winner of the prize ranking.
struct PrizeWinnerEntry
{
    int32_t id = 0;
    QString player;   // shown in the third column (16 bytes)
    int32_t time = 0; // seconds from 1970-01-01 08:00
    QString room;     // the second column (24 bytes)
    int16_t tickets = 0;
    int32_t gold = 0;
    std::vector<OwnedGoods> items;
    uint8_t kind = 255; // 255: an ordinary prize
};
// The prize ranking (94 of kind 4), as many winners as fit from the first; `taken` (when
// given) says how many.
GameMsg PrizeListRecord(const std::vector<PrizeWinnerEntry> &winners, size_t *taken = nullptr);

// The match configuration's announcement (80): its digest and address, the room's base.
GameMsg MatchConfigRecord(const QString &md5, const QString &url, uint32_t roomBase);
// One match of the list (82).
struct ListedMatch
{
    int32_t id = 0;
    int32_t start = 0;    // the current heat's start, seconds as the server's clock counts
    int32_t duration = 0; // seconds
    int16_t prizeBase = 1;
};
GameMsg MatchListRecord(const std::vector<ListedMatch> &matches);
// One heat the player signed up for (74); playing: the heat is under way.
struct SignedHeat
{
    int32_t id = 0;
    int32_t start = 0;
    bool playing = false;
};
GameMsg MyHeatsRecord(const std::vector<SignedHeat> &heats);
// The server's clock (81).
GameMsg ServerTimeRecord(int32_t now);
// A sign-up answer (72): accepted, the number signed up, the prize multiplier, a text.
GameMsg SignUpRecord(int32_t id, int32_t start, int signedUp, int32_t multiplier,
                     const QString &text);
// A heat's state (75): 1 started, 2 ended, 3 ended without a result; a text.
GameMsg HeatStateRecord(int32_t id, int32_t start, uint8_t state, const QString &text);
// The player's place and score in a heat (77 while it runs, 78 at its end).
GameMsg PlaceRecord(int32_t id, int32_t start, int32_t place, int32_t score, bool final);
// The number signed up for a heat (87), with its prize multiplier (0: the match's own).
GameMsg SignCountRecord(int32_t id, int32_t start, int signedUp, int32_t multiplier);
// One place of a heat's ranking.
struct RankEntry
{
    QString nickname; // the name the table shows (GBK, 32 bytes)
    int32_t score = 0;
};
// One page of a running heat's ranking (79): `entries` hold the places from `first` on, at
// most six fit.
GameMsg RankingRecord(int32_t id, int32_t start, int first, const std::vector<RankEntry> &entries);
// One seat's tournament standing.
struct SeatStanding
{
    QString account; // single-byte account name, as the user list names the seat
    int32_t score = 0;
    int32_t place = 0;
};
// The table's tournament standing (47): the number for the table's match label and at most
// four seats.
GameMsg MatchTableRecord(int32_t number, const std::vector<SeatStanding> &seats);
// The player's own gold changed (91) by `change`; "%d" in the text stands for the amount.
GameMsg OwnGoldRecord(int64_t change, const QString &text);
// Another seat's gold changed (92) by `change`; the seat named by its account name.
GameMsg SeatGoldRecord(const QString &account, int64_t change);
// The start and length of a match's next heat (83).
GameMsg NextHeatRecord(int32_t id, int32_t start, int32_t duration);
// The champion of a finished heat (89): the nickname and the prize text.
GameMsg ChampionRecord(int32_t id, int32_t start, const QString &nickname, const QString &prize);

// A quick phrase said at a seat (19): `sender` is the seat's account name, `text` the chat
// log's line.
GameMsg PhraseRecord(int seat, const QString &sender, int list, int index, const QString &text);
// An emoticon shown at a seat (19).
GameMsg EmoticonRecord(int seat, const QString &sender, int emoticon);

// The reconnection state (29): whether the player is back at the table.
GameMsg ReconnectStateRecord(bool back);

} // namespace quorvane::server
