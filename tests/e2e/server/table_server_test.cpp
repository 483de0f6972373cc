// The stand-in server's table mode as its own process on 127.0.0.1, met by a test socket in
// the client's place: the login and the user list, the start request and the deal, bad plays
// refused and logged, a good move applied, the leave ending the table; the web pages the
// login answer names; a new login during a hand, and gold that adds up across it.
#include "core/game_msg.h"
#include "e2e/server/table_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <array>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace quorvane;
using quorvane::testing::TableProcess;

// The client's side: whole records in, whole records out.
class Peer
{
public:
    bool connectTo(uint16_t port)
    {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        return socket_.waitForConnected(5000);
    }
    void send(const GameMsg &m)
    {
        socket_.write(reinterpret_cast<const char *>(m.data()), qint64(m.size()));
        socket_.flush();
    }
    // The next record whose command is `command`, skipping others; nothing after ms.
    std::optional<GameMsg> next(int command, int ms = 10000)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            while (buffer_.size() >= qsizetype(kGameMsgSize)) {
                GameMsg m;
                std::copy_n(buffer_.begin(), kGameMsgSize, m.b.begin());
                buffer_.remove(0, qsizetype(kGameMsgSize));
                seen_.push_back(m);
                if (m.cmd() == command)
                    return m;
            }
            socket_.waitForReadyRead(50);
            buffer_ += socket_.readAll();
            QCoreApplication::processEvents();
        }
        return std::nullopt;
    }
    const std::vector<GameMsg> &seen() const { return seen_; }

private:
    QTcpSocket socket_;
    QByteArray buffer_;
    std::vector<GameMsg> seen_;
};

GameMsg Login(const char *name, const char *credential)
{
    GameMsg m;
    m.setCmd(cmd::CMD_LOGIN);
    m[14] = 1;
    for (size_t i = 0; name[i]; ++i)
        m[16 + i] = uint8_t(name[i]);
    for (size_t i = 0; credential[i]; ++i)
        m[32 + i] = uint8_t(credential[i]);
    return m;
}

GameMsg Leave(uint8_t start)
{
    GameMsg m;
    m.setCmd(cmd::CMD_LEAVE);
    m[msg::kSeat] = 1;
    m[15] = start;
    return m;
}

GameMsg Action(uint8_t tag, std::vector<uint8_t> ids, uint8_t type)
{
    GameMsg m;
    m.setCmd(cmd::CMD_ACTION);
    m[msg::kSeat] = 1;
    m[msg::kByte7] = tag;
    m[15] = ids.empty() ? 1 : 2;
    m[17] = uint8_t(ids.size());
    m[18] = type;
    for (size_t i = 0; i < ids.size(); ++i)
        m[20 + i] = ids[i];
    return m;
}

GameMsg Emoticon()
{
    GameMsg m;
    m.setCmd(cmd::CMD_CHAT);
    m[msg::kSeat] = 1;
    m[9] = 3;
    m[12] = 4;
    return m;
}

GameMsg BuyCigarettes(uint32_t count)
{
    GameMsg m;
    m.setCmd(93);
    m[16] = 2;
    m.setLe32(17, 3);
    m.setLe32(21, count);
    return m;
}

// A signed amount of the records: a sign byte (0 minus, or for 91 0 plus) and a magnitude.
int64_t Le64(const GameMsg &m, size_t at)
{
    return int64_t(uint64_t(m.le32(at)) | uint64_t(m.le32(at + 4)) << 32);
}

// The seats' gold as the user list gives it, by the seat flag at byte 226.
std::array<int64_t, 4> UserListGold(Peer &peer)
{
    std::array<int64_t, 4> gold{};
    for (int k = 0; k < 4; ++k) {
        const auto user = peer.next(cmd::CMD_TABLE_USERS);
        if (!user)
            return {};
        const int flag = (*user)[226];
        const int seat = flag == 1 ? 0 : flag == 2 ? 1 : flag == 4 ? 2 : 3;
        gold[size_t(seat)] = Le64(*user, 96);
    }
    return gold;
}

// A plain HTTP GET on 127.0.0.1: the status line and the body.
std::pair<QByteArray, QByteArray> Get(const QString &url)
{
    const QUrl u(url);
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(u.port()));
    if (!s.waitForConnected(5000))
        return {};
    s.write("GET " + u.path().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray all;
    while (s.waitForReadyRead(5000))
        all += s.readAll();
    all += s.readAll();
    const qsizetype head = all.indexOf("\r\n\r\n");
    return {all.left(all.indexOf("\r\n")), head < 0 ? QByteArray() : all.mid(head + 4)};
}

