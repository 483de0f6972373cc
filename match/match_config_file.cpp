/*
 * Reads the tournament configuration XML into MatchState and turns its fee and prize strings into
 * display text. GetAllMatch checks the file name and size, then hands the bytes to
 * ReadMatchConfig. ReadMatchConfig fills RoomChipList from room_chip and, all or nothing,
 * MatchList from matchinfo, passing each match's ex and pz through FeeText and BuildPrizeTable,
 * which look goods up through findGoods. Both lists are indexed from 1 with an empty slot 0, and
 * AllMatchNum is reset to 0 first, so a failed read leaves no matches counted.
 */
#include "match/match_config.h"
#include "match/match_time.h"

#include "core/xml_depth.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

namespace quorvane::match {

namespace {

// Counts from the file are bounded so a hostile file cannot make us allocate without end.
constexpr int kMaxEntries = 1000;

QDomElement Child(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name);
}

bool GoodsName(const GoodsLookup &findGoods, const QString &kind, QString &name, QString &unit)
{
    return findGoods(LeadingInt32(kind), name, unit);
}

} // namespace

QString FeeText(const QString &ex, const GoodsLookup &findGoods)
{
    QString fee;
    // ex holds kind:amount pairs separated by ';'. Example: "g:100;7:2" gives 100 with the gold
    // text, then '+', then 2 with the name of goods 7. The first empty or malformed piece ends the
    // list, so a trailing ';' is harmless, and kinds findGoods does not know are skipped.
    for (const QString &raw : ex.split(u';')) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            break;
        const QStringList parts = piece.split(u':');
        if (parts.size() != 2)
            break;
        if (parts[0] == QStringLiteral("g")) {
            if (!fee.isEmpty())
                fee += u'+';
            fee += parts[1] + QStringLiteral("金币");
        } else {
            QString name, unit;
            if (GoodsName(findGoods, parts[0], name, unit)) {
                if (!fee.isEmpty())
                    fee += u'+';
                fee += parts[1] + name;
            }
        }
    }
    return fee;
}

PrizeTable BuildPrizeTable(const QString &pz, const GoodsLookup &findGoods)
{
    // pz holds places separated by '|', each written as "place;kind:amount;...". The table gets
    // one row per place even when parsing stops early, and rows past the stop stay default.
    const QStringList places = pz.split(u'|');
    PrizeTable table(size_t(places.size()), PrizeRow{});
    for (qsizetype p = 0; p < places.size(); ++p) {
        const QString place = places[p].trimmed();
        if (place.isEmpty())
            break;
        const QStringList items = place.split(u';');
        if (items.size() < 2 || items[0].isEmpty())
            break;
        // row[0] takes the place caption, row[1] the prizes joined with '+', and row[2] the amount
        // of kind 1.
        PrizeRow &row = table[size_t(p)];
        row[0] = QStringLiteral("第") + items[0] + QStringLiteral("名");
        row[1].clear();
        // A place with nothing after its number keeps its caption, but it ends the whole table.
        if (items[1].isEmpty())
            break;
        for (qsizetype j = 1; j < items.size(); ++j) {
            const QStringList parts = items[j].split(u':');
            if (parts.size() != 2)
                break;
            // A non-positive amount only skips that item, while a malformed item ends the row.
            if (LeadingNumber(parts[1]) <= 0)
                continue;
            const QString &kind = parts[0];
            const QString &amount = parts[1];
            auto add = [&](const QString &text) {
                if (!row[1].isEmpty())
                    row[1] += u'+';
                row[1] += text;
            };
            if (kind == QStringLiteral("g")) {
                add(amount + QStringLiteral("金币"));
            } else if (LeadingNumber(kind) == 1) {
                add(QStringLiteral("翡翠奖励×") + amount);
                row[2] = amount;
            } else {
                QString name, unit;
                if (GoodsName(findGoods, kind, name, unit))
                    add(amount + unit + name);
            }
        }
    }
    return table;
}

