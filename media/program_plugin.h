#pragma once

#include <QCoreApplication>
#include <QPluginLoader>
#include <cstdio>

namespace quorvane::media {

// The plug-in library file (a path inside the program's folder) as Interface; nullptr when it
// cannot be loaded, said on standard error as "no <what>". Qt keeps a loaded plug-in for the
// program's life.
template <class Interface> Interface *LoadProgramPlugin(const char *file, const char *what)
{
    QPluginLoader loader(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QLatin1String(file));
    auto *plugin = qobject_cast<Interface *>(loader.instance());
    if (!plugin)
        std::fprintf(stderr, "quorvane: no %s: %s\n", what, qPrintable(loader.errorString()));
    return plugin;
}

} // namespace quorvane::media