// Logs in as alice and asks to start: true once the hand's banker record came.
// Connected and logged in as alice: the table's login answer, or nothing.
std::optional<GameMsg> LoggedIn(Peer &peer, uint16_t port)
{
    if (!peer.connectTo(port))
        return std::nullopt;
    peer.send(Login("alice", "hunter2"));
    return peer.next(cmd::CMD_LOGIN);
}

bool SeatedInAHand(Peer &peer, uint16_t port)
{
    if (!LoggedIn(peer, port))
        return false;
    peer.send(Leave(1));
    return peer.next(cmd::CMD_BANKER_DICE).has_value();
}

TEST(TableServer, RefusesBadPlaysAndPlaysOnWithGoodOnes)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--turn-ms"),
                        QStringLiteral("200"), QStringLiteral("--hands"), QStringLiteral("1")});
    ASSERT_NE(table.port(), 0);
    Peer peer;
    const auto answer = LoggedIn(peer, table.port());
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[15], 1);
    // Four users: alice at seat flag 1 (not ready), three computer players (ready).
    std::vector<int> seats, ready;
    for (int k = 0; k < 4; ++k) {
        const auto user = peer.next(cmd::CMD_TABLE_USERS);
        ASSERT_TRUE(user);
        EXPECT_EQ((*user)[msg::kSeat], 1);
        seats.push_back((*user)[226]);
        ready.push_back((*user)[208]);
    }
    EXPECT_EQ(seats, (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(ready, (std::vector<int>{0, 1, 1, 1}));

    // The start request readies the player; all four are ready, so the hand is dealt.
    peer.send(Leave(1));
    ASSERT_TRUE(peer.next(cmd::CMD_BANKER_DICE));
    const auto deal = peer.next(cmd::CMD_HAND_START);
    ASSERT_TRUE(deal);
    ASSERT_TRUE(table.waitForLine(QStringLiteral("deal 1 ")));
    const uint8_t wild = (*deal)[11];
    std::vector<uint8_t> mine;
    uint8_t single = 0;
    for (int i = 0; i < 29; ++i) {
        mine.push_back((*deal)[size_t(16 + 4 * i + 3)]);
        if ((*deal)[size_t(16 + 4 * i)] != wild)
            single = mine.back();
    }

    // Plays go round until the player's turn.
    std::optional<GameMsg> turn;
    for (int k = 0; k < 8 && !turn; ++k) {
        const auto play = peer.next(cmd::CMD_SEAT_PLAY);
        ASSERT_TRUE(play);
        if ((*play)[11] == 1)
            turn = play;
    }
    ASSERT_TRUE(turn);
    const uint8_t tag = (*turn)[msg::kByte7];
    const bool leading = (*turn)[15] == 1;
    uint8_t stranger = 1;
    while (std::find(mine.begin(), mine.end(), stranger) != mine.end())
        ++stranger;

    const int before = int(table.lines().size());
    peer.send(Action(tag, {stranger}, 1));            // a tile another seat holds
    peer.send(Action(uint8_t(tag + 1), {single}, 1)); // another turn's tag
    peer.send(Action(tag, {single, single}, 2));      // one tile twice
    if (leading)
        peer.send(Action(tag, {}, 0)); // a pass when leading
    ASSERT_TRUE(table.waitForLine(QStringLiteral("refused 0 not-your-turn")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return table.lines().size() >= before + (leading ? 4 : 3); }, 5000));
    QStringList refused = table.lines().mid(before);
    EXPECT_EQ(refused.takeFirst(), QStringLiteral("refused 0 not-held"));
    EXPECT_EQ(refused.takeFirst(), QStringLiteral("refused 0 not-your-turn"));
    EXPECT_EQ(refused.takeFirst(), QStringLiteral("refused 0 not-held"));
    if (leading)
        EXPECT_EQ(refused.takeFirst(), QStringLiteral("refused 0 must-lead"));

    // A good move is applied and goes back to the table as the player's seat play.
    peer.send(leading ? Action(tag, {single}, 1) : Action(tag, {}, 0));
    const auto own = peer.next(cmd::CMD_SEAT_PLAY);
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)[msg::kSeat], 1);
    EXPECT_EQ((*own)[11], 2); // the next seat
    if (leading) {
        EXPECT_EQ((*own)[17], 1);
        EXPECT_EQ((*own)[23], single);
    } else {
        EXPECT_EQ((*own)[17], 0);
    }
    ASSERT_TRUE(
        table.waitForLine(leading ? QStringLiteral("play 0 1 ") : QStringLiteral("pass 0")));

    // Chat goes back to the table; the leave ends it.
    GameMsg chat;
    chat.setCmd(cmd::CMD_CHAT);
    chat[msg::kSeat] = 1;
    chat[16] = 'h';
    chat[17] = 'i';
    peer.send(chat);
    const auto echoed = peer.next(cmd::CMD_CHAT);
    ASSERT_TRUE(echoed);
    EXPECT_EQ((*echoed)[16], 'h');
    peer.send(Leave(0));
    EXPECT_TRUE(table.process().waitForExit(5000));
    EXPECT_EQ(table.process().process().exitCode(), 0);
    const QString all = table.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("login alice")));
    EXPECT_TRUE(all.contains(QStringLiteral("chat 0 0")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("leave 0")));
    EXPECT_FALSE(all.contains(QStringLiteral("hunter2")));
}

