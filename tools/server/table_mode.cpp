#include "table_mode.h"

#include "table_players.h"

#include <QHostAddress>
#include <QStringList>
#include <utility>

namespace quorvane::server {

namespace {

constexpr int kClient = 0;
constexpr uint32_t kClientUserId = 1001;
constexpr uint8_t kSession[2] = {0x51, 0x56};
constexpr int kClientGraceMs = 10000; // beyond the client's own clock before the table moves
// After a result two computer players get ready one after the other, each 1.5 to 3.5 s after
// the one before; the third only 0.8 to 2 s after the player, since the client locks its
// start button once the three other seats are ready, leaving the player to its countdown.
constexpr int kReadyMs = 1500;
constexpr int kReadySpreadMs = 2000;
constexpr int kLastReadyMs = 800;
constexpr int kLastReadySpreadMs = 1200;
constexpr int kSeatChangeMs = 3000;       // the seat-change show before the next deal
constexpr int kMaxMoves = 4 * kWallTiles; // a hand played out ends well before this

std::array<int64_t, kSeats> Gold(const std::array<TablePlayer, kSeats> &players)
{
    std::array<int64_t, kSeats> gold{};
    for (size_t s = 0; s < gold.size(); ++s)
        gold[s] = players[s].gold;
    return gold;
}

ClaimedPlay Claim(const Play &play, uint8_t wild)
{
    ClaimedPlay c;
    c.type = play.type;
    for (const PlayedTile &t : play.tiles) {
        c.ids.push_back(t.id);
        if (t.code == wild)
            c.wildAs.push_back(t.as);
    }
    return c;
}

} // namespace

TableServer::TableServer(const TableOptions &options, Report report, QObject *parent)
    : QObject(parent), options_(options), report_(std::move(report)), players_(StandInPlayers()),
      game_(options.seed, Gold(players_)),
      services_(
          options.services, options.seed, players_, game_, [this](const GameMsg &m) { send(m); },
          [this](const QString &line) { report_(line); }),
      readyRng_(options.seed ^ 0x4EAD'7135ull)
{
    holdSeat_.setSingleShot(true);
    connect(&holdSeat_, &QTimer::timeout, this, [this] {
        report_(QStringLiteral("closed"));
        end(0);
    });
    firstHand_.setSingleShot(true);
    think_.setSingleShot(true);
    clientLimit_.setSingleShot(true);
    connect(&firstHand_, &QTimer::timeout, this, &TableServer::countdownOrDeal);
    countdown_.setSingleShot(true);
    connect(&countdown_, &QTimer::timeout, this, [this] {
        if (ended_)
            return;
        send(CountdownEndRecord());
        startHand();
    });
    connect(&think_, &QTimer::timeout, this, &TableServer::computerMove);
    connect(&clientLimit_, &QTimer::timeout, this, &TableServer::clientTimedOut);
    connect(&server_, &QTcpServer::newConnection, this, &TableServer::onNewConnection);
}

int TableServer::clientSeconds() const
{
    return std::clamp((options_.turnMs + 999) / 1000, 2, 255);
}

int TableServer::thinkMs() const
{
    return std::clamp(options_.turnMs / 4, 1, 1500);
}

bool TableServer::start()
{
    if (!services_.start() || !server_.listen(QHostAddress::LocalHost, options_.port))
        return false;
    report_(QStringLiteral("listening 127.0.0.1 %1").arg(server_.serverPort()));
    report_(QStringLiteral("table seed %1 hands %2 turn-ms %3")
                .arg(options_.seed)
                .arg(options_.hands)
                .arg(options_.turnMs));
    const ServiceSwitches &on = options_.services;
    QStringList services;
    for (const auto &[word, used] : {std::pair{"props", on.props}, std::pair{"shop", on.shop},
                                     std::pair{"match", on.match}, std::pair{"chat", on.chat}})
        if (used)
            services << QLatin1String(word);
    report_(
        QStringLiteral("services %1")
            .arg(services.isEmpty() ? QStringLiteral("none") : services.join(QLatin1Char(' '))));
    return true;
}

void TableServer::onNewConnection()
{
    while (QTcpSocket *incoming = server_.nextPendingConnection()) {
        // A client that connects again replaces its old connection.
        if (socket_ && !ended_ && loggedIn_ && seatKept())
            keepSeat();
        if (socket_ || ended_) {
            // One client at a time.
            incoming->abort();
            incoming->deleteLater();
            continue;
        }
        socket_ = incoming;
        connect(incoming, &QTcpSocket::readyRead, this, &TableServer::onReadyRead);
        connect(incoming, &QTcpSocket::disconnected, this, &TableServer::onDisconnected);
    }
}

void TableServer::onReadyRead()
{
    if (!socket_)
        return;
    buffer_ += socket_->readAll();
    while (!ended_ && buffer_.size() >= qsizetype(kGameMsgSize)) {
        GameMsg msg;
        std::copy(buffer_.begin(), buffer_.begin() + qsizetype(kGameMsgSize), msg.b.begin());
        buffer_.remove(0, qsizetype(kGameMsgSize));
        handle(msg);
    }
}

void TableServer::onDisconnected()
{
    if (ended_)
        return;
    if (loggedIn_ && seatKept()) {
        keepSeat();
        return;
    }
    report_(QStringLiteral("closed"));
    end(0);
}

bool TableServer::seatKept() const
{
    const bool handsLeft = options_.hands <= 0 || handsPlayed_ < options_.hands;
    return options_.holdSeatMs > 0 && (game_.inHand() || handsLeft);
}

void TableServer::keepSeat()
{
    if (QTcpSocket *s = socket_) {
        socket_ = nullptr;
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    buffer_.clear();
    loggedIn_ = false;
    away_ = true;
    // The hand waits for the player, and no hand is dealt without it.
    think_.stop();
    clientLimit_.stop();
    firstHand_.stop();
    holdSeat_.start(options_.holdSeatMs);
    report_(QStringLiteral("dropped %1").arg(kClient));
}

void TableServer::comeBack(bool reconnectRequest)
{
    holdSeat_.stop();
    away_ = false;
    loggedIn_ = true;
    if (!reconnectRequest) {
        // A new login may come from a client that left the table and cleared its hand, or
        // from one that still shows it: either way it gets a seat at the next hand, after
        // this hand's result.
        report_(QStringLiteral("back %1 next-hand").arg(kClient));
        send(LoginAnswerRecord(services_.webPageUrl()));
        sendUserList();
        services_.loggedIn();
        if (game_.inHand()) {
            playOut();
            endHand(false);
        } else {
            // Between hands it asks to start again, as its table says, within 15 s.
            ready_[kClient] = false;
            firstHand_.start(std::max(0, options_.firstHandMs - std::max(0, options_.countdownMs)));
        }
        return;
    }
    report_(QStringLiteral("back %1").arg(kClient));
    send(ReconnectStateRecord(true));
    if (!game_.inHand()) {
        // Everybody got ready while the player was away: the deal that waited for it.
        if (std::all_of(ready_.begin(), ready_.end(), [](bool r) { return r; }))
            countdownOrDeal();
        return;
    }
    // Whose turn it is, on a fresh tag; the client still holds its tiles and the trick.
    const int turn = game_.turn();
    const uint8_t tag = nextTag();
    send(SeatPlayRecord((turn + kSeats - 1) % kSeats, nullptr, turn, game_.leading(), tag,
                        clientSeconds()));
    beginTurn(turn, tag);
}

void TableServer::playOut()
{
    think_.stop();
    clientLimit_.stop();
    for (int n = 0; n < kMaxMoves && game_.inHand(); ++n) {
        const int seat = game_.turn();
        std::optional<Play> play;
        // The client's seat passes when it may, the others as they always play.
        if (seat != kClient || game_.CheckPass(kClient))
            play = game_.ChooseMove(seat);
        const Outcome out = play ? game_.ApplyPlay(seat, *play) : game_.ApplyPass(seat);
        if (play)
            report_(
                QStringLiteral("play %1 %2 %3").arg(seat).arg(play->type).arg(TilesText(*play)));
        else
            report_(QStringLiteral("pass %1").arg(seat));
        if (out.handOver)
            return;
    }
}

void TableServer::end(int code)
{
    if (ended_)
        return;
    ended_ = true;
    firstHand_.stop();
    countdown_.stop();
    think_.stop();
    clientLimit_.stop();
    holdSeat_.stop();
    if (QTcpSocket *s = socket_) {
        socket_ = nullptr;
        s->disconnect(this);
        s->flush();
        s->disconnectFromHost();
        s->deleteLater();
    }
    Q_EMIT finished(code);
}

void TableServer::send(GameMsg msg)
{
    if (!socket_)
        return;
    msg[msg::kSession] = kSession[0];
    msg[msg::kSession + 1] = kSession[1];
    socket_->write(reinterpret_cast<const char *>(msg.data()), qint64(msg.size()));
    socket_->flush();
}

void TableServer::handle(const GameMsg &msg)
{
    switch (msg.cmd()) {
    case cmd::CMD_LOGIN:
        if (away_)
            comeBack(false);
        else
            login(msg);
        return;
    case cmd::CMD_RECONNECT:
        // The credential (bytes 32 on) is never read.
        if (away_) {
            report_(QStringLiteral("reconnect %1").arg(kClient));
            comeBack(true);
        } else if (!loggedIn_) {
            // No seat is kept for it: the reconnection fails.
            report_(QStringLiteral("reconnect-refused %1").arg(kClient));
            send(ReconnectStateRecord(false));
        }
        return;
    case cmd::CMD_LEAVE:
        if (!loggedIn_)
            return;
        if (msg[15] == 1) {
            startRequest();
            return;
        }
        report_(QStringLiteral("leave %1").arg(kClient));
        end(0);
        return;
    case cmd::CMD_ACTION:
        if (loggedIn_)
            action(msg);
        return;
    case cmd::CMD_CHAT:
        if (!loggedIn_)
            return;
        // The table hears it: the record goes back as every seat would get it.
        report_(QStringLiteral("chat %1 %2").arg(kClient).arg(msg[9]));
        send(msg);
        if (msg[9] == 3)
            services_.emoticonShown();
        return;
    default:
        // Keep-alive needs no answer; the services take theirs.
        if (loggedIn_)
            services_.handle(msg);
        return;
    }
}

void TableServer::login(const GameMsg &msg)
{
    if (loggedIn_)
        return;
    loggedIn_ = true;
    // The name only; the credential (bytes 32 on) is never read.
    const QString name = PrintableField(msg, 16, 16);
    if (!name.isEmpty()) {
        players_[kClient].account = name;
        players_[kClient].display = name;
    }
    report_(QStringLiteral("login %1").arg(name));
    send(LoginAnswerRecord(services_.webPageUrl()));
    ready_ = {false, true, true, true};
    sendUserList();
    services_.loggedIn();
    // The client tells the player that the game starts within these seconds.
    // The first deal comes when the client says, after the countdown when there is one.
    firstHand_.start(std::max(0, options_.firstHandMs - std::max(0, options_.countdownMs)));
}

void TableServer::sendUserList()
{
    // The gold the table keeps (the hands, props and chests, and what the player spent) and
    // the hands each seat won and lost here.
    TakeFromGame(players_, game_);
    for (int k = 0; k < kSeats; ++k)
        send(UserRecord(players_[size_t(k)], k, kClient, ready_[size_t(k)],
                        options_.services.props));
}

void TableServer::startRequest()
{
    if (game_.inHand() || (options_.hands > 0 && handsPlayed_ >= options_.hands))
        return;
    setReady(kClient);
}

void TableServer::setReady(int seat)
{
    if (ready_[size_t(seat)] || game_.inHand())
        return;
    ready_[size_t(seat)] = true;
    report_(QStringLiteral("ready %1").arg(seat));
    send(ReadyRecord(players_[size_t(seat)].account));
    // The player is ready again: the client has settled the last hand.
    if (seat == kClient)
        services_.drawDuePrize();
    if (seat == kClient && waitsForClient_ > 0) {
        const int last = std::exchange(waitsForClient_, -1);
        const int round = readyRound_;
        QTimer::singleShot(kLastReadyMs + readyRng_.below(kLastReadySpreadMs), this,
                           [this, last, round] {
                               if (!ended_ && round == readyRound_)
                                   setReady(last);
                           });
    }
    if (std::all_of(ready_.begin(), ready_.end(), [](bool r) { return r; }))
        countdownOrDeal();
}

void TableServer::countdownOrDeal()
{
    firstHand_.stop();
    if (seatChangeDue_ && !ended_ && !game_.inHand()) {
        // The client's seat-change show runs until the seats are listed again at the deal.
        seatChangeDue_ = false;
        const int round = readyRound_;
        QTimer::singleShot(kSeatChangeMs, this, [this, round] {
            if (!ended_ && round == readyRound_)
                countdownOrDeal();
        });
        return;
    }
    if (options_.countdownMs <= 0) {
        startHand();
        return;
    }
    // The table's start countdown, then the deal.
    if (ended_ || countdown_.isActive() || game_.inHand() ||
        (options_.hands > 0 && handsPlayed_ >= options_.hands))
        return;
    report_(QStringLiteral("countdown"));
    send(CountdownRecord());
    countdown_.start(options_.countdownMs);
}

uint8_t TableServer::nextTag()
{
    tag_ = uint8_t(tag_ % 255 + 1);
    return tag_;
}

void TableServer::startHand()
{
    firstHand_.stop();
    if (ended_ || away_ || game_.inHand() || (options_.hands > 0 && handsPlayed_ >= options_.hands))
        return;
    // The seats' tournament standing comes with the seats listed again, before the deal.
    if (services_.sendStanding())
        sendUserList();
    ++readyRound_;
    ready_ = {};
    waitsForClient_ = -1;
    game_.Deal();
    report_(QStringLiteral("deal %1 banker %2 wild %3 shown %4")
                .arg(game_.handNumber())
                .arg(game_.banker())
                .arg(game_.wild(), 0, 16)
                .arg(game_.shown(), 0, 16));
    send(BankerRecord(game_.banker(), game_.dice()));
    send(DealRecord(kClient, game_.wild(), game_.shown(), game_.hand(kClient), kClientUserId));
    services_.dealt(game_.handNumber());
    // The seat before the banker hands the banker the first turn of a new trick.
    const uint8_t tag = nextTag();
    send(SeatPlayRecord((game_.banker() + kSeats - 1) % kSeats, nullptr, game_.banker(), true, tag,
                        clientSeconds()));
    beginTurn(game_.banker(), tag);
}

void TableServer::move(int seat, const Play *play, const Outcome &outcome)
{
    if (play)
        report_(QStringLiteral("play %1 %2 %3").arg(seat).arg(play->type).arg(TilesText(*play)));
    else
        report_(QStringLiteral("pass %1").arg(seat));
    const uint8_t tag = nextTag();
    send(SeatPlayRecord(seat, play, outcome.next, outcome.newTrick, tag, clientSeconds()));
    if (outcome.handOver)
        endHand();
    else
        beginTurn(outcome.next, tag);
}

void TableServer::beginTurn(int seat, uint8_t tag)
{
    think_.stop();
    clientLimit_.stop();
    if (seat == kClient) {
        clientTag_ = tag;
        clientLimit_.start(clientSeconds() * 1000 + kClientGraceMs);
    } else {
        think_.start(thinkMs());
    }
}

void TableServer::computerMove()
{
    const int seat = game_.turn();
    if (ended_ || away_ || !game_.inHand() || seat == kClient)
        return;
    services_.computerMoved(seat);
    if (const auto chosen = game_.ChooseMove(seat)) {
        const TableGame::Checked checked = game_.Check(seat, Claim(*chosen, game_.wild()));
        // The engine's own choice passes its own check; the chosen tiles stand otherwise.
        const Play play = checked.play ? *checked.play : *chosen;
        const Outcome out = game_.ApplyPlay(seat, play);
        move(seat, &play, out);
        return;
    }
    const Outcome out = game_.ApplyPass(seat);
    move(seat, nullptr, out);
}

void TableServer::clientTimedOut()
{
    if (ended_ || away_ || !game_.inHand() || game_.turn() != kClient)
        return;
    report_(QStringLiteral("timeout %1").arg(kClient));
    if (!game_.CheckPass(kClient)) {
        const Outcome out = game_.ApplyPass(kClient);
        move(kClient, nullptr, out);
        return;
    }
    if (const auto play = game_.ChooseMove(kClient)) {
        const Outcome out = game_.ApplyPlay(kClient, *play);
        move(kClient, &*play, out);
    }
}

void TableServer::action(const GameMsg &msg)
{
    const auto decoded = DecodeAction(msg);
    const auto refuse = [this](Refusal r) {
        report_(QStringLiteral("refused %1 %2").arg(kClient).arg(QLatin1String(RefusalWord(r))));
    };
    if (!decoded) {
        refuse(Refusal::BadRecord);
        return;
    }
    // A record for an earlier turn (its tag is that turn's) is not this turn's move.
    if (!game_.inHand() || game_.turn() != kClient || decoded->tag != clientTag_) {
        refuse(Refusal::NotYourTurn);
        return;
    }
    if (decoded->pass) {
        if (const auto r = game_.CheckPass(kClient)) {
            refuse(*r);
            return;
        }
        clientLimit_.stop();
        const Outcome out = game_.ApplyPass(kClient);
        move(kClient, nullptr, out);
        return;
    }
    const TableGame::Checked checked = game_.Check(kClient, decoded->play);
    if (!checked.play) {
        refuse(checked.refusal);
        return;
    }
    clientLimit_.stop();
    const Outcome out = game_.ApplyPlay(kClient, *checked.play);
    move(kClient, &*checked.play, out);
}

void TableServer::endHand(bool reveal)
{
    think_.stop();
    clientLimit_.stop();
    // The computers' remaining tiles, two hands a record; the client knows its own.
    std::vector<int> shown;
    for (int s = 1; s < kSeats && reveal; ++s)
        if (!game_.hand(s).empty())
            shown.push_back(s);
    for (size_t i = 0; i < shown.size(); i += 2) {
        const bool two = i + 1 < shown.size();
        send(RevealRecord(shown[i], game_.hand(shown[i]), two ? shown[i + 1] : 0,
                          two ? &game_.hand(shown[i + 1]) : nullptr));
    }
    const Settlement s = game_.Settle();
    std::array<int, kSeats> levels{};
    for (int k = 0; k < kSeats; ++k)
        levels[size_t(k)] = players_[size_t(k)].levelNumber;
    AddToPoints(players_, s);
    services_.beforeResult(s);
    send(ResultRecord(s, levels));
    ++handsPlayed_;
    report_(QStringLiteral("result %1 %2 %3 %4 %5 gold %6 %7 %8 %9")
                .arg(game_.handNumber())
                .arg(s.amounts[0])
                .arg(s.amounts[1])
                .arg(s.amounts[2])
                .arg(s.amounts[3])
                .arg(game_.gold(0))
                .arg(game_.gold(1))
                .arg(game_.gold(2))
                .arg(game_.gold(3)));
    services_.afterResult(s, game_.handNumber());
    if (options_.hands > 0 && handsPlayed_ >= options_.hands)
        return;
    send(SeatChangeRecord());
    seatChangeDue_ = true;
    report_(QStringLiteral("seat-change"));
    // Two computers get ready one after the other, the third once the client has asked to
    // start (setReady); which seat waits changes from hand to hand.
    waitsForClient_ = 1 + readyRng_.below(kSeats - 1);
    const int round = readyRound_;
    int at = 0;
    for (int k = 1; k < kSeats; ++k) {
        if (k == waitsForClient_)
            continue;
        at += kReadyMs + readyRng_.below(kReadySpreadMs);
        QTimer::singleShot(at, this, [this, k, round] {
            if (!ended_ && round == readyRound_)
                setReady(k);
        });
    }
}

} // namespace quorvane::server
