#include "table_services.h"

#include "core/md5.h"
#include "stand_in_goods.h"
#include "stand_in_phrases.h"

#include <QDateTime>
#include <QStringList>
#include <utility>

namespace quorvane::server {

namespace {

constexpr int kClient = 0;
constexpr uint16_t kCigarettes = kCigarettesId; // the prize draw's and the shop's goods
constexpr int kHeatSeconds = 3600;
constexpr int kFirstPrizeGold = 5000; // the heat's first prize, on the table's match label
constexpr int kRankingPage = 6;       // places in one ranking record
const QString kMatchConfigPath = QStringLiteral("match/quorvane-match.xml");
const QString kWebPagePath = QStringLiteral("web/quorvane");
const QString kGameAdSuffix = QStringLiteral(".gamead");

// The players of the heat at other tables, with their fixed heat scores.
struct FieldPlayer
{
    const char *name;
    int32_t score;
};
constexpr FieldPlayer kField[] = {{"青松", 1600}, {"白云", 1450}, {"流水", 1300}, {"明月", 1180},
                                  {"清风", 1060}, {"翠竹", 940},  {"红梅", 820},  {"金菊", 700},
                                  {"紫兰", 560},  {"碧荷", 400}};
constexpr int kSignedUp = kSeats + int(std::size(kField));
constexpr int kChestGold = 100; // a chest's gold: this, times its number at the seat
// One computer move in this many brings a phrase or emoticon, one in this many a prop.
constexpr int kChatOdds = 25;
constexpr int kPropOdds = 30;

QString GoodsText(const std::vector<OwnedGoods> &goods)
{
    QStringList parts;
    for (const OwnedGoods &g : goods)
        parts << QStringLiteral("%1:%2").arg(g.id).arg(g.count);
    return parts.join(QLatin1Char(' '));
}

} // namespace

TableServices::TableServices(const ServiceSwitches &on, uint64_t seed,
                             const std::array<TablePlayer, kSeats> &players, TableGame &game,
                             Send send, Report report, QObject *parent)
    : QObject(parent), on_(on), rng_(seed ^ 0x5EC7'1CE5ull), players_(players), game_(game),
      send_(std::move(send)), report_(std::move(report))
{
}

TableServices::~TableServices() = default;

bool TableServices::start()
{
    http_ = std::make_unique<TableHttp>();
    const QByteArray html = "text/html; charset=utf-8";
    http_->addFile(kWebPagePath, html, StandInWebPage(false));
    http_->addFile(kWebPagePath + kGameAdSuffix, html, StandInWebPage(true));
    if (on_.match) {
        const QByteArray config = StandInMatchConfig(kMatchId);
        configMd5_ = Md5OfBytes(config);
        http_->addFile(kMatchConfigPath, "application/xml", config);
    }
    http_->onRequest = [this](const QString &path, bool served) {
        if (path == QLatin1Char('/') + kMatchConfigPath)
            report_(QStringLiteral("match config fetched"));
        else if (served)
            report_(QStringLiteral("web page %1").arg(path));
        else if (path.startsWith(QLatin1String("/match/")))
            report_(QStringLiteral("match config not-found"));
        else // what a browser asks for beside a page, such as its icon
            report_(QStringLiteral("web page not-found"));
    };
    return http_->listen();
}

QString TableServices::webPageUrl() const
{
    return http_ ? http_->url(kWebPagePath) : QString();
}

int32_t TableServices::serverNow() const
{
    // The client shows the server's clock as it is: the local wall time.
    const QDateTime now = QDateTime::currentDateTime();
    return int32_t(now.toSecsSinceEpoch() + now.offsetFromUtc());
}

QString TableServices::name(int seat) const
{
    return players_[size_t(seat)].display;
}

void TableServices::loggedIn()
{
    if (on_.shop)
        sendGoods();
    if (on_.match && http_) {
        // The heat under way began a little before the first login.
        if (heatStart_ == 0)
            heatStart_ = serverNow() - 120;
        const QString url = http_->url(kMatchConfigPath);
        send_(MatchConfigRecord(configMd5_, url, 200));
        send_(MatchListRecord({{kMatchId, heatStart_, kHeatSeconds, 1}}));
        send_(MyHeatsRecord({{kMatchId, heatStart_, heatPlaying_}}));
        // The player is one of those signed up for the heat.
        send_(SignCountRecord(kMatchId, heatStart_, kSignedUp, 0));
        send_(ServerTimeRecord(serverNow()));
        report_(QStringLiteral("match announced %1").arg(url));
    }
}

void TableServices::sendGoods()
{
    const std::vector<OwnedGoods> goods = {{kCigarettes, cigarettes_}, {1, 5}, {2, 3}};
    send_(GoodsRecord(goods));
    report_(QStringLiteral("goods %1").arg(GoodsText(goods)));
}

void TableServices::sendPool()
{
    send_(PrizePoolRecord(pool_));
    report_(QStringLiteral("pool %1").arg(pool_));
}

std::vector<TableServices::Ranked> TableServices::ranking() const
{
    std::vector<Ranked> r;
    for (int k = 0; k < kSeats; ++k)
        r.push_back(
            {k, name(k),
             int32_t(std::clamp<int64_t>(kHeatBase + heatScore_[size_t(k)], 0, INT32_MAX))});
    for (const FieldPlayer &f : kField)
        r.push_back({-1, QString::fromUtf8(f.name), f.score});
    // Equal scores: the seats of this table first, in seat order.
    std::stable_sort(r.begin(), r.end(),
                     [](const Ranked &a, const Ranked &b) { return a.score > b.score; });
    return r;
}

int TableServices::placeOf(int seat) const
{
    const std::vector<Ranked> r = ranking();
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].seat == seat)
            return int(i) + 1;
    return 0;
}

