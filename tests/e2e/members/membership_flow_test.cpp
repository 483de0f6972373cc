// Joining a table against the stand-in game server, a real process on 127.0.0.1: the real
// socket, main timer, rings, decoder and dispatcher with the membership handlers routed.
// The server admits the login, lists the four players and then waits; between hands the
// client keeps the link alive with a keep-alive record every 5 s.
#include "core/client.h"
#include "e2e/net/server_process.h"
#include "net/member_handlers.h"
#include "net/net_context.h"
#include "net/send_queue.h"
#include "platform/ending.h"
#include "platform/timer_control.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace quorvane::net {
namespace {

using quorvane::testing::ServerProcess;

// The table window as far as this test looks at it: captions, pictures, the system lines.
class ShownTable : public TableView
{
public:
    void setVisible(Ctl c, int i, bool v) override { visible[{c, i}] = v; }
    bool isVisible(Ctl c, int i) const override
    {
        const auto it = visible.find({c, i});
        return it != visible.end() && it->second;
    }
    void setCaption(Ctl c, int i, const QString &t) override { caption[{c, i}] = t; }
    void setPicture(Ctl c, int i, const Picture &p) override { picture[{c, i}] = p; }
    void navigate(Ctl, const QString &url) override { pages.append(url); }
    QStringList sysmsgLines(int list) const override { return sysmsg[size_t(list)]; }
    void sysmsgClear(int list) override { sysmsg[size_t(list)].clear(); }
    void sysmsgAdd(int list, const QString &line) override { sysmsg[size_t(list)].append(line); }
    void restoreWindow() override { ++restored; }

    QString captionOf(Ctl c, int i) const
    {
        const auto it = caption.find({c, i});
        return it == caption.end() ? QString() : it->second;
    }
    Picture pictureOf(Ctl c, int i) const
    {
        const auto it = picture.find({c, i});
        return it == picture.end() ? Picture() : it->second;
    }

    std::map<std::pair<Ctl, int>, bool> visible;
    std::map<std::pair<Ctl, int>, QString> caption;
    std::map<std::pair<Ctl, int>, Picture> picture;
    std::array<QStringList, 2> sysmsg;
    QStringList pages;
    int restored = 0;
};

class MembershipFlow : public ::testing::Test
{
public:
    MembershipFlow()
    {
        RegisterMemberHandlers(*net);
        NetHooks &h = net->hooks;
        h.tableView = &table;
        h.PostToLobby = [this](uint32_t m) {
            lobby.push_back(m);
        };
        // The keep-alive timer as the start-up code arms it: a keep-alive record with the
        // own seat flag, queued like every other record.
        h.KeepAliveEnabled = [this] {
            return keepAlive.Enabled();
        };
        h.SetKeepAliveEnabled = [this](bool on) {
            keepAlive.setEnabled(on);
        };
        h.SetKeepAliveInterval = [this](int ms) {
            keepAlive.setInterval(ms);
        };
        QObject::connect(&keepAlive, &platform::TimerControl::Timer, [this] {
            GameMsg alive;
            alive.setCmd(cmd::CMD_KEEP_ALIVE);
            alive.b[msg::kSeat] = client->hand.custom[0].seat;
            SendGameMsg(*client, alive);
        });
    }

