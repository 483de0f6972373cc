/*
 * Reads and writes keys of the INI file at path_ through the platform profile calls, encoding
 * every section, key and value as GBK on the way in and decoding GBK on the way out. Every call
 * uses path_ as last set by setINIFileName. ReadWholeText bypasses the profile calls and reads the
 * file's bytes directly.
 */
#include "core/ini_file.h"

#include "core/gbk.h"
#include "platform/profile_ini.h"

#include <QFile>

namespace quorvane {

namespace {
// The read buffer size passed to the profile read; the header's limit of 1023 bytes of value
// follows from it.
constexpr int kValueBuffer = 1024;
}

void classIniFile::WriteIniKey(const QString &strSection, const QString &strKey,
                               const QString &strValue)
{
    platform::profile::WritePrivateProfileString(gbk::encode(strSection), gbk::encode(strKey),
                                                 gbk::encode(strValue), path_);
}

void classIniFile::WriteIniKeys(const QString &strSection,
                                const QList<std::pair<QString, QString>> &keysAndValues)
{
    // The section is encoded once and shared by every change, and the whole list goes to the
    // profile layer in a single call.
    const QByteArray section = gbk::encode(strSection);
    QList<platform::profile::Change> changes;
    changes.reserve(keysAndValues.size());
    for (const auto &[key, value] : keysAndValues)
        changes.append({section, gbk::encode(key), gbk::encode(value)});
    platform::profile::WritePrivateProfileStrings(changes, path_);
}

QString classIniFile::GetIniKey(const QString &strSection, const QString &strKey) const
{
    const QByteArray raw = platform::profile::GetPrivateProfileString(
        gbk::encode(strSection), gbk::encode(strKey), {}, kValueBuffer, path_);
    QString value = gbk::decode(raw).trimmed();
    // Any NUL characters left in the decoded text are removed after trimming, so none reach
    // callers.
    value.remove(QChar(0));
    return value;
}

void classIniFile::DelIniKey(const QString &SectionName, const QString &KeyWord)
{
    platform::profile::WritePrivateProfileString(gbk::encode(SectionName), gbk::encode(KeyWord),
                                                 std::nullopt, path_);
}

void classIniFile::DelIniSec(const QString &SectionName)
{
    platform::profile::WritePrivateProfileString(gbk::encode(SectionName), std::nullopt,
                                                 std::nullopt, path_);
}

QString classIniFile::ReadWholeText() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWholeTextBytes)
        return {};
    // Read to the cap, in case the file grew since its size was taken.
    const QByteArray bytes = file.read(kMaxWholeTextBytes + 1);
    if (bytes.size() > kMaxWholeTextBytes)
        return {};
    QString text = gbk::decode(bytes);
    // The pairs are replaced first: turning lone '\r' into '\n' first would make each "\r\n" into
    // "\n\n", doubling every line break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString classIniFile::JoinPath(const QString &folder, const QString &file)
{
    const auto isSeparator = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('/');
    };
    // Trailing separators of folder and leading ones of file are skipped, so "C:\a\" and "\b.ini"
    // give "C:\a/b.ini"; an empty folder gives "/" followed by the file name.
    qsizetype end = folder.size();
    while (end > 0 && isSeparator(folder[end - 1]))
        --end;
    qsizetype begin = 0;
    while (begin < file.size() && isSeparator(file[begin]))
        ++begin;
    return folder.left(end) + QLatin1Char('/') + file.mid(begin);
}

} // namespace quorvane
