#pragma once

#include "media/gif/gif_frames.h"

#include <QImage>
#include <QRect>

// Composition and drawing of the frames of a GifFrameSet: colour tables applied at draw time,
// transparency, the GIF disposal methods on the composition canvas, stretching and mirroring.
// Targets are Format_ARGB32_Premultiplied images; what a target held before shows through
// wherever a frame is transparent or the canvas shows background.

namespace quorvane::gif {

// Mirror style bits.
constexpr int kMirrorLeftRight = 1;
constexpr int kMirrorTopBottom = 2;
// Marks, while frames are built, that frame 1 is already mirrored.
constexpr int kMirrorFirstDone = 32;

// Rounds to the nearest whole number, halves to the even one.
int RoundHalfEven(double value);

// What a frame with disposal 3 covered before it was laid on the canvas.
struct DisposalSave
{
    QRect rect;
    QImage pixels;
};

// Draws frame `frame` (1-based) into `target` at scales `sx`, `sy`, composing it on the canvas
// first when the set has one. A null target draws nothing but still composes. Returns false
// for frame 0 (nothing to draw).
bool PaintCurrentFrame(GifFrameSet &set, int frame, QImage &target, float sx, float sy);

// Canvas work around showing frame `frame`: before (`after` false) it clears the canvas when
// the frame is frame 1 and saves what a disposal-3 frame covers; after, it applies disposal 2
// (back to background) or 3 (restore the saved pixels).
void ComposeFrame(GifFrameSet &set, int frame, bool after, DisposalSave &saved);

// One draw into `target` at `rect` (x, y, width, height): frame `frame`, or the canvas when
// `frame` is negative. Stretched draws are smoothed. A rectangle below 1 pixel draws nothing.
void RenderFrame(const GifFrameSet &set, int frame, QImage &target, bool stretched,
                 const QRect &rect);

// Flips frames in the strip (and moves their positions) so that their orientation changes from
// `fromStyle` to `mirrorStyle`; with `includeCanvas` the canvas is flipped too. When
// `mirrorStyle` carries kMirrorFirstDone, the mark is cleared and frame 1 is skipped.
void MirrorFrame(GifFrameSet &set, int &mirrorStyle, int fromStyle, bool firstFrameOnly,
                 bool includeCanvas);

// Sizes and scales for stretch mode `mode` of a canvas of canvasWidth x canvasHeight in a
// control of width x height pixels: 0 actual size (clipped to the control), 1 fit keeping the
// aspect ratio, 2 stretch freely, 3 fit but never enlarge, 4 the control takes the GIF's size.
// `width` and `height` come back as the size the control should take.
void CalcStretchSize(int mode, int canvasWidth, int canvasHeight, int &width, int &height,
                     float &scaleX, float &scaleY);

} // namespace quorvane::gif
