#pragma once

#include <QByteArray>

namespace quorvane {

// The deepest nesting of elements our XML files may have. The DOM parser slows down
// quadratically with depth (40,000 levels take seconds), and no real configuration or
// catalogue goes beyond four levels.
inline constexpr int kMaxXmlDepth = 64;

// False when the document nests elements deeper than maxDepth. A document that is not
// well formed passes when its fault comes first: the DOM parser refuses it anyway.
bool XmlNestingWithin(const QByteArray &xml, int maxDepth = kMaxXmlDepth);

} // namespace quorvane
