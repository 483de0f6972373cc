/*
 * Decodes match commands 72 to 99 from a GameMsg record and applies them to MatchState and the
 * match UI controls. MatchCmdParse routes each command through kRoutes, and each handler reads
 * little-endian fields and GBK text at fixed byte offsets. Most handlers stop unless the match is
 * on or its config is downloading. The handlers find heats with FindCurMatchIndex, which returns
 * indices into the 1-based CurMatch array, and compare start-time texts to tell a current heat
 * from a next one. Commands 75 and 83 share getCmd75_3, which decides whether a following heat's
 * start is adopted immediately. MsgDecode_47 separately fills the seat table and resets the seat
 * state.
 */
#include "match/match_commands.h"

#include "core/gbk.h"
#include "match/match_config.h"
#include "match/match_context.h"
#include "match/match_records.h"
#include "match/match_requests.h"
#include "match/match_time.h"
#include "match/match_views.h"

#include <array>
#include <cmath>

namespace quorvane::match {

// Reads text from start through last inclusive and stops at a zero byte or the end of the record.
// A byte of 0x80 or above is decoded together with the following byte as one GBK pair, even when
// that byte lies one past last. A lead byte in the record's final byte ends the text.
QString DecodeMatchText(const GameMsg &msg, size_t start, size_t last)
{
    QString text;
    size_t i = start;
    while (i <= last && i < kGameMsgSize) {
        const uint8_t c = msg.b[i];
        if (c == 0)
            break;
        if (c >= 0x80) {
            if (i + 1 >= kGameMsgSize)
                break;
            text += gbk::decodePair(c, msg.b[i + 1]);
            i += 2;
        } else {
            text += QChar(c);
            ++i;
        }
    }
    return text;
}

namespace {

int32_t I32(const GameMsg &msg, size_t at)
{
    return int32_t(msg.le32(at));
}

// The heat's key text of a start time field.
QString StartKey(const GameMsg &msg, size_t at)
{
    return FormatLeftTime(I32(msg, at), true);
}

// True when a is later than b. Both texts are read in the current StartTextYear.
bool Later(const QString &a, const QString &b)
{
    const auto d = StartTextDiff(b, a, StartTextYear());
    return d && *d > 0;
}

void Talk(MatchContext &ctx, const QString &text)
{
    if (!text.trimmed().isEmpty())
        ctx.hooks.AddTalkText(text);
}

// Callers pass an index above 0 returned by FindCurMatchIndex.
CurMatchInfo &Rec(MatchContext &ctx, int i)
{
    return ctx.state().CurMatch[size_t(i)];
}

// Redraws the detail column when it shows the current heat of match id.
void RedrawDetailView(MatchContext &ctx, int32_t id)
{
    const MatchState &m = ctx.state();
    const MatchControls &ui = ctx.ui;
    if (!ui.Pic_matchDetail.visible || ui.LblShowName.caption.isEmpty() || m.CurMatchShowNum <= 0)
        return;
    const int k = FindOpenDetailEntry(m, ui.LblShowName.caption, ui.LblShowInfo[0].caption);
    if (k > 0 && m.CurMatchShow[size_t(k)].CId == id)
        ShowSortResult(ctx, k);
}

// Redraws the open match list on its page, then the detail of the entry it showed (when
// that is still listed and is match id) or of the page's first row.
void RefreshOpenMatchList(MatchContext &ctx, int32_t id)
{
    const MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (!ui.Pic_matchDetail.visible || m.CurMatchShowNum <= 0)
        return;
    const QString name = ui.LblShowName.caption;
    const QString start = ui.LblShowInfo[0].caption;
    // A positive tag on the name label marks that a detail was open before the list is rebuilt.
    // The name and start are saved first because InitCurMatchShow may change the labels.
    const bool hadDetail = LeadingInt16(ui.LblShowName.tag) > 0;
    int page = LeadingInt16(ui.Pic_matchDetail.tag);
    InitCurMatchShow(ctx, page);
    if (hadDetail && !name.isEmpty() && !start.isEmpty()) {
        const int k = FindOpenDetailEntry(m, name, start);
        if (k > 0) {
            if (m.CurMatchShow[size_t(k)].CId == id)
                ShowSortResult(ctx, k);
            return;
        }
    }
    // Falls back to the entry recorded for the page's first row.
    ShowSortResult(ctx, LeadingInt16(ui.LblMathStart[0].tag));
}

void ShowTournamentButtons(MatchControls &ui)
{
    ui.ImgShowMatch.visible = ui.ImgShowMatch.enabled = true;
    ui.ImgOpenMatchBtn.tag = QStringLiteral("0");
    ui.ImgOpenMatchBtn.picture = 1564;
    ui.ImgOpenMatchBtn.visible = ui.ImgOpenMatchBtn.enabled = true;
}

// Command 72: the answer to a sign-up.
void OnSignUp(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    if (!m.MatchOn || !m.MatchUIReady) {
        SwitchMatchOff(m, ctx.ui);
        return;
    }
    // Layout: id at byte 16, start at bytes 20 to 23, result at byte 24 (1 means accepted), count
    // at bytes 25 and 26, prize multiplier at 27, text from byte 31.
    const QString text = DecodeMatchText(msg, 31, 255);
    const int32_t id = I32(msg, 16);
    const int i = FindCurMatchIndex(m, id);
    if (i == 0)
        return;
    const QString t = StartKey(msg, 20);
    if (msg.b[24] == 1) {
        const int32_t n = msg.b[25] | msg.b[26] << 8;
        const int32_t p = I32(msg, 27);
        CurMatchInfo &r = Rec(ctx, i);
        if (t == r.StratTime) {
            r.SignNum = n;
            r.CPstate = 1;
            r.UpdTick = NowTick();
            GetPrizeText(m, r.CId, p, t);
            BuildMyMatchList(m);
            RedrawDetailView(ctx, id);
        } else if (t == r.NextTime || (!r.StratTime.isEmpty() && Later(t, r.StratTime))) {
            r.StratTime = t;
            r.CPstate = 1;
            r.SignNum = n;
            r.CMstate = 0;
            r.UpdTick = NowTick();
            GetPrizeText(m, r.CId, p, t);
        }
    }
    // The server's text is reported whether the sign-up was accepted or not.
    Talk(ctx, QStringLiteral("报名(") + t + QStringLiteral(")：") + text);
}

// Command 73: a sign-up withdrawn.
void OnSignWithdrawn(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    if (!m.MatchOn || !m.MatchUIReady) {
        SwitchMatchOff(m, ctx.ui);
        return;
    }
    const QString text = DecodeMatchText(msg, 25, 255);
    const int32_t id = I32(msg, 16);
    const int i = FindCurMatchIndex(m, id);
    if (i == 0)
        return;
    if (msg.b[24] == 1) {
        CurMatchInfo &r = Rec(ctx, i);
        r.CPstate = 0;
        r.UpdTick = NowTick();
        BuildMyMatchList(m);
        RedrawDetailView(ctx, id);
    }
    Talk(ctx, text);
}

// Command 74: the heats the player has signed up for.
void OnMyHeats(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (!m.MatchDownloading && !m.MatchOn)
        return;
    if (m.Md5_Server.isEmpty() || m.MatchFileURL.isEmpty()) {
        SwitchMatchOff(m, ui);
        return;
    }
    m.MyListReceived = true;
    // The payload holds 27 entries (bytes 17 to 259); a larger count reads only those.
    const int n = std::min<int>(msg.b[16], 27);
    for (int k = 0; k < n; ++k) {
        // Each entry is 9 bytes: the match id, the start at offset 4, and the state at offset 8,
        // where 2 means the heat is running.
        const size_t at = 17 + 9 * size_t(k);
        const int i = FindCurMatchIndex(m, I32(msg, at));
        if (i == 0)
            continue;
        CurMatchInfo &r = Rec(ctx, i);
        r.CPstate = 1;
        r.UpdTick = NowTick();
        r.CMstate = msg.b[at + 8] == 2 ? 1 : 0;
        const QString t = StartKey(msg, at + 4);
        if (r.StratTime.isEmpty())
            r.StratTime = t;
        // When the listed start differs, the earlier one becomes current and the later one becomes
        // next. For example, a current start later than t moves to NextTime and t becomes current.
        // The next duration copies the current one.
        if (t != r.StratTime) {
            if (Later(r.StratTime, t)) {
                r.NextTime = r.StratTime;
                r.StratTime = t;
            } else {
                r.NextTime = t;
            }
            r.NextDuration = r.Duration;
            r.NextStrDuration = r.ds;
        }
        // The first running heat in the list becomes the one whose ranking the sort button opens.
        if (!ui.ImgShowSort.visible && r.CMstate == 1) {
            ui.ImgShowSort.visible = ui.ImgShowSort.enabled = true;
            ui.ListSort.tag = QString::number(r.CId);
        }
    }
    // The list is drawn only once the config is loaded and no download is running. If the first
    // page cannot be built, the match is switched off.
    if (!m.MatchDownloading && m.MatchCfgLoaded) {
        BuildMyMatchList(m);
        int page = 1;
        if (InitCurMatchShow(ctx, page)) {
            m.MatchUIReady = true;
            ShowTournamentButtons(ui);
        } else {
            m.MatchOn = false;
            m.MatchUIReady = false;
        }
    }
}

// Command 75: a heat started, ended, or ended without a result.
void OnHeatState(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (!m.MatchDownloading && !m.MatchOn)
        return;
    const int32_t id = I32(msg, 16);
    const int i = FindCurMatchIndex(m, id);
    const QString t = StartKey(msg, 20);
    if (i > 0 && t == Rec(ctx, i).StratTime) {
        CurMatchInfo &r = Rec(ctx, i);
        const uint8_t s = msg.b[24];
        // The state byte is 1 for started, 2 for ended, and 3 for ended without a result.
        // getCmd75_3 keeps it for command 83.
        r.CMstate = s;
        m.getCmd75_3 = s;
        if (s == 1) {
            Talk(ctx, t + QStringLiteral("比赛开始了！"));
            r.CLastFlg = false;
            r.LFirstPri.clear();
            r.nike.clear();
            r.LFirstTime.clear();
            // A heat the player did not sign up for drops its start, and getCmd75_3 is cleared, so
            // the next command 83 adopts the following start as current.
            if (r.CPstate == 0) {
                r.StratTime.clear();
                r.UpdTick = 0;
                m.getCmd75_3 = 0;
            } else {
                r.CMstate = 1;
                ui.ImgShowSort.visible = ui.ImgShowSort.enabled = true;
                r.LStratTime.clear();
                // The prize table and ranking list are reset to a single placeholder element at
                // index 0, because places start at 1.
                r.LPrizeTab.assign(1, PrizeRow{});
                ui.ListSort.tag = QString::number(id);
                r.SortList.assign(1, RoomChip{});
                if (ui.Pic_sortDetail.visible) {
                    ui.ImgRefresh.tag = QStringLiteral("0");
                    ui.ImgRefresh.picture = 552;
                    ui.ImgRefresh.visible = ui.ImgRefresh.enabled = true;
                    m.SortQueryTick = 0;
                    ui.SortRows.clear();
                    ui.LblSortTime.caption = r.StratTime;
                    ui.LblSortTime.visible = true;
                    ui.Pic_sortDetail.visible = false;
                }
            }
        } else if (s == 2 || s == 3) {
            r.CPstate = 0;
            r.CMstate = 0;
            m.SortQueryTick = 0;
            ui.ImgRefresh.visible = ui.ImgRefresh.enabled = false;
            r.CLastFlg = false;
            if (s == 2) {
                Talk(ctx, t + QStringLiteral("比赛结束了！"));
                ui.ImgShowSort.visible = ui.ImgShowSort.enabled = true;
                ui.ListSort.tag = QString::number(r.CId);
                // On a normal end, the current heat's start, sign-up count and prize table move
                // into the L fields that describe the last heat.
                if (!r.StratTime.isEmpty()) {
                    r.LStratTime = r.StratTime;
                    r.LSignNum = r.SignNum;
                    r.SignNum = 0;
                    r.StratTime.clear();
                    r.LPrizeTab = r.PrizeTab;
                }
            } else {
                r.SignNum = 0;
                ui.ImgShowSort.visible = ui.ImgShowSort.enabled = false;
                ui.Pic_sortDetail.visible = false;
                r.LStratTime.clear();
                r.SortList.assign(1, RoomChip{});
            }
            // A known following heat then becomes current, not started and not signed up, and its
            // prize text is rebuilt with multiplier 0.
            if (!r.NextTime.isEmpty()) {
                r.StratTime = r.NextTime;
                r.Duration = r.NextDuration;
                r.ds = r.NextStrDuration;
                r.NextTime.clear();
                r.NextDuration = 0;
                r.NextStrDuration.clear();
                r.CMstate = 0;
                r.CPstate = 0;
                r.UpdTick = 0;
                GetPrizeText(m, r.CId, 0, QString());
            }
            if (ui.Pic_sortDetail.visible && ui.LblSortInfo[3].visible)
                ui.LblSortInfo[3].visible = false;
        }
    }
    // The text, list rebuild and redraw run even when the command names no listed heat or a
    // different start.
    Talk(ctx, DecodeMatchText(msg, 25, 255));
    BuildMyMatchList(m);
    RefreshOpenMatchList(ctx, id);
}

// The heat of commands 77 to 79: the listed match whose current heat starts at bytes 20-23.
int FindHeat(MatchContext &ctx, const GameMsg &msg)
{
    const int i = FindCurMatchIndex(ctx.state(), I32(msg, 16));
    if (i < 1 || StartKey(msg, 20) != Rec(ctx, i).StratTime)
        return 0;
    return i;
}

// Commands 77 and 78: the player's place and score, during and after a heat.
void OnPlace(MatchContext &ctx, const GameMsg &msg, bool final)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (!m.MatchDownloading && !m.MatchOn)
        return;
    const int i = FindHeat(ctx, msg);
    // Layout: place at bytes 24 to 27, score at bytes 28 to 31.
    const int32_t place = I32(msg, 24);
    // The place is kept in 16 bits; a record outside that is not a place.
    if (i == 0 || place < 0 || place > 32767)
        return;
    CurMatchInfo &r = Rec(ctx, i);
    // A running update with place 0 keeps the previous place, while a final update always stores
    // it.
    if (final || place > 0)
        r.Place = int16_t(place);
    r.HeatScore = I32(msg, 28);
    ui.ListSort.tag = QString::number(r.CId);
    ShowRankingButton(ui);
    // After the final result, ranking refreshes stop and the refresh button is hidden.
    if (final) {
        m.SortQueryTick = 0;
        ui.ImgRefresh.visible = ui.ImgRefresh.enabled = false;
    }
    OwnStandingRefresh(ui, r);
    if (final) {
        // The congratulation is sent only when the place earns a non-blank prize.
        const QString prize = PrizeForPlace(r.PrizeTab, place).value_or(QString());
        if (!prize.trimmed().isEmpty()) {
            Talk(ctx, QStringLiteral("恭喜您在") + r.StratTime +
                          QStringLiteral("开始的比赛中取得第") + QString::number(place) +
                          QStringLiteral("名!"));
            Talk(ctx, QStringLiteral("获得") + prize + QStringLiteral("!"));
        }
        if (ui.LblInfoLMatch[4].caption.isEmpty())
            ui.LblInfoLMatch[4].caption = QStringLiteral("无");
    }
}

// Command 79: one page of a running heat's ranking.
void OnRanking(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    if (!m.MatchDownloading && !m.MatchOn)
        return;
    const int i = FindHeat(ctx, msg);
    if (i == 0)
        return;
    CurMatchInfo &r = Rec(ctx, i);
    ui.ListSort.tag = QString::number(r.CId);
    // Layout: first place at bytes 24 and 25, entry count at bytes 26 and 27, then 36-byte entries
    // holding a 32-byte name and a 4-byte score.
    const int first = msg.b[24] | msg.b[25] << 8;
    const int n = msg.b[26] | msg.b[27] << 8;
    if (n == 0)
        return;
    // Six entries fill the record; places start at 1 and stay within 16 bits.
    if (n > 6 || first < 1 || first + n - 1 > 32767)
        return;
    // The list is sized to end at this page's last place. For example, first 7 with n = 6 gives
    // size 13, holding places 7 to 12.
    r.SortList.resize(size_t(first + n), RoomChip{});
    const QString own = ctx.client.net.Detail[0].username;
    for (int k = 0; k < n; ++k) {
        const int p = first + k;
        const size_t at = 28 + 36 * size_t(k);
        RoomChip &e = r.SortList[size_t(p)];
        e.Key = DecodeMatchText(msg, at, at + 31);
        e.Value = I32(msg, at + 32);
        // The player's own name among the entries updates their place and score.
        if (e.Key == own) {
            r.Place = int16_t(p);
            r.HeatScore = e.Value;
        }
    }
    if (ui.Pic_sortDetail.visible) {
        // A page that reaches the first ten places redraws the first screen. Later pages only
        // update the page count, for example upper 23 gives 2 + 1 = 3 pages.
        if (first <= 10) {
            int firstRow = 1;
            SortPage page;
            ApplySortPager(ui, DrawSortList(m, ui, r.SortList, page, firstRow), page);
        } else {
            const int upper = int(r.SortList.size()) - 1;
            const QString pages = QString::number(upper / 10 + (upper % 10 ? 1 : 0));
            ui.LblshowPage[1].tag = pages;
            ui.LblshowPage[1].caption = ui.LblSortInfo[0].tag + u'/' + pages;
        }
        OwnStandingRefresh(ui, r);
    }
    ShowRankingButton(ui);
}

// Command 81: the server's clock.
void OnServerTime(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    if (!m.MatchDownloading && !m.MatchOn)
        return;
    const int32_t t = I32(msg, 16);
    // Negative times are ignored.
    if (t < 0)
        return;
    m.ServerTime = t;
    // Setting both ticks equal makes the next refreshLeftTime pass run at once, and clearing
    // TimeQueryTick marks that no time query is pending.
    m.ServerTimeTick = m.ServerTimeBase = NowTick();
    m.TimeQueryTick = 0;
}

// Command 82: the list of matches.
void OnMatchList(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    // Entry 16 ends at byte 254; the record holds no more.
    const int n = std::min<int>(msg.b[16], 17);
    // A missing MD5 or config URL, an empty list, or an inactive match switches the match off.
    if (m.Md5_Server.isEmpty() || m.MatchFileURL.isEmpty() || n == 0 ||
        (!m.MatchOn && !m.MatchDownloading)) {
        SwitchMatchOff(m, ctx.ui);
        return;
    }
    m.CurMatchNum = int16_t(n);
    // Replaces all listed matches, and index 0 is left as an unused placeholder.
    m.CurMatch.assign(size_t(n) + 1, CurMatchInfo{});
    for (int i = 0; i < n; ++i) {
        // Each entry is 14 bytes: id, start at offset 4, duration at offset 8, and prize base at
        // offset 12 (16 bits).
        const size_t at = 17 + 14 * size_t(i);
        CurMatchInfo &r = m.CurMatch[size_t(i) + 1];
        r.CId = I32(msg, at);
        // A high byte of 0x80 or above makes the start a negative int32, which stands for no
        // start. Negative durations are stored as 0.
        r.StratTime = msg.b[at + 7] >= 0x80 ? QString() : StartKey(msg, at + 4);
        r.Duration = std::max(0, I32(msg, at + 8));
        r.ds = FormatLeftTime(r.Duration, false);
        r.PrizeBase = int16_t(msg.b[at + 12] | msg.b[at + 13] << 8);
    }
}

// Command 83: the start of a match's following heat.
void OnNextTime(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    if (!m.MatchOn && !m.MatchDownloading) {
        SwitchMatchOff(m, ctx.ui);
        return;
    }
    const int32_t id = I32(msg, 16);
    const int i = FindCurMatchIndex(m, id);
    if (i == 0)
        return;
    CurMatchInfo &r = Rec(ctx, i);
    r.NextTime = msg.b[23] >= 0x80 ? QString() : StartKey(msg, 20);
    r.NextDuration = std::max(0, I32(msg, 24));
    r.NextStrDuration = FormatLeftTime(r.NextDuration, false);
    // Unless a heat has just started (state 1 from command 75), the following heat replaces the
    // current one immediately. After a start, it waits as NextTime until the heat ends.
    if (m.getCmd75_3 != 1) {
        r.StratTime = r.NextTime;
        r.Duration = r.NextDuration;
        r.ds = r.NextStrDuration;
        r.NextTime.clear();
        r.NextStrDuration.clear();
        r.NextDuration = 0;
        r.CMstate = 0;
        r.SignNum = 0;
        r.CPstate = 0;
        r.UpdTick = 0;
        GetPrizeText(m, r.CId, 0, QString());
    }
    m.getCmd75_3 = 0;
    BuildMyMatchList(m);
    RefreshOpenMatchList(ctx, id);
}

// Command 87: the number signed up for a heat and its prize multiplier.
void OnSignCount(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    const int i = FindCurMatchIndex(m, I32(msg, 16));
    const QString t = StartKey(msg, 20);
    if (i > 0 && Rec(ctx, i).StratTime == t) {
        CurMatchInfo &r = Rec(ctx, i);
        // Layout: count at bytes 24 and 25, multiplier at bytes 26 to 29. Only the current heat's
        // start is updated.
        r.SignNum = int16_t(msg.b[24] | msg.b[25] << 8);
        GetPrizeText(m, r.CId, I32(msg, 26), t);
    }
    BuildMyMatchList(m);
    if (ui.Pic_matchDetail.visible && m.CurMatchShowNum > 0) {
        // The selected detail entry is read before the page is rebuilt and is shown again
        // afterwards.
        const int k = LeadingInt16(ui.LblMathStart[0].tag);
        int page = LeadingInt16(ui.Pic_matchDetail.tag);
        InitCurMatchShow(ctx, page);
        if (k > 0)
            ShowSortResult(ctx, k);
    }
}

// Command 88: a heat's new prize multiplier.
void OnScore(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    // Fields: id at byte 16, start at 20, multiplier at 24. Nothing is redrawn when GetPrizeText
    // reports false.
    if (!GetPrizeText(m, I32(msg, 16), I32(msg, 24), StartKey(msg, 20)))
        return;
    BuildMyMatchList(m);
    if (ctx.ui.Pic_matchDetail.visible && m.CurMatchShowNum > 0)
        ShowSortResult(ctx, LeadingInt16(ctx.ui.LblMathStart[0].tag));
}

// Command 89: the champion of a finished heat.
void OnChampion(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    MatchControls &ui = ctx.ui;
    const int i = FindCurMatchIndex(m, I32(msg, 16));
    if (i == 0)
        return;
    CurMatchInfo &r = Rec(ctx, i);
    // Layout: start at bytes 20 to 23, champion's name at bytes 24 to 55, prize text at bytes 56
    // to 255.
    r.LFirstTime = StartKey(msg, 20);
    r.nike = DecodeMatchText(msg, 24, 55);
    r.LFirstPri = DecodeMatchText(msg, 56, 255);
    r.CLastFlg = true;
    Talk(ctx, QStringLiteral("冠军(") + r.LFirstTime + QStringLiteral(")：") + r.nike);
    Talk(ctx, QStringLiteral("冠军奖励：") + r.LFirstPri);
    Talk(ctx, QStringLiteral("下一场比赛开始接受报名!"));
    ctx.hooks.TickerAdd(r.LFirstTime + QStringLiteral("的比赛已经结束，玩家") + r.nike +
                        QStringLiteral("夺得了冠军，获得了") + r.LFirstPri +
                        QStringLiteral("奖励！"));
    // The sign-up notice is added only when the champion's heat is the last finished one and a
    // following start is already known.
    if (r.LStratTime == r.LFirstTime && !r.StratTime.isEmpty())
        ctx.hooks.TickerAdd(r.StratTime +
                            QStringLiteral("的比赛开始接受报名，请大家点击左上按钮参与报名！"));
    BuildMyMatchList(m);
    if (ui.Pic_matchDetail.visible && m.CurMatchShowNum > 0) {
        int page = LeadingInt16(ui.Pic_matchDetail.tag);
        InitCurMatchShow(ctx, page);
        ShowSortResult(ctx, LeadingInt16(ui.LblMathStart[0].tag));
    }
}

// The gold change of commands 91 and 92.
double GoldChange(const GameMsg &msg)
{
    // The 64-bit amount is at byte 17. Byte 16 is the sign: 0 adds and any other value subtracts.
    const double amount = double(msg.le64(17));
    return msg.b[16] == 0 ? amount : -amount;
}

QString GoldCaption(double gold)
{
    return NumberText(gold) + QStringLiteral("金币");
}

// Command 91: the player's own gold changed.
void OnOwnGold(MatchContext &ctx, const GameMsg &msg)
{
    const double amount = GoldChange(msg);
    UserDetail &own = ctx.client.net.Detail[0];
    // Gold never goes below 0. For example, 300 minus 500 gives 0.
    own.gold = std::max(0.0, own.gold + amount);
    ctx.hooks.SetCashCaption(0, GoldCaption(own.gold));
    QString text = DecodeMatchText(msg, 25, 255);
    // Each %d in either case is replaced by the amount without its sign, so a loss of 500 reads
    // 500.
    text.replace(QStringLiteral("%d"), NumberText(std::fabs(amount)), Qt::CaseInsensitive);
    Talk(ctx, text);
}

// Command 92: the gold of another player at the table changed.
void OnCoinUpdate(MatchContext &ctx, const GameMsg &msg)
{
    const double amount = GoldChange(msg);
    // The user id is bytes 25 to 41. Only seats 1 to 3 are searched, and only the first seat with
    // that id is updated.
    const QString uid = DecodeMatchText(msg, 25, 41);
    for (int seat = 1; seat <= 3; ++seat) {
        UserDetail &d = ctx.client.net.Detail[size_t(seat)];
        if (d.uid == uid) {
            d.gold = std::max(0.0, d.gold + amount);
            ctx.hooks.SetCashCaption(seat, GoldCaption(d.gold));
            return;
        }
    }
}

void OnSignLead(MatchContext &ctx, const GameMsg &msg)
{
    // Sets how many seconds before a start refreshLeftTime sends its sign-up query; 0 or less
    // turns that off.
    ctx.state().SignRefreshLead = I32(msg, 16);
}

void ToShop(MatchContext &ctx, const GameMsg &msg)
{
    // The shop handler receives copies of the current header and the record.
    RecvHeader info = ctx.client.net.Rinfo;
    GameMsg copy = msg;
    ctx.hooks.ShopCommand(info, copy);
}

void OnPlaceNow(MatchContext &ctx, const GameMsg &msg)
{
    OnPlace(ctx, msg, false);
}
void OnFinalPlace(MatchContext &ctx, const GameMsg &msg)
{
    OnPlace(ctx, msg, true);
}

using Handler = void (*)(MatchContext &, const GameMsg &);

// Which handler takes each command from 72 to 99; nullptr does nothing.
constexpr std::array<Handler, 28> kRoutes = {
    OnSignUp,        // 72
    OnSignWithdrawn, // 73
    OnMyHeats,       // 74
    OnHeatState,     // 75
    nullptr,         // 76
    OnPlaceNow,      // 77
    OnFinalPlace,    // 78
    OnRanking,       // 79
    OnMatchConfig,   // 80
    OnServerTime,    // 81
    OnMatchList,     // 82
    OnNextTime,      // 83
    nullptr,         // 84
    ToShop,          // 85 prop counts
    ToShop,          // 86 prop counts
    OnSignCount,     // 87
    OnScore,         // 88
    OnChampion,      // 89
    OnSignLead,      // 90
    OnOwnGold,       // 91
    OnCoinUpdate,    // 92
    ToShop,          // 93 shop answer
    ToShop,          // 94 prize list
    ToShop,          // 95 prize pool
    nullptr,         // 96
    nullptr,         // 97
    nullptr,         // 98
    nullptr,         // 99
};

} // namespace

