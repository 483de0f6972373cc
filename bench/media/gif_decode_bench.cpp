// Decode throughput of our GIF reader against Qt's own GIF reading, on the same animated
// files: ours to colour indexes (what a load does), ours with every frame composed to colour
// (what playing does), Qt's QImageReader and QMovie reading every frame.
#include "media/gif/gif_composer.h"
#include "media/gif/gif_frames.h"
#include "media/gif/gif_reader.h"
#include "media/gif/gif_writer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace quorvane::gif;

namespace {

// An animation of `frames` frames of w x h: moving rings over a gradient, 256 colours, with a
// patch that changes between frames so the frames differ the way real animations do.
QByteArray MakeAnimation(int w, int h, int frames)
{
    // The palette packs entry i as three bytes, i in bits 16 to 23, 255 - i in bits 8 to 15 and (i
    // * 5) & 0xFF in bits 0 to 7, so entry 1 is 0x01FE05 and entry 255 is 0xFF00FB; every entry
    // differs, which gives the encoder all 256 colours to keep.
    GifWriterSpec spec;
    spec.width = w;
    spec.height = h;
    spec.loops = 0;
    for (int i = 0; i < 256; ++i)
        spec.globalPalette.push_back(uint32_t(i) << 16 | uint32_t(255 - i) << 8 |
                                     uint32_t((i * 5) & 0xFF));
    for (int k = 0; k < frames; ++k) {
        GifWriterFrame f;
        f.width = w;
        f.height = h;
        f.delayMs = 60;
        f.disposal = 1;
        f.indexes.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The centre of the rings moves on a circle of radius 10 pixels, turning 0.4
                // radians per frame, so each frame's pixels differ from the last.
                const double dx = x - w / 2.0 - 10 * std::sin(k * 0.4);
                const double dy = y - h / 2.0 - 10 * std::cos(k * 0.4);
                // A pixel's ring is its distance divided by 3, plus the frame number, modulo 16,
                // so the bands step outward one ring per frame; at distance 30 in frame 2 the ring
                // is (10 + 2) % 16 = 12.
                const int ring = int(std::sqrt(dx * dx + dy * dy) / 3 + k) % 16;
                // The ring fills the high four bits and a diagonal gradient the low four, so every
                // index stays within 0 to 255; ring 12 at x + y = 40 gives 192 + 2 = 194.
                f.indexes[size_t(y) * size_t(w) + size_t(x)] =
                    uint8_t(ring * 16 + (x + y) / 16 % 16);
            }
        }
        spec.frames.push_back(std::move(f));
    }
    return WriteGif(spec);
}

// Both files are built once, on the first call, and kept for the program's life; each benchmark
// fetches its file before its timed loop, so building stays out of the figures. Any argument other
// than 0 gives the large file.
const QByteArray &Animation(int which)
{
    static const QByteArray emoticon = MakeAnimation(64, 64, 12);
    static const QByteArray large = MakeAnimation(320, 240, 30);
    return which == 0 ? emoticon : large;
}

// The span views the array's bytes without copying them, so it is valid only while that array
// lives, as the static files from Animation do.
std::span<const uint8_t> Bytes(const QByteArray &a)
{
    return {reinterpret_cast<const uint8_t *>(a.constData()), size_t(a.size())};
}

// A read-only device over the file, as Qt's readers take it.
std::unique_ptr<QBuffer> Device(const QByteArray &file)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(file);
    // The buffer is returned owned, and each caller declares its reader after it, so the reader is
    // destroyed before the device it reads.
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

void SetBytes(benchmark::State &state, const QByteArray &file)
{
    // Throughput is counted in bytes of the encoded file, iterations times file size, so all four
    // readers are measured against the same input.
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

void BM_OursToIndexes(benchmark::State &state)
{
    const QByteArray &file = Animation(int(state.range(0)));
    for (auto _ : state) {
        GifFile gif;
        // Parsing is inside the timed loop, so every iteration pays for reading the file from its
        // first byte.
        ParseGIF(Bytes(file), gif);
        GifFrameSet set;
        // The frame set takes the parsed file, then each frame is built in order from 1 to
        // frameCount, with the raw bytes passed again.
        set.Begin(std::move(gif));
        for (int k = 1; k <= set.frameCount(); ++k)
            set.BuildFrame(k, Bytes(file));
        benchmark::DoNotOptimize(set.strip.data());
    }
    SetBytes(state, file);
}

void BM_OursComposed(benchmark::State &state)
{
    const QByteArray &file = Animation(int(state.range(0)));
    for (auto _ : state) {
        GifFile gif;
        ParseGIF(Bytes(file), gif);
        GifFrameSet set;
        set.Begin(std::move(gif));
        // One canvas-sized target per iteration; only the frames' painting into it is repeated.
        QImage target(set.canvasWidth, set.canvasHeight, QImage::Format_ARGB32_Premultiplied);
        for (int k = 1; k <= set.frameCount(); ++k) {
            set.BuildFrame(k, Bytes(file));
            // Clearing to 0 before each frame makes every paint start from a transparent canvas,
            // so no frame's cost depends on the one before.
            target.fill(0u);
            PaintCurrentFrame(set, k, target, 1.0f, 1.0f);
        }
        benchmark::DoNotOptimize(target.constBits());
    }
    SetBytes(state, file);
}

void BM_QtImageReader(benchmark::State &state)
{
    const QByteArray &file = Animation(int(state.range(0)));
    for (auto _ : state) {
        const auto device = Device(file);
        QImageReader reader(device.get(), "gif");
        int frames = 0;
        // Reading stops when the reader has no more frames or a read yields a null image.
        while (reader.canRead()) {
            const QImage image = reader.read();
            if (image.isNull())
                break;
            ++frames;
            benchmark::DoNotOptimize(image.constBits());
        }
        benchmark::DoNotOptimize(frames);
    }
    SetBytes(state, file);
}

void BM_QtMovie(benchmark::State &state)
{
    const QByteArray &file = Animation(int(state.range(0)));
    for (auto _ : state) {
        const auto device = Device(file);
        QMovie movie(device.get(), "gif");
        // With no cache, each jump decodes its frame, so the work matches the other readers.
        movie.setCacheMode(QMovie::CacheNone);
        const int frames = movie.frameCount();
        for (int k = 0; k < frames; ++k) {
            movie.jumpToFrame(k);
            benchmark::DoNotOptimize(movie.currentImage().constBits());
        }
    }
    SetBytes(state, file);
}

} // namespace

// Argument 0: a 64 x 64 emoticon of 12 frames; 1: a 320 x 240 animation of 30 frames.
BENCHMARK(BM_OursToIndexes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursComposed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtImageReader)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtMovie)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Without a set platform the benchmarks run offscreen, needing no display; a value already set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is made before any benchmark runs and lives until they have all
    // finished.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
