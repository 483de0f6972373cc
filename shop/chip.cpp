/*
 * Works out the room's chip limit and keeps each user's chip setting. The room level is taken from
 * the first detail's chip value and picks a row of the room chip table. The saved setting lives in
 * the user section of userinfo.ini as a count num with usernameN and chipN pairs, N starting at 1.
 * ApplyChipSetting loads that number, checks it against the owned chip goods, puts it in the chip
 * box and sends it.
 */
#include "shop/chip.h"

#include "core/ini_file.h"
#include "shop/numbers.h"
#include "shop/requests.h"

#include <QFileInfo>
#include <cmath>

namespace quorvane::shop {

namespace {

const QString kSection = QStringLiteral("user");

int32_t IniNumber(const classIniFile &ini, const QString &key)
{
    return ToLong(LeadingNumber(ini.GetIniKey(kSection, key)));
}

// Users listed in the file; a count beyond this is not a real file's.
constexpr int32_t kMaxUsers = 10000;

} // namespace

int RoomLevel(double chipInfo)
{
    const double q = chipInfo / 65536.0;
    if (!std::isfinite(q) || std::fabs(q) >= 2147483648.0)
        return 0;
    // Rounds halves to even, then folds the result into 0..255 even when it is negative: 229376 /
    // 65536 = 3.5 gives 4, and -65536 gives -1, which becomes 255.
    const int64_t r = RoundHalfEven(q);
    return int(((r % 256) + 256) % 256);
}

int32_t RoomChipLimitFor(int level, const std::vector<RoomChip> &table)
{
    int32_t limit = 0;
    // Level 0 or an empty table starts at 99, but a row whose key reads as the level still
    // replaces it. Only a result below 1 falls back to the "other" row.
    if (level == 0 || table.empty())
        limit = 99;
    for (const auto &e : table) {
        if (LeadingNumber(e.Key) == double(level)) {
            limit = e.Value;
            break;
        }
    }
    if (limit < 1) {
        for (const auto &e : table) {
            if (e.Key == QLatin1String("other")) {
                limit = e.Value;
                break;
            }
        }
    }
    return limit;
}

void GetRoomChipLimit(ShopContext &ctx)
{
    ctx.state().RoomChipLimit = 0;
    const int level = RoomLevel(ctx.client.net.Detail[0].chipInfo);
    ctx.state().RoomChipLimit = RoomChipLimitFor(level, ctx.roomChips());
}

int16_t LoadSavedChip(ShopContext &ctx)
{
    const QString path = ctx.userInfoPath();
    if (!QFileInfo(path).isFile())
        return 1;
    classIniFile ini;
    ini.setINIFileName(path);
    // The first entry with the own name wins. The count is capped at kMaxUsers so a bad num cannot
    // make the scan run long.
    const int32_t num = std::min(IniNumber(ini, QStringLiteral("num")), kMaxUsers);
    const QString own = ctx.ownName();
    for (int32_t i = 1; i <= num; ++i) {
        if (ini.GetIniKey(kSection, QStringLiteral("username%1").arg(i)) == own) {
            const int16_t chip =
                ToInteger(LeadingNumber(ini.GetIniKey(kSection, QStringLiteral("chip%1").arg(i))));
            return chip < 1 ? int16_t(1) : chip;
        }
    }
    return 1;
}

void SaveChip(ShopContext &ctx, int16_t chip)
{
    classIniFile ini;
    ini.setINIFileName(ctx.userInfoPath());
    const int32_t num = std::clamp(IniNumber(ini, QStringLiteral("num")), 0, kMaxUsers);
    const QString own = ctx.ownName();
    for (int32_t i = 1; i <= num; ++i) {
        if (ini.GetIniKey(kSection, QStringLiteral("username%1").arg(i)) == own) {
            ini.WriteIniKey(kSection, QStringLiteral("chip%1").arg(i), QString::number(chip));
            return;
        }
    }
    // When no entry has the own name, num goes up by one and the new pair is written at that
    // index.
    const int32_t n = num + 1;
    ini.WriteIniKey(kSection, QStringLiteral("num"), QString::number(n));
    ini.WriteIniKey(kSection, QStringLiteral("username%1").arg(n), own);
    ini.WriteIniKey(kSection, QStringLiteral("chip%1").arg(n), QString::number(chip));
}

void ApplyChipSetting(ShopContext &ctx, bool force)
{
    const int16_t saved = LoadSavedChip(ctx);
    const int32_t owned = GetMyPropCount(ctx.state(), kChipGoodsId);
    // The box is read before and after it is set, so a send happens only when the shown number
    // changed, unless forced. A saved 5 with 3 owned shows 1.
    const int64_t before = RoundHalfEven(LeadingNumber(ctx.view().ChipText()));
    QString text;
    if (owned <= 0)
        text = QStringLiteral("0");
    else if (saved <= owned)
        text = QString::number(saved);
    else
        text = QStringLiteral("1");
    ctx.view().SetChipText(text);
    const int64_t now = RoundHalfEven(LeadingNumber(ctx.view().ChipText()));
    if (now > 0 && (force || now != before))
        Send93(ctx.client, kShopChip, kChipGoodsId, int32_t(std::min<int64_t>(now, INT32_MAX)));
}

} // namespace quorvane::shop
