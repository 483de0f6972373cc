#pragma once

#include "config_http.h"
#include "service_records.h"
#include "table_game.h"
#include "table_records.h"

#include <QObject>
#include <functional>
#include <memory>

// The stand-in table's services beside the game, each switchable: props (the prop scores
// before each result so the prop plug-in's chest show runs, now and then a computer
// player's prop), the shop (the player's goods, the prize pool, prize notices and ranking,
// purchases), a tournament (its configuration served over HTTP, the match list, the
// player's heat, the clock, places, and a champion at the end of each heat) and the
// computer players' chat (quick phrases and emoticons). Report lines start with `props`,
// `goods`, `pool`, `match` or `chat`.
namespace quorvane::server {

struct ServiceSwitches
{
    bool props = true;
    bool shop = true;
    bool match = true;
    bool chat = true;
};

class TableServices : public QObject
{
    Q_OBJECT
public:
    using Send = std::function<void(const GameMsg &)>;
    using Report = std::function<void(const QString &line)>;

    // `players` are the table's four, seat by seat; they outlive the services.
    TableServices(const ServiceSwitches &on, uint64_t seed,
                  const std::array<TablePlayer, kSeats> &players, Send send, Report report,
                  QObject *parent = nullptr);
    ~TableServices() override;

    // Starts what needs a socket (the configuration's HTTP server); false when it cannot.
    bool start();
    const ServiceSwitches &switches() const { return on_; }

    // The player logged in and the user list went out.
    void loggedIn();
    // A hand was dealt.
    void dealt(int hand);
    // A computer player moved in the hand.
    void computerMoved(int seat);
    // The hand is over: what goes before its result record, and what follows it.
    void beforeResult(const Settlement &s);
    void afterResult(const Settlement &s, int hand);
    // A record of the player's for the services; true when it was one.
    bool handle(const GameMsg &msg);

    static constexpr int kMatchId = 1;
    static constexpr int kHandsPerHeat = 2;

private:
    int32_t serverNow() const;
    QString name(int seat) const;
    void sendGoods();
    void sendPool();
    void purchase(const GameMsg &msg);
    void sendPrizeRanking();
    void say(int seat);
    void endHeat();

    ServiceSwitches on_;
    Rng rng_;
    const std::array<TablePlayer, kSeats> &players_;
    Send send_;
    Report report_;
    std::unique_ptr<ConfigHttp> http_;
    QString configMd5_;
    uint32_t cigarettes_ = 20;
    int64_t pool_ = 128800;
    int32_t heatStart_ = 0;
    int heatHands_ = 0;
    bool heatPlaying_ = true;
    std::array<int64_t, kSeats> heatScore_{};
    bool saidThisHand_ = false;
    int lastPrizeId_ = 300;
};

} // namespace quorvane::server
