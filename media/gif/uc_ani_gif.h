#pragma once

#include "media/gif/gif_composer.h"
#include "media/gif/gif_encoder.h"
#include "media/gif/gif_frames.h"
#include "media/gif/gif_timer.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvane {

// The animated GIF control: plays a GIF held in memory. It takes the GIF as bytes, a file, a
// download or a picture, splits it into frames, composes the frame on show into a persistent
// image whenever the frame changes (so the paint handler only draws that image), advances
// the frames on its own timer and can hand the frame on show back as a one-image picture.
// Hosts place, size, show, hide and raise it as any widget. Transparent parts of the GIF show
// whatever lies beneath the control.
class ucAniGIF : public QWidget
{
    Q_OBJECT

public:
    // Action states.
    enum { Stopped = 0, Playing = 1, Paused = 2 };

    explicit ucAniGIF(QWidget *parent = nullptr);
    ~ucAniGIF() override;

    // AnimatedGIF: the frame on show as a picture of its own (null when nothing is shown).
    gif::GifPicture AnimatedGIF() const;
    // Loads the GIF a picture was made from; a null picture empties the control.
    void setAnimatedGIF(const gif::GifPicture &picture);

    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool enabled) { setEnabled(enabled); }
    // Frames of the loaded GIF, 0 when nothing is shown.
    int FrameCount() const;
    // The GIF's own size (the canvas), in pixels.
    int ActualWidth() const { return frames_.canvasWidth; }
    int ActualHeight() const { return frames_.canvasHeight; }
    int Stretch() const { return stretch_; }
    void setStretch(int mode);
    int MinFrameDelay() const { return minFrameDelay_; }
    void setMinFrameDelay(int milliseconds);
    int loops() const { return loops_; }
    void setLoops(int count);
    // -1 when nothing is shown, 0 when playing endlessly, else the loops still to play.
    int LoopsRemaining() const;
    int Mirrored() const { return mirror_ & (gif::kMirrorLeftRight | gif::kMirrorTopBottom); }
    void setMirrored(int style);
    int Action() const { return actionState_; }
    // 0 stop (blank until the next load), 1 play, 2 pause, 3 step, 4 restart.
    void setAction(int action);
    int DelayAnimation() const { return delayLoad_; }
    void setDelayAnimation(int flags);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap &icon);
    // The cursor by number: 0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15 size all, 6 to 9
    // the four size arrows, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass,
    // 14 arrow and question mark, 99 the mouse icon.
    short MousePointer() const { return mousePointer_; }
    void setMousePointer(short pointer);

    bool LoadAnimatedGIF_File(const QString &fileName);
    // Downloads an http or https address and loads it when it arrives (events
    // RemoteLoadComplete or RemoteLoadFailure).
    void LoadAnimatedGIF_Remote(const QString &path);
    bool LoadAnimatedGIF_Array(const QByteArray &bytes);
    // Repaints now.
    void refresh();

    // The handler of a completed download (also reached by LoadAnimatedGIF_Remote).
    void RemoteDataArrived(const QByteArray &bytes);

    // The stored form of the control's settings, keys as the host stores them.
    void WriteProperties(QVariantMap &bag) const;
    void ReadProperties(const QVariantMap &bag);

    // Replaces the frame timer (tests install one they fire by hand).
    void setFrameTimer(std::unique_ptr<gif::GifTimer> timer);
    // The largest download or file taken, in bytes.
    static constexpr qint64 kMaxGifBytes = 32 * 1024 * 1024;

    // Read access for the host's checks and tests.
    int currentFrame() const { return currentFrame_; }
    const gif::GifFrameSet &frameSet() const { return frames_; }
    // The composed picture the paint handler draws.
    const QImage &composedImage() const { return image_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    bool buildPending() const { return buildPending_; }

Q_SIGNALS:
    void Click();
    void MouseDown(short &button, short &shift, float x, float y);
    void MouseUp(short &button, short &shift, float x, float y);
    void MouseMove(short &button, short &shift, float x, float y);
    void LoopsEnded();
    void RemoteLoadComplete(float width, float height, bool &cancel);
    void RemoteLoadFailure();
    void reportOver(int frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int LoadGIFData();
    void ClearFrames();
    bool BuildFrames(bool firstPass);
    void FinishBuild();
    bool TimerControl(int mode);
    void FrameTimerProc();
    void DelayedStartCallback();
    // Stops the timer; a build still waiting for its timer is finished first, so no frame is
    // left unbuilt.
    void StopTimer();
    void ResizeHandler();
    void LoadEnded(int frames);
    // Composes the frame on show into the persistent image and schedules a paint.
    void Recompose();
    void ApplyCursor();
    void RaiseMouse(QMouseEvent *event, int which);

    // Settings.
    int minFrameDelay_ = 50;
    int stretch_ = 1;
    int delayLoad_ = 1;
    int mirror_ = 0;
    int loops_ = 0;
    QPixmap mouseIcon_;
    short mousePointer_ = 0;

    // Playback.
    int loopsDone_ = 0;
    int actionState_ = Stopped;
    int currentFrame_ = 0;
    int frameCount_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;

    QByteArray gifBytes_;
    gif::GifFrameSet frames_;
    bool buildPending_ = false;
    bool inResize_ = false;
    bool pressed_ = false;
    QImage image_;

    std::unique_ptr<gif::GifTimer> timer_;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QNetworkReply> download_;
};

} // namespace quorvane
