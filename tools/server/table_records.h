#pragma once

#include "core/game_msg.h"
#include "table_game.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The records the stand-in table sends and the player's records it reads, built and read
// byte for byte as the client's handlers read and write them. Every builder leaves the
// session bytes (260, 261) to the sender.
namespace quorvane::server {

// A player at the table as the user list describes it.
struct TablePlayer
{
    QString account; // single-byte account name: the seat's name in every record
    QString display; // the name shown on the table (GBK)
    QString face;    // "m1" .. "m10" a man's picture, "w1" .. "w10" a woman's
    QString title;   // the bracketed title before the name (GBK)
    QString level;   // the level's name (GBK)
    int levelNumber = 1;
    int64_t gold = 0;
    bool computer = false;
    int vip = 0;        // 0: none, 1 to 6 the VIP level shown beside the name and on the card
    int64_t points = 0; // the card's points: they move with the gold each hand wins or loses
    int32_t wins = 0;   // hands won at this table
    int32_t losses = 0; // hands lost at this table
};

// Whether the player's face is a woman's picture: the card's sex says the same.
bool Female(const TablePlayer &player);

// Login answer (18): byte 15 = 1 admits the player; `webPage` is the address of the page of
// the table's first web panel (single-byte, at most 100 characters; none when empty).
GameMsg LoginAnswerRecord(const QString &webPage = QString());

// Table user record (20) about `player` at `seat`, sent to the player at `ownSeat`; `props`
// says whether props are used at the table. The membership the card shows is the VIP level,
// the sex the face's.
GameMsg UserRecord(const TablePlayer &player, int seat, int ownSeat, bool ready, bool props);

// Ready notice (23) of the player with this account name.
GameMsg ReadyRecord(const QString &account);

// Table animation (13) with value 2: the start countdown over the table.
GameMsg CountdownRecord();

// Leave notice (16) with a reason that changes nothing more (1): it ends the countdown.
GameMsg CountdownEndRecord();

// Leave notice (16) with reason 0: a seat change is due after this hand, so the client shows
// its seat-change show when the player is ready again.
GameMsg SeatChangeRecord();

// Banker and dice (4): the banker's seat flag and the two dice.
GameMsg BankerRecord(int banker, std::array<int, 2> dice);

// Hand start (1) for the player at ownSeat: the wild tile, the turned-up tile, the player's
// 29 tiles, the multiplier cap and the player's user id.
GameMsg DealRecord(int ownSeat, uint8_t wild, uint8_t shown, const std::vector<Tile> &tiles,
                   uint32_t userId);

// Seat play (6): `mover` played `play` (nothing: passed); `next` plays next, with `tag` to
// echo and `seconds` on its clock; newTrick clears the table's plays first.
GameMsg SeatPlayRecord(int mover, const Play *play, int next, bool newTrick, uint8_t tag,
                       int seconds);

// Reveal (8): one or two seats' remaining tiles.
GameMsg RevealRecord(int seatA, const std::vector<Tile> &tilesA, int seatB,
                     const std::vector<Tile> *tilesB);

// Result (9) of a settled hand; levels by seat.
GameMsg ResultRecord(const Settlement &s, const std::array<int, kSeats> &levels);

// The player's action record (7): a pass, or a play as claimed, with the tag it echoes.
struct Action
{
    bool pass = false;
    uint8_t tag = 0;
    ClaimedPlay play;
};
// Nothing when the record is neither a pass nor a well-formed play.
std::optional<Action> DecodeAction(const GameMsg &msg);

// Single-byte text of a record field up to its first 0 byte; anything but printable ASCII
// shows as '?', so a name never changes what a log line says.
QString PrintableField(const GameMsg &msg, size_t first, size_t length);

// Tiles as the log shows them: the hexadecimal codes, a wild tile as code>stands-for.
QString TilesText(const Play &play);

} // namespace quorvane::server
