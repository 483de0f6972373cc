// The ready notices on the real table window: the name labels the user list wrote are read
// back, so each notice shows its player's mark, and once the other three are ready after a
// hand the table is cleared for the next one.
#include "core/client.h"
#include "net/banker_dice.h"
#include "net/user_list.h"
#include "table/main_form.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane {
namespace {

GameMsg UserRecord(uint8_t seatFlag, const char *account)
{
    GameMsg m;
    m.setCmd(cmd::CMD_TABLE_USERS);
    m[msg::kSeat] = 1; // the own seat
    for (size_t i = 0; account[i]; ++i) {
        m[16 + i] = uint8_t(account[i]);  // shown name
        m[168 + i] = uint8_t(account[i]); // account name
    }
    m[48] = 'm';
    m[49] = '2';
    m[226] = seatFlag;
    m[255] = 1;
    return m;
}

GameMsg ReadyRecord(const char *account)
{
    GameMsg m;
    m.setCmd(cmd::CMD_PLAYER_READY);
    m[15] = 1;
    for (size_t i = 0; account[i]; ++i)
        m[16 + i] = uint8_t(account[i]);
    return m;
}

TEST(ReadyMarks, TheNoticesShowTheMarksAndClearTheTableForTheNextHand)
{
    auto client = std::make_unique<Client>();
    table::MainForm form(*client);
    form.show();
    net::NetContext &net = form.net();
    const char *names[4] = {"me", "bot1", "bot2", "bot3"};
    for (int s = 0; s < 4; ++s) {
        GameMsg m = UserRecord(uint8_t(1 << s), names[s]);
        RecvHeader info;
        net::TableUsers(net, info, m);
    }
    ASSERT_EQ(net.hooks.view().caption(net::Ctl::Nid, 2), QStringLiteral("[] bot2"));

    // A hand was played: the own hand still holds its tiles.
    client->table.HandBegun = true;
    client->table.BackToIdle = false;
    client->hand.custom[0].sum = 29;
    for (int s = 1; s <= 3; ++s) {
        GameMsg m = ReadyRecord(names[s]);
        RecvHeader info;
        info.Value[3] = 1;
        net::PlayerReady(net, info, m);
        EXPECT_TRUE(form.OK[size_t(s)]->isVisible()) << s;
    }
    EXPECT_TRUE(client->table.BackToIdle);
    EXPECT_EQ(client->hand.custom[0].sum, 0);
}

} // namespace
} // namespace quorvane
