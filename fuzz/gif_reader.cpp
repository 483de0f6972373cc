// Fuzzes the GIF reader, the LZW decoder, the frame build and the composer with any bytes,
// and checks that a decoded frame survives our encoder and decoder unchanged.
#include "media/gif/gif_reader.h"
#include "media/gif/gif_composer.h"
#include "media/gif/gif_encoder.h"
#include "media/gif/gif_frames.h"
#include "media/gif/gif_lzw.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace quorvane::gif;

namespace {

void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Smaller caps than the client's, so one input stays fast: every pixel is painted several
// times under the sanitizers, and the paths that refuse a larger picture are the same.
constexpr GifLimits kLimits{.maxCanvasPixels = 1 << 16, .maxStripPixels = 1 << 18, .maxFrames = 64};

void PlayAll(GifFrameSet &set, QImage &target, float sx, float sy)
{
    for (int k = 1; k <= set.frameCount(); ++k) {
        if (!target.isNull())
            target.fill(0u);
        PaintCurrentFrame(set, k, target, sx, sy);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    GifFile gif;
    if (ParseGIF(bytes, gif, kLimits) == 0)
        return 0;
    GifFrameSet set;
    if (!set.Begin(std::move(gif), kLimits))
        return 0;
    for (int k = 1; k <= set.frameCount(); ++k)
        set.BuildFrame(k, bytes);

    // Unscaled into a target of the canvas size when that is small, else only the canvas work.
    const bool small = int64_t(set.canvasWidth) * set.canvasHeight <= 256 * 256;
    QImage full;
    if (small) {
        full = QImage(set.canvasWidth, set.canvasHeight, QImage::Format_ARGB32_Premultiplied);
    }
    PlayAll(set, full, 1.0f, 1.0f);
    // Stretched into a small target, after mirroring by the style the last byte picks.
    int style = data[size - 1] & 3;
    MirrorFrame(set, style, 0, false, true);
    QImage thumb(24, 24, QImage::Format_ARGB32_Premultiplied);
    int w = 24, h = 24;
    float sx = 1, sy = 1;
    CalcStretchSize(data[size - 1] >> 5, set.canvasWidth, set.canvasHeight, w, h, sx, sy);
    PlayAll(set, thumb, std::min(sx, 24.0f), std::min(sy, 24.0f));

    // Frame 1 through our encoder and decoder comes back unchanged (a zero-size frame, kept
    // by the reader, has no pixels to encode).
    const GifFrame &f = set.frame(1);
    if (f.width > 0 && f.height > 0 && int64_t(f.width) * f.height <= 64 * 64) {
        const QByteArray file =
            EncodeGif(set.stripRow(1, 0), size_t(set.stripWidth), f.width, f.height, set.palette(1),
                      f.transparentFlag, f.transparentIndex);
        const std::span<const uint8_t> encoded(reinterpret_cast<const uint8_t *>(file.constData()),
                                               size_t(file.size()));
        GifFile back;
        if (ParseGIF(encoded, back) != 1)
            std::abort();
        std::vector<uint8_t> pixels(size_t(f.width) * size_t(f.height)), scratch, linear;
        DecodeImage(encoded, back.frames[0].dataOffset, f.width, f.height, false, pixels.data(),
                    size_t(f.width), scratch, linear);
        for (int y = 0; y < f.height; ++y) {
            if (!std::equal(pixels.begin() + ptrdiff_t(y) * f.width,
                            pixels.begin() + ptrdiff_t(y + 1) * f.width, set.stripRow(1, y)))
                std::abort();
        }
    }
    return 0;
}
