// The stand-in table's records, read back with the client's own decoders, and the client's
// own action records read by the table.
#include "core/state/hand_state.h"
#include "core/user_detail.h"
#include "net/banker_dice.h"
#include "net/hand_start.h"
#include "net/turn_countdown.h"
#include "net/user_detail.h"
#include "net/user_list.h"
#include "rules/settlement.h"
#include "rules/tiles.h"
#include "table_players.h"
#include "table_records.h"

#include <gtest/gtest.h>

namespace quorvane::server {
namespace {

TEST(TableRecords, TheUserListReadsAsTheClientReadsIt)
{
    TablePlayer bot{QStringLiteral("bot2"),
                    QStringLiteral("电脑二号"),
                    QStringLiteral("w2"),
                    QStringLiteral("电脑"),
                    QStringLiteral("第五级"),
                    5,
                    12000,
                    true,
                    3};
    bot.points = 1234;
    bot.wins = 4;
    bot.losses = 7;
    // Byte 255 is 0 where props are used, 1 where they are not.
    EXPECT_EQ(UserRecord(bot, 2, 0, true, false)[net::users::kNoProps], 1);
    const GameMsg m = UserRecord(bot, 2, 0, true, true);
    EXPECT_EQ(m[net::users::kNoProps], 0);
    EXPECT_EQ(m.cmd(), cmd::CMD_TABLE_USERS);
    EXPECT_EQ(m[msg::kSeat], 1); // the client's own seat flag
    EXPECT_EQ(m[226], 4);        // the described player's
    EXPECT_EQ(m[208], 1);        // ready
    UserDetail d;
    net::DecodeUserInfo(d, m);
    EXPECT_EQ(d.vip, 3);
    EXPECT_EQ(d.uid, QStringLiteral("bot2"));
    EXPECT_EQ(d.username, QStringLiteral("电脑二号"));
    EXPECT_EQ(d.face, QStringLiteral("w2"));
    EXPECT_EQ(d.gold, 12000.0);
    EXPECT_EQ(d.levelName, QStringLiteral("第五级"));
    EXPECT_EQ(d.bracketTitle, QStringLiteral("电脑"));
    EXPECT_EQ(d.points, 1234.0);
    EXPECT_EQ(d.wins, 4);
    EXPECT_EQ(d.losses, 7);

    // Its ready notice names it by the account name the seat carries.
    EXPECT_EQ(net::ReadyName(ReadyRecord(bot.account)), QStringLiteral("bot2"));
    EXPECT_EQ(ReadyRecord(bot.account)[15], 1);
}

// What the card says of each of the stand-in's players agrees with the seat: the membership
// with the VIP badge, the sex with the face picture (pictures 10 to 19 are women's).
TEST(TableRecords, TheCardsMembershipAndSexAgreeWithTheBadgeAndTheFace)
{
    const std::array<TablePlayer, kSeats> players = StandInPlayers();
    int vips = 0, women = 0;
    for (int k = 0; k < kSeats; ++k) {
        SCOPED_TRACE(k);
        UserDetail d;
        net::DecodeUserInfo(d, UserRecord(players[size_t(k)], k, 0, false, true));
        EXPECT_EQ(d.member, double(d.vip));
        const int picture = net::FacePictureNumber(d.face);
        ASSERT_GE(picture, 0);
        EXPECT_EQ(d.sex == 0, picture >= 10);
        vips += d.vip > 0;
        women += d.sex == 0;
    }
    EXPECT_EQ(vips, 1);  // 电脑二号
    EXPECT_EQ(women, 1); // 电脑二号 too
}

TEST(TableRecords, TheDealFitsTheClientsHandStart)
{
    std::vector<Tile> tiles;
    for (int i = 0; i < kHandTiles; ++i)
        tiles.push_back({uint8_t(0x11 + i % 9), uint8_t(90 + i)});
    const GameMsg m = DealRecord(0, 0x27, 0x26, tiles, 1001);
    EXPECT_EQ(m.be32(8), 0x27u);
    EXPECT_EQ(m[11], 0x27);
    EXPECT_EQ(m[15], 0x26);
    EXPECT_EQ(m.le32(152), uint32_t(kBombCap));
    EXPECT_EQ(m.le32(msg::kUserId), 1001u);
    EXPECT_EQ(m[16 + 4 * 28], 0x11 + 28 % 9);
    EXPECT_EQ(m[16 + 4 * 28 + 3], 90 + 28);

    const GameMsg banker = BankerRecord(3, {2, 5});
    EXPECT_EQ(banker[msg::kSeat], 8);
    EXPECT_EQ(banker[9], 2);
    EXPECT_EQ(banker[11], 5);
    EXPECT_EQ(banker[15], 2); // the wall dice are 5 and 2, the same pair
}

TEST(TableRecords, ThePlayRecordCarriesEveryTileItsReadingAndTheTurn)
{
    const Play pair{kPair, {{0x15, 0x15, 7}, {0x27, 0x15, 40}}};
    const GameMsg m = SeatPlayRecord(2, &pair, 3, false, 9, 12);
    EXPECT_EQ(m[msg::kSeat], 4);
    EXPECT_EQ(m[msg::kByte7], 9);
    EXPECT_EQ(m[11], 8);
    EXPECT_EQ(m[15], 0);
    EXPECT_EQ(m[17], 2);
    EXPECT_EQ(m[18], kPair);
    EXPECT_EQ((std::array<int, 8>{m[20], m[21], m[22], m[23], m[24], m[25], m[26], m[27]}),
              (std::array<int, 8>{0x15, 0x15, 0, 7, 0x27, 0x15, 0, 40}));
    EXPECT_EQ(m[255], 12);

    const GameMsg pass = SeatPlayRecord(1, nullptr, 1, true, 10, 1);
    EXPECT_EQ(pass[17], 0);
    EXPECT_EQ(pass[15], 1);
    EXPECT_EQ(pass[255], 2); // the client turns anything below 2 into 8 seconds
    EXPECT_EQ(TilesText(pair), QStringLiteral("15,27>15"));
}

TEST(TableRecords, TheResultReadsBackAsTheSettlementAndSumsToZero)
{
    Settlement s;
    s.scores = {-200, -100, 500, -200};
    s.amounts = {-200, -100, 450, -150}; // the last seat had only 150
    s.winner = 2;
    s.shutOut = 2;
    s.skyBomb = true;
    const GameMsg m = ResultRecord(s, {1, 3, 5, 41});
    const auto r = ReadResultRecord(m, SeatFlag(0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->baseStake, kBaseStake);
    EXPECT_TRUE(r->unitGold);
    EXPECT_EQ(r->spring, 2);
    EXPECT_TRUE(r->skyBomb);
    double sum = 0;
    for (int e = 0; e < kSeats; ++e) {
        const ResultEntry &entry = r->entries[size_t(e)];
        EXPECT_EQ(entry.seat, e);
        EXPECT_EQ(entry.score, double(s.scores[size_t(e)]));
        EXPECT_EQ(entry.gold, double(s.amounts[size_t(e)]));
        sum += entry.gold;
    }
    EXPECT_EQ(sum, 0.0);
    EXPECT_EQ(r->entries[2].level, 5);
    EXPECT_EQ(r->entries[3].level, 40); // clamped into the names the client has

    std::vector<Tile> a{{0x11, 1}, {0x87, 2}};
    std::vector<Tile> b{{0x49, 3}};
    const GameMsg reveal = RevealRecord(1, a, 3, &b);
    EXPECT_EQ(reveal[248], 2);
    EXPECT_EQ(reveal[249], 8);
    EXPECT_EQ(reveal[16 + 4], 0x87);
    EXPECT_EQ(reveal[16 + 7], 2);
    EXPECT_EQ(reveal[132], 0x49);
    EXPECT_EQ(RevealRecord(1, a, 0, nullptr)[249], 0);
}

TEST(TableRecords, TheClientsOwnPlayAndPassRecordsDecode)
{
    // The client's time-out lead of its last tile with its one wild tile: a pair.
    SeatHand own;
    own.seat = 1;
    own.sum = 2;
    own.slots[0] = {1, int32_t(0x27 | 0x33 << 16 | 0x51 << 24), 0, 0x27}; // the wild tile
    own.slots[1] = {1, int32_t(0x13 | 0x08 << 24), 1, 0x13};
    const auto lead = DecodeAction(net::TimeoutLead(own, 0x27));
    ASSERT_TRUE(lead);
    EXPECT_FALSE(lead->pass);
    EXPECT_EQ(lead->play.type, kPair);
    EXPECT_EQ(lead->play.ids, (std::vector<uint8_t>{0x08, 0x51}));
    EXPECT_EQ(lead->play.wildAs, (std::vector<uint8_t>{0x13}));

    auto pass = net::TimeoutPass(1);
    pass[msg::kByte7] = 17; // the send queue stamps the turn's tag
    const auto decoded = DecodeAction(pass);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->pass);
    EXPECT_EQ(decoded->tag, 17);

    // Records that are neither.
    struct Case
    {
        const char *what;
        size_t at;
        uint8_t value;
    };
    const std::vector<Case> bad = {{"no tiles", 17, 0},
                                   {"more than a hand", 17, 30},
                                   {"more wild tiles than tiles", 16, 3},
                                   {"neither a play nor a pass", 15, 3}};
    for (const Case &c : bad) {
        GameMsg m = net::TimeoutLead(own, 0x27);
        m[c.at] = c.value;
        EXPECT_FALSE(DecodeAction(m)) << c.what;
    }
    GameMsg chat;
    chat.setCmd(cmd::CMD_CHAT);
    EXPECT_FALSE(DecodeAction(chat));
}

TEST(TableRecords, NamesAreLoggedAsPrintableTextOnly)
{
    GameMsg m;
    const char raw[] = {'a', 'b', '\n', char(0xB0), 'c'};
    for (size_t i = 0; i < sizeof raw; ++i)
        m[16 + i] = uint8_t(raw[i]);
    EXPECT_EQ(PrintableField(m, 16, 16), QStringLiteral("ab??c"));
    m[18] = 0;
    EXPECT_EQ(PrintableField(m, 16, 16), QStringLiteral("ab"));
}

} // namespace
} // namespace quorvane::server
