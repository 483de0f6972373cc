/*
 * Builds the hint control's candidate table for the own hand against the play to beat, and steps
 * through that table on each press. SearchHints copies the hand into a HintSearch and counts its
 * tiles by count slot, with every wild tile in slot 0. It then runs FindGroups passes (the play's
 * own type, then the bombs) and appends the rocket and sky bomb directly, keeping only candidates
 * the play check's typing would accept. TiShi runs that search for a HandState and pauses midway
 * for events, dropping the result when MakeHintKey no longer matches. HintPress decides when to
 * search again and maps each stored row back to own slots through HintRowSlots.
 */
#include "rules/hints.h"

#include "core/waits.h"
#include "rules/stranded.h"

#include <algorithm>
#include <bit>

namespace quorvane {

namespace {

int RulesOfCode(int code)
{
    // A code with no count slot gets -1, which IndexSlots skips and MapCandidate treats as having
    // no form.
    const int slot = CountSlotOf(code);
    return slot < 0 ? -1 : SlotRules(slot);
}

// The own slots by rules form and the wild tiles' slots, one bit a slot.
void IndexSlots(const int8_t *handRules, const int16_t *handCodes, int sum, int dwp,
                std::array<uint32_t, 64> &byRules, uint32_t &wild)
{
    // Bit j stands for own slot j. A wild tile sets both its rules-form bit and the wild bit, so
    // it can serve under its own form before it is used as a wild. Forms outside 0..63 get no bit.
    byRules.fill(0);
    wild = 0;
    for (int j = 0; j < sum; ++j) {
        if (handRules[j] >= 0 && handRules[j] < 64)
            byRules[size_t(handRules[j])] |= uint32_t(1) << j;
        if (handCodes[j] == dwp)
            wild |= uint32_t(1) << j;
    }
}

// The slots that cover a candidate's tiles, as the hint control picks them: for each tile the
// lowest free slot of its own rules form, else the lowest free wild tile. Returns n, or -1
// when some tile finds no slot; `taken` comes back with the slots used.
int MapCandidate(const std::array<uint32_t, 64> &byRules, uint32_t wild, const int16_t *tiles,
                 int n, int8_t *slots, uint32_t &taken)
{
    taken = 0;
    for (int i = 0; i < n; ++i) {
        // A form outside the table never matches and goes straight to the wild tiles.
        uint32_t free = tiles[i] >= 0 && tiles[i] < 64 ? byRules[size_t(tiles[i])] & ~taken : 0;
        if (free == 0)
            free = wild & ~taken;
        if (free == 0)
            return -1;
        // The lowest free slot wins. For example, form bits 0b0110 with slot 1 already taken leave
        // 0b0100, so slot 2 is used.
        const int found = std::countr_zero(free);
        taken |= uint32_t(1) << found;
        slots[i] = static_cast<int8_t>(found);
    }
    return n;
}

// Whether the play check would accept the candidate's tiles, raised as the hint control
// raises them, as a play of the candidate's type against the play to beat.
bool Playable(const HintSearch &search, const HintRow &row)
{
    // Row layout: column 0 holds the type, kHintCountColumn the tile count, and the tiles start at
    // kHintTileColumn.
    const int type = row[0];
    const int n = row[kHintCountColumn];
    if (n < 1 || n > kMaxPlayTiles)
        return false;
    int8_t slots[kHandSlots];
    uint32_t taken = 0;
    if (MapCandidate(search.slotsOfRules, search.wildSlots, row.data() + kHintTileColumn, n, slots,
                     taken) != n)
        return false;
    // The play check lists the raised tiles in slot order, the wild tiles last.
    int16_t codes[kMaxPlayTiles];
    int k = 0;
    // Clearing the lowest bit walks each part in ascending slot order. For example, taken 0b1011
    // with wild 0b1000 lists slots 0, 1, then 3, the same order CollectRaised gives.
    for (uint32_t part : {taken & ~search.wildSlots, taken & search.wildSlots})
        for (; part != 0; part &= part - 1)
            codes[k++] = search.handCodes[size_t(std::countr_zero(part))];
    ReadingTable readings;
    int16_t readingCount = 0;
    // The typing gets the search's own reading table, so HandState's readings are untouched. The
    // candidate passes only when the mask includes its own type.
    const int mask =
        TypeTiles(search.rules, search.beat.type, n, codes, {readings, readingCount, &search.beat});
    if ((mask & TypeMask(type)) == 0)
        return false;
    bool raised[kHandSlots] = {};
    for (int i = 0; i < n; ++i)
        raised[slots[i]] = true;
    // The stranding check sees the hand with exactly the candidate's slots raised.
    return !StrandsWildTiles(search.handCodes.data(), search.handSum, search.rules.dwp, raised);
}

// Appends a complete candidate when the play check would take it. False when the pass must
// end because the table is full.
bool Append(HintSearch &search, HintRow &row, int type, int tiles, int limit)
{
    // The limit is checked first, so only a full table ends a pass. A candidate the play check
    // rejects still returns true and the pass goes on.
    if (search.count >= limit)
        return false;
    row[0] = static_cast<int16_t>(type);
    row[kHintCountColumn] = static_cast<int16_t>(tiles);
    if (Playable(search, row))
        search.table[search.count++] = row;
    return true;
}

// Lowest slot (not a gap) that is not marked, or -1.
int LowestFree(const bool *marked)
{
    // Starting at 1 keeps slot 0, the wild count, out. Gap slots are skipped too.
    for (int m = 1; m < kCountSlots; ++m)
        if (!IsGapSlot(m) && !marked[m])
            return m;
    return -1;
}

// A fixed candidate (rocket, sky bomb): `n` copies of one rules-form tile.
void AppendSame(HintSearch &search, int type, int rules, int n)
{
    HintRow row{};
    std::fill_n(row.begin() + kHintTileColumn, n, static_cast<int16_t>(rules));
    // The limit is kHintRows rather than the passes' kHintPassLimit.
    Append(search, row, type, n, kHintRows);
}

int RoundHalfEven(int num, int den)
{
    // Rounds num / den to the nearest integer, with ties going to the even quotient. For example,
    // 5/2 gives 2, 7/2 gives 4 and 10/5 gives 2.
    int q = num / den;
    const int r2 = 2 * (num % den);
    if (r2 > den || (r2 == den && q % 2 == 1))
        ++q;
    return q;
}

} // namespace

void FindGroups(HintSearch &search, int type, int count, int groupSize, int kickSize, int groups,
                int start, int last, const CountTable &own)
{
    // The slot masks follow the hand as the caller left it in the search.
    IndexSlots(search.handRules.data(), search.handCodes.data(),
               std::clamp(search.handSum, 0, kHandSlots), search.rules.dwp, search.slotsOfRules,
               search.wildSlots);
    // The pass stops when the passes have already filled their rows, or when the hand counts fewer
    // tiles than the play needs.
    if (search.count >= kHintPassLimit || search.handTiles < count)
        return;
    if (count < 1 || count > kMaxPlayTiles || groupSize < 1 || groups < 1 ||
        groupSize * groups > count)
        return;
    // The clamp keeps i off slot 0, which holds the wild count, and keeps last inside the count
    // table.
    start = std::max(start, 1);
    last = std::min(last, kCountSlots - 1);

    const int wildSlot = CountSlotOf(search.rules.dwp);
    // i is the first main group's slot, and the last group must still fit at or below last. For
    // example, a run of three pairs with last 29 starts at most at slot 27.
    for (int i = start; i <= last - groups + 1; ++i) {
        // Each start works on a fresh copy, so wild tiles used by one candidate are free again for
        // the next.
        CountTable c = own;
        bool marked[kCountSlots] = {};
        HintRow row{};
        int16_t *tiles = row.data() + kHintTileColumn;
        int t = 0;
        bool ok = true;
        for (int p = i; p < i + groups && ok; ++p)
            ok = !IsGapSlot(p); // a run never crosses from one suit into the next
        for (int p = i; p < i + groups && ok; ++p) {
            // When a single group's size equals the wild count exactly, the wild tiles are moved
            // to their own value. For example, with groupSize 2, two wild tiles then form a pair
            // of their own value.
            if (groups == 1 && p == wildSlot && c[0] == groupSize) {
                c[p] = c[0]; // the wild tiles stand for themselves
                c[0] = 0;
            }
            if (groups == 1 && c[p] == 0) {
                ok = false; // a single group needs a tile of its own value
                break;
            }
            c[p] = static_cast<int16_t>(c[p] - groupSize);
            if (c[p] < 0) {
                if (type == kSingle || type == kFourSingles || type == kHardBomb) {
                    ok = false;
                    break;
                }
                c[0] = static_cast<int16_t>(c[0] + c[p]);
                if (c[0] < 0) {
                    ok = false;
                    break;
                }
                marked[p] = true;
                c[p] = 0;
            } else if (c[p] == 0 && type == kSoftBomb) {
                ok = false; // a soft bomb takes at least one wild tile
                break;
            }
            std::fill_n(tiles + t, groupSize, static_cast<int16_t>(SlotRules(p)));
            t += groupSize;
        }
        // Single kickers take one tile from each unmarked value that has a tile left, lowest
        // first, so no two kickers share a value. A main group's value that needed no wild tile is
        // unmarked and can still give a kicker from its leftover tiles.
        if (ok && kickSize == 1) {
            for (int m = 1; m < kCountSlots && t < count; ++m) {
                if (IsGapSlot(m) || c[m] < 1 || marked[m])
                    continue;
                marked[m] = true;
                --c[m];
                tiles[t++] = static_cast<int16_t>(SlotRules(m));
            }
            // Any remaining kickers are wild tiles, each written under the lowest unmarked value.
            // That value is then marked, so two wild kickers never share a value. The pass fails
            // when too few wild tiles are left.
            ok = t + c[0] >= count;
            while (ok && t < count) {
                const int m = LowestFree(marked);
                ok = m > 0;
                if (ok) {
                    marked[m] = true;
                    --c[0];
                    tiles[t++] = static_cast<int16_t>(SlotRules(m));
                }
            }
        } else if (ok && kickSize == 2) {
            // Pair kickers are filled in three steps: first values with two or more tiles left,
            // then values with exactly one tile completed by a wild tile, and finally pairs made
            // of two wild tiles.
            for (int m = 1; m < kCountSlots && t + 2 <= count; ++m) {
                if (IsGapSlot(m) || marked[m] || c[m] < 2)
                    continue;
                marked[m] = true;
                c[m] = static_cast<int16_t>(c[m] - 2);
                tiles[t++] = static_cast<int16_t>(SlotRules(m));
                tiles[t++] = static_cast<int16_t>(SlotRules(m));
            }
            for (int m = 1; m < kCountSlots && t + 2 <= count; ++m) {
                if (IsGapSlot(m) || marked[m] || c[m] != 1)
                    continue;
                marked[m] = true;
                // The value is marked before the check, and the loop stops as soon as no wild tile
                // is left.
                if (c[0] < 1)
                    break;
                --c[0];
                --c[m];
                tiles[t++] = static_cast<int16_t>(SlotRules(m));
                tiles[t++] = static_cast<int16_t>(SlotRules(m));
            }
            // The check fails when there are too few wild tiles to cover the rest. The loop below
            // also fails when fewer than two wild tiles remain or only one tile is missing.
            ok = t + c[0] >= count;
            while (ok && t < count) {
                const int m = LowestFree(marked);
                ok = m > 0 && c[0] >= 2 && t + 2 <= count;
                if (ok) {
                    marked[m] = true;
                    c[0] = static_cast<int16_t>(c[0] - 2);
                    tiles[t++] = static_cast<int16_t>(SlotRules(m));
                    tiles[t++] = static_cast<int16_t>(SlotRules(m));
                }
            }
        }
        // Append answers false only when rows 0..29 are full, which ends this pass.
        if (ok && !Append(search, row, type, t, kHintPassLimit))
            return;
    }
}

HintKey MakeHintKey(const HandState &hand, int formerType, int formerNum, const int16_t *cards)
{
    // The key records every input the search reads: the play to beat, the wild code, DealSeen and
    // each own slot's Value and valueB. Any later difference makes HintsCurrent false.
    HintKey key;
    key.formerType = static_cast<int16_t>(formerType);
    key.formerNum = static_cast<int16_t>(formerNum);
    // Null cards leave formerCards at its default. Otherwise at most kHandSlots cards are copied.
    if (cards)
        std::copy_n(cards, std::clamp(formerNum, 0, kHandSlots), key.formerCards.begin());
    key.dwp = hand.DWP;
    key.dealSeen = hand.DealSeen;
    const SeatHand &own = hand.custom[0];
    key.sum = own.sum;
    for (int i = 0; i < std::clamp<int>(own.sum, 0, kHandSlots); ++i) {
        key.values[i] = own.slots[i].Value;
        key.codes[i] = own.slots[i].valueB;
    }
    return key;
}

bool HintsCurrent(const HandState &hand)
{
    // HintDone is set by HintPress only after TiShi succeeds, and ClearHints resets both.
    return hand.HintDone && hand.HintBuiltFor == MakeHintKey(hand, hand.formerType, hand.formerNum,
                                                             hand.FormerCards.data());
}

void ClearHints(HandState &hand)
{
    for (HintRow &row : hand.HintTable)
        row.fill(0);
    hand.HintCount = 0;
    hand.HintIndex = 0;
    hand.HintDone = false;
    hand.HintBuiltFor = HintKey{};
}

bool SearchHints(HintSearch &search, const int16_t *handCodes, int handSum, int formerType,
                 int formerNum, const int16_t *cards, const std::function<bool()> &midway)
{
    // Leading (formerType 0) or a malformed play answers true with no candidates, meaning finished
    // rather than abandoned.
    const bool valid = formerType >= kSingle && formerType <= kSkyBomb && formerNum >= 1 &&
                       formerNum <= kMaxPlayTiles && cards;
    if (!valid)
        return true;
    // The cards are copied so that beat points into the search's own storage, which stays fixed if
    // the hand's play to beat changes during the pause.
    std::copy_n(cards, formerNum, search.formerCards.begin());
    search.beat = {formerType, formerNum, search.formerCards.data()};

    search.handSum = std::clamp(handSum, 0, kHandSlots);
    CountTable ownCount{};
    for (int j = 0; j < search.handSum; ++j) {
        const int code = handCodes[j];
        search.handCodes[j] = static_cast<int16_t>(code);
        search.handRules[j] = static_cast<int8_t>(RulesOfCode(code));
        const int slot = CountSlotOf(code);
        if (slot < 0)
            continue;
        // Codes with no count slot stay in handCodes but are not counted, so handTiles can be
        // below handSum.
        ++ownCount[code == search.rules.dwp ? 0 : slot];
        ++search.handTiles;
    }
    IndexSlots(search.handRules.data(), search.handCodes.data(), search.handSum, search.rules.dwp,
               search.slotsOfRules, search.wildSlots);

    // Search parameters from the play to beat.
    const int b = search.rules.dealSeen ? 32 : 33;
    int groupSize = 1, kickSize = 0, kicks = 0, last = 33;
    switch (formerType) {
    case kSingle:
        break;
    case kPair:
        groupSize = 2, last = b;
        break;
    case kRun:
        last = 29;
        break;
    case kPairRun:
        groupSize = 2, last = 29;
        break;
    case kTriple:
        groupSize = 3, last = formerNum == 3 ? b : 29;
        break;
    case kTripleSingle:
        // For the triple types, a formerNum equal to one group with its kickers means a single
        // group. Longer plays are runs and use the run bound.
        groupSize = 3, kickSize = 1, kicks = 1, last = formerNum == 4 ? b : 29;
        break;
    case kTriplePair:
        groupSize = 3, kickSize = 2, kicks = 1, last = formerNum == 5 ? b : 29;
        break;
    case kFourSingles:
        groupSize = 4, kickSize = 1, kicks = 2, last = b;
        break;
    case kFourPair:
        groupSize = 4, kickSize = 2, kicks = 1, last = b;
        break;
    case kRocket:
        groupSize = 2;
        break;
    default: // the bombs
        groupSize = 4, last = b;
        break;
    }
    CountTable beatCount{};
    for (int i = 0; i < formerNum; ++i)
        if (const int slot = CountSlotOf(cards[i]); slot > 0)
            ++beatCount[slot];
    // Above the play to beat's main group; a play without one gets no same-type pass.
    int start = kCountSlots;
    // Only main groups above the play to beat's are tried. For example, for a pair of slot 5 the
    // search starts at slot 6.
    for (int slot = 1; slot < kCountSlots; ++slot)
        if (beatCount[slot] == groupSize) {
            start = slot + 1;
            break;
        }
    // Examples: 10 tiles of triples with pairs give 10 / (3 + 2) = 2 groups, 6 tiles of four with
    // two singles give 6 / (4 + 2) = 1, and a run of 6 singles gives 6.
    const int groups = RoundHalfEven(formerNum, groupSize + kickSize * kicks);
    const bool dwpIsBai = search.rules.dwp == kBaiBanCode;

    // Each pass is gated by comparing formerType with a type constant, so the gating relies on the
    // order of the type values. The bomb passes always start at slot 1 with last 32.
    if (formerType <= kHardBomb)
        FindGroups(search, formerType, formerNum, groupSize, kickSize, groups, start, last,
                   ownCount);
    if (formerType <= kFourPair)
        FindGroups(search, kSoftBomb, 4, 4, 0, 1, 1, 32, ownCount);
    // The rocket needs two own tiles of the bai ban slot and is not offered when the wild code is
    // that tile.
    if (formerType <= kSoftBomb && ownCount[kBaiBanSlot] >= 2 && !dwpIsBai)
        AppendSame(search, kRocket, SlotRules(kBaiBanSlot), 2);

    // The callback runs between the two halves. When it answers false, whatever rows were already
    // found stay in the search and TiShi keeps none of them.
    if (midway && !midway())
        return false;

    if (formerType <= kSoftBomb || formerType == kRocket)
        FindGroups(search, kHardBomb, 4, 4, 0, 1, 1, 32, ownCount);
    // The sky bomb uses the four wild tiles counted in slot 0, written under the wild code's rules
    // form.
    if (formerType <= kRocket && ownCount[0] == 4 && !dwpIsBai)
        AppendSame(search, kSkyBomb, RulesOfCode(search.rules.dwp), 4);
    return true;
}

bool TiShi(HandState &hand, int formerType, int formerNum, const int16_t *cards)
{
    // The key is taken before the search, so it describes the inputs the search starts from.
    const HintKey key = MakeHintKey(hand, formerType, formerNum, cards);
    HintSearch search;
    search.rules = {hand.DWP, hand.DealSeen};
    const SeatHand &own = hand.custom[0];
    const int sum = std::clamp<int>(own.sum, 0, kHandSlots);
    std::array<int16_t, kHandSlots> codes{};
    for (int j = 0; j < sum; ++j)
        codes[size_t(j)] = own.slots[j].valueB;
    // Events run during the pause: a record may change the play to beat or the hand, and a
    // press may come in (HintSearching keeps it from starting a second search). One captured
    // reference keeps the callback in std::function's own storage, so nothing is allocated.
    struct Pause
    {
        HandState &hand;
        int formerType, formerNum;
        const int16_t *cards;
        const HintKey &key;
    } pause{hand, formerType, formerNum, cards, key};
    const bool done =
        SearchHints(search, codes.data(), sum, formerType, formerNum, cards, [&pause] {
            Wait(kHintPauseSeconds);
            return MakeHintKey(pause.hand, pause.formerType, pause.formerNum, pause.cards) ==
                   pause.key;
        });
    // An abandoned search leaves HintTable, HintCount and HintBuiltFor as they were.
    if (!done)
        return false;
    // HintDone and HintIndex are left for the caller to set.
    hand.HintTable = search.table;
    hand.HintCount = static_cast<int16_t>(search.count);
    hand.HintBuiltFor = key;
    return true;
}

int HintRowSlots(const HandState &hand, int row, std::array<int8_t, kHandSlots> &slots)
{
    if (row < 0 || row >= std::min<int>(hand.HintCount, kHintRows))
        return 0;
    const HintRow &r = hand.HintTable[row];
    const int n = r[kHintCountColumn];
    const SeatHand &own = hand.custom[0];
    const int sum = std::clamp<int>(own.sum, 0, kHandSlots);
    // A row with more tiles than the hand now holds cannot fit.
    if (n < 1 || n > kMaxPlayTiles || n > sum)
        return 0;
    int16_t codes[kHandSlots];
    int8_t rules[kHandSlots];
    // The slot index is rebuilt from the current hand rather than taken from the search.
    // MapCandidate then applies the same lowest-slot rule as Playable.
    for (int j = 0; j < sum; ++j) {
        codes[j] = own.slots[j].valueB;
        rules[j] = static_cast<int8_t>(RulesOfCode(codes[j]));
    }
    std::array<uint32_t, 64> byRules;
    uint32_t wild = 0, taken = 0;
    IndexSlots(rules, codes, sum, hand.DWP, byRules, wild);
    const int got = MapCandidate(byRules, wild, r.data() + kHintTileColumn, n, slots.data(), taken);
    return got == n ? n : 0;
}

void HintPress(Client &client, const HintHooks &hooks)
{
    HandState &hand = client.hand;
    // Nothing is offered when leading. HintSearching blocks a second press that arrives during the
    // pause.
    if (hand.HintSearching || hand.formerType == 0)
        return;
    if (!HintsCurrent(hand)) {
        // The flag is set around TiShi because its Wait can deliver another press.
        hand.HintSearching = true;
        const bool done = TiShi(hand, hand.formerType, hand.formerNum, hand.FormerCards.data());
        hand.HintSearching = false;
        if (!done)
            return; // the play to beat or the hand changed under the search
        hand.HintDone = true;
        hand.HintIndex = 0;
        // The new table stays stored with HintDone set, but nothing is shown.
        if (!client.table.OwnTurn || !client.table.InGame)
            return; // the turn ended during the pause
    }
    if (hand.HintCount <= 0) {
        if (hooks.pass)
            hooks.pass();
        return;
    }
    // The index can be out of range after a rebuild produced fewer rows.
    if (hand.HintIndex < 0 || hand.HintIndex >= hand.HintCount)
        hand.HintIndex = 0;
    std::array<int8_t, kHandSlots> slots{};
    const int n = HintRowSlots(hand, hand.HintIndex, slots);
    // The index advances before the candidate is shown, so repeated presses cycle through the
    // rows; with 3 rows they show 0, 1, 2, 0. It also advances when the row maps to no slots, in
    // which case nothing is shown.
    hand.HintIndex = static_cast<int16_t>((hand.HintIndex + 1) % hand.HintCount);
    if (n > 0 && hooks.showCandidate)
        hooks.showCandidate(slots.data(), n);
}

} // namespace quorvane