    platform::ScopedEndCatcher ended;
    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::unique_ptr<NetContext> net = std::make_unique<NetContext>(*client);
    ShownTable table;
    platform::TimerControl keepAlive{0, false};
    std::vector<uint32_t> lobby;
};

TEST_F(MembershipFlow, AdmittedSeatedAndKeptAlive)
{
    ServerProcess server(QString::fromUtf8(R"(
accept
expect login @16="alice"
send login @15=1 @16="http://127.0.0.1/panel" @260=hex:5a17
send users @6=4 @16="alice" @48="w2" @96=le32:5000 @168="alice" @226=4 @260=hex:5a17
send users @6=4 @16=hex:d0a1c3f7 @48="m3" @96=le32:800 @168="ming" @209=6 @226=8 @260=hex:5a17
send users @6=4 @16="carol" @96=le32:1200 @168="carol" @208=1 @226=1 @260=hex:5a17
send users @6=4 @16="dan" @96=le32:0 @168="dan" @226=2 @260=hex:5a17
expect keep-alive @6=4 @260=hex:5a17 within 8000
expect keep-alive @6=4 @260=hex:5a17 within 8000
close
)"),
                         40000);
    ASSERT_NE(server.port(), 0);
    GameMsg login;
    login.setCmd(cmd::CMD_LOGIN);
    const QByteArray name("alice");
    std::copy(name.begin(), name.end(), login.b.begin() + 16);
    client->hand.custom[0].name = QString::fromLatin1(name);
    QueueSendMsg(*client, login);
    net->Winsock1->RemoteHost = QStringLiteral("127.0.0.1");
    net->Winsock1->RemotePort = server.port();
    net->Winsock1->Connect();
    net->TimerBong.setEnabled(true);

    // The moments the server reports each keep-alive, as it reports them.
    std::vector<qint64> aliveAt;
    QElapsedTimer clock;
    clock.start();
    const QDeadlineTimer deadline(30000);
    auto noteKeepAlives = [&] {
        const qsizetype seen =
            server.lines().filter(QRegularExpression(QStringLiteral("^recv cmd 24 "))).size();
        while (qsizetype(aliveAt.size()) < seen)
            aliveAt.push_back(clock.elapsed());
    };
    while (server.waitForExit(0) == -1 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        noteKeepAlives();
    }
    EXPECT_EQ(server.waitForExit(5000), 0) << server.report().toStdString();
    noteKeepAlives();

    // Admitted: the lobby was told, the welcome stands, the site's panel opened.
    EXPECT_EQ(lobby, std::vector<uint32_t>{0x303});
    EXPECT_TRUE(table.sysmsg[1].value(0).startsWith(QStringLiteral("欢迎进入Quorvane ")));
    EXPECT_EQ(table.pages, QStringList{QStringLiteral("http://127.0.0.1/panel")});
    EXPECT_TRUE(client->table.InGame);
    EXPECT_EQ(client->net.SessionCode, (std::array<uint8_t, 2>{0x5A, 0x17}));

    // The players at their seats around the own seat (flag 4).
    EXPECT_EQ(client->hand.custom[0].seat, 4);
    const QString names[4] = {QStringLiteral("[] alice"), QStringLiteral("[] 小明"),
                              QStringLiteral("[] carol"), QStringLiteral("[] dan")};
    const QString accounts[4] = {"alice", "ming", "carol", "dan"};
    for (int rel = 0; rel < 4; ++rel) {
        EXPECT_EQ(table.captionOf(Ctl::Nid, rel), names[rel]) << rel;
        EXPECT_EQ(client->hand.custom[size_t(rel)].name, accounts[rel]);
    }
    EXPECT_EQ(table.captionOf(Ctl::Cash, 1), QStringLiteral("800金币"));
    EXPECT_EQ(table.pictureOf(Ctl::Tou, 0), Picture::face(11));
    EXPECT_EQ(table.pictureOf(Ctl::Tou, 1), Picture::face(2));
    EXPECT_TRUE(table.isVisible(Ctl::OK, 2));
    EXPECT_EQ(client->net.Detail[1].vip, 6);
    // The fourth player filled the table: the window came up and the start was announced.
    EXPECT_EQ(client->net.TableUserCount, 4);
    EXPECT_EQ(table.restored, 1);
    EXPECT_EQ(table.sysmsg[0], QStringList{QStringLiteral("游戏将在15秒内开始")});

    // Keep-alive records every 5 s: never sooner than the timer's period.
    ASSERT_EQ(aliveAt.size(), 2u) << server.report().toStdString();
    EXPECT_GE(aliveAt[1] - aliveAt[0], 4500);
    EXPECT_EQ(keepAlive.Interval(), 5000);
    EXPECT_FALSE(ended.ended());
}

} // namespace
} // namespace quorvane::net
