#pragma once

#include "core/client.h"
#include "core/state/hand_state.h"
#include "rules/tiles.h"
#include "rules/typing.h"

#include <array>
#include <cstdint>
#include <functional>

namespace quorvane {

inline constexpr int kHintTileColumn = 5;  // first tile column of a hint row
inline constexpr int kHintCountColumn = 1; // the row's tile count
inline constexpr int kHintPassLimit = 30;  // the passes fill rows 0..29
inline constexpr float kHintPauseSeconds = 0.2f;

// One hint search: its inputs, copied when it starts, and the candidates found so far.
struct HintSearch
{
    TypingRules rules;
    std::array<int16_t, kHandSlots> formerCards{};
    PlayToBeat beat;                             // tiles point into formerCards
    int handSum = 0;                             // own tiles, slots 0 .. handSum - 1
    std::array<int16_t, kHandSlots> handCodes{}; // their tile codes
    std::array<int8_t, kHandSlots> handRules{};  // their rules forms (-1: no tile)
    int handTiles = 0;                           // own tiles the count table holds
    // The own slots by rules form, and the slots of wild tiles, one bit a slot: each pass
    // makes them from the hand above.
    std::array<uint32_t, 64> slotsOfRules{};
    uint32_t wildSlots = 0;
    HintTableRows table{};
    int count = 0;
};

// One search pass: appends the candidates of one type whose main groups start at `start` or
// above (up to `last`), with wild tiles filling short groups where the type allows and the
// kickers added lowest first. Only candidates the play check would accept are kept: the
// typing gives them a reading of their own type that beats the play to beat, and they strand
// no wild tile. `own` is the own count table, left as found.
void FindGroups(HintSearch &search, int type, int count, int groupSize, int kickSize, int groups,
                int start, int last, const CountTable &own);

// The hint search of a hand (handSum tile codes) against a play to beat, into search (whose
// rules the caller sets): the candidates of the play's own type, then the bombs and the
// rocket. `midway`, when given, runs between the two halves and may abandon the search by
// answering false; the answer is then false. An invalid play to beat finds nothing.
bool SearchHints(HintSearch &search, const int16_t *handCodes, int handSum, int formerType,
                 int formerNum, const int16_t *cards, const std::function<bool()> &midway = {});

// The hint search against the given play to beat; fills HintTable, HintCount and
// HintBuiltFor. It pauses midway for pending events (Wait); when the play to beat or the own
// hand changed meanwhile it keeps nothing and returns false.
bool TiShi(HandState &hand, int formerType, int formerNum, const int16_t *cards);

// The key of a search on the current hand against the given play to beat.
HintKey MakeHintKey(const HandState &hand, int formerType, int formerNum, const int16_t *cards);
// The hint table was built for the current play to beat and own hand.
bool HintsCurrent(const HandState &hand);
// Empties the hint table, as the table's clearing for a new hand does.
void ClearHints(HandState &hand);

// The own slots the hint control raises for the tiles of HintTable row `row`: for each tile
// the first slot not yet taken whose tile has that rules form, else the next wild tile not
// yet taken. Returns the number of slots, 0 when the row does not fit the hand.
int HintRowSlots(const HandState &hand, int row, std::array<int8_t, kHandSlots> &slots);

// The table window's side of a hint press.
struct HintHooks
{
    // Play "sys080.wav" (sound on, volume 3000), lower every raised own tile, then raise the
    // pictures of these own slots (custom(0).slots[slot].ind).
    std::function<void(const int8_t *slots, int count)> showCandidate;
    // No candidate at all: the pass control's path (sends the pass record).
    std::function<void()> pass;
};

// A press of the hint control, once the table has checked InGame and OwnTurn: searches when
// the table is not current for this turn, then shows the next candidate or passes. Nothing
// happens while a search is already running, while the own seat leads, or when the turn
// ended during the search.
void HintPress(Client &client, const HintHooks &hooks);

} // namespace quorvane
