/*
 * Finds the prop plug-in's library in a folder, checks it through Qt's plug-in metadata, and only
 * then loads it and asks it for a plug-in object. CheckLibrary is the gate: LoadPropPlugin runs it
 * before QPluginLoader::instance, so a file with the wrong interface id or program id is never
 * loaded. The first name from PropLibraryNames is the object's library. The other names are
 * checked afterwards with a program id built from their own names, and their results are dropped.
 */
#include "platform/prop_plugin_loader.h"

#include "platform/app_env.h"
#include "platform/prop_plugin_library.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace quorvane::platform {

namespace {

constexpr const char *kSuffix = ".so";

// The library at path declares our interface and the program id, read from its metadata
// without loading it.
PropLoadError CheckLibrary(QPluginLoader &loader, const QString &progId)
{
    // isFile rather than exists, so a folder with the library's name counts as Missing here even
    // though PropPluginPresent accepts it.
    if (!QFileInfo(loader.fileName()).isFile())
        return PropLoadError::Missing;
    const QJsonObject meta = loader.metaData();
    if (meta.isEmpty() ||
        meta.value(QStringLiteral("IID")).toString() != QLatin1String(QUORVANE_PROP_PLUGIN_IID))
        return PropLoadError::NotAPlugin;
    // The library's own JSON sits under the MetaData key of Qt's metadata, next to the IID checked
    // above.
    const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
    if (own.value(QStringLiteral("progId")).toString() != progId)
        return PropLoadError::WrongProgId;
    return PropLoadError::None;
}

} // namespace

QStringList PropLibraryNames()
{
    return {QStringLiteral("Mervask"), QStringLiteral("Kestavo"), QStringLiteral("Brannik")};
}

QString PropPluginFolder()
{
    return ProgramFolder() + QStringLiteral("/plugin/tools");
}

QString PropLibraryPath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name + QLatin1String(kSuffix);
}

bool PropPluginPresent(const QString &folder)
{
    return QFileInfo::exists(PropLibraryPath(folder, PropLibraryNames().front()));
}

std::unique_ptr<PropPlugin> LoadPropPlugin(const QString &folder, const QString &progId,
                                           PropLoadError *error)
{
    auto fail = [error](PropLoadError e) {
        if (error)
            *error = e;
        return std::unique_ptr<PropPlugin>();
    };
    const QStringList names = PropLibraryNames();
    QPluginLoader loader(PropLibraryPath(folder, names.front()));
    if (const PropLoadError e = CheckLibrary(loader, progId); e != PropLoadError::None)
        return fail(e);
    // instance() is the step that loads and runs the library; a root object that is not a
    // PropPluginLibrary gives NotAPlugin.
    auto *library = qobject_cast<PropPluginLibrary *>(loader.instance());
    if (!library)
        return fail(PropLoadError::NotAPlugin);
    std::unique_ptr<PropPlugin> plugin = library->create();
    if (!plugin)
        return fail(PropLoadError::Refused);

    // The companions were registered after the object was made, and their outcome never
    // mattered; here they are only looked at, and none of their code runs.
    for (qsizetype i = 1; i < names.size(); ++i) {
        QPluginLoader companion(PropLibraryPath(folder, names[i]));
        // Each companion's program id is "Tolvern." plus its name, so Kestavo gives
        // Tolvern.Kestavo; the result is discarded.
        CheckLibrary(companion, QStringLiteral("Tolvern.") + names[i]);
    }
    if (error)
        *error = PropLoadError::None;
    return plugin;
}

} // namespace quorvane::platform
