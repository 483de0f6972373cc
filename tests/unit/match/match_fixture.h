#pragma once

#include "core/client.h"
#include "core/gbk.h"
#include "match/match_commands.h"
#include "match/match_config.h"
#include "match/match_context.h"
#include "match/match_records.h"
#include "match/match_time.h"
#include "net/send_queue.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace quorvane::match::testing {

// Seconds since 1970 of a moment of 2026 (the year the manual clock runs in).
inline int32_t At(int month, int day, int h, int mi, int s)
{
    return int32_t(
        QDateTime(QDate(2026, month, day), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch());
}

// A record built field by field.
struct Rec
{
    GameMsg m;
    explicit Rec(uint8_t command) { m.setCmd(command); }
    Rec &u8(size_t at, uint8_t v)
    {
        m.b.at(at) = v;
        return *this;
    }
    Rec &le16(size_t at, uint16_t v)
    {
        m.b.at(at) = uint8_t(v);
        m.b.at(at + 1) = uint8_t(v >> 8);
        return *this;
    }
    Rec &le32(size_t at, uint32_t v)
    {
        m.setLe32(at, v);
        return *this;
    }
    Rec &text(size_t at, const QString &t)
    {
        const QByteArray bytes = gbk::encode(t);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            m.b.at(at + size_t(i)) = uint8_t(bytes[i]);
        return *this;
    }
    operator const GameMsg &() const { return m; }
};

// A fresh client and tournament module on a manual clock, with the chat log and ticker
// lines captured.
class MatchTest : public ::testing::Test
{
public:
    MatchTest() : guard(clock)
    {
        clock.setNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        clock.advance(5000);
        initMatchData(m());
        ctx.hooks.AddTalkText = [this](const QString &t) {
            talk << t;
        };
        ctx.hooks.TickerAdd = [this](const QString &t) {
            ticker << t;
        };
    }

    MatchState &m() { return client->match; }
    MatchControls &ui() { return ctx.ui; }
    void parse(const GameMsg &msg) { MatchCmdParse(ctx, msg); }

    // The records waiting in the send ring, oldest first.
    std::vector<GameMsg> sent()
    {
        std::vector<GameMsg> out;
        NetState &n = client->net;
        int32_t r = n.SendRead;
        while (r != n.SendWrite) {
            GameMsg g;
            for (size_t i = 0; i < kGameMsgSize; ++i) {
                g.b[i] = n.SendBuf[size_t(r)];
                r = (r + 1) % kRingSize;
            }
            out.push_back(g);
        }
        return out;
    }

    // Tournaments switched on with a configuration of the given match ids (names "A", "B",
    // ...), each with the prize list pz.
    void configure(std::vector<int32_t> ids, const QString &pz = QStringLiteral("1;g:100;1:5"))
    {
        m().MatchFileURL = QStringLiteral("http://127.0.0.1/cfg.xml");
        m().Md5_Server = QStringLiteral("0123456789abcdef0123456789abcdef");
        m().MatchOn = true;
        m().MatchCfgLoaded = true;
        m().MatchList.assign(ids.size() + 1, MatchInfo{});
        for (size_t i = 0; i < ids.size(); ++i) {
            MatchInfo &e = m().MatchList[i + 1];
            e.id = ids[i];
            e.na = QString(QChar(u'A' + int(i)));
            e.pz = pz;
            e.PrizeTab = BuildPrizeTable(pz, {});
        }
        m().AllMatchNum = int16_t(ids.size());
    }

    // Announced matches: ids with start times and lengths, resolved to the configuration.
    void announce(std::vector<std::pair<int32_t, int32_t>> idStart, int32_t duration = 3600)
    {
        m().CurMatch.assign(idStart.size() + 1, CurMatchInfo{});
        for (size_t i = 0; i < idStart.size(); ++i) {
            CurMatchInfo &r = m().CurMatch[i + 1];
            r.CId = idStart[i].first;
            r.StratTime = FormatLeftTime(idStart[i].second, true);
            r.Duration = duration;
            r.ds = FormatLeftTime(duration, false);
            r.PrizeBase = 1;
            r.MIndex = int16_t(FindMatchIndex(m(), r.CId));
        }
        m().CurMatchNum = int16_t(idStart.size());
    }

    platform::ManualClock clock;
    platform::ScopedClock guard;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    MatchContext ctx{*client};
    QStringList talk;
    QStringList ticker;
};

} // namespace quorvane::match::testing
