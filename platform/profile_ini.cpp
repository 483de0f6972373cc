#include "platform/profile_ini.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace quorvane::platform::profile {

namespace {

bool isLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(QByteArrayView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin).toByteArray();
}

// The name as namesEqual compares it: ASCII letters lowered, double-byte characters kept.
QByteArray folded(QByteArrayView name)
{
    QByteArray out(name.data(), name.size());
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (isLeadByte(c) && i + 1 < out.size())
            ++i;
        else if (c >= 'A' && c <= 'Z')
            out[i] = char(c + 32);
    }
    return out;
}

// One line of the file, kept verbatim so untouched lines are written back as they were. The
// name (section or key) and the value are trimmed pieces of the text.
struct Line
{
    QByteArray text;
    enum Kind : quint8 { Other, Section, Entry } kind = Other;
    qint32 nameAt = 0;
    qint32 nameLength = 0;
    qint32 valueAt = 0;
    qint32 valueLength = 0;

    QByteArrayView name() const { return QByteArrayView(text).sliced(nameAt, nameLength); }
    QByteArrayView value() const { return QByteArrayView(text).sliced(valueAt, valueLength); }
};

// Trims [begin, end) of text of blanks on both sides.
void trimRange(const QByteArray &text, qsizetype &begin, qsizetype &end)
{
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
}

Line parseLine(QByteArray raw)
{
    Line line;
    line.text = std::move(raw);
    const QByteArray &text = line.text;
    qsizetype begin = 0;
    qsizetype end = text.size();
    trimRange(text, begin, end);
    if (begin == end)
        return line;
    if (text[begin] == '[') {
        const qsizetype close = text.indexOf(']', begin);
        qsizetype nameBegin = begin + 1;
        qsizetype nameEnd = close < 0 ? end : close;
        trimRange(text, nameBegin, nameEnd);
        line.kind = Line::Section;
        line.nameAt = qint32(nameBegin);
        line.nameLength = qint32(nameEnd - nameBegin);
    } else if (text[begin] != ';') {
        const qsizetype eq = text.indexOf('=', begin);
        if (eq >= 0 && eq < end) {
            qsizetype nameBegin = begin;
            qsizetype nameEnd = eq;
            trimRange(text, nameBegin, nameEnd);
            qsizetype valueBegin = eq + 1;
            qsizetype valueEnd = end;
            trimRange(text, valueBegin, valueEnd);
            line.kind = Line::Entry;
            line.nameAt = qint32(nameBegin);
            line.nameLength = qint32(nameEnd - nameBegin);
            line.valueAt = qint32(valueBegin);
            line.valueLength = qint32(valueEnd - valueBegin);
        }
    }
    return line;
}

// A file's lines with indexes for lookups: the first header of each section name, and per
// section (built on its first lookup) the first line of each key. Where a name appears
// twice, the first one counts, as a scan from the top would find it.
struct Parsed
{
    QList<Line> lines;
    QHash<QByteArray, qsizetype> sections;
    bool sectionsIndexed = false;
    QHash<qsizetype, QHash<QByteArray, qsizetype>> keys;

    // After lines were inserted or removed.
    void reindex()
    {
        sections.clear();
        sectionsIndexed = false;
        keys.clear();
    }

    // After key was inserted at line `at` of the section whose header is at line `header`,
    // as its last entry: the indexes follow without a new scan of the file (a hand record
    // adds some fifty keys to a file that may hold millions of lines).
    void inserted(qsizetype header, qsizetype at, const QByteArray &key)
    {
        for (qsizetype &line : sections) {
            if (line >= at)
                ++line;
        }
        // Sections further down are indexed afresh when next looked up.
        for (auto it = keys.begin(); it != keys.end();)
            it = it.key() >= at ? keys.erase(it) : std::next(it);
        const auto own = keys.find(header);
        if (own != keys.end()) {
            QByteArray name = folded(key);
            if (!own->contains(name))
                own->insert(std::move(name), at);
        }
    }

