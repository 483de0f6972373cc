#pragma once

#include "core/game_msg.h"
#include "core/state/match_state.h"
#include "net/hooks.h"

#include <QString>

namespace quorvane::match {

class MatchContext;

// Command 80: the configuration announcement. Parses the cached file when its digest
// matches, otherwise starts the download.
void OnMatchConfig(MatchContext &ctx, const GameMsg &msg);

// A name from outside that may name a file in our folder: letters, digits, '_', '-' and
// '.', not "." or "..".
bool IsPlainFileName(const QString &name);

// MatchFileName from MatchFileURL: the last "/" part, a plain name only.
bool GetMatchFileName(MatchState &m);
// The cached configuration file exists and has the announced digest.
bool checkMd5(MatchContext &ctx);

// The end of the download: ok with the body stored in the temporary file tmpPath; a
// failure names no file. Checks, replaces and parses.
enum class DownloadEnd { Ok, NotFound, Failed };
void Inet1_Finished(MatchContext &ctx, DownloadEnd end, const QString &tmpPath);

// Reads the configuration file MatchFileName into MatchList and RoomChipList; true when a
// match table was read. Goods names come from findGoods.
using GoodsLookup = net::Hook<bool(int32_t id, QString &name, QString &unit)>;
bool GetAllMatch(MatchState &m, const QString &folder, const GoodsLookup &findGoods);
// The same from a document's text; for tests and the fuzz target.
bool ReadMatchConfig(MatchState &m, const QByteArray &xml, const GoodsLookup &findGoods);

// The display texts of a fee and of a prize list.
QString FeeText(const QString &ex, const GoodsLookup &findGoods);
PrizeTable BuildPrizeTable(const QString &pz, const GoodsLookup &findGoods);

} // namespace quorvane::match
