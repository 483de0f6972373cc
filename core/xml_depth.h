#pragma once

#include <QByteArray>

namespace quorvane {

// The deepest nesting of elements our XML files may have. The DOM parser slows down
// quadratically with depth (40,000 levels take seconds), and no real configuration or
// catalogue goes beyond four levels.
inline constexpr int kMaxXmlDepth = 64;

// The most attributes one element of our XML files may have. Qt's XML reader checks each
// attribute against all earlier ones of its element, so 100,000 attributes on one element
// take most of a minute; our widest element (a catalogue item with a price per site) has a
// few dozen.
inline constexpr int kMaxXmlAttributes = 256;

// False when the document nests elements deeper than maxDepth, gives one element more than
// maxAttributes attributes, or declares a document type with its own declarations (which
// could add default attributes past that count). A document that is not well formed passes
// when its fault comes first: the DOM parser refuses it anyway.
bool XmlNestingWithin(const QByteArray &xml, int maxDepth = kMaxXmlDepth,
                      int maxAttributes = kMaxXmlAttributes);

} // namespace quorvane
