/*
 * Saves and loads one hand's settlement record as keys in an INI file in the program folder, with
 * one section per hand number. Each record holds four players' names and picture indexes, eight
 * lists of lines, each written with a count, and three colours. Saving writes all keys of a
 * section in one call; reading checks every number and drops those it cannot use; LoadJuRecord
 * feeds what was read into a SettlementView.
 */
#include "rules/hand_record.h"

#include "core/client.h"
#include "core/ini_file.h"
#include "platform/app_env.h"
#include "rules/settlement.h"

#include <QFile>
#include <cmath>

namespace quorvane {

namespace {

QString NameKey(int i)
{
    return QStringLiteral("name( %1 )").arg(i);
}

QString PicKey(int i)
{
    return QStringLiteral("PicIndex( %1 )").arg(i);
}

QString CountKey(int i)
{
    return QStringLiteral("count( %1 )").arg(i);
}

QString LineKey(int i, int j)
{
    // For example, LineKey(2, 5) is "count( 2 )( 5 )", so line keys share their list's count key
    // as a prefix.
    return CountKey(i) + QStringLiteral("( %1 )").arg(j);
}

QString ColourKey(int i)
{
    // For example, ColourKey(1) is "count( 1 ) ForeColor".
    return CountKey(i) + QStringLiteral(" ForeColor");
}

// A value is one line of the file: a line break inside a player name or a result line would
// start a new key or section there, so it is written as a blank.
QString OneLine(QString value)
{
    for (QChar &c : value) {
        // NUL characters are blanked along with CR and LF.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            c = QLatin1Char(' ');
    }
    return value;
}

classIniFile RecordFile(const QString &file)
{
    classIniFile ini;
    ini.setINIFileName(file);
    return ini;
}

} // namespace

QString HandRecordFile()
{
    return classIniFile::JoinPath(platform::ProgramFolder(), QStringLiteral("info.dw"));
}

QString HandRecordSection(int juNum)
{
    return QStringLiteral("juNum:%1").arg(juNum);
}

void SaveJuRecord(int juNum, const HandRecord &record, const QString &file)
{
    // Every key of the hand in one rewrite: a large file costs one rewrite per hand.
    QList<std::pair<QString, QString>> keys;
    for (int i = 0; i < 4; ++i) {
        keys.append({NameKey(i), OneLine(record.players[size_t(i)].name)});
        keys.append({PicKey(i), OneLine(record.players[size_t(i)].PicIndex)});
    }
    for (int i = 0; i < 8; ++i) {
        const QStringList &lines = record.lists[size_t(i)];
        keys.append({CountKey(i), QString::number(lines.size())});
        for (int j = 0; j < lines.size(); ++j)
            keys.append({LineKey(i, j), OneLine(lines[j])});
    }
    for (int i = 0; i < 3; ++i)
        keys.append({ColourKey(i), QString::number(record.colours[size_t(i)])});
    // All of the hand's keys go to the file in a single WriteIniKeys call.
    RecordFile(file).WriteIniKeys(HandRecordSection(juNum), keys);
}

std::optional<LoadedHandRecord> ReadJuRecord(int juNum, const QString &file)
{
    // Hand numbers of 0 or below give no record at all.
    if (juNum <= 0)
        return std::nullopt;
    const classIniFile ini = RecordFile(file);
    const QString section = HandRecordSection(juNum);
    LoadedHandRecord out;
    for (int i = 0; i < 4; ++i) {
        out.names[size_t(i)] = ini.GetIniKey(section, NameKey(i));
        bool ok = false;
        const int pic = ini.GetIniKey(section, PicKey(i)).toInt(&ok);
        if (ok)
            out.picIndex[size_t(i)] = pic;
    }
    for (int i = 0; i < 8; ++i) {
        // A count that is missing or no number shows an empty list.
        bool ok = false;
        int n = ini.GetIniKey(section, CountKey(i)).toInt(&ok);
        if (!ok || n < 0)
            n = 0;
        // Counts above kMaxRecordLines are cut, which bounds the lines read for each list.
        n = std::min(n, kMaxRecordLines);
        QStringList &lines = out.lists[size_t(i)];
        for (int j = 0; j < n; ++j) {
            const QString line = ini.GetIniKey(section, LineKey(i, j));
            // An empty or missing line is kept as a single space, so the list still has n entries.
            lines << (line.isEmpty() ? QStringLiteral(" ") : line);
        }
    }
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double c = ini.GetIniKey(section, ColourKey(i)).toDouble(&ok);
        // A colour is used only if it parses, is finite and rounds into 0..kColourMax; otherwise
        // it stays unset, and LoadJuRecord leaves that colour alone.
        if (ok && std::isfinite(c)) {
            const double r = std::nearbyint(c);
            if (r >= 0 && r <= kColourMax)
                out.colours[size_t(i)] = uint32_t(r);
        }
    }
    return out;
}

void LoadJuRecord(int juNum, SettlementView &view, const std::array<QString, 20> &headResIds,
                  const QString &file)
{
    const std::optional<LoadedHandRecord> rec = ReadJuRecord(juNum, file);
    if (!rec)
        return;
    for (int i = 0; i < 4; ++i) {
        view.setNameCaption(i, rec->names[size_t(i)]);
        const std::optional<int> pic = rec->picIndex[size_t(i)];
        // The picture index must select one of the 20 head resource entries, and that entry must
        // parse as a non-negative number.
        if (!pic || *pic < 0 || *pic >= int(headResIds.size()))
            continue;
        bool ok = false;
        const int id = headResIds[size_t(*pic)].trimmed().toInt(&ok);
        if (ok && id >= 0)
            view.setHeadPicture(i, id);
    }
    for (int i = 0; i < 8; ++i)
        view.setStateLines(i, rec->lists[size_t(i)]);
    for (int i = 0; i < 3; ++i) {
        if (rec->colours[size_t(i)])
            view.setStateColour(i, *rec->colours[size_t(i)]);
    }
}

void LoadJuRecord(const Client &client, int juNum, SettlementView &view)
{
    LoadJuRecord(juNum, view, client.media.TouResId, HandRecordFile());
}

bool DeleteHandRecords(const QString &file)
{
    // Returns true when the file is already absent or was removed.
    return !QFile::exists(file) || QFile::remove(file);
}

} // namespace quorvane
