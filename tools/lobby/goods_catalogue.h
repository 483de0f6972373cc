#pragma once

#include <QString>

namespace quorvane::lobby {

// The lobby keeps the goods catalogue of its site where the client reads it: iteminfo.xml
// in the site folder under the base folder of the command line (its third-last and
// second-last "$" items), and the goods pictures in the res folder beside it. Writes the
// stand-in catalogue and pictures when the folder has no catalogue yet; an existing file is
// left as it is. False when the line names no folder or the files cannot be written.
bool ProvideGoodsCatalogue(const QString &line);

// The stand-in catalogue for a site: the cigarettes (goods 3) and a few props, the price
// attribute named for the site.
QByteArray StandInCatalogue(int site);

} // namespace quorvane::lobby