// The client locks its start button once the three other seats are ready, so after a result
// the computer players must not all be ready before the player: two get ready within a few
// seconds, the third only once the player has asked to start.
TEST(TableServer, AfterAResultOneComputerPlayerGetsReadyOnlyAfterThePlayer)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--hands"),
                        QStringLiteral("2"), QStringLiteral("--no-props"),
                        QStringLiteral("--no-shop"), QStringLiteral("--no-match"),
                        QStringLiteral("--no-chat")});
    ASSERT_NE(table.port(), 0);
    {
        Peer peer;
        ASSERT_TRUE(SeatedInAHand(peer, table.port()));
        ASSERT_TRUE(peer.next(cmd::CMD_HAND_START));
    } // gone in the hand: a new login gets the hand's result at once
    ASSERT_TRUE(table.waitForLine(QStringLiteral("dropped 0")));
    Peer peer;
    ASSERT_TRUE(LoggedIn(peer, table.port()));
    ASSERT_TRUE(peer.next(cmd::CMD_HAND_RESULT));

    const auto readyName = [](const GameMsg &m) {
        QString name;
        for (size_t i = 16; i < 32 && m[i] != 0; ++i)
            name += QLatin1Char(char(m[i]));
        return name;
    };
    QStringList ready;
    for (int k = 0; k < 2; ++k) {
        const auto notice = peer.next(cmd::CMD_PLAYER_READY, 10000);
        ASSERT_TRUE(notice) << k;
        ready << readyName(*notice);
    }
    // The third computer player keeps the player's start button free: it waits.
    EXPECT_FALSE(peer.next(cmd::CMD_PLAYER_READY, 3000));

    peer.send(Leave(1));
    for (int k = 0; k < 2; ++k) {
        const auto notice = peer.next(cmd::CMD_PLAYER_READY, 5000);
        ASSERT_TRUE(notice) << k;
        ready << readyName(*notice);
    }
    EXPECT_EQ(ready.at(2), QStringLiteral("alice"));
    QStringList computers = {ready[0], ready[1], ready[3]};
    computers.sort();
    EXPECT_EQ(computers, (QStringList{QStringLiteral("bot1"), QStringLiteral("bot2"),
                                      QStringLiteral("bot3")}));
    ASSERT_TRUE(peer.next(cmd::CMD_HAND_START, 10000));
    peer.send(Leave(0));
    EXPECT_TRUE(table.process().waitForExit(5000));
}