// Commands outside 72 to 99 are ignored. Each command in range calls changed, including those
// routed to nullptr.
void MatchCmdParse(MatchContext &ctx, const GameMsg &msg)
{
    const int c = msg.cmd();
    if (c < 72 || c > 99)
        return;
    if (const Handler h = kRoutes[size_t(c - 72)])
        h(ctx, msg);
    ctx.changed();
}

void MsgDecode_47(MatchContext &ctx, const GameMsg &msg)
{
    MatchState &m = ctx.state();
    // The number at byte 16 is shown in the third info label, and the seat count is at byte 24.
    const uint32_t x = msg.le32(16);
    // MatchSeat has four elements: entries beyond them are not read.
    const uint32_t n = std::min<uint32_t>(msg.le32(24), 4);
    for (uint32_t i = 0; i < n; ++i) {
        // Each seat is 28 bytes: a name of up to 16 bytes read one byte per character without GBK
        // decoding, the score at offset 20, and the sort value at offset 24.
        const size_t at = 28 + 28 * size_t(i);
        MatchSeatInfo &seat = m.MatchSeat[i];
        seat.username.clear();
        for (size_t j = 0; j < 16 && msg.b[at + j] != 0; ++j)
            seat.username += QChar(msg.b[at + j]);
        seat.match_score = I32(msg, at + 20);
        seat.match_sort = I32(msg, at + 24);
    }
    ctx.ui.lbl_matchinfo[2].caption = QString::number(x);
    ctx.ui.pic_matchinfo.visible = true;
    ctx.hooks.ResetIdNum();
    // All four seats' custom seat numbers and names are cleared after the table is filled.
    for (int s = 0; s < 4; ++s) {
        ctx.client.hand.custom[size_t(s)].seat = 0;
        ctx.client.net.SeatUserName[size_t(s)].clear();
    }
    ctx.changed();
}

} // namespace quorvane::match
