/*
 * Feeds table-user records through the client's receive path and checks where each user is placed
 * and what the table shows. user() turns a UserRecord into a message, so each test builds records
 * with own and user seat flags, names and options. The own seat comes from the first record with a
 * valid own flag and is then kept; each user is placed at the seat relative to it. The same
 * records also update face pictures, VIP marks, the props plug-in, the wealth multiple, the table
 * rules, the tournament standings and the full-table reset.
 */
#include "members_fixture.h"
#include "net/user_list.h"

namespace quorvane::net::testing {
namespace {

class UserListTest : public MembersTest
{
public:
    void user(UserRecord r) { receive(r.msg()); }
};

TEST_F(UserListTest, SeatMappingForEachOwnSeatFlag)
{
    const uint8_t flags[] = {1, 2, 4, 8};
    // Row: the own seat flag; column: the user's seat flag; entry: the relative seat.
    const int expected[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
    for (int o = 0; o < 4; ++o) {
        for (int u = 0; u < 4; ++u) {
            // Cleared each time, so the own seat is learned anew from this record.
            custom() = {};
            custom()[0].name = QStringLiteral("me");
            UserRecord r;
            r.ownFlag = flags[o];
            r.userFlag = flags[u];
            r.uid = "acct" + QByteArray::number(u);
            r.username = "Name" + QByteArray::number(u);
            user(r);
            const int rel = expected[o][u];
            SCOPED_TRACE(::testing::Message()
                         << "own " << int(flags[o]) << " user " << int(flags[u]));
            EXPECT_EQ(custom()[0].seat, flags[o]);
            // The seat slot takes the account from uid, while the detail keeps the display name.
            EXPECT_EQ(custom()[size_t(rel)].name, QString::fromLatin1(r.uid));
            EXPECT_EQ(custom()[size_t(rel)].seat, flags[rel == 0 ? o : u]);
            EXPECT_EQ(detail(rel).username, QString::fromLatin1(r.username));
            // An empty bracket title still shows as a pair of brackets.
            EXPECT_EQ(view.at(Ctl::Nid, rel).caption, QStringLiteral("[] ") + r.username);
        }
    }
}

TEST_F(UserListTest, TheFirstRecordGivesTheOwnSeatAndItIsKept)
{
    table().TableFlags[2] = true;
    UserRecord r;
    r.ownFlag = 4;
    r.userFlag = 4;
    user(r);
    EXPECT_EQ(custom()[0].seat, 4);
    EXPECT_FALSE(table().TableFlags[2]); // the start button takes clicks again
    EXPECT_EQ(detail(0).uid, QStringLiteral("alice"));

    r.ownFlag = 1; // ignored once the own seat is known
    r.userFlag = 1;
    r.uid = "bob";
    user(r);
    EXPECT_EQ(custom()[0].seat, 4);
    // Own 4 (bit 2) and user 1 (bit 0) give (0 − 2) mod 4 = 2.
    EXPECT_EQ(custom()[2].name, QStringLiteral("bob"));
}

TEST_F(UserListTest, ARecordWithoutAValidSeatFlagChangesNothing)
{
    // The user flag must be one of 1, 2, 4 or 8. Zero, or several bits set, drops the record
    // before any count or control changes.
    for (const uint8_t bad : {0, 3, 5, 0x0C, 0x0F}) {
        UserRecord r;
        r.ownFlag = 2;
        r.userFlag = bad;
        r.ready = 1;
        user(r);
        EXPECT_EQ(state().TableUserCount, 0) << int(bad);
        EXPECT_EQ(custom()[0].seat, 0);
        EXPECT_TRUE(view.controls.empty());
    }
    // A bad own flag in byte 6 leaves the own seat unknown; the user is still listed.
    UserRecord r;
    r.ownFlag = 0x06;
    r.userFlag = 2;
    user(r);
    // With the own seat unknown, the user with flag 2 goes to slot 1.
    EXPECT_EQ(custom()[0].seat, 0);
    EXPECT_EQ(custom()[1].name, QStringLiteral("alice"));
}

TEST(FacePictureNumber, CodesToPictures)
{
    // m1 to m10 give 0 to 9, and w1 to w10 give 10 to 19. Anything else gives 0: m11, a zero or
    // leading zero, an uppercase letter, extra characters, three digits or a full-width digit.
    const std::pair<const char *, int> cases[] = {
        {"m1", 0},   {"m10", 9},  {"m11", 0}, {"m99", 0}, {"w1", 10}, {"w3", 12}, {"w10", 19},
        {"w11", 10}, {"m0", 0},   {"w0", 0},  {"w00", 0}, {"x5", 0},  {"m", 0},   {"mab", 0},
        {"m1a", 0},  {"m123", 0}, {"", 0},    {"M5", 0},  {"m５", 0},
    };
    for (const auto &[code, picture] : cases)
        EXPECT_EQ(FacePictureNumber(QString::fromUtf8(code)), picture) << code;
}

TEST_F(UserListTest, TheSeatShowsFaceNameGoldAndLevel)
{
    seatPlayers(1, {{1, "me"}});
    UserRecord r;
    r.ownFlag = 1;
    r.userFlag = 4;
    r.uid = "bob";
    r.username = Gbk("小明");
    // w3 maps to picture 12, which is shown on the seat, score and hero panels.
    r.face = "w3";
    r.gold = 12345;
    r.bracketTitle = Gbk("掌柜");
    r.levelName = Gbk("高手");
    user(r);
    EXPECT_TRUE(view.at(Ctl::Tou, 2).visible);
    EXPECT_EQ(view.at(Ctl::Tou, 2).picture, Picture::face(12));
    // Own flag 1 and user flag 4 put the user at relative seat 2.
    EXPECT_EQ(view.at(Ctl::Nid, 2).caption, QStringLiteral("[掌柜] 小明"));
    EXPECT_EQ(view.at(Ctl::Cash, 2).caption, QStringLiteral("12345金币"));
    EXPECT_EQ(view.at(Ctl::Level, 2).caption, QStringLiteral("高手"));
    EXPECT_EQ(view.at(Ctl::ScoreID, 2).caption, QStringLiteral("小明"));
    EXPECT_EQ(view.at(Ctl::ScoreTou, 2).picture, Picture::face(12));
    EXPECT_EQ(view.at(Ctl::HeroID, 2).caption, QStringLiteral("小明"));
    EXPECT_EQ(view.at(Ctl::HeroTou, 2).picture, Picture::face(12));
    EXPECT_EQ(state().JuPlayer[2].name, QStringLiteral("小明"));
    EXPECT_EQ(state().JuPlayer[2].PicIndex, QStringLiteral("12"));
    // The own seat's picture is not switched on by the list.
    EXPECT_FALSE(view.at(Ctl::Tou, 0).visible);
}

TEST_F(UserListTest, VipLevelsColourTheNameAndShowTheIcon)
{
    struct Case
    {
        uint8_t vip;
        std::optional<QColor> colour; // nullopt: the colour stays as it was
        int icon;                     // 0: hidden
    };
    // Levels 0, 1, 3 and 6 each set a colour. Levels 7 and 9 leave the colour as it was and hide
    // the icon.
    const Case cases[] = {
        {0, QColor(128, 255, 255), 0}, {1, QColor(112, 245, 137), 900},
        {3, QColor(255, 255, 0), 908}, {6, QColor(255, 132, 0), 920},
        {9, std::nullopt, 0},          {7, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const QColor before(1, 2, 3);
        view.at(Ctl::Nid, 1).colour = before;
        vipIcon[1] = -1;
        // Non-zero animation values show what the record resets: the tick always, the frame only
        // when an icon is shown.
        table().VipAniTick[1] = 7;
        table().VipAniFrame[1] = 3;
        table().VipAniFlag = false;
        UserRecord r;
        r.ownFlag = 1;
        r.userFlag = 2;
        r.vip = c.vip;
        user(r);
        EXPECT_EQ(view.at(Ctl::Nid, 1).colour, c.colour.value_or(before)) << int(c.vip);
        EXPECT_EQ(vipIcon[1], c.icon) << int(c.vip);
        EXPECT_EQ(table().VipAniTick[1], 0);
        EXPECT_EQ(table().VipAniFrame[1], c.icon ? 1 : 3);
        EXPECT_EQ(table().VipAniFlag, c.icon != 0);
    }
}

TEST_F(UserListTest, PropsSwitch)
{
    state().Prop_swicth = 1;
    UserRecord r;
    r.ownFlag = 1;
    user(r); // props allowed, not loaded: load it
    EXPECT_EQ(logged("InitPropPlugin").size(), 1);

    loadPlugin(1);
    user(r); // loaded: nothing more
    EXPECT_EQ(logged("InitPropPlugin").size(), 1);
    EXPECT_EQ(table().Prop_GameDllState, 1);

    r.noProps = 1; // this table switches props off, loaded or not
    user(r);
    EXPECT_EQ(table().Prop_GameDllState, -1);
    r.noProps = 0; // and nothing brings them back
    user(r);
    EXPECT_EQ(table().Prop_GameDllState, -1);
    EXPECT_EQ(logged("InitPropPlugin").size(), 1);

    state().Prop_swicth = 0;
    // With the switch off, the record also sets -1, and no plug-in is stopped.
    table().Prop_GameDllState = 0;
    user(r);
    EXPECT_EQ(table().Prop_GameDllState, -1);
    EXPECT_EQ(logged("PropExit").size(), 0);
}

TEST_F(UserListTest, UsersWithGoldGoToThePlugin)
{
    auto &p = loadPlugin(1);
    state().Prop_swicth = 1;
    seatPlayers(1, {{1, "me"}});
    p.calls.clear();

    UserRecord poor;
    poor.ownFlag = 1;
    poor.userFlag = 2;
    poor.uid = "bob";
    poor.username = "Bob";
    // A user without gold only makes the plug-in clear the seat, and the face shows as usual.
    user(poor);
    EXPECT_EQ(p.calls, (std::vector<QString>{QStringLiteral("ClearUser 1")}));
    EXPECT_TRUE(view.at(Ctl::Tou, 1).visible);
    EXPECT_TRUE(view.at(Ctl::Tou, 1).enabled);

    UserRecord rich = poor;
    rich.userFlag = 4;
    rich.gold = 2000;
    rich.sex = 0;
    rich.face = "w2";
    p.setUserinfoResult = false;
    p.calls.clear();
    // A user with gold is handed to the plug-in after the seat is cleared. setUserinfoResult makes
    // the plug-in refuse.
    user(rich);
    EXPECT_EQ(p.calls, (std::vector<QString>{QStringLiteral("ClearUser 2"),
                                             QStringLiteral("SetUserinfo Bob bob 4 2 0 0  w2")}));
    // Refused: the plug-in stops and props are off; the picture is the plug-in's either way.
    EXPECT_EQ(logged("PropExit"), QStringList{QStringLiteral("PropExit 0")});
    EXPECT_EQ(table().Prop_GameDllState, -1);
    EXPECT_FALSE(view.at(Ctl::Tou, 2).visible);
    EXPECT_FALSE(view.at(Ctl::Tou, 2).enabled);
    // w2 gives face 11.
    EXPECT_EQ(view.at(Ctl::Tou, 2).picture, Picture::face(11));

    // With props off the object still exists: SetUserinfo is still called, nothing else.
    p.calls.clear();
    rich.userFlag = 8;
    user(rich);
    EXPECT_EQ(p.calls, (std::vector<QString>{QStringLiteral("SetUserinfo Bob bob 8 3 0 0  w2")}));
}

TEST_F(UserListTest, TheFourthUserFillsTheTable)
{
    // Three users is one short of a full table, so there is no reset yet.
    seatPlayers(2, {{2, "me"}, {4, "b"}, {8, "c"}});
    EXPECT_EQ(state().TableUserCount, 3);
    EXPECT_TRUE(logged("ClearTable").isEmpty());
    view.state = WindowState::Minimised;
    log.clear();
    seatPlayers(2, {{1, "d"}});
    EXPECT_EQ(state().TableUserCount, 4);
    // The fourth user brings a minimised window back to normal before the reset and the start
    // notice.
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("restoreWindow"), QStringLiteral("MinimizeLobbyWindow"),
                           QStringLiteral("ClearPlayArea"), QStringLiteral("ClearTable"),
                           QStringLiteral("ResetHandData2"),
                           QStringLiteral("sysmsg 0 游戏将在15秒内开始")}));
    EXPECT_TRUE(table().BackToIdle);

