// Any bytes as an INI file through the profile engine, checked against a plain reading of
// the same bytes: every entry of the file is looked up (also with its names' case flipped)
// and must give what a scan from the top gives; then one write or delete, after which the
// engine must answer as a fresh reading of the file on disk does. A fault in the cached
// parse or its indexes shows as a difference.
//
// Input: one byte picking the write and the buffer size of the lookups, then the file.
#include "fuzz/fuzz_app.h"
#include "platform/profile_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace quorvane::platform::profile;

namespace {

QByteArray Trimmed(QByteArray s)
{
    while (!s.isEmpty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t'))
        s.chop(1);
    return s;
}

// One line of the file read the plain way.
struct Line
{
    enum Kind { Other, Section, Entry } kind = Other;
    QByteArray name;
    QByteArray value;
};

std::vector<Line> ReadLines(const QByteArray &bytes)
{
    std::vector<Line> out;
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QByteArray t = Trimmed(raw);
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            out.push_back({Line::Section, Trimmed(t.mid(1, close < 0 ? -1 : close - 1)), {}});
        } else if (!t.isEmpty() && t[0] != ';' && t.contains('=')) {
            const qsizetype eq = t.indexOf('=');
            out.push_back({Line::Entry, Trimmed(t.left(eq)), Trimmed(t.mid(eq + 1))});
        }
    }
    return out;
}

struct Entry
{
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

// The entries in order, each under the section above it (none before the first header).
std::vector<Entry> EntriesOf(const std::vector<Line> &lines)
{
    std::vector<Entry> out;
    std::optional<QByteArray> section;
    for (const Line &line : lines) {
        if (line.kind == Line::Section)
            section = line.name;
        else if (section)
            out.push_back({*section, line.name, line.value});
    }
    return out;
}

// What a scan from the top answers: the first section of that name, the first key of that
// name in it. A later section of the same name is not looked at.
std::optional<QByteArray> Lookup(const std::vector<Line> &lines, const QByteArray &section,
                                 const QByteArray &key)
{
    bool inSection = false;
    for (const Line &line : lines) {
        if (line.kind == Line::Section) {
            if (inSection)
                return std::nullopt;
            inSection = namesEqual(line.name, section);
        } else if (inSection && namesEqual(line.name, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

// The value cut as the engine cuts it: a value that fits stays whole; a longer one keeps at
// most size - 1 bytes, whole characters.
QByteArray Cut(const QByteArray &value, int size)
{
    if (value.size() <= size - 1)
        return value;
    qsizetype i = 0;
    while (i < value.size()) {
        const qsizetype step = uint8_t(value[i]) >= 0x81 && uint8_t(value[i]) <= 0xFE ? 2 : 1;
        if (i + step > size - 1)
            break;
        i += step;
    }
    return value.left(i);
}

QByteArray Flipped(QByteArray name)
{
    for (char &c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c ^= 0x20;
    return name;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Every entry of the file on disk, and one name that is not there, as the plain reading says.
void CheckAgainstDisk(const QString &path, int size)
{
    QFile f(path);
    const std::vector<Line> lines =
        ReadLines(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    const std::vector<Entry> entries = EntriesOf(lines);
    for (size_t i = 0; i < entries.size() && i < 64; ++i) {
        const Entry &e = entries[i];
        for (const bool flip : {false, true}) {
            const QByteArray section = flip ? Flipped(e.section) : e.section;
            const QByteArray key = flip ? Flipped(e.key) : e.key;
            const std::optional<QByteArray> want = Lookup(lines, section, key);
            Check(GetPrivateProfileString(section, key, "\x01", size, path) ==
                  Cut(want.value_or("\x01"), size));
        }
    }
    Check(GetPrivateProfileString("no such", "key", "d", size, path) == Cut("d", size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quorvane::fuzz::EnsureApp();
    if (size < 1)
        return 0;
    // In memory where the machine offers it: two files are written per input.
    static QTemporaryDir dir((QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                  ? QStringLiteral("/dev/shm")
                                  : QDir::tempPath()) +
                             QStringLiteral("/quorvane-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    const uint8_t pick = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // Written beside and renamed over, as the engine writes: a new file each time.
    {
        QFile f(path + QStringLiteral(".in"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
    }
    if (!QFile::rename(path + QStringLiteral(".in"), path)) {
        QFile::remove(path);
        if (!QFile::rename(path + QStringLiteral(".in"), path))
            std::abort();
    }
    const int lookupSize = pick & 0x80 ? 1 + (pick & 15) : 1024;
    CheckAgainstDisk(path, lookupSize);

    // One change, to names taken from the file when it has entries.
    const std::vector<Entry> entries = EntriesOf(ReadLines(bytes));
    const Entry named =
        entries.empty() ? Entry{"s", "k", "v"} : entries[(pick >> 2) % entries.size()];
    const QByteArray value = bytes.right(pick % 24).replace('\n', ' ').replace('\r', ' ');
    bool written = true;
    switch (pick & 3) {
    case 0:
        written = WritePrivateProfileString(named.section, named.key, value, path);
        break;
    case 1:
        written = WritePrivateProfileString(named.section, "new key", value, path);
        break;
    case 2:
        written = WritePrivateProfileString(named.section, named.key, std::nullopt, path);
        break;
    case 3:
        written = WritePrivateProfileString(named.section, std::nullopt, std::nullopt, path);
        break;
    }
    Check(written);
    CheckAgainstDisk(path, lookupSize);
    // Gone from disk, the file's parse leaves the engine's cache at the next lookup, so this
    // input's memory is freed within it.
    QFile::remove(path);
    Check(GetPrivateProfileString("s", "k", "d", 2, path) == "d");
    return 0;
}
