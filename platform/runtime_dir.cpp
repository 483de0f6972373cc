/*
 * Finds the per-user runtime folder from the environment and makes sure it is a private folder of
 * this user before anyone uses it.
 */
#include "platform/runtime_dir.h"

#include <QByteArray>
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::platform {

bool EnsurePrivateDir(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is accepted so that an existing folder goes on to the checks below; mode 0700 only
    // applies when mkdir creates it.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info = {};
    // lstat does not follow links, so a symbolic link shows as not a folder and is refused below.
    if (::lstat(native.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        std::fprintf(stderr, "quorvane: refusing runtime folder %s: not a folder of this user\n",
                     native.constData());
        return false;
    }
    // Any group or other permission bit on an existing folder is taken away rather than refused.
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

QString RuntimeDir()
{
    QString path = qEnvironmentVariable("QUORVANE_RUNTIME_DIR");
    if (path.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!xdg.isEmpty() && QDir(xdg).exists())
            path = xdg + QStringLiteral("/quorvane");
        else
            path = QStringLiteral("/tmp/quorvane-%1").arg(::getuid());
    }
    path = QDir::cleanPath(path);
    return EnsurePrivateDir(path) ? path : QString();
}

} // namespace quorvane::platform