    // A fifth record (a seat changing hands) does neither.
    log.clear();
    seatPlayers(2, {{1, "e"}});
    EXPECT_EQ(state().TableUserCount, 5);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(UserListTest, TheFourthUserAfterAHandDoesNotBringTheWindowUp)
{
    table().HandBegun = true;
    table().BackToIdle = true;
    // A hand has already been played and the table is idle, so the fourth user does not restore,
    // minimise or clear anything.
    seatPlayers(2, {{2, "me"}, {4, "b"}, {8, "c"}, {1, "d"}});
    EXPECT_TRUE(logged("restoreWindow").isEmpty());
    EXPECT_TRUE(logged("MinimizeLobbyWindow").isEmpty());
    EXPECT_TRUE(logged("ClearTable").isEmpty());
}

TEST_F(UserListTest, EveryoneReadyAfterAHandResetsTheTable)
{
    auto ready = [this](uint8_t flag) {
        UserRecord r;
        r.ownFlag = 1;
        r.userFlag = flag;
        r.ready = 1;
        user(r);
    };
    ready(2);
    ready(4);
    ready(8); // all three ready, but no hand has begun: the full-table step is not due either
    EXPECT_TRUE(view.at(Ctl::OK, 3).visible);
    EXPECT_EQ(view.at(Ctl::OK, 3).fronts, 1);
    EXPECT_TRUE(logged("ShowAnNiuPicture").isEmpty());

    // After a hand, with the start button free, the next ready record resets the table and locks
    // the button.
    table().HandBegun = true;
    table().TableFlags[2] = false;
    log.clear();
    ready(2);
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("ShowAnNiuPicture 2 6"), QStringLiteral("ClearPlayArea"),
                           QStringLiteral("ClearTable"), QStringLiteral("ResetHandData2")}));
    EXPECT_TRUE(table().TableFlags[2]);
    EXPECT_TRUE(table().BackToIdle);
}

