#pragma once

#include "platform/prop_plugin.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace quorvane::platform {

// The prop plug-in's program id and its libraries in the plug-in folder: the object's
// library first, then the two it works with.
inline constexpr const char *kPropProgId = "Tolvern.Mervask";
QStringList PropLibraryNames(); // "Mervask", "Kestavo", "Brannik"

// plugin/tools under the program's folder.
QString PropPluginFolder();
// A library's file in a folder: the name with this platform's suffix (".so").
QString PropLibraryPath(const QString &folder, const QString &name);
// The object's library exists there (as a file or a folder, as the client checks it).
bool PropPluginPresent(const QString &folder);

// Why a load gave no plug-in.
enum class PropLoadError { None, Missing, NotAPlugin, WrongProgId, Refused };

// Loads the object's library from the folder with Qt's plug-in loader and creates the
// plug-in. The library's metadata is checked first (our interface, the program id), so a
// file that is not such a plug-in never runs. The two companion libraries are checked the
// same way, as the original registered them; their outcome is ignored. Nothing in the
// folder is started as a program. Null on failure, with the reason in error.
std::unique_ptr<PropPlugin> LoadPropPlugin(const QString &folder, const QString &progId,
                                           PropLoadError *error = nullptr);

} // namespace quorvane::platform
