#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

class QObject;

// The pictures embedded in the program, each a resource of the type "GIF" under a numeric id
// (the content may be GIF, PNG or JPEG whatever the type says), the tables that name them for
// the table window, and the loaders that put one on a control. Pictures decode from memory.
namespace quorvane {
struct Client;
}

namespace quorvane::media {

// The raw bytes of picture resource id (GIF, PNG or JPEG data), as embedded; empty when
// there is no such resource. The animated emoticons and the sprite sheets are read this way.
QByteArray LoadResBytes(int id);

// Fills the seven id tables of client.media; reads client.table.ScaleX (1.0 is the large
// layout), so it runs after the layout factors are set.
void InitImageResourceIds(Client &client);

// The id in a table entry's text, or -1 when the text is not a whole number.
int ResIdValue(const QString &text);

// Decodes resource id of the type resType ("GIF", any case) the way the platform's picture
// loader does: GIF (its first frame), JPEG, BMP or ICO, by content; PNG is not read. Sets the
// target's picture and returns 1; returns 0 and leaves the target as it was when anything
// fails. The target is a QLabel (its pixmap) or any object with a property "picture" or
// "Picture" that takes a QPixmap or QImage.
int LoadGifRes(int id, const QString &resType, QObject *target);
// The same as LoadGifRes; a group of callers use this name.
int LoadGifRes2(int id, const QString &resType, QObject *target);
// The same route, giving the picture; a null pixmap on failure.
QPixmap LoadGifResPicture(int id, const QString &resType);
// The same decoding as an image, past the cache of decoded pictures: safe on any thread.
QImage LoadGifResImage(int id, const QString &resType);
// Writes the raw bytes of the resource to fileName (replacing the file); false on failure.
bool SaveResToFile(int id, const QString &resType, const QString &fileName);

// Decoded pictures are kept, so the table's hover changes cost no decoding. Benchmarks and
// tests empty the cache to measure or check a cold load.
void ClearPictureCache();

} // namespace quorvane::media
