/*
 * Builds a GIF89a file in memory from a GifWriterSpec. The order is: header, logical screen
 * descriptor, optional global colour table, optional NETSCAPE2.0 loop extension and optional
 * comment. Then, for each frame, come an optional graphic control extension, the image descriptor,
 * an optional local table and the LZW data from CompressImage. The trailer byte ends the file. The
 * helpers write little-endian words, colour tables padded to a power of two, and sub-block chains.
 */
#include "media/gif/gif_writer.h"

#include "media/gif/gif_encoder.h"

namespace quorvane::gif {

namespace {

// Little-endian 16-bit value, and only the low 16 bits are written; 320 gives 0x40 0x01.
void AppendWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Size bits of a colour table of n entries (2^(bits+1) >= n), and the table padded to it.
int TableBits(size_t n)
{
    // Finds the smallest field value whose table, 2^(bits+1) entries, holds n colours. For n = 5:
    // 2 < 5 gives bits 1, 4 < 5 gives bits 2, and 8 >= 5 stops, so bits is 2 and the table has 8
    // entries. The cap at 7 limits a table to 256 entries, and 0 or 1 colours still give bits 0, a
    // table of 2.
    int bits = 0;
    while ((size_t(2) << bits) < n && bits < 7)
        ++bits;
    return bits;
}

void AppendTable(QByteArray &out, const std::vector<uint32_t> &colors, int bits)
{
    // Entries past the supplied colours are written as black; colours past 2^(bits+1) are not
    // written.
    const size_t entries = size_t(2) << bits;
    for (size_t i = 0; i < entries; ++i) {
        const uint32_t c = i < colors.size() ? colors[i] : 0;
        out.append(char((c >> 16) & 0xFF));
        out.append(char((c >> 8) & 0xFF));
        out.append(char(c & 0xFF));
    }
}

void AppendSubBlocks(QByteArray &out, const QByteArray &data)
{
    // Each sub-block is a length byte and at most 255 data bytes, and a zero byte ends the chain.
    // For 600 bytes the blocks are 255, 255 and 90, then 0.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const qsizetype n = qMin<qsizetype>(255, data.size() - i);
        out.append(char(n));
        out.append(data.mid(i, n));
    }
    out.append(char(0));
}

} // namespace

QByteArray WriteGif(const GifWriterSpec &spec)
{
    QByteArray out("GIF89a");
    AppendWord(out, spec.width);
    AppendWord(out, spec.height);
    const int globalBits = TableBits(spec.globalPalette.size());
    // The packed byte sets the global table flag (0x80) and the size bits and leaves the colour
    // resolution at 0. The two zero bytes after it are the background index and the aspect ratio.
    out.append(char(spec.globalPalette.empty() ? 0 : 0x80 | globalBits));
    out.append(char(0));
    out.append(char(0));
    if (!spec.globalPalette.empty())
        AppendTable(out, spec.globalPalette, globalBits);
    if (spec.loops >= 0) {
        // Extension introducer, application label, block size, identifier, then a 3-byte sub-block
        // with sub-id 1. The loop count word and the terminator follow it.
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        AppendWord(out, spec.loops);
        out.append(char(0));
    }
    if (!spec.comment.isEmpty()) {
        out.append("\x21\xFE", 2);
        AppendSubBlocks(out, spec.comment);
    }
    for (const GifWriterFrame &f : spec.frames) {
        // A frame is checked only when its turn comes, so a bad frame throws away everything
        // written so far and the result is empty.
        if (f.width < 1 || f.height < 1 || f.indexes.size() != size_t(f.width) * size_t(f.height))
            return {};
        if (f.graphicControl) {
            // Disposal goes in bits 2 to 4 and the transparency flag in bit 0. The delay is
            // written in hundredths, rounded down: 105 ms becomes 10.
            const int packed = (f.disposal & 7) << 2 | (f.transparentIndex >= 0 ? 1 : 0);
            out.append("\x21\xF9\x04", 3);
            out.append(char(packed));
            AppendWord(out, f.delayMs / 10);
            // The index byte is written as 0 when there is no transparency; the zero byte after it
            // ends the extension.
            out.append(char(f.transparentIndex >= 0 ? f.transparentIndex : 0));
            out.append(char(0));
        }
        out.append(char(0x2C));
        AppendWord(out, f.left);
        AppendWord(out, f.top);
        AppendWord(out, f.width);
        AppendWord(out, f.height);
        const int localBits = TableBits(f.localPalette.size());
        // The local table flag (0x80) and size bits are combined with the interlace flag (0x40).
        out.append(
            char((f.localPalette.empty() ? 0 : 0x80 | localBits) | (f.interlaced ? 0x40 : 0)));
        if (!f.localPalette.empty())
            AppendTable(out, f.localPalette, localBits);
        if (!f.interlaced) {
            out.append(CompressImage(f.indexes.data(), size_t(f.width), f.width, f.height));
            continue;
        }
        // Interlaced rows go in four passes: every 8th from 0, every 8th from 4, every 4th
        // from 2, every 2nd from 1.
        std::vector<uint8_t> rows;
        // Rows are copied in pass order so that a decoder's de-interlacing restores them. With a
        // height of 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        rows.reserve(f.indexes.size());
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kStart[pass]; y < f.height; y += kStep[pass]) {
                const auto row = f.indexes.begin() + ptrdiff_t(y) * f.width;
                rows.insert(rows.end(), row, row + f.width);
            }
        }
        // The reordered rows are packed with no gaps, so the stride stays the frame width.
        out.append(CompressImage(rows.data(), size_t(f.width), f.width, f.height));
    }
    // GIF trailer byte.
    out.append(char(0x3B));
    return out;
}

} // namespace quorvane::gif
