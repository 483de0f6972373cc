#pragma once

#include "core/client.h"
#include "core/gbk.h"
#include "rules/settlement.h"

#include <QColor>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quorvane::testing {

// One result entry as the server sends it.
struct EntryRow
{
    uint8_t seatFlag = 0;
    int64_t score = 0;
    int64_t gold = 0;
    uint8_t level = 0;
    bool goldCap = false;
    bool bombCap = false;
};

inline void PutMagnitude(GameMsg &m, size_t signAt, size_t at, int64_t v)
{
    m[signAt] = v < 0 ? 0 : 1;
    uint64_t mag = v < 0 ? uint64_t(-v) : uint64_t(v);
    for (size_t k = 0; k < 8; ++k, mag >>= 8)
        m[at + k] = uint8_t(mag); // least significant first
}

// A result record (command 9) with up to four entries; bytes not given are 0.
inline GameMsg ResultMsg(std::initializer_list<EntryRow> entries, uint32_t stake = 100,
                         uint8_t unit = 1, uint8_t spring = 1)
{
    GameMsg m;
    m.setCmd(9);
    m[8] = uint8_t(stake >> 24);
    m[9] = uint8_t(stake >> 16);
    m[10] = uint8_t(stake >> 8);
    m[11] = uint8_t(stake);
    m[15] = unit;
    m[100] = spring;
    size_t e = 0;
    for (const EntryRow &s : entries) {
        m[20 + e] = s.seatFlag;
        PutMagnitude(m, 24 + e, 28 + 8 * e, s.score);
        PutMagnitude(m, 60 + e, 64 + 8 * e, s.gold);
        m[96 + e] = s.level;
        m[104 + e] = s.goldCap ? 1 : 0;
        m[108 + e] = s.bombCap ? 1 : 0;
        ++e;
    }
    return m;
}

inline void PutNote(GameMsg &m, const QString &note, bool show)
{
    m[113] = show ? 1 : 0;
    const QByteArray bytes = gbk::encode(note);
    for (qsizetype i = 0; i < bytes.size() && i < 19; ++i)
        m[114 + size_t(i)] = uint8_t(bytes[i]);
}

// A view that keeps what the settlement draws.
class RecordingView : public SettlementView
{
public:
    std::array<QStringList, 8> lists;
    std::array<uint32_t, 8> colours{};
    std::array<QString, 4> names;
    std::array<std::optional<uint32_t>, 4> nameColours;
    std::array<int, 4> heads{-1, -1, -1, -1};
    std::array<QString, 4> levels, cash, totals;
    std::vector<std::pair<std::array<QString, 4>, QString>> handRows;
    std::array<QString, 2> sysLines;
    int countdown = -1;
    int centred = 0;
    QStringList sounds;
    bool minimised = false;
    QString dice = QStringLiteral("1");
    QString multiplier;

    void addStateLines(int list, const QStringList &l) override { lists[size_t(list)] << l; }
    void setStateLines(int list, const QStringList &l) override { lists[size_t(list)] = l; }
    QStringList stateLines(int list) const override { return lists[size_t(list)]; }
    void setStateColour(int list, uint32_t c) override { colours[size_t(list)] = c; }
    uint32_t stateColour(int list) const override { return colours[size_t(list)]; }
    void setNameCaption(int seat, const QString &n) override { names[size_t(seat)] = n; }
    void setNameColour(int seat, uint32_t c) override { nameColours[size_t(seat)] = c; }
    bool setHeadPicture(int seat, int id) override
    {
        heads[size_t(seat)] = id;
        return true;
    }
    void centreResultDialog() override { ++centred; }
    void addHandRow(const std::array<QString, 4> &g, const QString &n) override
    {
        handRows.emplace_back(g, n);
    }
    void setRunningTotal(int seat, const QString &t) override { totals[size_t(seat)] = t; }
    bool tableMinimised() const override { return minimised; }
    QString diceCaption() const override { return dice; }
    QString multiplierCaption() const override { return multiplier; }
    void setLevel(int seat, const QString &n) override { levels[size_t(seat)] = n; }
    void setCash(int seat, const QString &t) override { cash[size_t(seat)] = t; }
    void setSystemLine(int list, const QString &l) override { sysLines[size_t(list)] = l; }
    void showReadyCountdown(int seconds) override { countdown = seconds; }
    void playSound(const QString &f) override { sounds << f; }
};

// A client seated at seat flag ownFlag after a deal, with a temporary folder for info.dw.
struct SettlementFixture
{
    std::unique_ptr<Client> client = std::make_unique<Client>();
    QTemporaryDir dir;
    RecordingView view;

    explicit SettlementFixture(uint8_t ownFlag = 1)
    {
        HandState &h = client->hand;
        for (int s = 0; s < 4; ++s)
            h.custom[size_t(s)].seat = uint8_t(1 << ((BitIndex(ownFlag) + s) % 4));
        h.Beishu = 1;
        h.dblBombFengDing = 64;
        h.DWP = 0x45; // 5万
        client->media.PkSoundPath = QStringLiteral("/snd/");
        for (int i = 0; i < 20; ++i)
            client->media.TouResId[size_t(i)] = QString::number(500 + i);
    }

    static int BitIndex(uint8_t f) { return f == 8 ? 3 : f == 4 ? 2 : f == 2 ? 1 : 0; }

    QString file() const { return dir.filePath(QStringLiteral("info.dw")); }

    SettlementContext context() const
    {
        SettlementContext ctx;
        ctx.recordFile = file();
        ctx.inputs.diceCaption = view.dice;
        ctx.inputs.multiplierCaption = view.multiplier;
        return ctx;
    }

    SettlementResult settle(const GameMsg &m) { return settle(m, context()); }
    SettlementResult settle(const GameMsg &m, const SettlementContext &ctx)
    {
        return suanfen(*client, m, ctx, view);
    }
};

} // namespace quorvane::testing
