#include "media/gif/gif_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace quorvane::gif {

namespace {

// A cursor over the file bytes. A read past the end returns zero and clears `ok`; the
// parser checks `ok` before it keeps anything it read.
class ByteReader
{
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    int64_t pos() const { return pos_; }
    void seek(int64_t pos) { pos_ = pos; }
    bool within() const { return pos_ >= 0 && pos_ < size(); }
    int64_t size() const { return int64_t(bytes_.size()); }

    uint8_t byte()
    {
        if (!within()) {
            ok_ = false;
            return 0;
        }
        return bytes_[size_t(pos_++)];
    }

    uint16_t word()
    {
        if (pos_ < 0 || pos_ + 2 > size()) {
            ok_ = false;
            return 0;
        }
        const uint16_t v = uint16_t(bytes_[size_t(pos_)] | (bytes_[size_t(pos_) + 1] << 8));
        pos_ += 2;
        return v;
    }

    // The next `count` bytes; all zeros and the position unchanged when they run past the end
    // (that is not an error).
    std::vector<uint8_t> bytes(int count)
    {
        std::vector<uint8_t> out(size_t(count), 0);
        if (count <= 0 || pos_ < 0 || pos_ + count > size())
            return out;
        std::memcpy(out.data(), bytes_.data() + pos_, size_t(count));
        pos_ += count;
        return out;
    }

    // Moves past a chain of data sub-blocks and its terminator. Sizes that claim more than
    // the file holds leave the position past the end; the next read then fails.
    void skipSubBlocks()
    {
        while (within()) {
            const uint8_t size = bytes_[size_t(pos_)];
            if (size == 0)
                break;
            pos_ += size + 1;
        }
        pos_ += 1;
    }

private:
    std::span<const uint8_t> bytes_;
    int64_t pos_ = 0;
    bool ok_ = true;
};

bool TextEquals(const uint8_t *bytes, size_t n, const char *text, bool upper)
{
    if (std::strlen(text) != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const int c = upper ? std::toupper(bytes[i]) : std::tolower(bytes[i]);
        if (c != text[i])
            return false;
    }
    return true;
}

// Reads 2^bits entries into palette `number`; false (end of file) when they run past the end.
bool ReadColorTable(ByteReader &r, std::vector<GifPalette> &palettes, int number, int bits,
                    std::span<const uint8_t> bytes)
{
    if (int(palettes.size()) < number + 1)
        palettes.resize(size_t(number) + 1);
    const int n = 1 << bits;
    if (r.pos() + 3 * int64_t(n) > r.size())
        return false;
    GifPalette &p = palettes[size_t(number)];
    p.colors.fill(0);
    const uint8_t *src = bytes.data() + r.pos();
    for (int i = 0; i < n; ++i)
        p.colors[size_t(i)] =
            uint32_t(src[3 * i]) << 16 | uint32_t(src[3 * i + 1]) << 8 | uint32_t(src[3 * i + 2]);
    p.count = n;
    r.seek(r.pos() + 3 * n);
    return true;
}

} // namespace

