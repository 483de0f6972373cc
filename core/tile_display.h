#pragma once

#include <QRectF>
#include <QString>

// The table's tile pictures and the display of a seat's hand: the picture of a tile image,
// sorting and drawing a hand, and the test that an image belongs to the own hand.
namespace quorvane {

struct Client;

inline constexpr int kTileImageCount = 120;   // MJ_Image 0..119: the whole wall
inline constexpr int kTilePictureCount = 180; // five views of 36 pictures
inline constexpr int kOwnView = 4;            // pictures 144..179: the own hand's faces

inline bool IsTileImage(int index)
{
    return index >= 0 && index < kTileImageCount;
}

// The table window's 120 tile images MJ_Image, as the hand code sees them. The table window
// implements it; every index the callers pass is 0..119. Until a window exists every call
// does nothing and every question gets the answer of an empty, hidden image.
class TileImages
{
public:
    virtual ~TileImages() = default;

    // Loads picture resource resourceId into the image. False when it cannot be loaded; the
    // image then keeps the picture it had.
    virtual bool loadTilePicture(int /*index*/, int /*resourceId*/) { return false; }
    virtual void setTileVisible(int /*index*/, bool /*visible*/) {}
    virtual bool tileVisible(int /*index*/) const { return false; }
    virtual void setTileEnabled(int /*index*/, bool /*enabled*/) {}
    // Position and size in the play area's pixels; positions may have fractions.
    virtual QRectF tileGeometry(int /*index*/) const { return {}; }
    virtual void setTileGeometry(int /*index*/, const QRectF & /*rect*/) {}
    virtual void tileToFront(int /*index*/) {}
    virtual void tileToBack(int /*index*/) {}
};

// A tile of the set: suit flag 1, 2 or 4 with rank 1..9, or honours (8) with rank 5..7.
bool IsSetTile(int code);

// The id a picture table entry names (decimal text), or -1.
int PictureResourceId(const QString &entry);

// Picture group of a suit index (BitToIndex of the suit flag): honours 0, 条 1, 万 2, 筒 3,
// the suit index with 0 and 3 exchanged.
int PictureGroup(int suitIndex);
// Picture index view x 36 + group x 9 + rank - 1 of a tile code. Nothing is checked: a code
// that is no tile gives an index the picture loader refuses or a wrong picture.
int TilePictureIndex(int view, int code);

// Loads picture pictureIndex (0..179, through the tile picture table) into tile image
// imageIndex and shows the image when the load succeeds. An index out of range, or a table
// entry that names no resource, changes nothing.
void ShowTilePic(const Client &client, TileImages &images, int imageIndex, int pictureIndex);

// Sorts n slots of the seat's hand from First on, greatest tile first, moves the wild tiles
// to the front and draws every slot's picture; images stay with their slots. A range that
// does not fit in the 29 slots is not touched.
void SortAndShowHand(Client &client, TileImages &images, int seat, int n);

// Whether one of the own hand's slots shows this image.
bool IsTileInHand(const Client &client, int imageIndex);
// Enables the picture of every own hand slot 0 to sum - 1.
void EnableHandTiles(const Client &client, TileImages &images);

} // namespace quorvane