TEST(TableServer, TheStartCountdownComesBeforeTheDealAndIsEndedByIt)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--hands"),
                        QStringLiteral("1"), QStringLiteral("--countdown-ms"),
                        QStringLiteral("300")});
    ASSERT_NE(table.port(), 0);
    Peer peer;
    ASSERT_TRUE(SeatedInAHand(peer, table.port()));

    // After the login answer and the users: the countdown, the notice that ends it, the hand.
    std::vector<int> order;
    for (const GameMsg &m : peer.seen())
        if (m.cmd() != cmd::CMD_LOGIN && m.cmd() != cmd::CMD_TABLE_USERS &&
            m.cmd() != cmd::CMD_PLAYER_READY && m.cmd() != cmd::CMD_CHAT &&
            m.cmd() < cmd::CMD_PROP_INFO)
            order.push_back(m.cmd() * 1000 + (m.cmd() == cmd::CMD_ANIMATION ? m[9]
                                              : m.cmd() == cmd::CMD_LEAVE   ? m[15]
                                                                            : 0));
    EXPECT_EQ(order, (std::vector<int>{cmd::CMD_ANIMATION * 1000 + 2, cmd::CMD_LEAVE * 1000 + 1,
                                       cmd::CMD_BANKER_DICE * 1000}));
    ASSERT_TRUE(table.waitForLine(QStringLiteral("deal 1 ")));
    const QStringList lines = table.lines();
    EXPECT_LT(lines.indexOf(QStringLiteral("countdown")),
              lines.indexOf(QRegularExpression(QStringLiteral("^deal 1 .*"))));
    EXPECT_GE(lines.indexOf(QStringLiteral("countdown")), 0);
    peer.send(Leave(0));
    EXPECT_TRUE(table.process().waitForExit(5000));
}

TEST(TableServer, KeepsTheSeatForAWhileWhenTheConnectionDropsInAHand)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--hands"),
                        QStringLiteral("1"), QStringLiteral("--hold-seat-ms"),
                        QStringLiteral("2000")});
    ASSERT_NE(table.port(), 0);
    {
        Peer peer;
        ASSERT_TRUE(SeatedInAHand(peer, table.port()));
        ASSERT_TRUE(peer.next(cmd::CMD_HAND_START));
    } // the connection drops in the hand
    ASSERT_TRUE(table.waitForLine(QStringLiteral("dropped 0")));

    // The reconnect request on a new connection: the player is back and the hand goes on
    // with whose turn it is.
    {
        Peer again;
        ASSERT_TRUE(again.connectTo(table.port()));
        GameMsg reconnect = Login("alice", "hunter2");
        reconnect.setCmd(cmd::CMD_RECONNECT);
        again.send(reconnect);
        const auto state = again.next(cmd::CMD_RECONNECT_STATE);
        ASSERT_TRUE(state);
        EXPECT_EQ((*state)[15], 1);
        const auto turn = again.next(cmd::CMD_SEAT_PLAY);
        ASSERT_TRUE(turn);
        EXPECT_NE((*turn)[11], 0); // the seat whose turn it is
        ASSERT_TRUE(table.waitForLine(QStringLiteral("back 0")));
        EXPECT_FALSE(table.lines().contains(QStringLiteral("closed")));
    } // gone again, and not back within the time the seat is kept: the table ends
    ASSERT_TRUE(table.waitForLine(QStringLiteral("closed"), 10000));
    EXPECT_TRUE(table.process().waitForExit(5000));
    EXPECT_EQ(table.process().process().exitCode(), 0);
    const QStringList lines = table.lines();
    EXPECT_EQ(lines.filter(QStringLiteral("dropped 0")).size(), 2);
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("hunter2")));
}

TEST(TableServer, TheLoginAnswerNamesTheTablesWebPageAndBothPagesAreServed)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--no-match"),
                        QStringLiteral("--no-shop"), QStringLiteral("--no-props"),
                        QStringLiteral("--no-chat")});
    ASSERT_NE(table.port(), 0);
    Peer peer;
    const auto answer = LoggedIn(peer, table.port());
    ASSERT_TRUE(answer);
    // The address as the client reads it: single-byte text from byte 16, within 100 bytes.
    QByteArray address;
    for (size_t i = 16; i < 116 && (*answer)[i] != 0; ++i)
        address += char((*answer)[i]);
    EXPECT_EQ((*answer)[115], 0);
    const QString url = QString::fromLatin1(address);
    ASSERT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:"))) << url.toStdString();

    for (const QString &page : {url, url + QStringLiteral(".gamead")}) {
        const auto [status, body] = Get(page);
        EXPECT_EQ(status, "HTTP/1.1 200 OK") << page.toStdString();
        EXPECT_TRUE(body.startsWith("<!DOCTYPE html>")) << page.toStdString();
        ASSERT_TRUE(table.waitForLine(QStringLiteral("web page ") + QUrl(page).path()));
    }
    EXPECT_NE(Get(url + QStringLiteral(".other")).first, "HTTP/1.1 200 OK");
    ASSERT_TRUE(table.waitForLine(QStringLiteral("web page not-found")));
    peer.send(Leave(0));
    EXPECT_TRUE(table.process().waitForExit(5000));
}

