#include "core/xml_depth.h"

#include <QXmlStreamReader>

namespace quorvane {

bool XmlNestingWithin(const QByteArray &xml, int maxDepth)
{
    // The stream reader keeps no tree, so this scan stays linear however deep the input.
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace quorvane
