#pragma once

#include "service_records.h"
#include "table_game.h"
#include "table_http.h"
#include "table_records.h"

#include <QObject>
#include <functional>
#include <memory>

// The stand-in table's services beside the game, each switchable: props (the prop scores
// before each result so the prop plug-in's chest show runs, their gold added to the seats,
// now and then a computer player's prop), the shop (the player's goods, the prize pool and
// the prizes computer players draw from it: paid into their gold, announced on the ticker
// and listed in the prize ranking; purchases charged), a tournament (its configuration served
// over HTTP, the match list and sign-up count, the player's heat, the clock, places, the
// ranking pages, the seats' standing at each deal, and a champion at the end of each heat)
// and the computer players' chat (quick phrases and emoticons). Always on: the pages of
// the table's web panels, served over HTTP, and the charge for the player's emoticons.
// Report lines start with `props`, `goods`, `pool`, `match`, `chat` or `web`.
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

    // `players` are the table's four, seat by seat, and `game` keeps their gold; both
    // outlive the services.
    TableServices(const ServiceSwitches &on, uint64_t seed,
                  const std::array<TablePlayer, kSeats> &players, TableGame &game, Send send,
                  Report report, QObject *parent = nullptr);
    ~TableServices() override;

    // Starts what needs a socket (the HTTP server); false when it cannot.
    bool start();
    const ServiceSwitches &switches() const { return on_; }
    // The address of the page of the table's first web panel, for the login answer; the
    // seat-change show's page is the same followed by ".gamead".
    QString webPageUrl() const;

    // The player logged in and the user list went out: its goods and the tournament as
    // they stand (again after a new login, since the client forgot them when it left).
    void loggedIn();
    // A hand is about to be dealt: the seats' tournament standing (47). True when it went
    // out; the client then needs the seats listed again.
    bool sendStanding();
    // A hand was dealt.
    void dealt(int hand);
    // A computer player moved in the hand.
    void computerMoved(int seat);
    // The hand is over: what goes before its result record, and what follows it.
    void beforeResult(const Settlement &s);
    void afterResult(const Settlement &s, int hand);
    // Draws the pool prize due after the last hand, if any: once the player asks to start the
    // next hand (by then the client has settled the last one, so the prize's gold never shows
    // in that hand's result sheet), or at the next deal at the latest.
    void drawDuePrize();
    // A record of the player's for the services; true when it was one.
    bool handle(const GameMsg &msg);
    // The player showed an animated emoticon, which costs gold.
    void emoticonShown();

    static constexpr int kMatchId = 1;
    static constexpr int kHandsPerHeat = 2;
    static constexpr int kHeatBase = 1000;         // every player's heat score at the heat's start
    static constexpr uint8_t kPoolPrizeKind = 1;   // a pool prize: the client keeps it on show
    static constexpr size_t kPrizeRankingRows = 9; // the winners the client keeps

    // One place of the heat's ranking: a seat of this table (0..3) or a player at another
    // table (-1), with the name shown and the heat score.
    struct Ranked
    {
        int seat = -1;
        QString name;
        int32_t score = 0;
    };
    // The running heat's ranking, best first; place = index + 1.
    std::vector<Ranked> ranking() const;

private:
    int32_t serverNow() const;
    QString name(int seat) const;
    void sendGoods();
    void sendPool();
    void purchase(const GameMsg &msg);
    // The prize winners newer than `after`, newest first.
    void sendPrizeRanking(int32_t after);
    void drawPrize();
    void sendRanking();
    // Takes `cost` gold from the player (never below 0) and tells the client.
    void charge(int64_t cost, const QString &what, const QString &text);
    int placeOf(int seat) const;
    void say(int seat);
    void endHeat();

    ServiceSwitches on_;
    Rng rng_;
    const std::array<TablePlayer, kSeats> &players_;
    TableGame &game_;
    Send send_;
    Report report_;
    std::unique_ptr<TableHttp> http_;
    QString configMd5_;
    uint32_t cigarettes_ = 20;
    int64_t pool_ = 128800;
    int32_t heatStart_ = 0;
    int heatHands_ = 0;
    bool heatPlaying_ = true;
    std::array<int64_t, kSeats> heatScore_{};
    bool saidThisHand_ = false;
    bool prizeDue_ = false;
    // The prizes drawn at this table, newest first: what the ticker announced.
    std::vector<PrizeWinnerEntry> prizeWinners_;
    int32_t lastPrizeId_ = 0;
};

} // namespace quorvane::server
