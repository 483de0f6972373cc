#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace quorvane {

// The accessor for the client's small INI files (GBK text). Every call sees the file as it is
// on disk; the engine below reuses a file's parse only while the file is unchanged. Failures
// are silent: a missing entry, or a file above the engine's size cap, reads as empty text.
// A text file of a page or two; one beyond this is not one (a 10 MB file took seconds to
// show).
inline constexpr qint64 kMaxWholeTextBytes = 1 << 20;

class classIniFile
{
public:
    void WriteIniKey(const QString &strSection, const QString &strKey, const QString &strValue);
    // Several keys of one section, set in the order given and written in one rewrite of the
    // file (a key per rewrite makes a large file cost a rewrite per key).
    void WriteIniKeys(const QString &strSection,
                      const QList<std::pair<QString, QString>> &keysAndValues);
    // The value without surrounding spaces, at most 1023 bytes of it; empty when missing.
    QString GetIniKey(const QString &strSection, const QString &strKey) const;
    void setINIFileName(const QString &New_IniPath) { path_ = New_IniPath; }
    QString INIFileName() const { return path_; }
    void DelIniKey(const QString &SectionName, const QString &KeyWord);
    void DelIniSec(const QString &SectionName);
    // The whole file as text, for a file of plain text without sections (rule.ini): its
    // GBK bytes decoded, line breaks as "\n". Empty when it is missing, unreadable or
    // larger than kMaxWholeTextBytes.
    QString ReadWholeText() const;

    // Folder and file name joined by one separator, whatever separators they carried at the
    // join ('\' or '/').
    static QString JoinPath(const QString &folder, const QString &file);

private:
    QString path_;
};

} // namespace quorvane