bool TableServices::sendStanding()
{
    if (!on_.match)
        return false;
    const std::vector<Ranked> r = ranking();
    std::vector<SeatStanding> seats;
    QStringList shown;
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i].seat < 0)
            continue;
        seats.push_back({players_[size_t(r[i].seat)].account, r[i].score, int32_t(i) + 1});
        shown << QStringLiteral("%1:%2:%3").arg(r[i].seat).arg(r[i].score).arg(i + 1);
    }
    std::sort(shown.begin(), shown.end());
    send_(MatchTableRecord(kFirstPrizeGold, seats));
    report_(QStringLiteral("match standing %1").arg(shown.join(QLatin1Char(' '))));
    return true;
}

void TableServices::sendRanking()
{
    const std::vector<Ranked> r = ranking();
    for (size_t first = 0; first < r.size(); first += kRankingPage) {
        std::vector<RankEntry> page;
        for (size_t i = first; i < std::min(r.size(), first + kRankingPage); ++i)
            page.push_back({r[i].name, r[i].score});
        send_(RankingRecord(kMatchId, heatStart_, int(first) + 1, page));
        report_(QStringLiteral("match ranking %1 %2").arg(first + 1).arg(page.size()));
    }
}

void TableServices::dealt(int /*hand*/)
{
    // A prize still due (the player never asked to start) is drawn before the hand goes on.
    drawDuePrize();
    saidThisHand_ = false;
    if (!on_.match)
        return;
    if (!heatPlaying_) {
        heatPlaying_ = true;
        send_(HeatStateRecord(kMatchId, heatStart_, 1, QString()));
        report_(QStringLiteral("match heat-start"));
    }
    send_(ServerTimeRecord(serverNow()));
    report_(QStringLiteral("match clock"));
}

void TableServices::computerMoved(int seat)
{
    if (seat == kClient)
        return;
    if (on_.chat && !saidThisHand_) {
        // Every hand one computer player says something early on; more now and then.
        saidThisHand_ = true;
        say(seat);
    } else if (on_.chat && rng_.below(kChatOdds) == 0) {
        say(seat);
    }
    if (on_.props && rng_.below(kPropOdds) == 0) {
        int to = rng_.below(kSeats - 1);
        if (to >= seat)
            ++to;
        const int prop = 1 + rng_.below(5);
        send_(PropUseRecord(seat, to, prop));
        report_(QStringLiteral("props use %1 %2 %3").arg(seat).arg(to).arg(prop));
    }
}

void TableServices::say(int seat)
{
    const QString &account = players_[size_t(seat)].account;
    if (rng_.below(3) == 0) {
        const int emoticon = 1 + rng_.below(18);
        send_(EmoticonRecord(seat, account, emoticon));
        report_(QStringLiteral("chat %1 3").arg(seat));
        return;
    }
    const int list = 1 + rng_.below(2);
    const QStringList phrases = StandInPhrases(list);
    const int index = rng_.below(int(phrases.size()));
    send_(PhraseRecord(seat, account, list, index,
                       name(seat) + QStringLiteral("说道: ") + phrases.at(index)));
    report_(QStringLiteral("chat %1 %2").arg(seat).arg(list));
}

