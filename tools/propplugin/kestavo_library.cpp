#include "platform/prop_plugin_library.h"

#include <QObject>

namespace quorvane::propplugin {

// A companion library of the prop plug-in. The client only checks that it is there and what
// it declares, as the original registered it; the stand-in object needs nothing from it.
class KestavoLibrary : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVANE_PROP_PLUGIN_IID FILE "kestavo.json")
};

} // namespace quorvane::propplugin

#include "kestavo_library.moc"
