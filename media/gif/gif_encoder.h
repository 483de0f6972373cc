#pragma once

#include "media/gif/gif_frames.h"

#include <QByteArray>
#include <QImage>

namespace quorvane::gif {

// A picture made from GIF bytes in memory: the bytes it was loaded from and their decoded
// image. Null when nothing could be decoded.
struct GifPicture
{
    QByteArray gif;
    QImage image;

    bool isNull() const { return image.isNull(); }
};

// Decodes `bytes` into a picture (the platform's GIF reader); null when it cannot.
GifPicture LoadPictureFromBytes(const QByteArray &bytes);

// Writes a single-image GIF89a file of `width` x `height` colour indexes (rows top-down,
// `stride` bytes apart) with `palette` as a 256-entry global table (entries beyond the
// palette's count black), a graphic control extension when `transparent`, and the image
// compressed with GIF LZW at minimum code size 8.
QByteArray EncodeGif(const uint8_t *indexes, size_t stride, int width, int height,
                     const GifPalette &palette, bool transparent, uint8_t transparentIndex);

// The image data of a GIF image: LZW minimum code size 8, then the compressed colour indexes
// in data sub-blocks and the block terminator. Rows are taken top-down, `stride` bytes apart.
QByteArray CompressImage(const uint8_t *indexes, size_t stride, int width, int height);

// Frame k of the set as it lies in the strip (mirrored when the control mirrors), encoded as
// its own GIF file and loaded; null when k is not a frame or the result cannot be loaded.
GifPicture FrameToPicture(const GifFrameSet &set, int k);

} // namespace quorvane::gif