bool ReadMatchConfig(MatchState &m, const QByteArray &xml, const GoodsLookup &findGoods)
{
    m.AllMatchNum = 0;
    m.MatchList.assign(1, MatchInfo{});
    // Nesting deeper than a configuration has is refused before the DOM parser, which
    // slows down quadratically with depth.
    QDomDocument doc;
    if (!XmlNestingWithin(xml) || !doc.setContent(xml))
        return false;
    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return false;

    const QDomElement rooms = Child(root, QStringLiteral("room_chip"));
    if (!rooms.isNull()) {
        // The count is clamped into 0..1000, so a negative or missing n gives an empty room list;
        // a missing roomchipnumK element leaves a default entry.
        const int n =
            std::clamp<int>(LeadingInt16(rooms.attribute(QStringLiteral("n"))), 0, kMaxEntries);
        m.RoomChipNum = int16_t(n);
        m.RoomChipList.assign(size_t(n) + 1, RoomChip{});
        for (int k = 1; k <= n; ++k) {
            const QDomElement e = Child(rooms, QStringLiteral("roomchipnum%1").arg(k));
            if (e.isNull())
                continue;
            m.RoomChipList[size_t(k)] = {e.attribute(QStringLiteral("id")),
                                         LeadingInt32(e.attribute(QStringLiteral("num")))};
        }
    }

    const QDomElement matches = Child(root, QStringLiteral("matchinfo"));
    if (matches.isNull())
        return false;
    // Unlike room_chip, a match count outside 1..1000 refuses the whole file.
    const int n = LeadingInt16(matches.attribute(QStringLiteral("n")));
    if (n <= 0 || n > kMaxEntries)
        return false;
    std::vector<MatchInfo> list(size_t(n) + 1);
    for (int k = 1; k <= n; ++k) {
        // Every numbered match element and its attributes must be there; a file that
        // breaks that is refused whole.
        const QDomElement e = Child(matches, QStringLiteral("m%1").arg(k));
        if (e.isNull())
            return false;
        static const char *const kNeeded[] = {"id", "na",  "rm",  "mtype", "ex",
                                              "ut", "utl", "des", "rl",    "pz"};
        for (const char *a : kNeeded)
            if (!e.hasAttribute(QString::fromLatin1(a)))
                return false;
        MatchInfo &info = list[size_t(k)];
        info.id = LeadingInt32(e.attribute(QStringLiteral("id")));
        info.na = e.attribute(QStringLiteral("na"));
        info.rm = e.attribute(QStringLiteral("rm"));
        bool ok = false;
        // mtype is parsed strictly and must fit int16_t; the other numeric attributes go through
        // the leading-number helpers and are never refused.
        const int mtype = e.attribute(QStringLiteral("mtype")).trimmed().toInt(&ok);
        if (!ok || mtype < -32768 || mtype > 32767)
            return false;
        info.mtype = int16_t(mtype);
        info.ex = e.attribute(QStringLiteral("ex"));
        info.FeeText = FeeText(info.ex, findGoods);
        info.ut = LeadingInt32(e.attribute(QStringLiteral("ut")));
        info.utl = LeadingInt32(e.attribute(QStringLiteral("utl")));
        info.des = e.attribute(QStringLiteral("des"));
        info.rl = e.attribute(QStringLiteral("rl"));
        info.pz = e.attribute(QStringLiteral("pz"));
        if (info.pz.isEmpty())
            return false;
        info.PrizeTab = BuildPrizeTable(info.pz, findGoods);
    }
    // Committed only after every element has passed, so a refusal partway through leaves MatchList
    // with slot 0 alone.
    m.MatchList = std::move(list);
    m.AllMatchNum = int16_t(n);
    return true;
}

bool GetAllMatch(MatchState &m, const QString &folder, const GoodsLookup &findGoods)
{
    m.AllMatchNum = 0;
    m.MatchList.assign(1, MatchInfo{});
    const QString name = m.MatchFileName.trimmed();
    // The name is checked again here because MatchFileName is shared state, so a name with a path
    // separator never reaches QFile.
    if (name.isEmpty() || !IsPlainFileName(name))
        return false;
    QFile file(folder + u'/' + name);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The configuration is small; a file beyond this is not one.
    constexpr qint64 kMaxConfigBytes = 4 << 20;
    // 4 << 20 is 4 MiB, and the size is checked before readAll loads anything.
    if (file.size() > kMaxConfigBytes)
        return false;
    return ReadMatchConfig(m, file.readAll(), findGoods);
}

} // namespace quorvane::match
