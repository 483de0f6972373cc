#include "platform/profile_ini.h"

#include <QFile>
#include <cstdio>

namespace quorvane::platform::profile {

namespace {

bool isLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

QByteArray trimmed(QByteArray s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t'))
        ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t'))
        --end;
    return s.mid(begin, end - begin);
}

// One line of the file, kept verbatim so untouched lines are written back as they were.
struct Line
{
    QByteArray text;
    enum Kind { Other, Section, Entry } kind = Other;
    QByteArray name; // section name or key
    QByteArray value;
};

Line parseLine(const QByteArray &raw)
{
    Line line;
    line.text = raw;
    const QByteArray t = trimmed(raw);
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        line.kind = Line::Section;
        line.name = trimmed(t.mid(1, close < 0 ? -1 : close - 1));
    } else if (!t.isEmpty() && t[0] != ';') {
        const qsizetype eq = t.indexOf('=');
        if (eq >= 0) {
            line.kind = Line::Entry;
            line.name = trimmed(t.left(eq));
            line.value = trimmed(t.mid(eq + 1));
        }
    }
    return line;
}

std::optional<QList<Line>> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<Line> lines;
    const QByteArray all = file.readAll();
    for (QByteArray raw : all.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        lines.append(parseLine(raw));
    }
    // split() leaves one empty piece after a final newline.
    if (!lines.isEmpty() && lines.last().text.isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLines(const QList<Line> &lines, const QString &path)
{
    QByteArray out;
    for (const Line &line : lines)
        out += line.text + "\r\n";
    // Written beside the file and renamed over it, so a reader never sees half a file. No
    // sync to disk: the client writes these files key by key, and a sync per key made a
    // hand record take a second.
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(out) == out.size();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(),
                                QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// Index of the section's header line, or -1.
qsizetype findSection(const QList<Line> &lines, const QByteArray &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && namesEqual(lines[i].name, section))
            return i;
    return -1;
}

// One past the section's last line.
qsizetype sectionEnd(const QList<Line> &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Section)
        ++i;
    return i;
}

qsizetype findKey(const QList<Line> &lines, qsizetype header, const QByteArray &key)
{
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry && namesEqual(lines[i].name, key))
            return i;
    return -1;
}

QByteArray cut(const QByteArray &value, int size)
{
    const qsizetype limit = qMax(0, size - 1);
    if (value.size() <= limit)
        return value;
    // Walk whole characters so a double-byte character is never split.
    qsizetype i = 0;
    while (i < limit) {
        const qsizetype step = isLeadByte(static_cast<unsigned char>(value[i])) ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
    }
    return value.left(i);
}

} // namespace

bool namesEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (isLeadByte(ca) && i + 1 < a.size()) {
            if (ca != cb || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        const auto lower = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? c + 32 : c;
        };
        if (lower(ca) != lower(cb))
            return false;
    }
    return true;
}

QByteArray GetPrivateProfileString(const QByteArray &section, const QByteArray &key,
                                   const QByteArray &def, int size, const QString &path)
{
    const auto lines = readLines(path);
    if (!lines)
        return cut(def, size);
    const qsizetype header = findSection(*lines, section);
    if (header < 0)
        return cut(def, size);
    const qsizetype at = findKey(*lines, header, key);
    return cut(at < 0 ? def : (*lines)[at].value, size);
}

bool WritePrivateProfileString(const QByteArray &section, const std::optional<QByteArray> &key,
                               const std::optional<QByteArray> &value, const QString &path)
{
    auto lines = readLines(path);
    const bool deleting = !key || !value;
    if (!lines) {
        if (deleting)
            return true;
        lines.emplace();
    }
    qsizetype header = findSection(*lines, section);

    if (!key) {
        if (header < 0)
            return true;
        lines->remove(header, sectionEnd(*lines, header) - header);
        return writeLines(*lines, path);
    }

    const qsizetype at = header < 0 ? -1 : findKey(*lines, header, *key);
    if (!value) {
        if (at < 0)
            return true;
        lines->removeAt(at);
        return writeLines(*lines, path);
    }

    const Line entry = parseLine(*key + '=' + *value);
    if (at >= 0) {
        (*lines)[at] = entry;
    } else if (header >= 0) {
        // After the section's last non-blank line, so a blank separator stays below it.
        qsizetype insertAt = sectionEnd(*lines, header);
        while (insertAt > header + 1 && trimmed((*lines)[insertAt - 1].text).isEmpty())
            --insertAt;
        lines->insert(insertAt, entry);
    } else {
        lines->append(parseLine('[' + section + ']'));
        lines->append(entry);
    }
    return writeLines(*lines, path);
}

} // namespace quorvane::platform::profile
