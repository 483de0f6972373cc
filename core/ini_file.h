#pragma once

#include <QString>

namespace quorvane {

// The accessor for the client's small INI files (GBK text). Every call sees the file as it is
// on disk; the engine below reuses a file's parse only while the file is unchanged. Failures
// are silent: a missing entry, or a file above the engine's size cap, reads as empty text.
class classIniFile
{
public:
    void WriteIniKey(const QString &strSection, const QString &strKey, const QString &strValue);
    // The value without surrounding spaces, at most 1023 bytes of it; empty when missing.
    QString GetIniKey(const QString &strSection, const QString &strKey) const;
    void setINIFileName(const QString &New_IniPath) { path_ = New_IniPath; }
    QString INIFileName() const { return path_; }
    void DelIniKey(const QString &SectionName, const QString &KeyWord);
    void DelIniSec(const QString &SectionName);
    // The whole file as text, for a file of plain text without sections (rule.ini): its
    // GBK bytes decoded, line breaks as "\n". Empty when it is missing or unreadable.
    QString ReadWholeText() const;

    // Folder and file name joined by one separator, whatever separators they carried at the
    // join ('\' or '/').
    static QString JoinPath(const QString &folder, const QString &file);

private:
    QString path_;
};

} // namespace quorvane
