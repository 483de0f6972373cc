// The stand-in table's game: seeded deals, turns, the check of claimed plays, the
// computer players and the settlement, with whole hands replayed from seeds.
#include "core/state/hand_state.h"
#include "net/turn_countdown.h"
#include "rules/tiles.h"
#include "table_game.h"
#include "table_records.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>

namespace quorvane::server {
namespace {

// Tiles with identities from `firstId` on.
std::vector<Tile> Tiles(std::initializer_list<int> codes, uint8_t firstId)
{
    std::vector<Tile> tiles;
    for (int c : codes)
        tiles.push_back({uint8_t(c), firstId++});
    return tiles;
}

ClaimedPlay Claim(int type, std::vector<uint8_t> ids, std::vector<uint8_t> wildAs = {})
{
    return {type, std::move(ids), std::move(wildAs)};
}

TEST(TableDeal, ASeedGivesOneWallEverywhere)
{
    Rng a(42), b(42), c(43);
    const auto wall = ShuffledWall(a);
    ASSERT_EQ(wall.size(), size_t(kWallTiles));
    // Golden: the order a seed gives is pinned, so a reported hand can be replayed.
    const std::vector<int> first = {wall[0].code, wall[1].code, wall[2].code, wall[3].code};
    EXPECT_EQ(first, (std::vector<int>{0x17, 0x43, 0x22, 0x25}));
    EXPECT_EQ(wall[0].id, 28);
    std::vector<int> again, other;
    for (const Tile &t : ShuffledWall(b))
        again.push_back(t.id);
    for (const Tile &t : ShuffledWall(c))
        other.push_back(t.id);
    std::vector<int> ids;
    for (const Tile &t : wall)
        ids.push_back(t.id);
    EXPECT_EQ(ids, again);
    EXPECT_NE(ids, other);

    // Every kind of the set four times, identities 1..120 once each.
    std::map<int, int> kinds;
    for (const Tile &t : wall) {
        EXPECT_TRUE(IsTileCode(t.code)) << int(t.code);
        ++kinds[t.code];
    }
    EXPECT_EQ(kinds.size(), 30u);
    for (const auto &[code, n] : kinds)
        EXPECT_EQ(n, 4) << code;
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected(kWallTiles);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(ids, expected);
}

TEST(TableDeal, TwentyNineTilesASeatTheBankerLeadsTheWildFollowsTheShownTile)
{
    TableGame game(7);
    game.Deal();
    EXPECT_EQ(game.handNumber(), 1);
    EXPECT_TRUE(game.inHand());
    EXPECT_EQ(game.turn(), game.banker());
    EXPECT_TRUE(game.leading());
    std::vector<int> ids;
    for (int s = 0; s < kSeats; ++s) {
        ASSERT_EQ(game.hand(s).size(), size_t(kHandTiles));
        for (const Tile &t : game.hand(s))
            ids.push_back(t.id);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(game.wild(), WildFor(game.shown()));
    for (int d : game.dice()) {
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 6);
    }

    // The wild tile is the next rank of the turned-up tile's suit, going round.
    const std::vector<std::pair<int, int>> wild = {{0x13, 0x14}, {0x19, 0x11}, {0x29, 0x21},
                                                   {0x41, 0x42}, {0x85, 0x86}, {0x87, 0x85}};
    for (const auto &[shown, expected] : wild)
        EXPECT_EQ(WildFor(uint8_t(shown)), expected) << shown;
}

// Seat 0 holds 3筒 5筒 5筒 1万 and the wild tile 4条 (the shown tile is 3条); seat 1 leads.
class TableTurns : public ::testing::Test
{
protected:
    TableTurns()
    {
        std::array<std::vector<Tile>, kSeats> hands;
        hands[0] = Tiles({0x13, 0x15, 0x15, 0x41, 0x24}, 1);
        hands[1] = Tiles({0x14, 0x16, 0x17, 0x18}, 11);
        hands[2] = Tiles({0x12, 0x19, 0x29}, 21);
        hands[3] = Tiles({0x11, 0x28, 0x47}, 31);
        game.Deal(1, {3, 4}, 0x23, hands);
    }
    TableGame game{1, {1000, 1000, 1000, 1000}};
};

TEST_F(TableTurns, TurnsGoRoundAndThreePassesGiveTheLeadBack)
{
    ASSERT_EQ(game.wild(), 0x24);
    const auto lead = game.Check(1, Claim(kSingle, {11})); // 4筒
    ASSERT_TRUE(lead.play);
    Outcome out = game.ApplyPlay(1, *lead.play);
    EXPECT_EQ(out.next, 2);
    EXPECT_FALSE(out.newTrick);
    EXPECT_EQ(game.hand(1).size(), 3u);
    ASSERT_TRUE(game.toBeat());
    EXPECT_EQ(game.toBeat()->tiles[0].code, 0x14);

    out = game.ApplyPass(2);
    EXPECT_EQ(out.next, 3);
    out = game.ApplyPass(3);
    EXPECT_EQ(out.next, 0);
    EXPECT_FALSE(out.newTrick);
    out = game.ApplyPass(0);
    EXPECT_EQ(out.next, 1);
    EXPECT_TRUE(out.newTrick);
    EXPECT_TRUE(game.leading());

    // A play resets the passes: two passes after it do not end the trick.
    game.ApplyPlay(1, *game.Check(1, Claim(kSingle, {12})).play); // 6筒
    game.ApplyPass(2);
    game.ApplyPass(3);
    ASSERT_TRUE(game.Check(0, Claim(kSingle, {4})).play); // 1万 beats 6筒
    game.ApplyPlay(0, *game.Check(0, Claim(kSingle, {4})).play);
    out = game.ApplyPass(1);
    EXPECT_FALSE(out.newTrick);
    game.ApplyPass(2);
    out = game.ApplyPass(3);
    EXPECT_TRUE(out.newTrick);
    EXPECT_EQ(out.next, 0);
}

TEST_F(TableTurns, BadPlaysAreRefusedAndChangeNothing)
{
    // Seat 1 leads 6筒; seat 2 answers 2筒, then it is seat 3's turn... each row is one try.
    game.ApplyPlay(1, *game.Check(1, Claim(kSingle, {12})).play); // 6筒 to beat
    game.ApplyPass(2);
    game.ApplyPass(3);
    ASSERT_EQ(game.turn(), 0);
    struct Case
    {
        const char *what;
        int seat;
        ClaimedPlay claim;
        Refusal refusal;
    };
    const std::vector<Case> cases = {
        {"another seat's turn", 2, Claim(kSingle, {22}), Refusal::NotYourTurn},
        {"a tile of another seat", 0, Claim(kSingle, {31}), Refusal::NotHeld},
        {"an identity nobody has", 0, Claim(kSingle, {99}), Refusal::NotHeld},
        {"the same tile twice", 0, Claim(kPair, {2, 2}), Refusal::NotHeld},
        {"a lower single", 0, Claim(kSingle, {1}), Refusal::DoesNotBeat},
        {"a pair on a single", 0, Claim(kPair, {2, 3}), Refusal::NoCombination},
        {"two tiles that are no pair", 0, Claim(kPair, {1, 2}), Refusal::NoCombination},
        {"a type the tiles do not make", 0, Claim(kTriple, {4}), Refusal::NoCombination},
        {"a wild tile without its reading", 0, Claim(kPair, {4, 5}), Refusal::BadRecord},
        {"a reading for a tile that is not wild", 0, Claim(kSingle, {4}, {0x41}),
         Refusal::BadRecord},
        {"no tiles", 0, Claim(kSingle, {}), Refusal::BadRecord},
        {"no such type", 0, Claim(14, {4}), Refusal::BadRecord},
    };
    const auto before = game.hand(0);
    for (const Case &c : cases) {
        const auto checked = game.Check(c.seat, c.claim);
        EXPECT_FALSE(checked.play) << c.what;
        EXPECT_EQ(checked.refusal, c.refusal) << c.what << ": " << RefusalWord(checked.refusal);
    }
    EXPECT_EQ(game.hand(0).size(), before.size());
    EXPECT_EQ(game.turn(), 0);

    EXPECT_FALSE(game.CheckPass(0));
    EXPECT_EQ(game.CheckPass(1), Refusal::NotYourTurn);
}

TEST_F(TableTurns, AWildTileStandsForWhatItsReadingSays)
{
    TableGame fresh{1, {1000, 1000, 1000, 1000}};
    std::array<std::vector<Tile>, kSeats> hands;
    hands[0] = Tiles({0x13, 0x15, 0x15, 0x41, 0x24}, 1);
    hands[1] = Tiles({0x14}, 11);
    hands[2] = Tiles({0x12}, 21);
    hands[3] = Tiles({0x11}, 31);
    fresh.Deal(0, {1, 1}, 0x23, hands);
    EXPECT_EQ(fresh.CheckPass(0), Refusal::MustLead);

    // 3筒 with the wild tile as 3筒: a pair, the wild tile given with its own code.
    const auto pair = fresh.Check(0, Claim(kPair, {1, 5}, {0x13}));
    ASSERT_TRUE(pair.play);
    ASSERT_EQ(pair.play->tiles.size(), 2u);
    EXPECT_EQ(pair.play->tiles[1].code, 0x24);
    EXPECT_EQ(pair.play->tiles[1].as, 0x13);
    // A reading the tiles cannot have: the wild tile as 9万 beside 3筒.
    EXPECT_EQ(fresh.Check(0, Claim(kPair, {1, 5}, {0x49})).refusal, Refusal::NoCombination);

    fresh.ApplyPlay(0, *pair.play);
    EXPECT_EQ(fresh.hand(0).size(), 3u);
    ASSERT_TRUE(fresh.toBeat());
    EXPECT_EQ(fresh.toBeat()->tiles[1].as, 0x13);
    // Seat 1 holds a lone 4筒: nothing beats the pair, so it passes.
    EXPECT_EQ(fresh.turn(), 1);
    EXPECT_FALSE(fresh.ChooseMove(1));
}

TEST(TableMultiplier, BombsRaiseItUpToTheCap)
{
    struct Case
    {
        int64_t before;
        int type;
        int64_t after;
    };
    const std::vector<Case> cases = {
        {1, kSoftBomb, 2}, {2, kSkyBomb, 64},   {16, kHardBomb, 64}, {17, kHardBomb, 64},
        {8, kRocket, 32},  {64, kSoftBomb, 64}, {4, kPair, 4},       {1, kHardBomb, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RaiseMultiplier(c.before, c.type, kBombCap), c.after)
            << c.before << " " << c.type;
}

// The client's own hand as it holds it after the deal: wild tiles first, then by suit flag and
// rank, highest first; so its time-out lead is its lowest tile.
SeatHand ClientHand(const std::vector<Tile> &tiles, uint8_t wild)
{
    std::vector<Tile> sorted = tiles;
    std::stable_sort(sorted.begin(), sorted.end(), [wild](const Tile &a, const Tile &b) {
        if ((a.code == wild) != (b.code == wild))
            return a.code == wild;
        return a.code > b.code;
    });
    SeatHand own;
    own.seat = SeatFlag(0);
    own.sum = int16_t(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        own.slots[i].valueB = sorted[i].code;
        own.slots[i].Value = int32_t(uint32_t(sorted[i].code) | uint32_t(sorted[i].id) << 24);
    }
    return own;
}

struct HandLog
{
    std::vector<std::string> moves;
    Settlement settlement;
    int clientTurns = 0;
    int clientRefused = 0;
};

// One whole hand: seats 1..3 choose with the engine, seat 0 moves as the client does when
// its turn runs out (its record decoded and checked like any other).
HandLog PlayHand(TableGame &game)
{
    HandLog log;
    game.Deal();
    for (int moves = 0; game.inHand(); ++moves) {
        if (moves > 2000) {
            ADD_FAILURE() << "the hand does not end";
            break;
        }
        const int seat = game.turn();
        std::optional<Play> play;
        bool pass = false;
        if (seat == 0) {
            ++log.clientTurns;
            const GameMsg record =
                game.leading()
                    ? net::TimeoutLead(ClientHand(game.hand(0), game.wild()), game.wild())
                    : net::TimeoutPass(SeatFlag(0));
            const auto action = DecodeAction(record);
            EXPECT_TRUE(action);
            if (action && action->pass) {
                pass = !game.CheckPass(0);
            } else if (action) {
                const auto checked = game.Check(0, action->play);
                play = checked.play;
            }
            if (!play && !pass) {
                ++log.clientRefused;
                play = game.ChooseMove(0); // what the table does when the turn runs out
            }
        } else {
            play = game.ChooseMove(seat);
            if (play) {
                // The computers' choices are legal plays by the table's own check.
                ClaimedPlay claim{play->type, {}, {}};
                for (const PlayedTile &t : play->tiles) {
                    claim.ids.push_back(t.id);
                    if (t.code == game.wild())
                        claim.wildAs.push_back(t.as);
                }
                const auto checked = game.Check(seat, claim);
                EXPECT_TRUE(checked.play)
                    << "seat " << seat << ": " << RefusalWord(checked.refusal);
            } else {
                EXPECT_FALSE(game.CheckPass(seat)) << "a computer passed on its own lead";
            }
        }
        if (play) {
            log.moves.push_back(std::to_string(seat) + " " + TilesText(*play).toStdString());
            game.ApplyPlay(seat, *play);
        } else {
            log.moves.push_back(std::to_string(seat) + " pass");
            game.ApplyPass(seat);
        }
    }
    log.settlement = game.Settle();
    return log;
}

TEST(TableHands, WholeHandsEndAndSettleToZero)
{
    int clientTurns = 0, hands = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        TableGame game(seed, {10000, 8000, 12000, 300});
        for (int h = 0; h < 2; ++h) {
            const HandLog log = PlayHand(game);
            const Settlement &s = log.settlement;
            ++hands;
            clientTurns += log.clientTurns;
            EXPECT_EQ(log.clientRefused, 0) << "seed " << seed;
            EXPECT_TRUE(game.hand(s.winner).empty());
            EXPECT_EQ(std::accumulate(s.amounts.begin(), s.amounts.end(), int64_t(0)), 0)
                << "seed " << seed;
            EXPECT_GT(s.amounts[size_t(s.winner)], 0);
            for (int k = 0; k < kSeats; ++k) {
                EXPECT_GE(game.gold(k), 0);
                if (k != s.winner)
                    EXPECT_LE(s.amounts[size_t(k)], 0);
            }
            EXPECT_LE(s.beishu, kBombCap);
            // The next hand's banker is this hand's winner.
            if (h == 0) {
                const int winner = s.winner;
                TableGame copy = game;
                copy.Deal();
                EXPECT_EQ(copy.banker(), winner);
            }
        }
        // Each hand has one winner and three losers, on the seats' counts too.
        int wins = 0, losses = 0;
        for (int k = 0; k < kSeats; ++k) {
            wins += game.wins(k);
            losses += game.losses(k);
        }
        EXPECT_EQ(wins, 2) << "seed " << seed;
        EXPECT_EQ(losses, 2 * (kSeats - 1)) << "seed " << seed;
    }
    // How long hands run for the player who never touches the table (its turns).
    RecordProperty("ClientTurnsPerHand", clientTurns / hands);
}

TEST(TableHands, ASeedReplaysTheSameHand)
{
    TableGame a(99), b(99);
    EXPECT_EQ(PlayHand(a).moves, PlayHand(b).moves);
}

TEST(TableSettlement, LosersPayTheStakeTimesTheMultiplierDoubleWhenShutOutAndNoMoreThanTheyHave)
{
    TableGame game{1, {1000, 1000, 1000, 150}};
    std::array<std::vector<Tile>, kSeats> hands;
    hands[0] = Tiles({0x13, 0x15}, 1);
    hands[1] = Tiles({0x14, 0x16}, 11);
    hands[2] = Tiles({0x12, 0x17}, 21);
    hands[3] = Tiles({0x11, 0x18}, 31);
    game.Deal(1, {1, 2}, 0x43, hands);
    game.ApplyPlay(1, *game.Check(1, Claim(kSingle, {11})).play); // 4筒
    game.ApplyPlay(2, *game.Check(2, Claim(kSingle, {22})).play); // 7筒
    game.ApplyPass(3);
    game.ApplyPass(0);
    game.ApplyPass(1);
    const Outcome out = game.ApplyPlay(2, *game.Check(2, Claim(kSingle, {21})).play); // 2筒
    EXPECT_TRUE(out.handOver);
    const Settlement s = game.Settle();
    EXPECT_EQ(s.winner, 2);
    EXPECT_EQ(s.shutOut, 2); // seats 0 and 3 never played
    EXPECT_EQ(s.amounts[0], -2 * kBaseStake);
    EXPECT_EQ(s.amounts[1], -kBaseStake);
    EXPECT_EQ(s.amounts[3], -150); // all it had
    EXPECT_EQ(s.amounts[2], 2 * kBaseStake + kBaseStake + 150);
    EXPECT_EQ(game.gold(3), 0);
    EXPECT_EQ(game.gold(2), 1000 + s.amounts[2]);
    // The hand's scores are what each seat owed, whatever its gold allowed: the seat that
    // could not pay still lost the hand.
    EXPECT_EQ(s.scores, (std::array<int64_t, kSeats>{-2 * kBaseStake, -kBaseStake, 5 * kBaseStake,
                                                     -2 * kBaseStake}));
    for (int k = 0; k < kSeats; ++k) {
        EXPECT_EQ(game.wins(k), k == 2 ? 1 : 0) << k;
        EXPECT_EQ(game.losses(k), k == 2 ? 0 : 1) << k;
    }
}

// A hand of just the four wild tiles runs out on the lead: the client claims them as a hard
// bomb of the wild tile's own value (type 11), and the table takes that claim; the same
// tiles claimed as the sky bomb the typing calls them are taken too.
TEST(TableTurnsWild, TheTimeOutLeadOfFourWildTilesIsTaken)
{
    for (int type : {kHardBomb, kSkyBomb}) {
        TableGame game{1, {1000, 1000, 1000, 1000}};
        std::array<std::vector<Tile>, kSeats> hands;
        hands[0] = Tiles({0x24, 0x24, 0x24, 0x24}, 1); // 0x23 turned up: 0x24 is wild
        hands[1] = Tiles({0x14, 0x16}, 11);
        hands[2] = Tiles({0x12, 0x17}, 21);
        hands[3] = Tiles({0x11, 0x18}, 31);
        game.Deal(0, {1, 1}, 0x23, hands);
        ASSERT_EQ(game.wild(), 0x24);
        GameMsg record = net::TimeoutLead(ClientHand(game.hand(0), game.wild()), game.wild());
        ASSERT_EQ(record[18], kHardBomb);
        record[18] = uint8_t(type);
        const auto action = DecodeAction(record);
        ASSERT_TRUE(action);
        const auto checked = game.Check(0, action->play);
        ASSERT_TRUE(checked.play) << type << ": " << RefusalWord(checked.refusal);
        EXPECT_EQ(checked.play->type, type);
        EXPECT_EQ(checked.play->tiles.size(), 4u);
        EXPECT_TRUE(game.ApplyPlay(0, *checked.play).handOver);
    }

    // Four wild tiles standing for another tile are no hard bomb of their own value.
    TableGame game{1, {1000, 1000, 1000, 1000}};
    std::array<std::vector<Tile>, kSeats> hands;
    hands[0] = Tiles({0x24, 0x24, 0x24, 0x24}, 1);
    hands[1] = Tiles({0x14}, 11);
    hands[2] = Tiles({0x12}, 21);
    hands[3] = Tiles({0x11}, 31);
    game.Deal(0, {1, 1}, 0x23, hands);
    EXPECT_EQ(game.Check(0, Claim(kHardBomb, {1, 2, 3, 4}, {0x13, 0x13, 0x13, 0x13})).refusal,
              Refusal::NoCombination);
}

} // namespace
} // namespace quorvane::server