    // After a section was appended at line `at` with key as its only entry.
    void appendedSection(qsizetype at, const QByteArray &section, const QByteArray &key)
    {
        if (sectionsIndexed) {
            QByteArray name = folded(section);
            if (!sections.contains(name))
                sections.insert(std::move(name), at);
        }
        keys.insert(at, {{folded(key), at + 1}});
    }
};

Parsed parse(const QByteArray &all)
{
    Parsed parsed;
    qsizetype at = 0;
    while (at <= all.size()) {
        qsizetype end = all.indexOf('\n', at);
        if (end < 0)
            end = all.size();
        qsizetype length = end - at;
        if (length > 0 && all[at + length - 1] == '\r')
            --length;
        parsed.lines.append(parseLine(all.mid(at, length)));
        at = end + 1;
    }
    // The piece after a final newline is no line.
    if (!parsed.lines.isEmpty() && parsed.lines.last().text.isEmpty())
        parsed.lines.removeLast();
    return parsed;
}

// Index of the section's header line, or -1.
qsizetype findSection(Parsed &parsed, const QByteArray &section)
{
    if (!parsed.sectionsIndexed) {
        for (qsizetype i = 0; i < parsed.lines.size(); ++i) {
            const Line &line = parsed.lines[i];
            if (line.kind == Line::Section) {
                QByteArray name = folded(line.name());
                if (!parsed.sections.contains(name))
                    parsed.sections.insert(std::move(name), i);
            }
        }
        parsed.sectionsIndexed = true;
    }
    return parsed.sections.value(folded(section), -1);
}

// One past the section's last line.
qsizetype sectionEnd(const QList<Line> &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Section)
        ++i;
    return i;
}

qsizetype findKey(Parsed &parsed, qsizetype header, const QByteArray &key)
{
    auto found = parsed.keys.find(header);
    if (found == parsed.keys.end()) {
        QHash<QByteArray, qsizetype> index;
        const qsizetype end = sectionEnd(parsed.lines, header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const Line &line = parsed.lines[i];
            if (line.kind == Line::Entry) {
                QByteArray name = folded(line.name());
                if (!index.contains(name))
                    index.insert(std::move(name), i);
            }
        }
        found = parsed.keys.insert(header, std::move(index));
    }
    return found->value(folded(key), -1);
}

QByteArray cut(QByteArrayView value, int size)
{
    const qsizetype limit = qMax(0, size - 1);
    if (value.size() <= limit)
        return value.toByteArray();
    // Walk whole characters so a double-byte character is never split.
    qsizetype i = 0;
    while (i < limit) {
        const qsizetype step = isLeadByte(static_cast<unsigned char>(value[i])) ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
    }
    return value.first(i).toByteArray();
}

// What identifies one state of a file on disk. Our writes replace the file by renaming
// (a new inode); another program's write changes the size or the time stamps. Only a
// rewrite in place to the same size within one tick of the file system's clock (a few
// milliseconds) after an earlier change would go unseen; the client's files are written by
// the client, through this engine.
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp &o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

