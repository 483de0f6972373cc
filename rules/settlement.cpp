#include "rules/settlement.h"

#include "core/client.h"
#include "core/codes.h"
#include "core/gbk.h"
#include "platform/clock.h"

#include <cmath>

namespace quorvane {

namespace {

constexpr uint8_t kResultCmd = 9;
constexpr size_t kStakeAt = 8;
constexpr size_t kUnitAt = 15;
constexpr size_t kSeatAt = 20;
constexpr size_t kScoreSignAt = 24;
constexpr size_t kScoreAt = 28;
constexpr size_t kGoldSignAt = 60;
constexpr size_t kGoldAt = 64;
constexpr size_t kLevelAt = 96;
constexpr size_t kSpringAt = 100;
constexpr size_t kGoldCapAt = 104;
constexpr size_t kBombCapAt = 108;
constexpr size_t kSkyBombAt = 112;
constexpr size_t kNoteFlagAt = 113;
constexpr size_t kNoteAt = 114;
constexpr size_t kNoteSize = 20;

constexpr int kBombSoft = 10;
constexpr int kBombHard = 11;
constexpr int kRocket = 12;

constexpr int kReadySeconds = 15;

// Nearest whole number, halves to even (the default rounding mode).
double Round(double x)
{
    return std::nearbyint(x);
}

// A caption or text read as a number; 0 when it is none.
double NumberOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// A 64-bit magnitude (little-endian bytes), taken in double precision from its most
// significant byte down, so values above 2^53 round as they accumulate.
double Magnitude(const GameMsg &msg, size_t at)
{
    double v = 0;
    for (size_t k = 8; k-- > 0;)
        v = v * 256 + msg[at + k];
    return v;
}

bool IsSeatFlag(uint8_t f)
{
    return f == 1 || f == 2 || f == 4 || f == 8;
}

// The whole-number quotient of the rounded score by a divisor, truncated toward zero.
QString Quotient(double score, double divisor)
{
    return NumberText(std::trunc(Round(score) / divisor));
}

} // namespace

QString NumberText(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("0");
    if (x == std::trunc(x) && std::fabs(x) < 1e15)
        return QString::number(int64_t(x));
    return QString::number(x, 'g', 15).toUpper();
}

QString PadRight(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QString LevelName(int level)
{
    static const QString digits = QStringLiteral("一二三四五六七八九");
    if (level < 1 || level > 40)
        return {};
    QString n;
    const int tens = level / 10, ones = level % 10;
    if (tens > 1)
        n += digits[tens - 1];
    if (tens > 0)
        n += QStringLiteral("十");
    if (ones > 0)
        n += digits[ones - 1];
    return QStringLiteral("第") + n + QStringLiteral("级");
}

std::optional<ResultRecord> ReadResultRecord(const GameMsg &msg, uint8_t ownSeatFlag)
{
    if (msg.cmd() != kResultCmd)
        return std::nullopt;
    ResultRecord r;
    r.baseStake = int32_t(msg.be32(kStakeAt));
    r.unitGold = msg[kUnitAt] == 1;
    r.spring = msg[kSpringAt];
    r.skyBomb = msg[kSkyBombAt] != 0;
    r.noteFlag = msg[kNoteFlagAt] == 1;
    r.note = gbk::decodeRecordText(std::span<const uint8_t>(msg.data() + kNoteAt, kNoteSize));
    for (size_t e = 0; e < kResultEntries; ++e) {
        ResultEntry &en = r.entries[e];
        en.seatFlag = msg[kSeatAt + e];
        if (IsSeatFlag(en.seatFlag))
            en.seat = RelativeSeat(en.seatFlag, ownSeatFlag);
        en.score = Magnitude(msg, kScoreAt + 8 * e);
        if (msg[kScoreSignAt + e] == 0)
            en.score = -en.score;
        en.gold = Magnitude(msg, kGoldAt + 8 * e);
        if (msg[kGoldSignAt + e] == 0)
            en.gold = -en.gold;
        en.level = msg[kLevelAt + e];
        en.goldCap = msg[kGoldCapAt + e] == 1;
        en.bombCap = msg[kBombCapAt + e] == 1;
    }
    return r;
}

SettlementOutcome ComputeSettlement(const ResultRecord &rec, const SettlementInputs &in,
                                    HandState &hand, std::array<UserDetail, 4> &Detail,
                                    std::array<double, 4> &zongFen, int16_t &Ju_num)
{
    SettlementOutcome out;
    out.unit = rec.unitGold ? QStringLiteral("金币") : QStringLiteral("金条");
    const QString &unit = out.unit;
    const QString separator = QStringLiteral(" -------------------  ");
    const QString springRule = QStringLiteral("------------------- ");

    // The lines every seat's list starts with.
    QStringList common;
    const auto add = [&common](const QString &line) {
        common << line;
    };
    // The gold before this hand's change differs by seat: the first line is put in below.
    add(QStringLiteral(" -------------------  "));
    add(QString());
    add(QStringLiteral("房间底金：") + NumberText(rec.baseStake) + QStringLiteral("金币"));
    add(QString());

    switch (rec.spring) {
    case 0:
        add(QStringLiteral("     平局"));
        add(QString());
        break;
    case 1:
        add(QStringLiteral("  关一家：  ×2"));
        add(springRule);
        break;
    case 2:
        add(QStringLiteral("  关两家：  ×4"));
        add(springRule);
        break;
    default:
        break;
    }

    if (rec.spring != 0) {
        const int used = std::clamp<int>(hand.bomb[0], 0, kBombEntries - 1);
        for (int j = 1; j < used && j + 1 < kBombEntries; j += 2) {
            const int type = hand.bomb[size_t(j)];
            const int tile = hand.bomb[size_t(j) + 1];
            const QString name = TileName(int16_t(tile % 16), int16_t((tile / 16) % 16));
            if (type == kBombSoft) {
                add(QStringLiteral("  ") + name + QStringLiteral("软炸：  ×2"));
                add(QStringLiteral("  "));
            } else if (type == kBombHard) {
                // The server reports a hard bomb of the wild tile as the sky bomb.
                if ((tile & 0xFF) == (hand.DWP & 0xFF) && rec.skyBomb)
                    continue;
                add(QStringLiteral("  ") + name + QStringLiteral("硬炸：  ×4"));
                add(QStringLiteral("  "));
            } else if (type == kRocket) {
                add(QStringLiteral("  火箭：  ×4"));
                add(QStringLiteral("  "));
            }
        }
    }

    if (rec.skyBomb)
        add(QStringLiteral("  天炸  封顶"));
    if (hand.Beishu > 0 || hand.bomb[0] > 0 || NumberOf(in.multiplierCaption) > 1)
        add(QStringLiteral("炸弹总倍数:") + NumberText(hand.Beishu));
    add(separator);

    for (int s = 0; s < 4; ++s) {
        out.State[size_t(s)] << QStringLiteral("   初始：") + NumberText(Detail[size_t(s)].gold);
        out.State[size_t(s)] << common;
    }

    for (const ResultEntry &e : rec.entries) {
        if (e.seat >= 0)
            hand.custom[size_t(e.seat)].score_ju = e.score;
    }

    const double cap = hand.dblBombFengDing;
    const double beishu = hand.Beishu;
    const double dice = NumberOf(in.diceCaption);
    const double wealth = NumberOf(in.strWealthMutiple);
    const bool D = in.isRoundMutiple != 0 && Round(dice) != 0;
    const bool W = in.isWealthMutiple != 0 && Round(wealth) != 0;

    for (size_t k = 0; k < kResultEntries; ++k) {
        const ResultEntry &e = rec.entries[k];
        if (e.seat < 0)
            continue;
        const size_t s = size_t(e.seat);
        QStringList &list = out.State[s];
        UserDetail &d = Detail[s];
        const double sj = hand.custom[s].score_ju;

        hand.defen[s] = e.gold;
        d.gold = std::max(0.0, d.gold + e.gold);
        if (sj > 0)
            ++d.wins;
        else if (sj < 0)
            ++d.losses;
        d.points += e.gold;
        if (d.points < 0)
            d.points = 1;

        if (hand.defen[s] != 0) {
            if (e.bombCap)
                list << QStringLiteral("炸弹封顶\u3000") + NumberText(cap) + QStringLiteral("倍");
            else if (beishu > Round(cap) && Round(cap) > 0)
                list << QString();
        }

        const bool capped = e.bombCap && beishu > 0 && cap > 0;
        // A ratio that rounds to 0 means the cap took nothing off: count it as 1.
        double ratio = capped ? Round(beishu / cap) : 1;
        if (ratio == 0)
            ratio = 1;

        double divisor = 0;
        if (D && W)
            divisor = capped ? Round(dice * (wealth * ratio)) : Round(dice * wealth);
        else if (W)
            divisor = capped ? Round(wealth * ratio) : Round(wealth);
        else if (D)
            divisor = capped ? Round(dice * ratio) : Round(dice);
        if (divisor != 0)
            list << QStringLiteral("   小计:") + Quotient(sj, divisor) + QStringLiteral("金币");

        if (in.isRoundMutiple != 0)
            list << QStringLiteral("   骰子加倍 ×") + in.diceCaption;
        if (in.isWealthMutiple != 0)
            list << QStringLiteral("   财富加倍 ×") + in.strWealthMutiple;

        list << QStringLiteral("   总分：") + (capped ? Quotient(sj, ratio) : NumberText(sj)) +
                    unit;
        list << QString();

        if (hand.defen[s] > 0) {
            if (e.goldCap)
                list << QStringLiteral("   金币封顶");
            hand.ResultNote = rec.note;
            out.nameColour[s] = kColourWinnerName;
            if (rec.noteFlag)
                list << hand.ResultNote;
        } else {
            out.nameColour[s] = kColourOtherName;
        }

        out.levelName[s] = LevelName(e.level);
    }

    for (size_t s = 0; s < 4; ++s) {
        QStringList &list = out.State[s];
        UserDetail &d = Detail[s];
        if (hand.defen[s] <= 0)
            list << QStringLiteral("    ");
        list << QStringLiteral("得  分：") + NumberText(hand.defen[s]) + unit;
        out.stateColour[s] = kColourBlack;

        const QString &propText = in.propScoreText[s];
        if (!propText.isEmpty()) {
            list << QString();
            for (QString part : propText.split(QLatin1Char('|'))) {
                bool ok = false;
                const double c = part.right(8).trimmed().toDouble(&ok);
                if (ok && c >= 0 && c <= kColourMax)
                    out.stateColour[s] = uint32_t(c);
                if (part.size() >= 8)
                    part.chop(8);
                list << part;
            }
            list << QString();
            const double value = std::isfinite(in.propScoreValue[s]) ? in.propScoreValue[s] : 0;
            hand.defen[s] += value;
            d.gold += value;
        }

        zongFen[s] += hand.defen[s];
        out.cash[s] = NumberText(d.gold) + unit;
        out.State[s + 4] << QStringLiteral("最终分：") + NumberText(hand.defen[s]) + unit;
        out.grade[s] = PadRight(NumberText(hand.defen[s]), 9) + unit;
        out.sunScore[s] = NumberText(zongFen[s]) + unit;
    }

    ++Ju_num;
    out.num = PadRight(NumberText(Ju_num), 12);
    out.sound = hand.defen[0] > 0 ? QStringLiteral("sys121.wav") : QStringLiteral("sys150.wav");
    return out;
}

void ShowSettlement(const SettlementOutcome &o, SettlementView &view)
{
    for (int i = 0; i < kResultLists; ++i)
        view.addStateLines(i, o.State[size_t(i)]);
    for (int s = 0; s < 4; ++s) {
        view.setStateColour(s, o.stateColour[size_t(s)]);
        if (o.nameColour[size_t(s)])
            view.setNameColour(s, *o.nameColour[size_t(s)]);
        if (!o.levelName[size_t(s)].isEmpty())
            view.setLevel(s, o.levelName[size_t(s)]);
        view.setCash(s, o.cash[size_t(s)]);
        view.setRunningTotal(s, o.sunScore[size_t(s)]);
    }
    view.addHandRow(o.grade, o.num);
}

void ArmSettlement(HandState &hand)
{
    hand.ResultSettled = false;
}

SettlementResult suanfen(Client &client, const GameMsg &msg, const SettlementContext &ctx,
                         SettlementView &view)
{
    SettlementResult result;
    HandState &hand = client.hand;
    const std::optional<ResultRecord> rec = ReadResultRecord(msg, hand.custom[0].seat);
    if (!rec)
        return result;
    if (hand.ResultSettled && hand.SettledResult == msg && hand.SettledDeal == hand.DealTiles)
        return result;
    hand.ResultSettled = true;
    hand.SettledResult = msg;
    hand.SettledDeal = hand.DealTiles;
    result.settled = true;

    NetState &net = client.net;
    TableState &t = client.table;
    const SettlementOutcome out =
        ComputeSettlement(*rec, ctx.inputs, hand, net.Detail, net.zongFen, t.Ju_num);
    // The plug-in's prop scores are used up.
    for (qsizetype s = 0; s < t.ScoreNames.size() && s < 4; ++s) {
        if (t.ScoreNames[s].isEmpty())
            continue;
        t.ScoreNames[s].clear();
        if (size_t(s) < t.ScoreValues.size())
            t.ScoreValues[size_t(s)] = 0;
    }
    t.ScoreTexts.clear();
    ShowSettlement(out, view);

    if (!view.tableMinimised()) {
        for (int s = 0; s < 4; ++s) {
            const JuPlayerRec &p = net.JuPlayer[size_t(s)];
            view.setNameCaption(s, p.name);
            if (p.PicIndex.isEmpty())
                continue;
            bool ok = false;
            const int head = p.PicIndex.toInt(&ok);
            if (!ok || head < 0 || head >= int(client.media.TouResId.size()))
                continue;
            const int id = client.media.TouResId[size_t(head)].trimmed().toInt(&ok);
            if (ok && id >= 0)
                view.setHeadPicture(s, id);
        }
        view.centreResultDialog();
    }

    HandRecord record;
    record.players = net.JuPlayer;
    record.lists = out.State;
    for (size_t i = 0; i < record.colours.size(); ++i)
        record.colours[i] = out.stateColour[i];
    SaveJuRecord(t.Ju_num, record, ctx.recordFile.isEmpty() ? HandRecordFile() : ctx.recordFile);

    // The reward pictures close 2 s after every settlement, also one made while the window
    // is minimised, so they are not left up when it comes back.
    net.PrizeEndFlag = true;
    net.PrizeEndTime = platform::clock().GetTickCount();
    if (net.PropExitDeferred)
        result.propExit = t.Prop_GameDllState > 0;
    else
        net.EndShowState = 2;

    view.setSystemLine(0, QStringLiteral("请点击【继续】按钮继续游戏！"));
    view.setSystemLine(1, QStringLiteral("游戏将在15秒内开始"));
    t.TableFlags[2] = false;
    t.Start_Game = false;
    t.BackToIdle = false;
    if (!t.WatchMode) {
        net.ReadyCountdownOn = true;
        // Its seconds count from now, not from the last step of the turn countdown.
        t.ReadyStepTime = platform::clock().secondsSinceMidnight();
        net.CountdownSeconds = int16_t(net.BossKeyHidden ? 1 : kReadySeconds);
        view.showReadyCountdown(net.CountdownSeconds);
    }

    if (client.media.SoundOn)
        view.playSound(client.media.PkSoundPath + out.sound);
    return result;
}

SettlementContext SettlementContextOf(const Client &c, const SettlementView &view)
{
    const TableState &t = c.table;
    SettlementContext ctx;
    ctx.inputs.diceCaption = view.diceCaption();
    ctx.inputs.multiplierCaption = view.multiplierCaption();
    ctx.inputs.isRoundMutiple = t.isRoundMutiple;
    ctx.inputs.isWealthMutiple = c.net.isWealthMutiple;
    ctx.inputs.strWealthMutiple = t.strWealthMutiple;
    for (size_t s = 0; s < 4; ++s) {
        if (qsizetype(s) < t.ScoreNames.size())
            ctx.inputs.propScoreText[s] = t.ScoreNames[qsizetype(s)];
        if (s < t.ScoreValues.size())
            ctx.inputs.propScoreValue[s] = t.ScoreValues[s];
    }
    return ctx;
}

} // namespace quorvane
