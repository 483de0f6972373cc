#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

class QObject;

// The pictures embedded in the program, each a resource of the type "GIF" under a numeric id
// (the content may be GIF, PNG or JPEG whatever the type says), and the loaders that put one
// on a control.
namespace quorvane {
struct Client;
}

namespace quorvane::media {

// The raw bytes of picture resource id (GIF, PNG or JPEG data), as embedded; empty when
// there is no such resource. The animated emoticons and the sprite sheets are read this way.
QByteArray LoadResBytes(int id);

} // namespace quorvane::media