int ParseGIF(std::span<const uint8_t> bytes, GifFile &gif, const GifLimits &limits)
{
    gif = GifFile{};
    gif.palettes.resize(1);
    if (bytes.size() < 6 || !(TextEquals(bytes.data(), 6, "gif89a", false) ||
                              TextEquals(bytes.data(), 6, "gif87a", false)))
        return 0;

    ByteReader r(bytes);
    // The screen size, background index and aspect ratio are not used.
    r.seek(10);
    const uint8_t screenPacked = r.byte();
    if (!r.ok())
        return 0;
    r.seek(13);
    int paletteCursor = 0;
    if (screenPacked & 0x80) {
        if (!ReadColorTable(r, gif.palettes, 0, (screenPacked & 7) + 1, bytes))
            return 0;
        gif.hasGlobalTable = true;
    }

    GifFrame cur;
    int64_t stripWidth = 0, stripHeight = 0;
    for (;;) {
        const int64_t at = r.pos();
        const uint8_t b = r.byte();
        if (!r.ok())
            break;
        if (b == 0)
            continue;
        if (b == 0x21) {
            const uint8_t label = r.byte();
            if (!r.ok())
                break;
            if (label == 0xFF) {
                const uint8_t n = r.byte();
                const std::vector<uint8_t> id = r.bytes(n);
                if (TextEquals(id.data(), id.size(), "NETSCAPE2.0", true)) {
                    const uint8_t size = r.byte();
                    if (size == 3) {
                        r.byte();
                        const uint16_t loops = r.word();
                        if (r.ok())
                            gif.loops = loops;
                    } else if (r.ok()) {
                        r.seek(r.pos() - 1);
                    }
                }
                if (!r.ok())
                    break;
                r.skipSubBlocks();
            } else if (label == 0xF9) {
                GifFrame next;
                next.position = at;
                r.byte(); // block size, taken as 4
                const uint8_t packed = r.byte();
                int disposal = (packed >> 2) & 7;
                if (disposal > 3 || (disposal == 3 && gif.frames.empty()))
                    disposal = 0;
                next.disposal = uint8_t(disposal);
                next.delay = int32_t(r.word()) * 10;
                next.transparentFlag = packed & 1;
                if (next.transparentFlag)
                    next.transparentIndex = r.byte();
                else
                    r.seek(at + 7);
                if (!r.ok())
                    break;
                cur = next;
                r.skipSubBlocks();
            } else {
                r.skipSubBlocks();
            }
        } else if (b == 0x2C) {
            GifFrame f = cur;
            f.start = at;
            if (f.position < 0)
                f.position = at;
            f.left = r.word();
            f.top = r.word();
            f.width = r.word();
            f.height = r.word();
            const uint8_t packed = r.byte();
            if (!r.ok())
                break;
            if (packed & 0x80) {
                const int number = paletteCursor + 1;
                if (!ReadColorTable(r, gif.palettes, number, (packed & 7) + 1, bytes))
                    break;
                paletteCursor = number;
                f.paletteNumber = number;
            } else if (!gif.hasGlobalTable) {
                gif.frames.clear();
                return 0;
            }
            f.interlaced = packed & 0x40;
            f.dataOffset = r.pos();
            r.byte(); // LZW minimum code size, checked by the decoder
            if (!r.ok())
                break;
            r.skipSubBlocks();
            f.length = r.pos() - f.start;
            if (f.length < 3)
                continue; // too short to be an image: dropped, the parse goes on
            // Memory: a frame past the frame count, canvas or strip limit ends the parse
            // as the end of the file would; the frames before it stay.
            const int64_t w = std::max<int64_t>(gif.canvasWidth, int64_t(f.left) + f.width);
            const int64_t h = std::max<int64_t>(gif.canvasHeight, int64_t(f.top) + f.height);
            const int64_t stripW = stripWidth + f.width;
            const int64_t stripH = std::max<int64_t>(stripHeight, f.height);
            if (int(gif.frames.size()) >= limits.maxFrames || w * h > limits.maxCanvasPixels ||
                stripW * stripH > limits.maxStripPixels)
                break;
            stripWidth = stripW;
            stripHeight = stripH;
            gif.canvasWidth = w;
            gif.canvasHeight = h;
            gif.frames.push_back(f);
            // A graphic control extension applies to the next image only.
            cur = GifFrame{};
        } else {
            break; // trailer or anything unknown
        }
    }
    return int(gif.frames.size());
}

void GatherSubBlocks(std::span<const uint8_t> bytes, int64_t offset, std::vector<uint8_t> &out)
{
    out.clear();
    const int64_t size = int64_t(bytes.size());
    int64_t pos = offset;
    while (pos >= 0 && pos < size) {
        const int n = bytes[size_t(pos)];
        if (n == 0)
            break;
        const int64_t take = std::min<int64_t>(n, size - pos - 1);
        out.insert(out.end(), bytes.begin() + pos + 1, bytes.begin() + pos + 1 + take);
        pos += n + 1;
    }
}

} // namespace quorvane::gif
