#include "core/xml_depth.h"

#include <QXmlStreamReader>

namespace quorvane {

namespace {

// Index just past the first `end` at or after `from`, or -1 when there is none.
qsizetype PastEnd(const QByteArray &xml, qsizetype from, const char *end)
{
    const qsizetype at = xml.indexOf(end, from);
    return at < 0 ? -1 : at + qsizetype(qstrlen(end));
}

// A byte-level scan that counts the attributes of every start tag. It must not use Qt's
// reader, whose cost on a wide element is what it guards against.
bool AttributesWithin(const QByteArray &xml, int maxAttributes)
{
    const qsizetype size = xml.size();
    qsizetype i = 0;
    while (i >= 0 && i < size) {
        i = xml.indexOf('<', i);
        if (i < 0)
            break;
        const QByteArray rest = QByteArray::fromRawData(xml.constData() + i, size - i);
        if (rest.startsWith("<!--")) {
            i = PastEnd(xml, i + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = PastEnd(xml, i + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = PastEnd(xml, i + 2, "?>");
        } else if (rest.startsWith("<!")) {
            // A document type declaration: one with an internal subset is refused.
            const qsizetype close = xml.indexOf('>', i);
            const qsizetype open = xml.indexOf('[', i);
            if (open >= 0 && (close < 0 || open < close))
                return false;
            i = close < 0 ? -1 : close + 1;
        } else if (rest.startsWith("</")) {
            i = PastEnd(xml, i + 2, ">");
        } else {
            // A start tag: one '=' outside quoted values per attribute.
            int count = 0;
            char quote = 0;
            for (++i; i < size; ++i) {
                const char c = xml[i];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++count > maxAttributes)
                        return false;
                } else if (c == '>' || c == '<') {
                    break;
                }
            }
        }
    }
    return true;
}

} // namespace

bool XmlNestingWithin(const QByteArray &xml, int maxDepth, int maxAttributes)
{
    if (!AttributesWithin(xml, maxAttributes))
        return false;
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
