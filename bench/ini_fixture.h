#pragma once

// Large INI files for the benchmarks of the loops that read them key by key.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace quorvane::bench {

// Writes head, filler lines in a section of their own, then tail, to path: bytes in all.
inline bool WriteLargeIni(const QString &path, QByteArray head, const QByteArray &tail,
                          qsizetype bytes = 10 << 20)
{
    head += "[filler]\r\n";
    for (int i = 0; head.size() + tail.size() < bytes; ++i)
        head += "f" + QByteArray::number(i) + "=" + QByteArray(60, 'x') + "\r\n";
    head += tail;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(head) == head.size();
}

// Gives the file a new modification time, so nothing read before counts as its contents.
inline void TouchFile(const QString &path)
{
    static qint64 second = 1000000;
    QFile f(path);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::fromSecsSinceEpoch(++second), QFileDevice::FileModificationTime);
}

} // namespace quorvane::bench
