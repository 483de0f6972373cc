#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace quorvane::gif {

// The first image of a GIF file as a still picture, decoded by our own reader: Format_RGB32,
// or Format_ARGB32 with the transparent colour at alpha 0 when the image has one. Only a plain
// picture is taken (its first image covers the file's whole screen from the top left corner);
// anything else, or a file that does not parse, gives a null image and is left to the
// platform's picture reader.
QImage DecodeGifPicture(std::span<const uint8_t> bytes);

} // namespace quorvane::gif
