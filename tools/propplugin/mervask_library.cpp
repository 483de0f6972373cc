#include "platform/prop_plugin_library.h"
#include "tools/propplugin/stand_in_plugin.h"

#include <QObject>

namespace quorvane::propplugin {

// The library Qt's plug-in loader opens: it makes stand-in plug-in objects.
class MervaskLibrary : public QObject, public platform::PropPluginLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVANE_PROP_PLUGIN_IID FILE "mervask.json")
    Q_INTERFACES(quorvane::platform::PropPluginLibrary)

public:
    std::unique_ptr<platform::PropPlugin> create() override
    {
        return std::make_unique<StandInPropPlugin>();
    }
};

} // namespace quorvane::propplugin

#include "mervask_library.moc"