void TableServices::beforeResult(const Settlement &s)
{
    if (!on_.props)
        return;
    // The winner opens two chests, one other seat one; their gold is the seats' own.
    std::array<uint8_t, kSeats> chests{};
    chests[size_t(s.winner)] = 2;
    int other = rng_.below(kSeats - 1);
    if (other >= s.winner)
        ++other;
    chests[size_t(other)] = 1;
    std::array<int32_t, kSeats> gold{};
    QStringList golds, counts;
    for (size_t k = 0; k < size_t(kSeats); ++k) {
        const int c = chests[k];
        gold[k] = kChestGold * c * (c + 1) / 2;
        game_.AddGold(int(k), gold[k]);
        golds << QString::number(gold[k]);
        counts << QString::number(c);
    }
    send_(PropScoreRecord(gold, chests));
    report_(QStringLiteral("props scores %1 chests %2")
                .arg(golds.join(QLatin1Char(' ')), counts.join(QLatin1Char(' '))));
}

void TableServices::afterResult(const Settlement &s, int hand)
{
    if (on_.shop) {
        // A share of every stake goes into the pool; after every other hand somebody draws a
        // prize from it once the player is ready again (drawDuePrize).
        pool_ += 100 * s.beishu + rng_.below(500);
        sendPool();
        prizeDue_ = hand % 2 == 1;
        if (!prizeDue_) {
            send_(ShopNoticeRecord(QStringLiteral("商城香烟特价：点燃香烟，赢家参加奖池抽奖！")));
            report_(QStringLiteral("goods notice"));
        }
    }
    if (!on_.match || !heatPlaying_)
        return;
    for (size_t k = 0; k < size_t(kSeats); ++k)
        heatScore_[k] += s.amounts[k];
    ++heatHands_;
    const int place = placeOf(kClient);
    const int32_t score = ranking()[size_t(place - 1)].score;
    const bool final = heatHands_ >= kHandsPerHeat;
    send_(PlaceRecord(kMatchId, heatStart_, place, score, final));
    report_(QStringLiteral("match %1 %2 %3")
                .arg(final ? QStringLiteral("final") : QStringLiteral("place"))
                .arg(place)
                .arg(score));
    if (final)
        endHeat();
}

void TableServices::drawDuePrize()
{
    if (std::exchange(prizeDue_, false))
        drawPrize();
}

void TableServices::drawPrize()
{
    // A computer player draws the prize: the pool pays it into that seat's gold, the ticker
    // announces it and the prize ranking lists it.
    const int winner = 1 + rng_.below(kSeats - 1);
    const int prize = int(std::min<int64_t>(1000 + 100 * rng_.below(80), pool_));
    pool_ -= prize;
    const int64_t paid = game_.AddGold(winner, prize);
    send_(SeatGoldRecord(players_[size_t(winner)].account, paid));
    sendPool();
    send_(PrizeNoticeRecord(
        QStringLiteral("XX游戏XX恭喜%1在奖池抽奖中获得%2金币！").arg(name(winner)).arg(prize)));
    report_(
        QStringLiteral("pool notice %1 %2 gold %3").arg(winner).arg(prize).arg(game_.gold(winner)));

    PrizeWinnerEntry w;
    w.id = ++lastPrizeId_;
    w.player = name(winner);
    // The ranking counts its times from 08:00 on the first day; it shows the table's clock.
    w.time = serverNow() - 8 * 3600;
    w.room = QStringLiteral("新手房 1");
    w.tickets = int16_t(1 + rng_.below(9));
    w.gold = prize;
    w.kind = kPoolPrizeKind;
    prizeWinners_.insert(prizeWinners_.begin(), w);
    // The client learns of the new winner at once, and keeps it with those it has.
    send_(PrizeListRecord({w}));
    report_(QStringLiteral("pool ranking 1"));
}

