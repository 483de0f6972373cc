/*
 * Reads the picture manifest. Each line that isn't blank holds an id, a format, a WxH size and a
 * kind, then key=value parameters, with a '#' starting a description stored on the entry. Reading
 * stops at the first bad line: error gets path:line and a reason, and the entries read so far are
 * returned. Callers must therefore test error rather than the list.
 */
#include "manifest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace assetgen {

QList<Entry> ReadManifest(const QString &path, QString *error)
{
    QList<Entry> entries;
    QFile file(path);
    // An unreadable file gives an empty list along with the error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return entries;
    }
    QSet<int> seen;
    int lineNo = 0;
    while (!file.atEnd()) {
        // Counted before any skipping, so line numbers match the file even across blank and
        // comment lines.
        ++lineNo;
        QString line = QString::fromUtf8(file.readLine()).trimmed();
        QString description;
        // The first '#' anywhere ends the fields, even inside a parameter.
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) {
            description = line.mid(hash + 1).trimmed();
            line = line.left(hash).trimmed();
        }
        if (line.isEmpty())
            continue;
        // The line is trimmed, so splitting on runs of whitespace yields no empty fields.
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const auto fail = [&](const QString &why) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
        };
        if (fields.size() < 4) {
            fail(QStringLiteral("expected id, format, size and kind"));
            return entries;
        }
        Entry e;
        bool ok = false;
        e.id = fields[0].toInt(&ok);
        // Ids run from 1 to 65535 and must be unique. An id joins seen only after its whole line
        // has passed.
        if (!ok || e.id < 1 || e.id > 65535 || seen.contains(e.id)) {
            fail(QStringLiteral("bad or repeated id"));
            return entries;
        }
        e.format = fields[1];
        if (e.format != QLatin1String("gif") && e.format != QLatin1String("png") &&
            e.format != QLatin1String("jpg")) {
            fail(QStringLiteral("unknown format"));
            return entries;
        }
        const QStringList wh = fields[2].split(QLatin1Char('x'));
        const int w = wh.value(0).toInt();
        // Example: "32x24" gives 32 and 24. "32" or "32x24x1" gives a height of 0, which is
        // refused as a bad size.
        const int h = wh.size() == 2 ? wh[1].toInt() : 0;
        if (w < 1 || h < 1 || w > 4096 || h > 4096) {
            fail(QStringLiteral("bad size"));
            return entries;
        }
        e.size = QSize(w, h);
        e.kind = fields[3];
        for (int i = 4; i < fields.size(); ++i) {
            const int eq = fields[i].indexOf(QLatin1Char('='));
            // Refuses a missing '=' and an empty key; an empty value, as in "a=", is accepted.
            if (eq <= 0) {
                fail(QStringLiteral("parameter without '='"));
                return entries;
            }
            e.params.insert(fields[i].left(eq), fields[i].mid(eq + 1));
        }
        e.description = description;
        // Kept so main can name the manifest line in its error messages.
        e.line = lineNo;
        seen.insert(e.id);
        entries.append(e);
    }
    return entries;
}

} // namespace assetgen