TEST_F(UserListTest, WealthShowsTheSmallestPositiveMultiple)
{
    UserRecord r;
    r.ownFlag = 1;
    r.wealth = 5;
    user(r);
    r.userFlag = 2;
    r.wealth = 3;
    user(r);
    // The smallest positive multiple reported wins, so 3 beats 5. Below 100 the caption uses font
    // size 18.
    EXPECT_EQ(view.at(Ctl::lbwealth).caption, QStringLiteral("3"));
    EXPECT_EQ(view.at(Ctl::lbwealth).fontSize, 18);
    EXPECT_TRUE(view.at(Ctl::lbwealth).visible);
    EXPECT_TRUE(view.at(Ctl::Imgwealth).visible);
    EXPECT_TRUE(view.at(Ctl::lbfont, 1).visible);
    EXPECT_EQ(state().isWealthMutiple, 3);

    // One with the top bit set is out of range: nothing changes.
    r.userFlag = 4;
    r.wealth = 0x80000001u;
    user(r);
    EXPECT_EQ(state().isWealthMutiple, 3);
    EXPECT_EQ(state().SeatWealthMutiple[2], 0);
    EXPECT_EQ(view.at(Ctl::lbwealth).caption, QStringLiteral("3"));

    // A record without a multiple hides it although others reported one.
    r.wealth = 0;
    user(r);
    EXPECT_FALSE(view.at(Ctl::lbwealth).visible);
    EXPECT_FALSE(view.at(Ctl::Imgwealth).visible);
    EXPECT_EQ(state().isWealthMutiple, 0);
}

