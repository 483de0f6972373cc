#pragma once

#include "core/state/match_state.h"
#include "match/match_controls.h"

namespace quorvane::match {

class MatchContext;

// Puts every piece of tournament state into its start form.
void initMatchData(MatchState &m);

// Index 1..AllMatchNum of the configured match with this id; 0 for none (and for id 0).
int FindMatchIndex(const MatchState &m, int32_t id);
// Index 1..CurMatchNum of the announced match with this id; 0 for none (and for id 0).
int FindCurMatchIndex(const MatchState &m, int32_t id);

// Rebuilds the player's view: each match's current heat, then its finished heat when a
// champion was announced.
void BuildMyMatchList(MatchState &m);

// Switches tournaments off and hides the tournament buttons.
void SwitchMatchOff(MatchState &m, MatchControls &ui);

// Rebuilds the prize table of the announced match id from its configured entry, turning
// jade prizes into piece counts with the multiplier count (0: the match's PrizeBase).
// With a non-empty timeText only the heat starting then is rebuilt. True when rebuilt.
bool GetPrizeText(MatchState &m, int32_t id, int32_t count, const QString &timeText);

// The prize text of the first row whose place label ("第a名" or "第a-b名") covers place;
// nothing when none does.
std::optional<QString> PrizeForPlace(const PrizeTable &table, int place);

// The configured match entry of view or match record r, or nullptr when its MIndex does not
// name one.
const MatchInfo *ConfigOf(const MatchState &m, const CurMatchInfo &r);

// Number of used entries of a record array, bounded by what the array holds.
inline int Used(int16_t num, size_t size)
{
    return num < 0 ? 0 : std::min<int>(num, int(size) - 1);
}

} // namespace quorvane::match
