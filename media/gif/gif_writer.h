#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// Writes animated GIF89a files: frames with their own positions, delays, disposal methods,
// transparency, local colour tables and interlacing, and the NETSCAPE2.0 loop count. Used to
// make our own animated pictures and test files.

namespace quorvane::gif {

struct GifWriterFrame
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indexes; // width x height colour indexes, rows top-down
    int delayMs = 0;              // written in hundredths of a second
    int disposal = 0;
    int transparentIndex = -1;          // -1 none
    std::vector<uint32_t> localPalette; // 0x00RRGGBB; empty: the frame uses the global table
    bool interlaced = false;
    bool graphicControl = true; // write a graphic control extension before the image
};

struct GifWriterSpec
{
    int width = 0; // logical screen size
    int height = 0;
    std::vector<uint32_t> globalPalette; // 0x00RRGGBB; empty: no global table
    int loops = -1;                      // NETSCAPE2.0 loop count; -1 writes no extension
    QByteArray comment;                  // written as a comment extension when not empty
    std::vector<GifWriterFrame> frames;
};

// The file; empty when a frame's indexes do not match its size.
QByteArray WriteGif(const GifWriterSpec &spec);

} // namespace quorvane::gif
