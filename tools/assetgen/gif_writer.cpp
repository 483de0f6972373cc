/*
 * Encodes equally sized frames as one GIF with giflib, writing into a QByteArray through an output
 * callback. The frames are stacked into one tall buffer and quantized together, so they all share
 * a single global palette. Keyed pixels first take a fill colour already in the picture, so they
 * claim no palette slot of their own; afterwards they are pointed at index 255, which holds white
 * or that fill colour. Partly transparent pixels are blended onto the matte before quantizing. A
 * frame of another size, or any giflib failure, yields an empty array.
 */
#include "gif_writer.h"

#include <gif_lib.h>

#include <cstring>
#include <vector>

namespace assetgen {

namespace {

// giflib's output callback. UserData is the QByteArray given to EGifOpen, and returning the full
// length tells giflib that every byte was taken.
int WriteToArray(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// With GifKey::None nothing is keyed; otherwise any pixel under half alpha is.
bool IsKeyPixel(QRgb p, GifKey key)
{
    return key != GifKey::None && qAlpha(p) < 128;
}

// Keeps every ordinary colour off the two mask colours.
GifColorType AvoidMaskColours(GifColorType c)
{
    // Examples: 255,255,255 becomes 254,254,254 and 255,0,0 becomes 254,0,0; every other colour
    // passes unchanged.
    if (c.Red == 255 && c.Green == 255 && c.Blue == 255)
        c.Blue = c.Green = c.Red = 254;
    if (c.Red == 255 && c.Green == 0 && c.Blue == 0)
        c.Red = 254;
    return c;
}

} // namespace

QByteArray EncodeGif(const QList<GifFrame> &frames, GifKey key, QColor matte)
{
    if (frames.isEmpty())
        return {};
    const int w = frames.first().image.width();
    const int h = frames.first().image.height();
    // Frame size and total pixel count both come from the first frame; the later loop refuses any
    // frame that differs.
    const size_t framePixels = size_t(w) * size_t(h);
    const size_t total = framePixels * size_t(frames.size());

    // One palette for all frames: quantize the frames stacked on top of each other.
    std::vector<GifByteType> red(total), green(total), blue(total), index(total);
    std::vector<bool> keyed(total, false);
    QRgb fill = qRgb(0, 0, 0);
    bool haveFill = false;
    for (const GifFrame &f : frames) {
        const QImage img = f.image.convertToFormat(QImage::Format_ARGB32);
        // Takes the first non-keyed pixel in scan order. Once one is found, the y condition skips
        // every later frame. If every pixel is keyed, fill stays black.
        for (int y = 0; y < h && !haveFill; ++y)
            for (int x = 0; x < w; ++x)
                if (!IsKeyPixel(img.pixel(x, y), key)) {
                    fill = img.pixel(x, y);
                    haveFill = true;
                    break;
                }
    }
    // An invalid matte falls back to that first opaque colour.
    const QRgb flat = matte.isValid() ? matte.rgb() : fill;
    size_t k = 0;
    for (const GifFrame &f : frames) {
        if (f.image.size() != QSize(w, h))
            return {};
        const QImage img = f.image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < w; ++x, ++k) {
                QRgb p = row[x];
                // k runs over all frames in turn, so frame f's pixels occupy the range from
                // f*framePixels to (f+1)*framePixels.
                if (IsKeyPixel(p, key)) {
                    keyed[k] = true;
                    p = fill; // adds no colour of its own to the palette
                } else if (key == GifKey::None || qAlpha(p) < 255) {
                    // Flatten what is left of an edge's alpha onto the fill colour.
                    const int a = qAlpha(p);
                    // Example: alpha 128 with red 200 over a matte red of 0 gives 200*128/255 =
                    // 100.
                    p = qRgb((qRed(p) * a + qRed(flat) * (255 - a)) / 255,
                             (qGreen(p) * a + qGreen(flat) * (255 - a)) / 255,
                             (qBlue(p) * a + qBlue(flat) * (255 - a)) / 255);
                    // Without a key, fully opaque pixels keep their exact colour.
                    if (key == GifKey::None && a == 255)
                        p = row[x];
                }
                red[k] = GifByteType(qRed(p));
                green[k] = GifByteType(qGreen(p));
                blue[k] = GifByteType(qBlue(p));
            }
        }
    }
    // With a key only 255 colours are asked for, so index 255 stays free for it. GifQuantizeBuffer
    // reports the number it actually used back through this variable.
    int colours = key == GifKey::None ? 256 : 255;
    GifColorType palette[256];
    std::memset(palette, 0, sizeof palette);
    // The buffer is w wide and h times the frame count tall, so one quantization covers every
    // frame.
    if (GifQuantizeBuffer(unsigned(w), unsigned(h * frames.size()), &colours, red.data(),
                          green.data(), blue.data(), index.data(), palette) == GIF_ERROR)
        return {};
    // All 256 entries are adjusted, the unused zeroed ones included. The key entry is set
    // afterwards, so it may still be pure white.
    for (int i = 0; i < 256; ++i)
        palette[i] = AvoidMaskColours(palette[i]);
    const int keyIndex = 255;
    if (key != GifKey::None) {
        palette[keyIndex] = key == GifKey::White
                                ? GifColorType{255, 255, 255}
                                : GifColorType{GifByteType(qRed(fill)), GifByteType(qGreen(fill)),
                                               GifByteType(qBlue(fill))};
        // Keyed pixels are remapped only after quantizing, overriding whatever index the fill
        // colour got.
        for (size_t i = 0; i < total; ++i)
            if (keyed[i])
                index[i] = GifByteType(keyIndex);
    }

    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, WriteToArray, &error);
    if (!gif)
        return {};
    ColorMapObject *map = GifMakeMapObject(256, palette);
    bool ok = map != nullptr;
    // GIF89 is needed for the graphics control and application extensions written below.
    EGifSetGifVersion(gif, true);
    // Screen of w by h with 8-bit colour resolution, background index 0 and the shared map as the
    // global palette.
    ok = ok && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    if (ok && frames.size() > 1) {
        // NETSCAPE2.0 application block: loop count 0, for ever.
        const unsigned char app[] = "NETSCAPE2.0";
        // Sub-block id 1 followed by a 16-bit little-endian loop count. Only 11 bytes of the name
        // are written, leaving out the string's terminating NUL.
        const unsigned char loop[] = {1, 0, 0};
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(gif, 11, app) == GIF_OK &&
             EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
             EGifPutExtensionTrailer(gif) == GIF_OK;
    }
    for (int f = 0; ok && f < frames.size(); ++f) {
        GraphicsControlBlock gcb;
        // With real transparency each frame is cleared to the background before the next one, so
        // earlier pixels don't show through its transparent ones.
        gcb.DisposalMode = key == GifKey::Transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        // A lone frame gets no delay.
        gcb.DelayTime = frames.size() > 1 ? frames[f].delayCs : 0;
        gcb.TransparentColor = key == GifKey::Transparent ? keyIndex : NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < h; ++y)
            ok = EGifPutLine(gif, index.data() + size_t(f) * framePixels + size_t(y) * size_t(w),
                             w) == GIF_OK;
    }
    GifFreeMapObject(map);
    // Closing writes the rest of the file and is checked even after an earlier failure, so a
    // failed close also gives an empty result.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? out : QByteArray();
}

} // namespace assetgen
