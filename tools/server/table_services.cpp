#include "table_services.h"

#include "core/md5.h"
#include "stand_in_phrases.h"

#include <QDateTime>
#include <QStringList>

namespace quorvane::server {

namespace {

constexpr int kClient = 0;
constexpr uint16_t kCigarettes = 3; // the goods the prize draw and the shop's purchase use
constexpr int kHeatSeconds = 3600;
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

// Places by score, highest first; equal scores share the better place.
std::array<int, kSeats> Places(const std::array<int64_t, kSeats> &score)
{
    std::array<int, kSeats> place{};
    for (int s = 0; s < kSeats; ++s) {
        place[size_t(s)] = 1;
        for (int o = 0; o < kSeats; ++o)
            if (score[size_t(o)] > score[size_t(s)])
                ++place[size_t(s)];
    }
    return place;
}

} // namespace

TableServices::TableServices(const ServiceSwitches &on, uint64_t seed,
                             const std::array<TablePlayer, kSeats> &players, Send send,
                             Report report, QObject *parent)
    : QObject(parent), on_(on), rng_(seed ^ 0x5EC7'1CE5ull), players_(players),
      send_(std::move(send)), report_(std::move(report))
{
}

TableServices::~TableServices() = default;

bool TableServices::start()
{
    if (!on_.match)
        return true;
    const QByteArray config = StandInMatchConfig(kMatchId);
    configMd5_ = Md5OfBytes(config);
    http_ = std::make_unique<ConfigHttp>(QStringLiteral("match/quorvane-match.xml"), config);
    http_->onRequest = [this](bool served) {
        report_(served ? QStringLiteral("match config fetched")
                       : QStringLiteral("match config not-found"));
    };
    return http_->listen();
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
        heatStart_ = serverNow() - 120;
        send_(MatchConfigRecord(configMd5_, http_->url(), 200));
        send_(MatchListRecord({{kMatchId, heatStart_, kHeatSeconds, 1}}));
        send_(MyHeatsRecord({{kMatchId, heatStart_, true}}));
        send_(ServerTimeRecord(serverNow()));
        report_(QStringLiteral("match announced %1").arg(http_->url()));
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

void TableServices::dealt(int /*hand*/)
{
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
    // The winner opens two chests, one other seat one.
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
        // A share of every stake goes into the pool; now and then somebody draws a prize.
        pool_ += 100 * s.beishu + rng_.below(500);
        sendPool();
        if (hand % 2 == 1) {
            const int winner = 1 + rng_.below(kSeats - 1);
            const int prize = 1000 + 100 * rng_.below(80);
            send_(PrizeNoticeRecord(QStringLiteral("XX游戏XX恭喜%1在奖池抽奖中获得%2金币！")
                                        .arg(name(winner))
                                        .arg(prize)));
            report_(QStringLiteral("pool notice %1 %2").arg(winner).arg(prize));
        } else {
            send_(ShopNoticeRecord(QStringLiteral("商城香烟特价：点燃香烟，赢家参加奖池抽奖！")));
            report_(QStringLiteral("goods notice"));
        }
    }
    if (!on_.match || !heatPlaying_)
        return;
    for (size_t k = 0; k < size_t(kSeats); ++k)
        heatScore_[k] += s.amounts[k];
    ++heatHands_;
    const std::array<int, kSeats> places = Places(heatScore_);
    const bool final = heatHands_ >= kHandsPerHeat;
    send_(PlaceRecord(kMatchId, heatStart_, places[kClient], int32_t(heatScore_[kClient]), final));
    report_(QStringLiteral("match %1 %2 %3")
                .arg(final ? QStringLiteral("final") : QStringLiteral("place"))
                .arg(places[kClient])
                .arg(heatScore_[kClient]));
    if (final)
        endHeat();
}

void TableServices::endHeat()
{
    const std::array<int, kSeats> places = Places(heatScore_);
    int champion = 0;
    for (int k = 0; k < kSeats; ++k)
        if (places[size_t(k)] == 1) {
            champion = k;
            break;
        }
    const int32_t ended = heatStart_;
    send_(HeatStateRecord(kMatchId, ended, 2, QString()));
    // The next heat starts with the next hand; the player stays signed up.
    heatStart_ = serverNow() + 5;
    send_(NextHeatRecord(kMatchId, heatStart_, kHeatSeconds));
    send_(ChampionRecord(kMatchId, ended, name(champion), QStringLiteral("5000金币+20根香烟")));
    send_(SignUpRecord(kMatchId, heatStart_, 4, 1, QStringLiteral("您已报名参加下一场比赛。")));
    report_(QStringLiteral("match champion %1").arg(champion));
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
        if (on_.shop)
            sendPrizeRanking();
        return true;
    case 95:
        if (on_.shop)
            sendPool();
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
    cigarettes_ += count;
    send_(GoodsCountRecord(kCigarettes, cigarettes_));
    send_(ShopNoticeRecord(QStringLiteral("购买成功：香烟%1根。").arg(count)));
    report_(QStringLiteral("goods buy %1 %2").arg(kCigarettes).arg(count));
}

void TableServices::sendPrizeRanking()
{
    const int32_t now = int32_t(QDateTime::currentSecsSinceEpoch() - 8 * 3600);
    std::vector<PrizeWinnerEntry> winners;
    for (int k = 0; k < 3; ++k) {
        PrizeWinnerEntry w;
        w.id = lastPrizeId_ - k;
        w.player = name(1 + k);
        w.time = now - 600 * (k + 1);
        w.room = QStringLiteral("新手房 1");
        w.tickets = int16_t(5 + k);
        w.gold = 8000 - 2000 * k;
        w.items = {{kCigarettes, uint32_t(10 - 3 * k)}};
        w.kind = k == 0 ? 1 : 255;
        winners.push_back(w);
    }
    send_(PrizeListRecord(winners));
    report_(QStringLiteral("pool ranking %1").arg(winners.size()));
}

} // namespace quorvane::server
