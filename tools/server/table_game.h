#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The stand-in table's game: one four-seat table, the deal of the 120 tiles, the turns, the
// check of every play with the project's rules engine (typing, comparison, hints) and the
// settlement. No sockets and no clock here: the table mode drives it and turns its answers
// into records, so tests can replay whole hands from a seed.
namespace quorvane::server {

inline constexpr int kSeats = 4;
inline constexpr int kHandTiles = 29;
inline constexpr int kWallTiles = 120;
inline constexpr int kBaseStake = 100;
inline constexpr int kBombCap = 64;

// Seat s (0..3) has the seat flag 1 << s.
constexpr uint8_t SeatFlag(int seat)
{
    return uint8_t(1u << seat);
}

// One physical tile: its code (suit flag x 16 + rank) and its identity byte (1..120), the
// number by which the records name it.
struct Tile
{
    uint8_t code = 0;
    uint8_t id = 0;
};

// A tile as played: what it is, what it counts as (a wild tile stands for another tile, or
// for itself), and its identity.
struct PlayedTile
{
    uint8_t code = 0;
    uint8_t as = 0;
    uint8_t id = 0;
};

// A play: its combination type (1..13) and its tiles in the order of its reading (main
// groups first).
struct Play
{
    int type = 0;
    std::vector<PlayedTile> tiles;
};

// A play as a player's record claims it: the type, the identity bytes in the order of the
// reading, and for each wild tile among them (in that order) the code it stands for.
struct ClaimedPlay
{
    int type = 0;
    std::vector<uint8_t> ids;
    std::vector<uint8_t> wildAs;
};

// Why a play or a pass was refused; the word the table logs.
enum class Refusal { NotYourTurn, MustLead, NotHeld, BadRecord, NoCombination, DoesNotBeat };
const char *RefusalWord(Refusal r);

// A small, fully specified generator (splitmix64), so a seed gives the same deal on every
// machine and library.
class Rng
{
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    int below(int n); // 0 .. n - 1
private:
    uint64_t state_;
};

// The 120 tiles in a seeded order: each of the 30 kinds four times, identities 1..120.
std::vector<Tile> ShuffledWall(Rng &rng);

// The wild tile for a turned-up tile: the next rank of its suit (9 wraps to 1; the honours
// 红中 发财 白板 go round).
uint8_t WildFor(uint8_t shown);

// The multiplier after a bomb of `type` (10..13) when it was `beishu`, clamped to the cap.
int64_t RaiseMultiplier(int64_t beishu, int type, int64_t cap);

// What a move leads to.
struct Outcome
{
    int next = 0;          // the seat whose turn it is now
    bool newTrick = false; // the next seat leads with nothing to beat
    bool handOver = false; // the mover played its last tile
};

struct Settlement
{
    std::array<int64_t, kSeats> scores{};  // the hand's score per seat: what it owed or won
    std::array<int64_t, kSeats> amounts{}; // gold change per seat, as far as gold went; sum 0
    int winner = 0;
    int shutOut = 0; // losers who played no tile, at most 2 as the result record says
    bool skyBomb = false;
    int64_t beishu = 1;
};

class TableGame
{
public:
    explicit TableGame(uint64_t seed, std::array<int64_t, kSeats> gold = {});

    // A new hand: shuffle, banker (a random seat first, then the last winner), dice, the
    // 29 tiles of every seat, the turned-up tile and the wild tile. The banker leads.
    void Deal();
    // The same with the hands, banker and turned-up tile given (a replayed or arranged deal).
    void Deal(int banker, std::array<int, 2> dice, uint8_t shown,
              std::array<std::vector<Tile>, kSeats> hands);

    int handNumber() const { return hand_; }
    bool inHand() const { return inHand_; }
    int banker() const { return banker_; }
    std::array<int, 2> dice() const { return dice_; }
    uint8_t wild() const { return wild_; }
    uint8_t shown() const { return shown_; }
    int turn() const { return turn_; }
    bool leading() const { return !toBeat_.has_value(); }
    const std::optional<Play> &toBeat() const { return toBeat_; }
    const std::vector<Tile> &hand(int seat) const { return seats_[size_t(seat)].hand; }
    int64_t gold(int seat) const { return seats_[size_t(seat)].gold; }
    // Gold won or spent beside the hands (props, chests, purchases); a seat's gold never
    // goes below 0. The change actually made.
    int64_t AddGold(int seat, int64_t change);
    int64_t beishu() const { return beishu_; }
    // The hands the seat won and lost at this table.
    int wins(int seat) const { return seats_[size_t(seat)].wins; }
    int losses(int seat) const { return seats_[size_t(seat)].losses; }

    // The play a player claims, checked against the hand and the rules; the play in the
    // order of its reading, or why it is refused. Changes nothing.
    struct Checked
    {
        std::optional<Play> play;
        Refusal refusal = Refusal::BadRecord;
    };
    Checked Check(int seat, const ClaimedPlay &claim) const;
    // Whether the seat may pass now; nothing when it may.
    std::optional<Refusal> CheckPass(int seat) const;

    // Apply a checked play or an allowed pass by the seat whose turn it is.
    Outcome ApplyPlay(int seat, const Play &play);
    Outcome ApplyPass(int seat);

    // A computer player's move with the same engine and only its own tiles: it leads the
    // lowest combination, beats with the first hint candidate, and otherwise passes
    // (nothing).
    std::optional<Play> ChooseMove(int seat) const;

    // The end of the hand: every loser owes the stake times the multiplier (twice when it
    // played no tile) and pays it, never more than its gold; the winner takes it all. The
    // winner's count of hands won and every other seat's of hands lost go up by one.
    Settlement Settle();

private:
    struct Seat
    {
        std::vector<Tile> hand;
        int64_t gold = 0;
        bool played = false;
        int wins = 0;
        int losses = 0;
    };
    std::optional<Play> Lead(int seat) const;
    std::optional<Play> Beat(int seat) const;
    // The seat's tiles for a candidate in rules form: a tile of that kind, else a wild tile.
    std::optional<Play> FromRules(int seat, int type, const int16_t *rules, int n) const;

    Rng rng_;
    std::array<Seat, kSeats> seats_{};
    int hand_ = 0;
    bool inHand_ = false;
    int banker_ = -1;
    int lastWinner_ = -1;
    std::array<int, 2> dice_{};
    uint8_t wild_ = 0;
    uint8_t shown_ = 0;
    int turn_ = 0;
    std::optional<Play> toBeat_;
    int lastPlayer_ = 0;
    int passes_ = 0;
    int64_t beishu_ = 1;
    bool skyBomb_ = false;
};

} // namespace quorvane::server
