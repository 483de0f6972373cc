/*
 * Keeps the tournament data in MatchState. It resets the data to its start values, looks up
 * configured matches and current entries by id, builds the list of entries shown to the player,
 * turns the tournament buttons off and fills in prize texts. The lists are 1-based: element 0 is a
 * blank placeholder that initMatchData and BuildMyMatchList keep, searches run over indices 1 to
 * Used(count, size), and an index of 0 means not found.
 */
#include "match/match_records.h"

#include "match/match_time.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace quorvane::match {

void initMatchData(MatchState &m)
{
    m.SignRefreshLead = 0;
    m.MatchTipLines = QStringList{QString()};
    m.AllMatchNum = 0;
    // Each list is left holding only its placeholder, so index 0 stays valid while the counts are
    // 0.
    m.MatchList.assign(1, MatchInfo{});
    m.CurMatchNum = 0;
    m.CurMatch.assign(1, CurMatchInfo{});
    m.CurMatchShowNum = 0;
    m.CurMatchShow.assign(1, CurMatchInfo{});
    m.getCmd75_3 = 0;
    m.MyListReceived = false;
    m.MatchFileURL.clear();
    m.MatchFileName.clear();
    m.Md5_Server.clear();
    m.MatchUIReady = false;
    m.MatchOn = false;
    m.MatchDownloading = false;
    m.MatchCfgLoaded = false;
    m.SortQueryTick = 0;
    m.ServerTime = 0;
    m.ServerTimeTick = 0;
    m.ServerTimeBase = 0;
    m.TimeQueryTick = 0;
    m.MatchTipTick = 0;
    m.SortForeColor = 0xFFFE00;
    m.SortColor = {0x00E5FF, 0x00FF03, 0xFFFE00, 0xFFFFFF};
    m.SortRowHeight = 28;
    m.SortColWidth = {55, 160, 90};
    m.SortLeft = 25.0f;
    m.SortTop = 68.0f;
}

int FindMatchIndex(const MatchState &m, int32_t id)
{
    // Id 0 yields 0, the not-found value, just as an id that no used entry carries does. When ids
    // repeat, the first match wins.
    if (id == 0)
        return 0;
    const int n = Used(m.AllMatchNum, m.MatchList.size());
    for (int i = 1; i <= n; ++i)
        if (m.MatchList[size_t(i)].id == id)
            return i;
    return 0;
}

int FindCurMatchIndex(const MatchState &m, int32_t id)
{
    if (id == 0)
        return 0;
    const int n = Used(m.CurMatchNum, m.CurMatch.size());
    for (int i = 1; i <= n; ++i)
        if (m.CurMatch[size_t(i)].CId == id)
            return i;
    return 0;
}

void BuildMyMatchList(MatchState &m)
{
    // The list is rebuilt from scratch. An entry with a start time gives one row, and an entry
    // with LFirstTime set and CLastFlg on gives a further row for its last heat.
    m.CurMatchShow.assign(1, CurMatchInfo{});
    const int n = Used(m.CurMatchNum, m.CurMatch.size());
    for (int i = 1; i <= n; ++i) {
        const CurMatchInfo &r = m.CurMatch[size_t(i)];
        if (!r.StratTime.isEmpty()) {
            m.CurMatchShow.push_back(r);
            m.CurMatchShow.back().CLastFlg = false;
        }
        if (!r.LFirstTime.isEmpty() && r.CLastFlg) {
            // The extra row starts at LFirstTime, and its two states and its sign count are
            // zeroed.
            CurMatchInfo last = r;
            last.StratTime = r.LFirstTime;
            last.CLastFlg = true;
            last.CPstate = 0;
            last.CMstate = 0;
            last.SignNum = 0;
            m.CurMatchShow.push_back(std::move(last));
        }
    }
    // The count leaves out the placeholder: two entries that each give both rows make a size of 5
    // and a count of 4.
    m.CurMatchShowNum = int16_t(m.CurMatchShow.size() - 1);
}

void SwitchMatchOff(MatchState &m, MatchControls &ui)
{
    m.MatchOn = false;
    m.MatchUIReady = false;
    m.MatchDownloading = false;
    for (Ctl *c : {&ui.ImgShowMatch, &ui.ImgShowSort, &ui.ImgOpenMatchBtn}) {
        c->visible = false;
        c->enabled = false;
    }
}

const MatchInfo *ConfigOf(const MatchState &m, const CurMatchInfo &r)
{
    // MIndex must point at a used configuration entry; otherwise there is no configuration.
    if (r.MIndex < 1 || r.MIndex > Used(m.AllMatchNum, m.MatchList.size()))
        return nullptr;
    return &m.MatchList[size_t(r.MIndex)];
}

bool GetPrizeText(MatchState &m, int32_t id, int32_t count, const QString &timeText)
{
    if (id < 1)
        return false;
    const int k = FindCurMatchIndex(m, id);
    if (k == 0)
        return false;
    CurMatchInfo &r = m.CurMatch[size_t(k)];
    // A non-empty time must equal the entry's start time; an empty time matches any entry.
    if (!timeText.isEmpty() && timeText != r.StratTime)
        return false;
    // Any configured entry, also beyond AllMatchNum, as long as the table holds it.
    if (r.MIndex < 1 || size_t(r.MIndex) >= m.MatchList.size())
        return false;
    r.PrizeTab = m.MatchList[size_t(r.MIndex)].PrizeTab;
    // An empty table gets one blank row, so the entry always holds at least one.
    if (r.PrizeTab.empty())
        r.PrizeTab.assign(1, PrizeRow{});
    // A count of 0 falls back to PrizeBase. With a count of 40 and a row whose third field leads
    // with 5, the product trunc(200) = 200 replaces the template built from that field in the
    // row's text. Rows whose number is not positive are left unchanged.
    const double mult = count != 0 ? count : r.PrizeBase;
    for (PrizeRow &row : r.PrizeTab) {
        const double per = LeadingNumber(row[2]);
        if (per <= 0)
            continue;
        const double n = std::trunc(mult * per);
        row[1].replace(QStringLiteral("翡翠奖励×") + row[2],
                       NumberText(n) + QStringLiteral("个翡翠"), Qt::CaseInsensitive);
    }
    return true;
}

// The first field of each row is a place range with one character framing it at each end, which
// mid(1, size - 2) removes. An inner "3" matches place 3, and "4-10" matches places 4 to 10.
// Fields of two characters or fewer are skipped, and the first matching row wins.
std::optional<QString> PrizeForPlace(const PrizeTable &table, int place)
{
    for (const PrizeRow &row : table) {
        const QString &s = row[0];
        if (s.size() <= 2)
            continue;
        const QStringList parts = s.mid(1, s.size() - 2).split(u'-');
        bool match = false;
        if (parts.size() == 1)
            match = LeadingNumber(parts[0]) == place;
        else if (parts.size() == 2)
            match = LeadingNumber(parts[0]) <= place && LeadingNumber(parts[1]) >= place;
        if (match)
            return row[1];
    }
    return std::nullopt;
}

} // namespace quorvane::match
