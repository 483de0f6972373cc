#include "media/picture_resources.h"

#include <QResource>

namespace quorvane::media {

QByteArray LoadResBytes(int id)
{
    QResource resource(QStringLiteral(":/quorvane/pictures/%1").arg(id));
    if (!resource.isValid())
        return {};
    return resource.uncompressedData();
}

} // namespace quorvane::media
