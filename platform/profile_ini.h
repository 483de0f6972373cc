#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A small engine for INI files in the classic profile-string manner. It works on the
// file's bytes (GBK text in this client); converting texts is the caller's business.
//
// A file is parsed once and the parse is reused while the file on disk stays the same
// (same inode, size and time stamps); our own writes keep it current. Callers may loop over
// thousands of keys of one file without reading it again for each.
namespace quorvane::platform::profile {

// The client's INI files are small; a file larger than this is damaged or not one of them.
// Reads of it give the default, writes leave it as it is and fail.
inline constexpr qint64 kMaxFileBytes = 16 << 20;

// The value of key in section, trimmed of spaces and tabs, cut to at most size - 1 bytes
// (never in the middle of a double-byte character). Missing file, section or key: def.
// Section and key names match without regard to ASCII case.
QByteArray GetPrivateProfileString(const QByteArray &section, const QByteArray &key,
                                   const QByteArray &def, int size, const QString &path);

// With a key and a value: writes key=value, creating the file, section and key when
// missing. With a key and no value: removes the key. With no key: removes the section.
// Returns false when the file could not be written; a missing file or entry to delete
// is not an error and leaves the disk untouched.
bool WritePrivateProfileString(const QByteArray &section, const std::optional<QByteArray> &key,
                               const std::optional<QByteArray> &value, const QString &path);

// One change of WritePrivateProfileStrings, as the arguments of WritePrivateProfileString.
struct Change
{
    QByteArray section;
    std::optional<QByteArray> key;
    std::optional<QByteArray> value;
};

// The changes made in order, then written in one rewrite of the file. False when the file
// could not be written; then none of them is made.
bool WritePrivateProfileStrings(const QList<Change> &changes, const QString &path);

// How often the engine has parsed a file and rewritten one since the program started.
struct Counts
{
    quint64 parses = 0;
    quint64 rewrites = 0;
};
Counts EngineCounts();

// ASCII-case-insensitive comparison that steps over double-byte GBK characters whole,
// so a trail byte that happens to be a letter is compared exactly.
bool namesEqual(const QByteArray &a, const QByteArray &b);

} // namespace quorvane::platform::profile
