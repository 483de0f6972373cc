/*
 * Reads the jade catalogue XML into the state's JadeRank and JadeTask tables. Both are indexed
 * from 1, with entry 0 left as a default entry. LoadJadeTaskXml resets the tables before opening
 * the file, so a missing or unreadable file leaves only entry 0. LoadLevels and LoadTasks then
 * each read their section if it is present. Numbers are parsed leniently through the numbers
 * helpers, and counts are clamped to the header's limits.
 */
#include "shop/jade_tasks.h"

#include "platform/app_env.h"
#include "shop/numbers.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

namespace quorvane::shop {

namespace {

// A missing attribute reads as empty text and gives 0; other values are rounded half to even and
// clamped to the 32-bit range.
int32_t Number32(const QDomElement &e, const QString &name)
{
    return ToLong(LeadingNumber(e.attribute(name)));
}

// One prize item "kind:amount"; an item without a colon gives the kind and amount 0.
void AddPrizeItem(JadeTaskEntry &task, const QString &item)
{
    // For "3:50" the kind is 3 and the amount 50; for "7" the kind is 7 and the amount 0.
    const qsizetype colon = item.indexOf(u':');
    const QString kind = colon < 0 ? item : item.left(colon);
    const QString amount = colon < 0 ? QString() : item.mid(colon + 1);
    task.prizeKind.push_back(ToLong(LeadingNumber(kind)));
    task.prizeAmount.push_back(ToLong(LeadingNumber(amount)));
}

void LoadLevels(ShopState &s, const QDomElement &root)
{
    const QDomElement rank = root.firstChildElement(QStringLiteral("rank"));
    if (rank.isNull())
        return;
    // A count of "300" is cut to 255 and a negative one to 0. The table is sized n + 1 so level
    // numbers index it directly.
    const int n = std::clamp<int>(ToInteger(LeadingNumber(rank.attribute(QStringLiteral("n")))), 0,
                                  kMaxJadeLevels);
    s.JadeRank.assign(size_t(n) + 1, JadeRankEntry{});
    for (int i = 1; i <= n; ++i) {
        const QDomElement lvl = rank.firstChildElement(QStringLiteral("lvl%1").arg(i));
        // A missing lvl element leaves a default entry, with level 0.
        if (lvl.isNull())
            continue;
        JadeRankEntry &e = s.JadeRank[size_t(i)];
        e.level = uint8_t(i);
        e.color = Number32(lvl, QStringLiteral("color"));
        e.mutiple = uint8_t(
            std::clamp<int64_t>(RoundHalfEven(LeadingNumber(lvl.attribute("mutiple"))), 0, 255));
    }
}

void LoadTasks(ShopState &s, const QDomElement &root)
{
    const QDomElement task = root.firstChildElement(QStringLiteral("task"));
    if (task.isNull())
        return;
    const int n = std::clamp<int>(ToInteger(LeadingNumber(task.attribute(QStringLiteral("n")))), 0,
                                  kMaxJadeTasks);
    s.JadeTask.assign(size_t(n) + 1, JadeTaskEntry{});
    for (int i = 1; i <= n; ++i) {
        const QDomElement t = task.firstChildElement(QStringLiteral("task_%1").arg(i));
        if (t.isNull())
            continue;
        JadeTaskEntry &e = s.JadeTask[size_t(i)];
        e.id = Number32(t, QStringLiteral("id"));
        e.des = t.attribute(QStringLiteral("des"));
        e.des2 = t.attribute(QStringLiteral("des2"));
        const QString prize = t.attribute(QStringLiteral("prize"));
        // An empty prize attribute has no item.
        const QStringList items = prize.isEmpty() ? QStringList() : prize.split(u';');
        for (const QString &item : items.mid(0, kMaxJadePrizeItems))
            AddPrizeItem(e, item);
        e.prizeCount = int16_t(e.prizeKind.size());
    }
}

} // namespace

bool LoadJadeTaskXml(ShopState &s, const QString &path)
{
    s.JadeRank.assign(1, JadeRankEntry{});
    s.JadeTask.assign(1, JadeTaskEntry{});
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    if (!doc.setContent(&file))
        return false;
    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return false;
    LoadLevels(s, root);
    LoadTasks(s, root);
    return true;
}

void InitJadeTask(ShopContext &ctx)
{
    ShopState &s = ctx.state();
    s.JadeShowTime = 0;
    s.isJadeShow = false;
    // The load result is not checked: on failure the tables keep only their default entry 0.
    LoadJadeTaskXml(s, QDir(platform::ProgramFolder()).filePath(QLatin1String(kJadeTaskFile)));
    ShopView &v = ctx.view();
    v.HideJadeFinishAndFrame();
    HideJadeTask(ctx);
    ctx.client.net.PrizeEndFlag = false;
    s.MyPrizePending = false;
    s.isJadeNumShow = false;
}

void HideJadeTask(ShopContext &ctx)
{
    ctx.view().HideJadeTaskPanel();
}

} // namespace quorvane::shop
