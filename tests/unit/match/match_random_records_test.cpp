#include "match/match_views.h"
#include "match_fixture.h"

#include <random>

namespace quorvane::match::testing {
namespace {

// Records of every tournament command with random fields, on a state that has matches,
// a configuration and open panels: nothing is read or written outside the arrays, and the
// counts always fit their arrays.
TEST_F(MatchTest, RandomRecordsKeepTheStateConsistent)
{
    configure({1, 2, 3});
    announce({{1, At(6, 1, 13, 0, 0)}, {2, At(6, 1, 14, 0, 0)}, {3, At(6, 1, 15, 0, 0)}});
    m().MatchUIReady = true;
    client->table.InGame = true;
    ui().Pic_matchDetail.visible = true;
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 20000; ++n) {
        GameMsg msg;
        const int kind = byte(rng) % 4;
        for (size_t i = 16; i < 260; ++i)
            msg.b[i] = uint8_t(kind == 0 ? byte(rng) : byte(rng) % 8);
        if (kind >= 2) { // ids and times near the real ones
            msg.setLe32(16, uint32_t(1 + byte(rng) % 4));
            msg.setLe32(20, uint32_t(At(6, 1, 13 + byte(rng) % 3, 0, 0)));
        }
        msg.setCmd(uint8_t(n % 3 == 0 ? 47 : 72 + byte(rng) % 28));
        if (msg.cmd() == 80)
            continue; // no downloads here
        // Switched back on whenever a record switched tournaments off.
        m().MatchOn = m().MatchUIReady = true;
        msg.cmd() == 47 ? MsgDecode_47(ctx, msg) : MatchCmdParse(ctx, msg);
        if (n % 7 == 0) {
            clock.advance(1000);
            refreshLeftTime(ctx);
        }
        if (n % 11 == 0)
            ImgShowSort_MouseDown(ctx);
        ASSERT_LE(m().CurMatchNum, int(m().CurMatch.size()) - 1);
        ASSERT_EQ(m().CurMatchShowNum, int(m().CurMatchShow.size()) - 1);
        for (const CurMatchInfo &r : m().CurMatch) {
            ASSERT_FALSE(r.SortList.empty());
            ASSERT_FALSE(r.PrizeTab.empty());
            ASSERT_LE(r.SortList.size(), 32768u);
        }
    }
}

} // namespace
} // namespace quorvane::match::testing
