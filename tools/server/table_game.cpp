/*
 * Runs one table's hands for the server: dealing, checking and applying each seat's plays and
 * passes, choosing moves for computer seats, and settling gold. Deal shuffles a wall from a seeded
 * generator, so a given seed repeats the same hands, and it fixes the banker, the shown tile and
 * the wild tile derived from it. The turn seat's claims go through Check or CheckPass first.
 * ApplyPlay and ApplyPass then update the shared trick state (toBeat_, turn_, lastPlayer_, passes_
 * and the multiplier) without checking again. ChooseMove builds plays from the rules library's
 * hint search, and Settle charges the losers and credits the winner once ApplyPlay reports the
 * hand over.
 */
#include "table_game.h"

#include "rules/compare.h"
#include "rules/hints.h"
#include "rules/tiles.h"
#include "rules/typing.h"

#include <algorithm>
#include <tuple>

namespace quorvane::server {

namespace {

// Column 0 of a reading row holds the combination type, and n tiles fill columns 10 to 9 + n.
constexpr int kTileColumn = 10; // first tile column of a reading row

// Maps a tile code to its rules form through its count slot; a code without a slot gives -1.
int RulesOf(int code)
{
    const int slot = CountSlotOf(code);
    return slot < 0 ? -1 : SlotRules(slot);
}

// The codes the tiles were played as, so a wild tile counts as what it stood for.
std::vector<int16_t> AsCodes(const Play &play)
{
    std::vector<int16_t> codes;
    for (const PlayedTile &t : play.tiles)
        codes.push_back(t.as);
    return codes;
}

// Whether the reading row holds exactly these rules forms, in any order.
bool SameTiles(const ReadingRow &row, int n, std::vector<int> rules)
{
    std::vector<int> tiles(row.begin() + kTileColumn, row.begin() + kTileColumn + n);
    std::sort(tiles.begin(), tiles.end());
    std::sort(rules.begin(), rules.end());
    return tiles == rules;
}

} // namespace

// The final return covers values outside the enum, which the switch does not name.
const char *RefusalWord(Refusal r)
{
    switch (r) {
    case Refusal::NotYourTurn:
        return "not-your-turn";
    case Refusal::MustLead:
        return "must-lead";
    case Refusal::NotHeld:
        return "not-held";
    case Refusal::BadRecord:
        return "bad-record";
    case Refusal::NoCombination:
        return "no-combination";
    case Refusal::DoesNotBeat:
        return "does-not-beat";
    }
    return "refused";
}

// The state moves by a fixed odd step on each call, and the output is scrambled by the SplitMix64
// xor-shift and multiply steps; the same seed always yields the same sequence.
uint64_t Rng::next()
{
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// For n of 1 or less this returns 0 without drawing, so the state does not move.
int Rng::below(int n)
{
    return n <= 1 ? 0 : int(next() % uint64_t(n));
}

// Suits 1, 2 and 4 give codes suit × 16 + rank (suit 2, rank 3 is 0x23), 36 tiles each, and ranks
// 5 to 7 of 0x80 add 12 more. That makes 120 tiles with ids 1 to 120.
std::vector<Tile> ShuffledWall(Rng &rng)
{
    std::vector<Tile> wall;
    uint8_t id = 1;
    for (int suit : {1, 2, 4}) {
        for (int rank = 1; rank <= 9; ++rank)
            for (int copy = 0; copy < 4; ++copy)
                wall.push_back({uint8_t(suit * 16 + rank), id++});
    }
    for (int rank = 5; rank <= 7; ++rank)
        for (int copy = 0; copy < 4; ++copy)
            wall.push_back({uint8_t(0x80 + rank), id++});
    // Shuffles from the back, swapping each tile with one drawn from the positions up to and
    // including it.
    for (int i = int(wall.size()) - 1; i > 0; --i)
        std::swap(wall[size_t(i)], wall[size_t(rng.below(i + 1))]);
    return wall;
}

// The next rank in the shown tile's suit, wrapping around: a shown 0x19 makes 0x11 wild, 0x87
// makes 0x85, and 0x85 makes 0x86.
uint8_t WildFor(uint8_t shown)
{
    const int suit = shown >> 4, rank = shown & 0x0F;
    if (suit == 8)
        return uint8_t(0x80 + (rank >= 7 ? 5 : rank + 1));
    return uint8_t(suit * 16 + (rank >= 9 ? 1 : rank + 1));
}

// Bombs multiply the value: a soft bomb by 2, a hard bomb or rocket by 4, a sky bomb by 256; other
// types leave it unchanged. The result stops at cap, and the test divides cap rather than
// multiplying beishu, so beishu × k is only formed when it fits. With cap 64, beishu 8 and a hard
// bomb give 32, but beishu 32 gives 64, not 128.
int64_t RaiseMultiplier(int64_t beishu, int type, int64_t cap)
{
    int64_t k = 0;
    switch (type) {
    case kSoftBomb:
        k = 2;
        break;
    case kHardBomb:
    case kRocket:
        k = 4;
        break;
    case kSkyBomb:
        k = 256;
        break;
    default:
        return beishu;
    }
    if (beishu >= cap)
        return beishu;
    return double(cap) / double(k) < double(beishu) ? cap : beishu * k;
}

// Only the gold is set here; seats hold no hand until Deal runs.
TableGame::TableGame(uint64_t seed, std::array<int64_t, kSeats> gold) : rng_(seed)
{
    for (int s = 0; s < kSeats; ++s)
        seats_[size_t(s)].gold = gold[size_t(s)];
}

void TableGame::Deal()
{
    std::vector<Tile> wall = ShuffledWall(rng_);
    // The random draws come in a fixed order: the wall, then the banker when lastWinner_ is
    // negative, then two dice. This keeps a seed's hands reproducible.
    const int banker = lastWinner_ >= 0 ? lastWinner_ : rng_.below(kSeats);
    const std::array<int, 2> dice{1 + rng_.below(6), 1 + rng_.below(6)};
    // Round by round from the banker, one tile each; four tiles stay in the wall.
    std::array<std::vector<Tile>, kSeats> hands;
    // Wall tile kSeats × i + k goes to the k-th seat after the banker, so the banker takes
    // wall[0]; the tile right after the dealt ones becomes the shown tile.
    for (int i = 0; i < kHandTiles; ++i)
        for (int k = 0; k < kSeats; ++k)
            hands[size_t((banker + k) % kSeats)].push_back(wall[size_t(kSeats * i + k)]);
    Deal(banker, dice, wall[size_t(kSeats * kHandTiles)].code, std::move(hands));
}

// Resets everything a hand depends on and takes the banker, dice, shown tile and hands as given,
// so a hand can also be set up directly. Clearing played matters because Settle doubles the stake
// of a seat that never played.
void TableGame::Deal(int banker, std::array<int, 2> dice, uint8_t shown,
                     std::array<std::vector<Tile>, kSeats> hands)
{
    ++hand_;
    banker_ = banker;
    dice_ = dice;
    for (int s = 0; s < kSeats; ++s) {
        seats_[size_t(s)].hand = std::move(hands[size_t(s)]);
        seats_[size_t(s)].played = false;
    }
    shown_ = shown;
    wild_ = WildFor(shown_);
    toBeat_.reset();
    turn_ = banker_;
    lastPlayer_ = banker_;
    passes_ = 0;
    beishu_ = 1;
    skyBomb_ = false;
    inHand_ = true;
}

TableGame::Checked TableGame::Check(int seat, const ClaimedPlay &claim) const
{
    Checked result;
    // Only the turn seat of a running hand may claim; ApplyPlay relies on this check having
    // passed.
    if (!inHand_ || seat != turn_) {
        result.refusal = Refusal::NotYourTurn;
        return result;
    }
    const int n = int(claim.ids.size());
    if (claim.type < kSingle || claim.type > kSkyBomb || n < 1 || n > kMaxPlayTiles) {
        result.refusal = Refusal::BadRecord;
        return result;
    }

    // Every identity names a tile of the hand, once.
    const std::vector<Tile> &held = seats_[size_t(seat)].hand;
    std::vector<PlayedTile> tiles;
    // taken marks hand positions already claimed, so naming one id twice is refused as NotHeld.
    std::vector<bool> taken(held.size(), false);
    size_t wildIndex = 0;
    for (uint8_t id : claim.ids) {
        const auto it =
            std::find_if(held.begin(), held.end(), [id](const Tile &t) { return t.id == id; });
        const size_t at = size_t(it - held.begin());
        if (it == held.end() || taken[at]) {
            result.refusal = Refusal::NotHeld;
            return result;
        }
        taken[at] = true;
        PlayedTile p{it->code, it->code, id};
        // Each wild tile takes the next wildAs entry in claim order. An entry that is not a tile
        // code, too few entries, or entries left over make a BadRecord.
        if (p.code == wild_) {
            if (wildIndex >= claim.wildAs.size() || !IsTileCode(claim.wildAs[wildIndex])) {
                result.refusal = Refusal::BadRecord;
                return result;
            }
            p.as = claim.wildAs[wildIndex++];
        }
        tiles.push_back(p);
    }
    if (wildIndex != claim.wildAs.size()) {
        result.refusal = Refusal::BadRecord;
        return result;
    }

    // Typing: the tiles as the client hands them over (the wild tiles last), then the
    // claimed reading among the readings of the claimed type.
    std::vector<int16_t> pai;
    // Non-wild codes go first, then wild ones: ids claimed as [wild, 0x15, wild] are typed as
    // 0x15, wild, wild.
    for (int wildPart = 0; wildPart < 2; ++wildPart)
        for (const PlayedTile &t : tiles)
            if ((t.code == wild_) == (wildPart == 1))
                pai.push_back(t.code);
    std::vector<int> asRules;
    for (const PlayedTile &t : tiles)
        asRules.push_back(RulesOf(t.as));
    const std::vector<int16_t> beatCodes = toBeat_ ? AsCodes(*toBeat_) : std::vector<int16_t>{};
    const PlayToBeat beat{toBeat_ ? toBeat_->type : 0, int(beatCodes.size()), beatCodes.data()};
    const TypingRules rules{wild_, true};

    const ReadingRow *reading = nullptr;
    ReadingTable rows{};
    int16_t count = 0;
    // The tiles are first typed without a filter; if that gives no reading of the claimed type,
    // they are typed again with the play to beat as filter. The second pass also runs with nothing
    // to beat when the first mask lacked the claimed type. Because reading points into rows, the
    // loop stops as soon as a reading is found, so rows is never reset under it.
    for (const PlayToBeat *filter : {static_cast<const PlayToBeat *>(nullptr), &beat}) {
        rows = {};
        count = 0;
        const int mask = TypeTiles(rules, beat.type, n, pai.data(), {rows, count, filter});
        if ((mask & TypeMask(claim.type)) == 0)
            continue;
        for (int r = 0; r < count && !reading; ++r)
            if (rows[size_t(r)][0] == claim.type && SameTiles(rows[size_t(r)], n, asRules))
                reading = &rows[size_t(r)];
        if (reading || !toBeat_)
            break;
    }
    // Four wild tiles standing for themselves are also a hard bomb of the wild tile's own
    // value: the hint offers them so, and the client's time-out lead claims them so (the
    // typing alone calls them a sky bomb).
    ReadingRow ownValueBomb{};
    if (!reading && claim.type == kHardBomb && n == 4 &&
        std::all_of(tiles.begin(), tiles.end(),
                    [this](const PlayedTile &t) { return t.code == wild_ && t.as == wild_; })) {
        // ownValueBomb is declared outside this if, so reading stays valid after it; every tile
        // column gets the wild tile's own form.
        ownValueBomb[0] = kHardBomb;
        for (int i = 0; i < 4; ++i)
            ownValueBomb[size_t(kTileColumn + i)] = int16_t(RulesOf(wild_));
        reading = &ownValueBomb;
    }
    if (!reading) {
        result.refusal = Refusal::NoCombination;
        return result;
    }
    // A lead skips this comparison. Otherwise the reading's tile columns are set against the codes
    // the play on the table was played as.
    if (toBeat_ && !CompareCards(reading->data() + kTileColumn, n, claim.type, beatCodes.data(),
                                 int(beatCodes.size()), toBeat_->type)) {
        result.refusal = Refusal::DoesNotBeat;
        return result;
    }

    // The tiles in the order of the reading; a tile of that very kind before a wild tile.
    Play play;
    play.type = claim.type;
    std::vector<bool> placed(tiles.size(), false);
    // For each reading column a real tile of that form is sought first, and a wild tile only on
    // the second pass. For 5, 5, 5 made of one real 5 and two wilds, the real 5 comes first. A
    // column that no tile fills refuses the claim.
    for (int i = 0; i < n; ++i) {
        const int want = (*reading)[size_t(kTileColumn + i)];
        int pick = -1;
        for (int pass = 0; pass < 2 && pick < 0; ++pass)
            for (size_t j = 0; j < tiles.size() && pick < 0; ++j)
                if (!placed[j] && RulesOf(tiles[j].as) == want &&
                    ((tiles[j].code != wild_) == (pass == 0)))
                    pick = int(j);
        if (pick < 0) {
            result.refusal = Refusal::NoCombination;
            return result;
        }
        placed[size_t(pick)] = true;
        play.tiles.push_back(tiles[size_t(pick)]);
    }
    result.play = std::move(play);
    return result;
}

std::optional<Refusal> TableGame::CheckPass(int seat) const
{
    // The seat leading a trick has nothing to pass on, so a pass with no play to beat is refused.
    if (!inHand_ || seat != turn_)
        return Refusal::NotYourTurn;
    if (!toBeat_)
        return Refusal::MustLead;
    return std::nullopt;
}

Outcome TableGame::ApplyPlay(int seat, const Play &play)
{
    // No turn or hand check happens here; a tile whose id is not held is simply skipped.
    Seat &s = seats_[size_t(seat)];
    for (const PlayedTile &t : play.tiles) {
        const auto it = std::find_if(s.hand.begin(), s.hand.end(),
                                     [&t](const Tile &h) { return h.id == t.id; });
        if (it != s.hand.end())
            s.hand.erase(it);
    }
    s.played = true;
    // This relies on every bomb type ordering at or after kSoftBomb; RaiseMultiplier leaves the
    // multiplier unchanged for any other type. Once set, skyBomb_ stays set for the rest of the
    // hand.
    if (play.type >= kSoftBomb) {
        beishu_ = RaiseMultiplier(beishu_, play.type, kBombCap);
        skyBomb_ = skyBomb_ || play.type == kSkyBomb;
    }
    toBeat_ = play;
    lastPlayer_ = seat;
    passes_ = 0;
    Outcome out;
    // The turn always moves to the next seat, even when the hand has ended; inHand_ being false
    // then makes Check refuse every seat.
    out.next = (seat + 1) % kSeats;
    if (s.hand.empty()) {
        inHand_ = false;
        lastWinner_ = seat;
        out.handOver = true;
    }
    turn_ = out.next;
    return out;
}

// No turn check is made here; CheckPass guards that.
Outcome TableGame::ApplyPass(int seat)
{
    Outcome out;
    out.next = (seat + 1) % kSeats;
    // After kSeats − 1 passes in a row, the trick returns to lastPlayer_. A play in between resets
    // passes_ in ApplyPlay.
    if (++passes_ >= kSeats - 1) {
        // Everybody else passed: the last player leads a new trick.
        toBeat_.reset();
        passes_ = 0;
        out.next = lastPlayer_;
        out.newTrick = true;
    }
    turn_ = out.next;
    return out;
}

// With a play to beat, the seat answers it or gets nullopt; otherwise it leads.
std::optional<Play> TableGame::ChooseMove(int seat) const
{
    return toBeat_ ? Beat(seat) : Lead(seat);
}

// For each rules form, a held tile of that very form is taken first; otherwise an unused wild tile
// is played as the form's code. used keeps repeated forms on different tiles. The result fails
// when neither kind of tile is left or the form has no code.
std::optional<Play> TableGame::FromRules(int seat, int type, const int16_t *rules, int n) const
{
    const std::vector<Tile> &held = seats_[size_t(seat)].hand;
    std::vector<bool> used(held.size(), false);
    Play play;
    play.type = type;
    for (int i = 0; i < n; ++i) {
        int pick = -1;
        for (size_t j = 0; j < held.size() && pick < 0; ++j)
            if (!used[j] && RulesOf(held[j].code) == rules[i])
                pick = int(j);
        uint8_t as = 0;
        if (pick >= 0) {
            as = held[size_t(pick)].code;
        } else {
            for (size_t j = 0; j < held.size() && pick < 0; ++j)
                if (!used[j] && held[j].code == wild_)
                    pick = int(j);
            const int code = RulesCode(rules[i]);
            if (pick < 0 || code < 0)
                return std::nullopt;
            as = uint8_t(code);
        }
        used[size_t(pick)] = true;
        play.tiles.push_back({held[size_t(pick)].code, as, held[size_t(pick)].id});
    }
    return play;
}

std::optional<Play> TableGame::Beat(int seat) const
{
    const std::vector<Tile> &held = seats_[size_t(seat)].hand;
    std::vector<int16_t> codes;
    for (const Tile &t : held)
        codes.push_back(t.code);
    const std::vector<int16_t> beatCodes = AsCodes(*toBeat_);
    HintSearch search;
    search.rules = {wild_, true};
    SearchHints(search, codes.data(), int(codes.size()), toBeat_->type, int(beatCodes.size()),
                beatCodes.data());
    if (search.count <= 0)
        return std::nullopt;
    // Only the first hint row is used; an empty search gives nullopt.
    const HintRow &row = search.table[0];
    return FromRules(seat, row[0], row.data() + kHintTileColumn, row[kHintCountColumn]);
}

std::optional<Play> TableGame::Lead(int seat) const
{
    const std::vector<Tile> &held = seats_[size_t(seat)].hand;
    HintSearch search;
    search.rules = {wild_, true};
    // At most kHandSlots tiles reach the search. own counts tiles by count slot, with every wild
    // tile in slot 0 rather than its own slot; tiles without a slot go into neither own nor
    // handTiles.
    search.handSum = std::min<int>(int(held.size()), kHandSlots);
    CountTable own{};
    for (int j = 0; j < search.handSum; ++j) {
        const int code = held[size_t(j)].code;
        search.handCodes[size_t(j)] = int16_t(code);
        search.handRules[size_t(j)] = int8_t(RulesOf(code));
        if (const int slot = CountSlotOf(code); slot >= 0) {
            ++own[code == wild_ ? 0 : slot];
            ++search.handTiles;
        }
    }
    // Of every shape a lead takes, the candidate with the lowest main group; each shape is
    // searched on its own, so one shape's many candidates never crowd out another's.
    struct Shape
    {
        int type, count, groupSize, kickSize, groups, last;
    };
    // Each shape gives the type, tile count, group size, kicker size, number of groups and the
    // last value for FindGroups; runs of 5 to 9 and pair runs of 3 to 5 pairs are added below.
    std::vector<Shape> shapes = {{kSingle, 1, 1, 0, 1, 33},
                                 {kPair, 2, 2, 0, 1, 32},
                                 {kTriple, 3, 3, 0, 1, 32},
                                 {kTripleSingle, 4, 3, 1, 1, 32},
                                 {kTriplePair, 5, 3, 2, 1, 32}};
    for (int length = 5; length <= 9; ++length)
        shapes.push_back({kRun, length, 1, 0, length, 29});
    for (int pairs = 3; pairs <= 5; ++pairs)
        shapes.push_back({kPairRun, 2 * pairs, 2, 0, pairs, 29});

    // The lowest; at the same value the one that spends no wild tile, then the longest.
    std::optional<Play> best;
    std::tuple<int, int, int> bestKey{};
    // The key is the RulesSlot of the row's first tile column, then the number of tiles played as
    // something other than their own code, then the length negated so longer plays sort first.
    // Between a pair and a single of the same slot with no wilds, the pair wins on length.
    for (const Shape &shape : shapes) {
        search.table = {};
        search.count = 0;
        FindGroups(search, shape.type, shape.count, shape.groupSize, shape.kickSize, shape.groups,
                   1, shape.last, own);
        if (search.count <= 0)
            continue;
        const HintRow &row = search.table[0];
        auto play = FromRules(seat, row[0], row.data() + kHintTileColumn, row[kHintCountColumn]);
        if (!play)
            continue;
        const int wilds = int(std::count_if(play->tiles.begin(), play->tiles.end(),
                                            [](const PlayedTile &t) { return t.as != t.code; }));
        const std::tuple<int, int, int> key{RulesSlot(row[kHintTileColumn]), wilds,
                                            -int(play->tiles.size())};
        if (!best || key < bestKey) {
            best = std::move(play);
            bestKey = key;
        }
    }
    if (best)
        return best;

    // Only tiles that form nothing alone are left (wild tiles, 白板): the whole hand as one
    // combination when it is one, else the first tile.
    std::vector<int16_t> pai;
    // Real tiles go first, then wild tiles, as in Check; the first reading of the whole hand is
    // used, with type 0 since there is nothing to beat.
    for (int wildPart = 0; wildPart < 2; ++wildPart)
        for (const Tile &t : held)
            if ((t.code == wild_) == (wildPart == 1))
                pai.push_back(t.code);
    ReadingTable rows{};
    int16_t count = 0;
    if (!pai.empty() && TypeTiles(search.rules, 0, int(pai.size()), pai.data(), {rows, count}) &&
        count > 0)
        if (auto play = FromRules(seat, rows[0][0], rows[0].data() + kTileColumn, int(pai.size())))
            return play;
    // An empty hand gives nullopt; otherwise the first held tile is played as a single standing
    // for itself.
    if (held.empty())
        return std::nullopt;
    return Play{kSingle, {{held[0].code, held[0].code, held[0].id}}};
}

// Gold never drops below 0, and the return is the change actually made: 30 gold and a change of
// −50 leave 0 and return −30.
int64_t TableGame::AddGold(int seat, int64_t change)
{
    int64_t &gold = seats_[size_t(seat)].gold;
    const int64_t before = gold;
    gold = std::max<int64_t>(0, gold + change);
    return gold - before;
}

Settlement TableGame::Settle()
{
    Settlement s;
    // The winner is the seat that emptied its hand; if lastWinner_ is still negative, the turn
    // seat is taken.
    s.winner = lastWinner_ >= 0 ? lastWinner_ : turn_;
    s.beishu = beishu_;
    s.skyBomb = skyBomb_;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (seat == s.winner)
            continue;
        Seat &loser = seats_[size_t(seat)];
        // Each loser owes kBaseStake × multiplier, twice that if it never played this hand. scores
        // keep what is owed; amounts keep what is paid, capped at the loser's gold. With
        // multiplier 4, a loser who never played and holds 5 × kBaseStake owes 8 × kBaseStake but
        // pays 5 × kBaseStake.
        const int64_t owed = int64_t(kBaseStake) * beishu_ * (loser.played ? 1 : 2);
        if (!loser.played)
            ++s.shutOut;
        const int64_t pay = std::min(owed, std::max<int64_t>(loser.gold, 0));
        loser.gold -= pay;
        ++loser.losses;
        s.scores[size_t(seat)] = -owed;
        s.scores[size_t(s.winner)] += owed;
        s.amounts[size_t(seat)] = -pay;
        s.amounts[size_t(s.winner)] += pay;
    }
    // The winner's gold grows by the total paid only after all losers are charged.
    seats_[size_t(s.winner)].gold += s.amounts[size_t(s.winner)];
    ++seats_[size_t(s.winner)].wins;
    // shutOut counts the losers who never played but reports at most 2. lastWinner_ is left as it
    // is, so the next Deal makes that seat the banker.
    s.shutOut = std::min(s.shutOut, 2);
    inHand_ = false;
    return s;
}

} // namespace quorvane::server
