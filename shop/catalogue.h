#pragma once

#include "shop/shop_context.h"

#include <QByteArray>
#include <QString>

namespace quorvane::shop {

// Sets the catalogue's base folder and site number from the command line.
void SetGoodsSource(ShopState &s, const QString &baseDir, int siteNo);

// Builds the picture folder (creating it) and the catalogue path, and empties the picture
// queue. A base folder with a ".." part, or a negative site, gives no paths at all.
void InitGoodsPicPaths(ShopState &s);

// Loads iteminfo.xml. False when the file is missing, does not parse or names no picture
// source; True otherwise, also for an empty catalogue.
bool GetAllGoods(ShopState &s);

// True when the bytes start with a picture signature (GIF, PNG or JPEG) and decode.
bool IsPictureData(const QByteArray &bytes);
// A goods picture file larger than this is not read.
inline constexpr qint64 kMaxPictureFileBytes = 16 << 20;

// Reads a picture file; empty when it is missing, above the cap or not a picture.
QByteArray ReadPictureFile(const QString &path);

} // namespace quorvane::shop