Stamp stampOf(const struct stat &st)
{
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Guarded by the cache's mutex.
Counts counts;

// The parses of the last few files read, each valid while its file keeps its stamp. The
// client reads three or four INI files, so a handful of entries is plenty.
class Cache
{
public:
    enum class Status { Read, Missing, TooLarge };

    // The file's parse, from the cache while the file is unchanged.
    Status load(const QString &path, Parsed *&out)
    {
        // The common case, a file read before and unchanged since, costs one stat call.
        struct stat now = {};
        if (::stat(QFile::encodeName(path).constData(), &now) == 0 && S_ISREG(now.st_mode)) {
            Entry *entry = find(path);
            if (entry && entry->stamp == stampOf(now)) {
                entry->used = ++clock_;
                out = &entry->parsed;
                return Status::Read;
            }
        }
        // Otherwise the stamp is taken from the open file, so it belongs to what is read.
        QFile file(path);
        struct stat st = {};
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            ::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode)) {
            forget(path);
            return Status::Missing;
        }
        if (st.st_size > kMaxFileBytes) {
            forget(path);
            return Status::TooLarge;
        }
        // Measured again, in case the file grew since the stamp was taken.
        const QByteArray all = file.readAll();
        if (all.size() > kMaxFileBytes) {
            forget(path);
            return Status::TooLarge;
        }
        Entry *entry = store(path);
        entry->stamp = stampOf(st);
        entry->parsed = parse(all);
        ++counts.parses;
        trim(path);
        out = &find(path)->parsed;
        return Status::Read;
    }

    // After our own write to path: the cached parse, already changed, takes the file's new
    // stamp; fresh is the parse of a file that was not cached.
    void written(const QString &path, Parsed *fresh)
    {
        struct stat st = {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            forget(path);
            return;
        }
        Entry *entry = find(path);
        if (!entry) {
            entry = store(path);
            entry->parsed = std::move(*fresh);
        }
        entry->used = ++clock_;
        entry->stamp = stampOf(st);
        trim(path);
    }

    void forget(const QString &path)
    {
        entries_.removeIf([&path](const Entry &e) { return e.path == path; });
    }

    std::mutex mutex;

private:
    struct Entry
    {
        QString path;
        Stamp stamp;
        Parsed parsed;
        quint64 used = 0;
    };
    static constexpr qsizetype kEntries = 8;
    // The sizes of the cached files together: one file at the cap, or many small ones.
    static constexpr qint64 kBytes = kMaxFileBytes;

    Entry *find(const QString &path)
    {
        for (Entry &e : entries_)
            if (e.path == path)
                return &e;
        return nullptr;
    }

    // The entry for path, new or reused.
    Entry *store(const QString &path)
    {
        Entry *entry = find(path);
        if (!entry) {
            entries_.append(Entry{path, {}, {}, 0});
            entry = &entries_.last();
        }
        entry->used = ++clock_;
        return entry;
    }

    // Drops the least recently used entries other than keep's until the cache is within
    // its limits. Entries move: pointers to them are taken again afterwards.
    void trim(const QString &keep)
    {
        for (;;) {
            qint64 bytes = 0;
            qsizetype oldest = -1;
            for (qsizetype i = 0; i < entries_.size(); ++i) {
                bytes += entries_[i].stamp.size;
                if (entries_[i].path != keep &&
                    (oldest < 0 || entries_[i].used < entries_[oldest].used))
                    oldest = i;
            }
            if (oldest < 0 || (entries_.size() <= kEntries && bytes <= kBytes))
                return;
            entries_.removeAt(oldest);
        }
    }

    QList<Entry> entries_;
    quint64 clock_ = 0;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

