#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

namespace assetgen {

// What the encoder does with the pixels that the drawing left transparent (alpha < 128).
enum class GifKey {
    None,        // the picture is opaque: alpha is ignored
    Transparent, // a palette entry flagged transparent
    White,       // pure white, the mask colour of the picture button control
};

struct GifFrame
{
    QImage image;     // ARGB32, all frames of one size
    int delayCs = 10; // hundredths of a second
};

// Encodes the frames as one GIF89a with a shared palette of at most 256 colours; more than
// one frame loops for ever. Colours other than the key never come out as pure white or pure
// red, which the picture controls take as transparent. Empty on failure.
// Half-transparent edges are flattened onto matte (the first opaque colour when invalid).
QByteArray EncodeGif(const QList<GifFrame> &frames, GifKey key, QColor matte = QColor());

} // namespace assetgen
