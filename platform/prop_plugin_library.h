#pragma once

#include "platform/prop_plugin.h"

#include <QtPlugin>
#include <memory>

namespace quorvane::platform {

// What a prop plug-in library hands Qt's plug-in loader: a maker of plug-in objects. The
// library's metadata names the program id it serves ({"progId": "Tolvern.Mervask"}), so
// the loader can check a library before any of its code runs.
class PropPluginLibrary
{
public:
    virtual ~PropPluginLibrary() = default;
    virtual std::unique_ptr<PropPlugin> create() = 0;
};

} // namespace quorvane::platform

#define QUORVANE_PROP_PLUGIN_IID "org.quorvane.PropPluginLibrary/1"
Q_DECLARE_INTERFACE(quorvane::platform::PropPluginLibrary, QUORVANE_PROP_PLUGIN_IID)