bool writeLines(const QList<Line> &lines, const QString &path)
{
    qint64 size = 0;
    for (const Line &line : lines)
        size += line.text.size() + 2;
    if (size > kMaxFileBytes)
        return false;
    QByteArray out;
    out.reserve(qsizetype(size));
    for (const Line &line : lines) {
        out += line.text;
        out += "\r\n";
    }
    // Written beside the file and renamed over it, so a reader never sees half a file. No
    // sync to disk: a sync per write made a hand record take a second.
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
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

// What one change did to the lines, so a refused write can put them back without copying
// a large file's lines first.
struct Undo
{
    enum Kind : quint8 { Replaced, Inserted, Removed } kind;
    qsizetype at;
    QList<Line> lines; // replaced or removed lines
};

void undo(Parsed &parsed, QList<Undo> &log)
{
    while (!log.isEmpty()) {
        Undo u = log.takeLast();
        if (u.kind == Undo::Replaced)
            parsed.lines[u.at] = std::move(u.lines.first());
        else if (u.kind == Undo::Inserted)
            parsed.lines.remove(u.at, u.lines.size());
        else
            parsed.lines = parsed.lines.first(u.at) + u.lines + parsed.lines.sliced(u.at);
    }
    parsed.reindex();
}

// Makes one change on the parse and logs it; false when it leaves the lines as they were.
bool apply(Parsed &parsed, const Change &c, QList<Undo> &log)
{
    const qsizetype header = findSection(parsed, c.section);
    const auto remove = [&](qsizetype at, qsizetype count) {
        log.append({Undo::Removed, at, parsed.lines.mid(at, count)});
        parsed.lines.remove(at, count);
        parsed.reindex();
        return true;
    };
    if (!c.key)
        return header >= 0 && remove(header, sectionEnd(parsed.lines, header) - header);
    const qsizetype at = header < 0 ? -1 : findKey(parsed, header, *c.key);
    if (!c.value)
        return at >= 0 && remove(at, 1);
    Line entry = parseLine(*c.key + '=' + *c.value);
    if (at >= 0) {
        log.append({Undo::Replaced, at, {std::exchange(parsed.lines[at], std::move(entry))}});
        return true;
    }
    if (header >= 0) {
        // After the section's last non-blank line, so a blank separator stays below it.
        qsizetype insertAt = sectionEnd(parsed.lines, header);
        while (insertAt > header + 1 && trimmed(parsed.lines[insertAt - 1].text).isEmpty())
            --insertAt;
        parsed.lines.insert(insertAt, std::move(entry));
        log.append({Undo::Inserted, insertAt, {Line{}}});
        parsed.inserted(header, insertAt, *c.key);
    } else {
        const qsizetype at = parsed.lines.size();
        log.append({Undo::Inserted, at, {Line{}, Line{}}});
        parsed.lines.append(parseLine('[' + c.section + ']'));
        parsed.lines.append(std::move(entry));
        parsed.appendedSection(at, c.section, *c.key);
    }
    return true;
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
    Cache &files = cache();
    const std::lock_guard lock(files.mutex);
    Parsed *parsed = nullptr;
    if (files.load(path, parsed) != Cache::Status::Read)
        return cut(def, size);
    const qsizetype header = findSection(*parsed, section);
    if (header < 0)
        return cut(def, size);
    const qsizetype at = findKey(*parsed, header, key);
    return at < 0 ? cut(def, size) : cut(parsed->lines[at].value(), size);
}

bool WritePrivateProfileString(const QByteArray &section, const std::optional<QByteArray> &key,
                               const std::optional<QByteArray> &value, const QString &path)
{
    return WritePrivateProfileStrings({Change{section, key, value}}, path);
}

bool WritePrivateProfileStrings(const QList<Change> &changes, const QString &path)
{
    Cache &files = cache();
    const std::lock_guard lock(files.mutex);
    Parsed *cached = nullptr;
    const Cache::Status status = files.load(path, cached);
    // A file beyond the cap is left as it is.
    if (status == Cache::Status::TooLarge)
        return false;
    const bool creates = std::any_of(changes.begin(), changes.end(),
                                     [](const Change &c) { return c.key && c.value; });
    if (status == Cache::Status::Missing && !creates)
        return true;
    // The changes are made on the cached parse, which stays valid once the file is written;
    // a refused write puts its lines back, so the next call need not read the file again.
    Parsed fresh;
    Parsed &parsed = cached ? *cached : fresh;
    QList<Undo> log;
    for (const Change &c : changes)
        apply(parsed, c, log);
    if (log.isEmpty())
        return true;
    if (!writeLines(parsed.lines, path)) {
        undo(parsed, log);
        return false;
    }
    ++counts.rewrites;
    files.written(path, &fresh);
    return true;
}

Counts EngineCounts()
{
    const std::lock_guard lock(cache().mutex);
    return counts;
}

} // namespace quorvane::platform::profile