TEST_F(UserListTest, AWealthOf100OrMoreShowsSmaller)
{
    UserRecord r;
    r.ownFlag = 1;
    r.wealth = 120;
    user(r);
    EXPECT_EQ(view.at(Ctl::lbwealth).caption, QStringLiteral("120"));
    // 120 is at least 100, so the font drops to 13.
    EXPECT_EQ(view.at(Ctl::lbwealth).fontSize, 13);
}

TEST_F(UserListTest, TableRulesShowAndStay)
{
    UserRecord r;
    r.ownFlag = 1;
    // Dice doubling shows label 0 and the gold cap shows label 2. A label stays shown after a
    // later record clears its rule.
    r.diceDoubling = 1;
    user(r);
    EXPECT_TRUE(view.at(Ctl::lbfont, 0).visible);
    EXPECT_FALSE(view.at(Ctl::lbfont, 2).visible);
    r.diceDoubling = 0;
    r.goldCap = 1;
    user(r);
    EXPECT_TRUE(view.at(Ctl::lbfont, 0).visible);
    EXPECT_TRUE(view.at(Ctl::lbfont, 2).visible);
}

TEST_F(UserListTest, TournamentStandingOfTheAccount)
{
    // Standings are looked up by account. bob shows score 1500 and rank 2; carol has no standing
    // and shows an empty caption.
    standings[QStringLiteral("bob")] = {1500, 2};
    seatPlayers(1, {{2, "bob"}, {4, "carol"}});
    EXPECT_EQ(view.at(Ctl::lbl_score, 1).caption, QStringLiteral("1500"));
    EXPECT_EQ(view.at(Ctl::lbl_sort, 1).caption, QStringLiteral("2"));
    EXPECT_EQ(view.at(Ctl::lbl_score, 2).caption, QString());
}

TEST_F(UserListTest, ARecordEndsTheSeatChangeShow)
{
    state().ShufflePlaced = true;
    state().ShuffleRunning = true;
    state().OtherExitCancel = true;
    view.shuffleTimer = true;
    view.at(Ctl::LblShuffle).visible = true;
    view.at(Ctl::ImgShuffle).visible = true;
    view.at(Ctl::WebBrowser2).visible = true;
    // Any user record ends the seat-change show: its timer stops, its three controls are hidden
    // and its flags are cleared.
    seatPlayers(1, {{2, "bob"}});
    EXPECT_FALSE(view.shuffleTimer);
    EXPECT_FALSE(view.at(Ctl::LblShuffle).visible);
    EXPECT_FALSE(view.at(Ctl::ImgShuffle).visible);
    EXPECT_FALSE(view.at(Ctl::WebBrowser2).visible);
    EXPECT_FALSE(state().ShufflePlaced || state().ShuffleRunning || state().OtherExitCancel);
}

} // namespace
} // namespace quorvane::net::testing
