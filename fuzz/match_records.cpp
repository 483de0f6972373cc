// Arbitrary tournament records (commands 47 and 72 to 99) through the tournament parser,
// against a configuration read from the same input, with the tournament clock ticking and
// the panels' buttons pressed between records. Command 80 (a new configuration) is taken
// too: with no downloader, a configuration that is not cached already ends there.
//
// Input: one byte of switches (tournaments on, panels ready, in a hand, detail open), two
// bytes of little-endian length and that many bytes of configuration XML, then 272-byte
// records. Byte 3 of each picks the command, byte 0 a button pressed after it, byte 1 how
// far the clock moves.
#include "match/match_records.h"
#include "core/client.h"
#include "fuzz/fuzz_app.h"
#include "match/config_download.h"
#include "match/match_commands.h"
#include "match/match_config.h"
#include "match/match_context.h"
#include "match/match_views.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace quorvane;
using namespace quorvane::match;

namespace {

bool FindGoods(int32_t id, QString &name, QString &unit)
{
    if (id != 3 && id != 1002)
        return false;
    name = QStringLiteral("香烟");
    unit = QStringLiteral("包");
    return true;
}

// Presses the button the byte picks; some take a row or panel from the same byte.
void Press(MatchContext &ctx, uint8_t b)
{
    const int index = b >> 4;
    switch (b % 12) {
    case 1:
        ImgShowMatch_MouseDown(ctx);
        break;
    case 2:
        ImgShowSort_MouseDown(ctx);
        break;
    case 3:
        ImgDownpage_Click(ctx, index % 2);
        break;
    case 4:
        ImgUppage_Click(ctx, index % 2);
        break;
    case 5:
        LblMathStart_Click(ctx, index);
        break;
    case 6:
        ImgSign_Click(ctx);
        break;
    case 7:
        ImgRefresh_Click(ctx);
        break;
    case 8:
        ImgMatch_Click(ctx, index);
        break;
    case 9:
        ImgCloseList_Click(ctx, index % 2);
        break;
    case 10:
        Panel_KeyDown(ctx, index % 2, 33 + index);
        break;
    default:
        break;
    }
}

// The counts the parser keeps must always fit the arrays they count.
void CheckCounts(const MatchState &m)
{
    if (m.CurMatchNum > int(m.CurMatch.size()) - 1 || m.AllMatchNum > int(m.MatchList.size()) - 1 ||
        m.CurMatchShowNum != int(m.CurMatchShow.size()) - 1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    if (size < 3)
        return 0;
    platform::ManualClock clock;
    clock.setNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc()));
    platform::ScopedClock clockGuard(clock);

    // The context is built once around the client's memory, without its downloader; the
    // client is made afresh for each input and the controls are reset after it.
    fuzz::Reused<Client> client;
    Client &c = *client;
    static QTemporaryDir folder;
    static MatchContext &ctx = [&c]() -> MatchContext & {
        static MatchContext context(c);
        context.setFolder(folder.path());
        context.Inet1.reset(); // nothing is downloaded
        context.hooks.FindGoods = FindGoods;
        return context;
    }();
    MatchState &m = c.match;
    initMatchData(m);

    const uint8_t switches = data[0];
    const size_t xmlLength = std::min<size_t>(data[1] | size_t(data[2]) << 8, size - 3);
    if (xmlLength > 0) {
        const QByteArray xml(reinterpret_cast<const char *>(data + 3), qsizetype(xmlLength));
        if (ReadMatchConfig(m, xml, FindGoods)) {
            m.MatchCfgLoaded = true;
            m.MatchFileURL = QStringLiteral("http://127.0.0.1/cfg.xml");
            m.Md5_Server = QStringLiteral("0123456789abcdef0123456789abcdef");
        }
        CheckCounts(m);
    }
    m.MatchOn = switches & 1;
    m.MatchUIReady = switches & 2;
    c.table.InGame = switches & 4;
    ctx.ui.Pic_matchDetail.visible = switches & 8;

    for (size_t at = 3 + xmlLength; at < size; at += kGameMsgSize) {
        GameMsg msg;
        std::copy_n(data + at, std::min(kGameMsgSize, size - at), msg.b.begin());
        const uint8_t pick = msg.b[msg::kCmd] % 29;
        msg.setCmd(pick == 0 ? 47 : uint8_t(71 + pick));
        if (msg.cmd() == 47)
            MsgDecode_47(ctx, msg);
        else
            MatchCmdParse(ctx, msg);
        CheckCounts(m);
        Press(ctx, msg.b[0]);
        clock.advance(int64_t(msg.b[1]) * 250);
        refreshLeftTime(ctx);
        CheckCounts(m);
    }
    // The controls start the next input as they were built.
    ctx.ui = MatchControls{};
    return 0;
}
