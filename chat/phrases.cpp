/*
 * Loads the two quick-phrase lists from an INI file and reads them back by position. Each
 * section's num value goes through PhraseCount, so a list's length always equals that sanitized
 * count.
 */
#include "chat/phrases.h"

#include "core/ini_file.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace quorvane::chat {

QString PhraseLists::phrase(int list, int index) const
{
    const QStringList &l = list == 1 ? List1 : List2;
    // A list number other than 1 or 2 returns empty, even though l was bound to List2.
    if ((list != 1 && list != 2) || index < 0 || index >= l.size())
        return {};
    return l.at(index);
}

int PhraseCount(const QString &value)
{
    // Matches only the leading number, so "12abc" counts as 12 and "abc" matches nothing.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(value);
    if (!m.hasMatch())
        return 0;
    const double n = m.captured(0).trimmed().toDouble();
    // Values below 1 give 0, so "0.7" yields an empty list rather than one phrase.
    if (!std::isfinite(n) || n < 1)
        return 0;
    // Rounds half to even, as the count conversion does; too many lines are clamped.
    return int(std::min<double>(std::nearbyint(n), kMaxPhrases));
}

PhraseLists LoadPhrases(const QString &iniPath)
{
    PhraseLists out;
    // A missing path returns both lists empty without touching the INI reader.
    if (!QFileInfo(iniPath).isFile())
        return out;
    classIniFile ini;
    ini.setINIFileName(iniPath);
    const auto fill = [&ini](const QString &section, QStringList &list) {
        const int n = PhraseCount(ini.GetIniKey(section, QStringLiteral("num")));
        // Keys are read for every position from 1 to n, so the list never holds more entries than
        // the count.
        for (int i = 1; i <= n; ++i)
            list.append(ini.GetIniKey(section, QString::number(i)));
    };
    fill(QStringLiteral("Phrase1"), out.List1);
    fill(QStringLiteral("Phrase2"), out.List2);
    return out;
}

} // namespace quorvane::chat