TEST(TableServer, ANewLoginInAHandGetsItsResultAndTheNextHandWithGoldThatAddsUp)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--turn-ms"),
                        QStringLiteral("400"), QStringLiteral("--no-chat")});
    ASSERT_NE(table.port(), 0);
    std::array<int64_t, 4> gold{};
    {
        Peer peer;
        ASSERT_TRUE(LoggedIn(peer, table.port()));
        gold = UserListGold(peer);
        ASSERT_EQ(gold[0], 10000);
        // Cigarettes and an emoticon: each charge comes back as a change of the own gold.
        peer.send(BuyCigarettes(5));
        peer.send(Emoticon());
        for (const int64_t cost : {5 * 200, 50}) {
            const auto charge = peer.next(91);
            ASSERT_TRUE(charge);
            EXPECT_EQ((*charge)[16], 1); // taken away
            EXPECT_EQ(Le64(*charge, 17), cost);
            gold[0] -= cost;
        }
        peer.send(Leave(1));
        ASSERT_TRUE(peer.next(cmd::CMD_HAND_START));
    } // the player goes in the hand, without a leave record
    ASSERT_TRUE(table.waitForLine(QStringLiteral("dropped 0")));

    // A new login, as after the lobby's reconnect: the seats as they stand, then this hand's
    // prop scores and result, which the table played out for the player.
    {
        Peer again;
        ASSERT_TRUE(LoggedIn(again, table.port()));
        EXPECT_EQ(UserListGold(again), gold);
        const auto props = again.next(cmd::CMD_PROP_SCORE);
        ASSERT_TRUE(props);
        const auto result = again.next(cmd::CMD_HAND_RESULT);
        ASSERT_TRUE(result);
        // No play of that hand is sent: the client may have no tiles to lay them out on.
        for (const GameMsg &m : again.seen())
            EXPECT_NE(m.cmd(), cmd::CMD_SEAT_PLAY);
        for (size_t e = 0; e < 4; ++e) {
            const int64_t amount = Le64(*result, 64 + 8 * e);
            gold[e] +=
                ((*result)[60 + e] == 0 ? -amount : amount) + int32_t(props->le32(16 + 4 * e));
        }
        ASSERT_TRUE(table.waitForLine(QStringLiteral("back 0 next-hand")));
        ASSERT_TRUE(table.waitForLine(QStringLiteral("result 1 ")));
        const QStringList fields = table.lines()
                                       .filter(QRegularExpression(QStringLiteral("^result 1 ")))
                                       .first()
                                       .split(' ');
        ASSERT_EQ(fields.size(), 11);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(fields[7 + k].toLongLong(), gold[size_t(k)]) << k;
    } // gone again, between hands

    // Back once more: the same gold, and the next hand deals the player 29 tiles.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return table.lines().filter(QStringLiteral("dropped 0")).size() == 2; }, 10000));
    Peer third;
    ASSERT_TRUE(LoggedIn(third, table.port()));
    EXPECT_EQ(UserListGold(third), gold);
    third.send(Leave(1));
    // Once the player is ready again a computer player draws the first hand's pool prize,
    // paid into its gold.
    const auto prize = third.next(92);
    ASSERT_TRUE(prize);
    EXPECT_EQ((*prize)[16], 0); // added
    QByteArray uid;
    for (size_t i = 25; i < 42 && (*prize)[i] != 0; ++i)
        uid += char((*prize)[i]);
    const int winner = uid == "bot1" ? 1 : uid == "bot2" ? 2 : uid == "bot3" ? 3 : 0;
    ASSERT_NE(winner, 0) << uid.toStdString();
    gold[size_t(winner)] += Le64(*prize, 17);
    EXPECT_EQ(UserListGold(third), gold); // listed again with the standing at the deal
    const auto deal = third.next(cmd::CMD_HAND_START, 15000);
    ASSERT_TRUE(deal);
    for (size_t i = 0; i < 29; ++i)
        EXPECT_NE((*deal)[16 + 4 * i], 0) << i;
    ASSERT_TRUE(table.waitForLine(QStringLiteral("deal 2 ")));
    EXPECT_FALSE(table.lines().contains(QStringLiteral("closed")));
    EXPECT_FALSE(table.lines().join('\n').contains(QStringLiteral("hunter2")));
}

} // namespace