void TableServices::endHeat()
{
    const Ranked champion = ranking().front();
    const int32_t ended = heatStart_;
    send_(HeatStateRecord(kMatchId, ended, 2, QString()));
    // The next heat starts with the next hand; the player stays signed up.
    heatStart_ = serverNow() + 5;
    send_(NextHeatRecord(kMatchId, heatStart_, kHeatSeconds));
    send_(ChampionRecord(kMatchId, ended, champion.name,
                         QStringLiteral("%1金币+20根香烟").arg(kFirstPrizeGold)));
    send_(SignUpRecord(kMatchId, heatStart_, kSignedUp, 1,
                       QStringLiteral("您已报名参加下一场比赛。")));
    report_(
        QStringLiteral("match champion %1")
            .arg(champion.seat >= 0 ? QString::number(champion.seat) : QStringLiteral("other")));
    heatScore_ = {};
    heatHands_ = 0;
    heatPlaying_ = false;
}

bool TableServices::handle(const GameMsg &msg)
{
    switch (msg.cmd()) {
    case 93:
        if (on_.shop)
            purchase(msg);
        return true;
    case 94:
        // The winners newer than the newest one the client holds (0: it holds none).
        if (on_.shop)
            sendPrizeRanking(int32_t(msg.le32(16)));
        return true;
    case 95:
        if (on_.shop)
            sendPool();
        return true;
    case 79:
        // The ranking of the running heat, page by page.
        if (on_.match && msg.le32(16) == uint32_t(kMatchId))
            sendRanking();
        return true;
    case cmd::CMD_PROP:
        // The player's prop, from the plug-in: the table shows it aimed at a computer player.
        if (on_.props) {
            const int to = 1 + rng_.below(kSeats - 1);
            const int prop = msg[18] >= 1 && msg[18] <= 5 ? msg[18] : 1;
            send_(PropUseRecord(kClient, to, prop));
            report_(QStringLiteral("props use %1 %2 %3").arg(kClient).arg(to).arg(prop));
        }
        return true;
    default:
        return msg.cmd() >= cmd::CMD_PROP_INFO && msg.cmd() <= cmd::CMD_MATCH_LAST &&
               msg.cmd() != cmd::CMD_MATCH_TABLE;
    }
}

void TableServices::purchase(const GameMsg &msg)
{
    const uint8_t type = msg[16];
    const uint32_t goods = msg.le32(17), count = msg.le32(21);
    if (type == 3) { // the chips brought to the table
        report_(QStringLiteral("goods chips %1").arg(std::min<uint32_t>(count, cigarettes_)));
        return;
    }
    if (type != 2 || goods != kCigarettes || count == 0 || count > 9999) {
        report_(QStringLiteral("goods refused %1").arg(type));
        send_(ShopNoticeRecord(QStringLiteral("购买失败，请稍后再试。")));
        return;
    }
    const int64_t cost = int64_t(count) * kCigarettePrice;
    if (game_.gold(kClient) < cost) {
        report_(QStringLiteral("goods refused %1").arg(type));
        send_(ShopNoticeRecord(QStringLiteral("购买失败：金币不足。")));
        return;
    }
    cigarettes_ += count;
    send_(GoodsCountRecord(kCigarettes, cigarettes_));
    send_(ShopNoticeRecord(QStringLiteral("购买成功：香烟%1根。").arg(count)));
    report_(QStringLiteral("goods buy %1 %2").arg(kCigarettes).arg(count));
    charge(cost, QStringLiteral("buy"), QStringLiteral("购买香烟%1根，花费%d金币。").arg(count));
}

void TableServices::emoticonShown()
{
    // The client has said what it costs already.
    charge(kEmoticonPrice, QStringLiteral("emoticon"), QString());
}

void TableServices::charge(int64_t cost, const QString &what, const QString &text)
{
    const int64_t taken = -game_.AddGold(kClient, -cost);
    send_(OwnGoldRecord(-taken, text));
    report_(
        QStringLiteral("goods charge %1 %2 gold %3").arg(what).arg(taken).arg(game_.gold(kClient)));
}

void TableServices::sendPrizeRanking(int32_t after)
{
    // Newest first, no more than the client shows, as many a record as fit.
    std::vector<PrizeWinnerEntry> newer;
    for (const PrizeWinnerEntry &w : prizeWinners_)
        if (w.id > after && newer.size() < kPrizeRankingRows)
            newer.push_back(w);
    size_t sent = 0;
    do {
        size_t taken = 0;
        send_(PrizeListRecord({newer.begin() + qsizetype(sent), newer.end()}, &taken));
        sent += taken;
        if (taken == 0)
            break;
    } while (sent < newer.size());
    report_(QStringLiteral("pool ranking %1").arg(sent));
}

} // namespace quorvane::server
