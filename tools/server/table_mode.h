#pragma once

#include "table_game.h"
#include "table_records.h"
#include "table_services.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

// The stand-in server's table mode: one four-seat table on 127.0.0.1 where the client sits
// at seat 0 with three computer players. It answers the login, lists the players, deals
// when everybody is ready (the first hand at the latest when the 15 seconds the client
// announces have passed), runs the turns, checks the client's plays with the rules engine,
// settles, and reports one line per event:
//
//   listening 127.0.0.1 PORT      first
//   table seed S hands K turn-ms T
//   login NAME                    never the credential
//   ready SEAT
//   countdown                     everybody is ready; the hand follows the countdown
//   deal HAND banker SEAT wild CODE shown CODE
//   play SEAT TYPE TILES          tiles as hexadecimal codes, a wild tile as code>stands-for
//   pass SEAT
//   refused SEAT REASON           the play or pass was not applied
//   timeout SEAT                  the table moved for a client whose turn ran out
//   result HAND A0 A1 A2 A3 gold G0 G1 G2 G3   gold change per seat, summing to 0, and
//                                 each seat's gold after the hand (props and chests in)
//   chat SEAT KIND                the client's chat, or a computer player's (table_services.h)
//   props ... goods ... pool ... match ...   the services' events (table_services.h)
//   dropped 0                     the connection went away during a hand (or between hands
//                                 while more are to come): the seat is kept
//   back 0                        the client came back to its kept seat by a reconnect
//                                 request; the hand goes on
//   back 0 next-hand              it came back by a new login: it has no hand to go on with,
//                                 so the table plays the hand out for it at once (the
//                                 plays are logged, not sent) and seats it at the next hand
//   seat-change                   after a result: a seat change is due, so the client's
//                                 seat-change show runs while the next deal waits a little
//   leave SEAT                    the client left; the table ends
//   closed                        the connection went away (or the kept seat's time ran
//                                 out); the table ends
namespace quorvane::server {

struct TableOptions
{
    uint16_t port = 0;
    uint64_t seed = 1;
    int hands = 0;           // 0: no limit
    int turnMs = 15000;      // the client's turn; the computers think a quarter of it (<= 1.5 s)
    int firstHandMs = 15000; // the first hand is dealt at the latest this long after seating
    int countdownMs = 0;     // the start countdown shown once everybody is ready (0: none)
    int holdSeatMs = 60000;  // how long a seat is kept when the connection drops in a hand
    ServiceSwitches services;
};

class TableServer : public QObject
{
    Q_OBJECT
public:
    using Report = std::function<void(const QString &line)>;
    TableServer(const TableOptions &options, Report report, QObject *parent = nullptr);

    bool start();
    uint16_t port() const { return server_.serverPort(); }

    // Seconds on the client's clock, and the computers' thinking time.
    int clientSeconds() const;
    int thinkMs() const;

Q_SIGNALS:
    // The table ended (the client left or the connection closed).
    void finished(int code);

private:
    void onNewConnection();
    void onReadyRead();
    void onDisconnected();
    void handle(const GameMsg &msg);
    void login(const GameMsg &msg);
    void sendUserList();
    // Whether a connection that goes away keeps the player's seat: during a hand, and
    // between hands while more are to come.
    bool seatKept() const;
    // The connection went away: the seat is kept and the hand (or the next deal) waits.
    void keepSeat();
    // The client is back at its kept seat (by a reconnect request or a new login).
    void comeBack(bool reconnectRequest);
    // Plays the rest of the hand at once, the client's seat as on a time-out, unsent.
    void playOut();
    void startRequest();
    void action(const GameMsg &msg);
    void send(GameMsg msg);

    void setReady(int seat);
    // Everybody is ready, or the first hand is due: the countdown when there is one, the deal.
    void countdownOrDeal();
    void startHand();
    uint8_t nextTag();
    // Reports and sends a move and hands the turn on.
    void move(int seat, const Play *play, const Outcome &outcome);
    void beginTurn(int seat, uint8_t tag);
    void computerMove();
    void clientTimedOut();
    // The hand is over: the computers' tiles shown (unless `reveal` is false), the prop
    // scores and the result.
    void endHand(bool reveal = true);
    void end(int code);

    TableOptions options_;
    Report report_;
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    QByteArray buffer_;
    std::array<TablePlayer, kSeats> players_;
    TableGame game_;
    std::array<bool, kSeats> ready_{};
    TableServices services_;
    bool loggedIn_ = false;
    bool away_ = false; // the seat is kept for a client whose connection dropped
    bool ended_ = false;
    int handsPlayed_ = 0;
    uint8_t tag_ = 0;
    uint8_t clientTag_ = 0;
    Rng readyRng_;               // how long the computers take to get ready
    int readyRound_ = 0;         // invalidates the computers' ready notices of an earlier round
    int waitsForClient_ = -1;    // the computer that gets ready only after the client
    bool seatChangeDue_ = false; // announced after a result: the next deal waits for its show
    QTimer firstHand_;
    QTimer countdown_;
    QTimer think_;
    QTimer clientLimit_;
    QTimer holdSeat_;
};

} // namespace quorvane::server
