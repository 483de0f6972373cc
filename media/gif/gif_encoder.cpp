/*
 * Writes colour-index images as single-image GIF89a data and loads GIF bytes back as images.
 * EncodeGif writes the header, a 256-entry global table, an optional graphic control extension and
 * one image descriptor, then appends CompressImage's output. CompressImage wraps Compress, which
 * runs LZW over the indexes and passes variable-width codes to CodeWriter to pack into sub-blocks.
 * FrameToPicture sends one strip frame through EncodeGif and LoadPictureFromBytes, returning the
 * decoded image together with its bytes.
 */
#include "media/gif/gif_encoder.h"

#include <QBuffer>
#include <QImageReader>
#include <array>
#include <vector>

namespace quorvane::gif {

namespace {

constexpr int kHashSize = 5003; // a prime a little above 4096 entries, as compress uses
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kMaxCode = 4096;

// Packs codes least significant bit first into data sub-blocks of up to 254 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray &out) : out_(out) {}

    void write(int code, int width)
    {
        // Codes go in above the pending bits, low bits first; at most 7 pending plus 12 new keeps
        // the accumulator within 19 bits.
        acc_ |= uint32_t(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            block_[size_t(fill_++)] = char(acc_ & 0xFF);
            acc_ >>= 8;
            bits_ -= 8;
            // Each full sub-block goes out at once, preceded by its byte count.
            if (fill_ == 254)
                emitBlock();
        }
    }

    void flush()
    {
        // A final partial byte is padded with zero high bits.
        if (bits_ > 0) {
            block_[size_t(fill_++)] = char(acc_ & 0xFF);
            acc_ = 0;
            bits_ = 0;
        }
        if (fill_ > 0)
            emitBlock();
    }

private:
    void emitBlock()
    {
        out_.append(char(fill_));
        out_.append(block_.data(), fill_);
        fill_ = 0;
    }

    QByteArray &out_;
    uint32_t acc_ = 0;
    int bits_ = 0;
    std::array<char, 254> block_{};
    int fill_ = 0;
};

void AppendWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// GIF LZW with the open-addressing hash of the classic compress-style encoder.
void Compress(const uint8_t *indexes, size_t stride, int width, int height, QByteArray &out)
{
    // keys holds (index << 12) + prefix code for each entry, -1 when the slot is empty; codes
    // holds the code assigned to that pair.
    std::vector<int32_t> keys(kHashSize, -1);
    std::vector<int32_t> codes(kHashSize, 0);
    CodeWriter writer(out);
    int codeWidth = 9;
    int largest = (1 << codeWidth) - 1;
    int next = kClearCode + 2;
    writer.write(kClearCode, codeWidth);

    // The first pixel starts the first string, so row 0's loop begins at x = 1.
    int prefix = indexes[0];
    for (int y = 0; y < height; ++y) {
        const uint8_t *row = indexes + size_t(y) * stride;
        for (int x = (y == 0 ? 1 : 0); x < width; ++x) {
            const int p = row[x];
            const int32_t key = (int32_t(p) << 12) + prefix;
            int i = (p << 4) ^ prefix;
            if (i >= kHashSize)
                i = 0;
            if (keys[size_t(i)] == key) {
                prefix = codes[size_t(i)];
                continue;
            }
            if (keys[size_t(i)] != -1) {
                // Secondary probing steps back by kHashSize - i from slot i, wrapping around; slot
                // 0 steps by 1.
                const int displacement = i == 0 ? 1 : kHashSize - i;
                bool found = false;
                do {
                    i -= displacement;
                    if (i < 0)
                        i += kHashSize;
                    if (keys[size_t(i)] == key) {
                        prefix = codes[size_t(i)];
                        found = true;
                        break;
                    }
                } while (keys[size_t(i)] > 0);
                if (found)
                    continue;
            }
            // No match: the longest known string's code goes out, a new string starts at this
            // pixel, and the pair takes the free slot where the probe stopped.
            writer.write(prefix, codeWidth);
            prefix = p;
            keys[size_t(i)] = key;
            codes[size_t(i)] = next;
            if (next > largest) {
                // At 4096 the table is full: a clear code resets it, the width returns to 9, and
                // after the increment below the next code is 258.
                if (next == kMaxCode) {
                    writer.write(kClearCode, codeWidth);
                    std::fill(keys.begin(), keys.end(), -1);
                    codeWidth = 9;
                    next = kClearCode + 1;
                } else {
                    ++codeWidth;
                }
                largest = (1 << codeWidth) - 1;
            }
            ++next;
        }
    }
    // The pending string and the end code close the stream at the current width.
    writer.write(prefix, codeWidth);
    writer.write(kEndCode, codeWidth);
    writer.flush();
}

} // namespace

QByteArray EncodeGif(const uint8_t *indexes, size_t stride, int width, int height,
                     const GifPalette &palette, bool transparent, uint8_t transparentIndex)
{
    // Dimensions must fit the 16-bit little-endian fields of the screen and image descriptors.
    if (!indexes || width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
        return {};
    QByteArray out;
    out.reserve(int(qMin<qint64>(qint64(width) * height + 801, 1 << 30)));
    out.append("GIF89a", 6);
    AppendWord(out, width);
    AppendWord(out, height);
    out.append(char(0x87)); // a global table of 256 entries
    out.append(char(0));    // background colour index
    out.append(char(0));    // aspect ratio
    for (int i = 0; i < 256; ++i) {
        // Each entry is written as red, green and blue from bits 16-23, 8-15 and 0-7.
        const uint32_t c = i < palette.count ? palette.colors[size_t(i)] : 0;
        out.append(char((c >> 16) & 0xFF));
        out.append(char((c >> 8) & 0xFF));
        out.append(char(c & 0xFF));
    }
    if (transparent) {
        // Packed byte 1 sets only the transparency flag, with a delay of zero.
        const char gce[] = {0x21, char(0xF9), 4, 1, 0, 0, char(transparentIndex), 0};
        out.append(gce, sizeof gce);
    }
    out.append(char(0x2C));
    // The image sits at 0,0 and covers the whole logical screen.
    AppendWord(out, 0);
    AppendWord(out, 0);
    AppendWord(out, width);
    AppendWord(out, height);
    out.append(char(0)); // no local table, not interlaced
    out.append(CompressImage(indexes, stride, width, height));
    out.append(char(0x3B)); // trailer
    return out;
}

QByteArray CompressImage(const uint8_t *indexes, size_t stride, int width, int height)
{
    QByteArray out;
    if (!indexes || width < 1 || height < 1)
        return out;
    out.append(char(8)); // LZW minimum code size
    Compress(indexes, stride, width, height, out);
    out.append(char(0)); // block terminator
    return out;
}

GifPicture LoadPictureFromBytes(const QByteArray &bytes)
{
    GifPicture picture;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    picture.image = reader.read();
    // The bytes are kept only when they decode, so a failed load gives a wholly empty picture.
    if (!picture.image.isNull())
        picture.gif = bytes;
    return picture;
}

GifPicture FrameToPicture(const GifFrameSet &set, int k)
{
    if (k < 1 || k > set.frameCount())
        return {};
    const GifFrame &f = set.frame(k);
    if (f.width == 0 || f.height == 0)
        return {};
    // The strip's row stride lets the frame's columns be read in place.
    const QByteArray gif = EncodeGif(set.stripRow(k, 0), size_t(set.stripWidth), f.width, f.height,
                                     set.palette(k), f.transparentFlag, f.transparentIndex);
    if (gif.isEmpty())
        return {};
    return LoadPictureFromBytes(gif);
}

} // namespace quorvane::gif
