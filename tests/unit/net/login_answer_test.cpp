/*
 * Exercises the handler for the login answer, a CMD_LOGIN record in which only byte 15 decides the
 * outcome and an address starts at byte 16. Every answer first arms the keep-alive at kKeepAliveMs
 * and empties the held prop records and hold flags. A result of 1 admits the player: it welcomes
 * them, posts 0x303 to the lobby and opens the web panel when the address is an http or https
 * page. Any other result posts 0x16, writes a reason line, restores the lobby window and ends the
 * program with exit code 1.
 */
#include "members_fixture.h"
#include "net/login_answer.h"

namespace quorvane::net::testing {
namespace {

class LoginAnswerTest : public MembersTest
{
public:
    // UserRecord::put writes the address from offset 16; an empty QByteArray leaves that field as
    // Record() built it.
    GameMsg answer(uint8_t byte14, uint8_t byte15, const QByteArray &url = {})
    {
        GameMsg m = Record(cmd::CMD_LOGIN, {{14, byte14}, {15, byte15}});
        UserRecord::put(m, 16, url);
        return m;
    }
};

// Every answer, admitted or not, arms the keep-alive and empties the held records first.
TEST_F(LoginAnswerTest, EveryAnswerArmsKeepAliveAndEmptiesTheHolds)
{
    // Covers one admitted result (1) and three refused ones; each run re-arms every hold and flag
    // so the resets are checked per result.
    for (const uint8_t result : {1, 2, 0, 7}) {
        table().HeldPropMsg[0].b[3] = 45;
        table().HeldPropMsg[1].b[100] = 9;
        table().HoldSmokeMsg = table().HoldSmokeShowMsg = true;
        state().ExitingFlag = state().Connecting = true;
        table().HandBegun = true;
        table().HandPlayed = false;
        keepAlive = false;
        receive(answer(0, result));
        EXPECT_TRUE(keepAlive) << int(result);
        EXPECT_EQ(keepAliveMs, kKeepAliveMs);
        EXPECT_EQ(table().HeldPropMsg[0], GameMsg{});
        EXPECT_EQ(table().HeldPropMsg[1], GameMsg{});
        EXPECT_FALSE(table().HoldSmokeMsg || table().HoldSmokeShowMsg);
        EXPECT_FALSE(state().ExitingFlag || state().Connecting);
        EXPECT_FALSE(table().HandBegun);
        // The reset runs opposite ways: HandBegun is cleared while HandPlayed is set.
        EXPECT_TRUE(table().HandPlayed);
        EXPECT_TRUE(state().StartButtonActive);
    }
}

TEST_F(LoginAnswerTest, AdmittedWelcomesTellsTheLobbyAndOpensThePanel)
{
    state().zongFen = {1, 2, 3, 4};
    state().SiteHostName = QStringLiteral("games.example");
    receive(answer(0, 1, "http://example.org/p1"));
    EXPECT_TRUE(table().InGame);
    EXPECT_TRUE(state().ReconnectAllowed);
    EXPECT_EQ(state().TimeoutLimit, 2);
    // The four-entry score total is zeroed on admission.
    EXPECT_EQ(state().zongFen, (std::array<double, 4>{}));
    EXPECT_EQ(view.sysmsg[0], QStringList{QStringLiteral("连接服务器成功！")});
    EXPECT_EQ(view.sysmsg[1], QStringList{QStringLiteral("欢迎进入Quorvane games.example")});
    EXPECT_EQ(logged("PostToLobby"), QStringList{QStringLiteral("PostToLobby 0x303")});
    EXPECT_EQ(state().WebPanelUrl, QStringLiteral("http://example.org/p1"));
    // The ad address is the panel address with the .gamead suffix appended.
    EXPECT_EQ(client->media.GameAdUrl, QStringLiteral("http://example.org/p1.gamead"));
    const ControlState &panel = view.at(Ctl::WebBrowser1);
    EXPECT_EQ(panel.url, QStringLiteral("http://example.org/p1"));
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.fronts, 1);
    EXPECT_FALSE(ended.ended());
}

// Byte 14 plays no part; only byte 15 decides.
TEST_F(LoginAnswerTest, OnlyByte15Decides)
{
    struct Case
    {
        uint8_t b14, b15;
        const char *reason; // nullptr: admitted
    };
    // Result 2 has its own reason; 0 and 255 share the verification reason, and byte 14 changes
    // nothing in any row.
    const Case cases[] = {
        {1, 1, nullptr},
        {0, 2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
        {1, 0, "验证错误，请重新登陆游戏！"},
        {0, 255, "验证错误，请重新登陆游戏！"},
    };
    for (const Case &c : cases) {
        MembersTest::log.clear();
        ended.reset();
        receive(answer(c.b14, c.b15));
        if (!c.reason) {
            EXPECT_FALSE(ended.ended());
            continue;
        }
        // The lobby is told, the reason stands in the list, the lobby comes back, the end.
        EXPECT_TRUE(ended.ended());
        EXPECT_EQ(ended.exitCode(), 1);
        EXPECT_EQ(view.sysmsg[0], QStringList{QString::fromUtf8(c.reason)});
        EXPECT_TRUE(view.sysmsg[1].isEmpty());
        // Keep-alive is armed before anything else, and the lobby is posted to before the reason
        // line is written.
        EXPECT_EQ(log,
                  (QStringList{QStringLiteral("KeepAlive on"), QStringLiteral("PostToLobby 0x16"),
                               QStringLiteral("sysmsg 0 ") + QString::fromUtf8(c.reason),
                               QStringLiteral("RestoreLobbyWindow")}));
    }
}

TEST_F(LoginAnswerTest, OnlyWebPagesReachThePanel)
{
    struct Case
    {
        QByteArray url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/x?y=1", true},
        {"HTTP://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"example.org/page", false},
        {"", false},
    };
    for (const Case &c : cases) {
        client->media.GameAdUrl = QStringLiteral("kept");
        // Resetting the panel stops visibility from the previous case leaking into this one.
        view.at(Ctl::WebBrowser1) = {};
        receive(answer(0, 1, c.url));
        const QString url = QString::fromLatin1(c.url);
        EXPECT_EQ(view.at(Ctl::WebBrowser1).visible, c.opens) << c.url.constData();
        EXPECT_EQ(view.at(Ctl::WebBrowser1).url, c.opens ? url : QString());
        EXPECT_EQ(state().WebPanelUrl, c.opens ? url : QString());
        // A refused address clears WebPanelUrl but leaves the earlier ad address untouched.
        EXPECT_EQ(client->media.GameAdUrl, c.opens ? url + ".gamead" : QStringLiteral("kept"));
    }
}

TEST_F(LoginAnswerTest, TheAddressEndsAtZeroOrAfter100Bytes)
{
    // 19 + 100 bytes; the address field is read up to 100 bytes, so the result is the first 100
    // bytes.
    QByteArray longUrl = "http://example.org/" + QByteArray(100, 'a');
    receive(answer(0, 1, longUrl));
    EXPECT_EQ(state().WebPanelUrl, QString::fromLatin1(longUrl.left(100)));
}

TEST_F(LoginAnswerTest, BossKeyPressedMakesTurnsRestartFromOneSecond)
{
    state().NextTurnSeconds = 12;
    receive(answer(0, 1));
    // Without the boss key the admission leaves the turn time as it was.
    EXPECT_EQ(state().NextTurnSeconds, 12);
    state().BossKeyPressed = true;
    receive(answer(0, 1));
    EXPECT_EQ(state().NextTurnSeconds, 1);
}

TEST_F(LoginAnswerTest, ASecondAdmissionRepeatsEveryStep)
{
    receive(answer(0, 1));
    receive(answer(0, 1));
    // Nothing stops a second admission: the lobby is posted twice, yet each message list still
    // holds one line, so a line replaces rather than adds to the list.
    EXPECT_EQ(logged("PostToLobby").size(), 2);
    EXPECT_EQ(view.sysmsg[0].size(), 1);
    EXPECT_EQ(view.sysmsg[1].size(), 1);
}

} // namespace
} // namespace quorvane::net::testing
