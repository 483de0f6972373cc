/*
 * A Qt widget that plays an animated GIF. The bytes can come from a file, a byte array, an http(s)
 * download or a stored property bag. ParseGIF reads them, frames_ takes the parsed file and builds
 * every frame into its strip, the frame timer steps currentFrame_, and Recompose paints that frame
 * into image_ for paintEvent. A currentFrame_ of 0 means a blank control with nothing to play, and
 * every action is ignored in that state. TimerControl keeps actionState_ (Stopped, Paused,
 * Playing) in step with the one GifTimer. With delayed loading, frame 1 is built at once and the
 * rest on a 20 ms build tick while buildPending_ is set. gifBytes_ is cleared once the build
 * finishes.
 */
#include "media/gif/uc_ani_gif.h"

#include "media/gif/gif_composer.h"
#include "media/gif/gif_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvane {

namespace {

// The build tick is killed in DelayedStartCallback, so it fires once.
constexpr int kBuildTimerMs = 20;
constexpr int kDownloadTimeoutMs = 30000;

// A view of the array's data with no copy; it must not outlive the array or a change to it.
std::span<const uint8_t> Bytes(const QByteArray &a)
{
    return {reinterpret_cast<const uint8_t *>(a.constData()), size_t(a.size())};
}

bool HasGifSignature(const QByteArray &bytes)
{
    // Case-insensitive, like the check ParseGIF makes.
    const QByteArray sig = bytes.left(6).toLower();
    return sig == "gif89a" || sig == "gif87a";
}

bool StretchResizes(int mode)
{
    // Stretch modes after which a successful load calls ResizeHandler.
    return mode == 4 || mode == 1 || mode == 3;
}

} // namespace

ucAniGIF::ucAniGIF(QWidget *parent) : QWidget(parent), timer_(std::make_unique<gif::QtGifTimer>())
{
    // Without mouse tracking, MouseMove would fire only while a button is held.
    setMouseTracking(true);
}

ucAniGIF::~ucAniGIF()
{
    // ClearFrames then kills the frame timer before the members go away.
    if (download_)
        download_->abort();
    ClearFrames();
}

void ucAniGIF::setFrameTimer(std::unique_ptr<gif::GifTimer> timer)
{
    if (timer_)
        timer_->Kill();
    timer_ = std::move(timer);
    // Whatever was armed on the old timer is armed again on the new one.
    if (actionState_ == Playing) {
        // TimerControl refuses to arm while actionState_ is Playing, so the state is dropped
        // first. A pending build is re-armed on the new timer, and if that timer refuses, the rest
        // of the frames are built at once.
        actionState_ = Stopped;
        if (buildPending_) {
            buildPending_ = TimerControl(2);
            if (!buildPending_)
                BuildFrames(false);
        } else {
            TimerControl(1);
        }
    }
}

// ---- Properties ----------------------------------------------------------------------------

gif::GifPicture ucAniGIF::AnimatedGIF() const
{
    if (currentFrame_ == 0)
        return {};
    return gif::FrameToPicture(frames_, currentFrame_);
}

void ucAniGIF::setAnimatedGIF(const gif::GifPicture &picture)
{
    // A null picture clears the bytes, so LoadGIFData leaves the control empty. There is no
    // LoadEnded call here, so a stretch mode does not resize the control.
    gifBytes_ = picture.isNull() ? QByteArray() : picture.gif;
    LoadGIFData();
    Recompose();
}

int ucAniGIF::FrameCount() const
{
    // Reports 0 after action 0 as well, because that action sets currentFrame_ to 0.
    return currentFrame_ != 0 ? frames_.frameCount() : 0;
}

void ucAniGIF::setStretch(int mode)
{
    if (mode < 0 || mode > 4 || mode == stretch_)
        return;
    const int remembered = actionState_;
    stretch_ = mode;
    // Pausing first also finishes a pending build, so the scale below is worked out on a complete
    // set of frames.
    setAction(2);
    ResizeHandler();
    // Back to the state it had: a stopped control (a single frame, say) is stopped again,
    // which blanks it until the next load.
    setAction(remembered);
    Recompose();
}

void ucAniGIF::setMinFrameDelay(int milliseconds)
{
    // For example, 5 becomes 10 and 40000 becomes 32700.
    minFrameDelay_ = std::clamp(milliseconds, 10, 32700);
}

void ucAniGIF::setLoops(int count)
{
    if (count != loops_)
        loops_ = int(std::min<int64_t>(std::llabs(int64_t(count)), INT32_MAX));
}

int ucAniGIF::LoopsRemaining() const
{
    if (currentFrame_ == 0)
        return -1;
    // A loops_ of 0 means endless play, reported as 0 remaining.
    if (loops_ == 0)
        return 0;
    return std::max(loops_ - loopsDone_, 0);
}

void ucAniGIF::setMirrored(int style)
{
    if (style < 0 || style > 3)
        return;
    // With nothing loaded, the style is only stored; the next frame build applies mirror_.
    if (currentFrame_ == 0) {
        mirror_ = style;
        return;
    }
    if (style == Mirrored())
        return;
    const int remembered = actionState_;
    setAction(2); // also finishes a pending build, so every frame is flipped below
    int stored = mirror_;
    gif::MirrorFrame(frames_, stored, style, false, true);
    mirror_ = style;
    // Only a control that was playing resumes; a paused or stopped one stays as it was.
    if (remembered == Playing)
        setAction(1);
    Recompose();
}

void ucAniGIF::setAction(int action)
{
    // Action 0 sets currentFrame_ to 0, so after a stop every later action, even play or restart,
    // does nothing until a new load.
    if (currentFrame_ == 0)
        return;
    switch (action) {
    case 0:
        StopTimer();
        loopsDone_ = 0;
        currentFrame_ = 0;
        Recompose();
        break;
    case 1:
        TimerControl(1);
        break;
    case 2:
        // An already paused control stays Paused, and a stopped one stays Stopped.
        if (actionState_ != Stopped) {
            StopTimer();
            actionState_ = Paused;
        }
        break;
    case 3:
        StopTimer();
        // Steps forward and wraps: with 3 frames, 3 goes to 1 and 1 goes to 2.
        currentFrame_ = currentFrame_ % frames_.frameCount() + 1;
        actionState_ = Paused;
        Recompose();
        break;
    case 4:
        StopTimer();
        loopsDone_ = 0;
        currentFrame_ = 1;
        Recompose();
        TimerControl(1);
        break;
    default:
        break;
    }
}

void ucAniGIF::setDelayAnimation(int flags)
{
    // Any non-zero value delays the build of frames 2 and later; bit 2 stops play from starting
    // once the build ends. Values outside 0 to 3 are ignored.
    if (flags >= 0 && flags <= 3)
        delayLoad_ = flags;
}

void ucAniGIF::setMouseIcon(const QPixmap &icon)
{
    mouseIcon_ = icon;
    // Clearing the icon also puts the pointer back to the default cursor.
    if (icon.isNull())
        mousePointer_ = 0;
    ApplyCursor();
}

void ucAniGIF::setMousePointer(short pointer)
{
    mousePointer_ = pointer;
    ApplyCursor();
}

void ucAniGIF::ApplyCursor()
{
    // Indexed by mousePointer_ for 1 to 15. A pointer of 99 with an icon uses that icon; 0,
    // negative values, 16 and above, and 99 without an icon unset the cursor.
    static const Qt::CursorShape kShapes[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    if (mousePointer_ == 99 && !mouseIcon_.isNull())
        setCursor(QCursor(mouseIcon_));
    else if (mousePointer_ > 0 && mousePointer_ < short(std::size(kShapes)))
        setCursor(kShapes[mousePointer_]);
    else
        unsetCursor();
}

// ---- Loading -------------------------------------------------------------------------------

bool ucAniGIF::LoadAnimatedGIF_File(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A missing file, or one larger than kMaxGifBytes, is not read. A read error discards what was
    // read. In each case gifBytes_ keeps its old contents for the load below.
    if (info.exists() && info.isFile() && info.size() <= kMaxGifBytes) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (file.error() == QFileDevice::NoError)
                gifBytes_ = bytes;
        }
    }
    const int frames = LoadGIFData();
    LoadEnded(frames);
    return frames > 0;
}

bool ucAniGIF::LoadAnimatedGIF_Array(const QByteArray &bytes)
{
    // An empty array copies nothing; the load then runs on the bytes still held, which are
    // none once a load has completed.
    if (!bytes.isEmpty())
        gifBytes_ = bytes;
    const int frames = LoadGIFData();
    LoadEnded(frames);
    return frames > 0;
}

void ucAniGIF::LoadAnimatedGIF_Remote(const QString &path)
{
    if (path.isEmpty())
        return;
    const QUrl url(path);
    const QString scheme = url.scheme().toLower();
    // Only http and https are fetched; anything else reports failure at once.
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        Q_EMIT RemoteLoadFailure();
        return;
    }
    if (download_)
        download_->abort();
    // Created on first use and parented to the widget.
    if (!network_)
        network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setTransferTimeout(kDownloadTimeoutMs);
    QNetworkReply *reply = network_->get(request);
    // download_ marks the current request; the finished handler ignores any other reply.
    download_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Past the size cap the reply is aborted, so finished reports an error and
        // RemoteLoadFailure follows.
        if (received > kMaxGifBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Scheduled before any early return, so a replaced or failed reply is freed too.
        reply->deleteLater();
        if (download_ != reply)
            return; // replaced by a newer request
        download_ = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A network error or any status outside 200 to 299 is a failure.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            Q_EMIT RemoteLoadFailure();
            return;
        }
        RemoteDataArrived(reply->readAll());
    });
}

void ucAniGIF::RemoteDataArrived(const QByteArray &bytes)
{
    // The header is checked before the screen width and height are read from bytes 6 to 9.
    if (bytes.size() < 15 || !HasGifSignature(bytes)) {
        Q_EMIT RemoteLoadFailure();
        return;
    }
    const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData());
    const int width = b[6] | b[7] << 8;
    const int height = b[8] | b[9] << 8;
    bool cancel = false;
    // A slot connected directly can set cancel. A cancelled download leaves the current picture
    // and bytes untouched.
    Q_EMIT RemoteLoadComplete(float(width), float(height), cancel);
    if (cancel)
        return;
    gifBytes_ = bytes;
    LoadEnded(LoadGIFData());
}

void ucAniGIF::LoadEnded(int frames)
{
    // Resizes only after a load that produced frames and only in modes 1, 3 and 4.
    if (frames > 0 && StretchResizes(stretch_))
        ResizeHandler();
    Recompose();
}

int ucAniGIF::LoadGIFData()
{
    // Clearing first kills any timer. The scale stays 0 until BuildFrames or ResizeHandler works
    // it out.
    ClearFrames();
    loops_ = 0;
    loopsDone_ = 0;
    scaleX_ = scaleY_ = 0.0f;
    frameCount_ = 0;
    if (gifBytes_.isEmpty())
        return 0;
    gif::GifFile file;
    // frameCount_ is also what paintEvent compares against to signal the last frame.
    frameCount_ = gif::ParseGIF(Bytes(gifBytes_), file);
    if (frameCount_ == 0)
        return 0;
    loops_ = file.loops;
    // If frames_ refuses the file, the bytes are dropped and the control is left empty.
    if (!frames_.Begin(std::move(file)) || !BuildFrames(true)) {
        gifBytes_.clear();
        ClearFrames();
        frameCount_ = 0;
        return 0;
    }
    return frameCount_;
}

void ucAniGIF::ClearFrames()
{
    TimerControl(0);
    buildPending_ = false;
    frames_.Clear();
    actionState_ = Stopped;
    currentFrame_ = 0;
}

bool ucAniGIF::BuildFrames(bool firstPass)
{
    if (firstPass) {
        frames_.BuildFrame(1, Bytes(gifBytes_));
        // currentFrame_ becomes 1 before any TimerControl call, which refuses while it is 0.
        currentFrame_ = 1;
        int w = width();
        int h = height();
        gif::CalcStretchSize(stretch_, frames_.canvasWidth, frames_.canvasHeight, w, h, scaleX_,
                             scaleY_);
        if (delayLoad_ != 0 && frames_.frameCount() > 1) {
            // Frame 1 shows at once; the rest is built on the next timer turn.
            gif::MirrorFrame(frames_, mirror_, 0, true, false);
            mirror_ |= gif::kMirrorFirstDone;
            buildPending_ = TimerControl(2);
            if (buildPending_)
                return true;
            // No timer to be had: build the rest now rather than leave it unbuilt.
        }
    }
    for (int k = 2; k <= frames_.frameCount(); ++k)
        frames_.BuildFrame(k, Bytes(gifBytes_));
    FinishBuild();
    // With delayLoad_ 2 or 3 the frames are built but play does not start.
    if (!(delayLoad_ & 2))
        TimerControl(1);
    return true;
}

void ucAniGIF::FinishBuild()
{
    gif::MirrorFrame(frames_, mirror_, 0, false, false);
    // Every frame is in the strip now; the file is no longer needed.
    gifBytes_.clear();
}

// ---- Frame timer ---------------------------------------------------------------------------

bool ucAniGIF::TimerControl(int mode)
{
    if (mode == 0) {
        if (timer_)
            timer_->Kill();
        actionState_ = Stopped;
        return false;
    }
    // Arming is refused while Playing; for example, showEvent on a playing control changes
    // nothing.
    if (actionState_ == Playing)
        return false;
    // Set here so every refusal below leaves the control Stopped.
    actionState_ = Stopped;
    if (currentFrame_ == 0 || !timer_)
        return false;
    // The build tick is the only timer a single frame can arm.
    if (frames_.frameCount() <= 1 && mode != 2)
        return false; // a single frame never gets a frame timer
    bool armed;
    if (mode == 2) {
        armed = timer_->Set(kBuildTimerMs, [this] { DelayedStartCallback(); });
    } else {
        // The frame's delay, raised to at least minFrameDelay_: a delay of 0 with a minimum of 10
        // gives 10, while a delay of 100 with a minimum of 50 stays 100.
        const int interval = std::max(frames_.frame(currentFrame_).delay, minFrameDelay_);
        armed = timer_->Set(interval, [this] { FrameTimerProc(); });
    }
    if (!armed)
        return false;
    actionState_ = Playing;
    return true;
}

void ucAniGIF::FrameTimerProc()
{
    // Each tick re-arms below with the next frame's own delay.
    timer_->Kill();
    if (currentFrame_ == 0 || frames_.frameCount() == 0)
        return;
    bool rearm = true;
    ++currentFrame_;
    // Wrapping counts one loop: with 4 frames, the tick after frame 4 shows frame 1.
    if (currentFrame_ > frames_.frameCount()) {
        currentFrame_ = 1;
        if (loops_ != 0) {
            ++loopsDone_;
            // With loops_ 2, the second wrap stops play. setAction(0) blanks the control and sets
            // currentFrame_ to 0.
            if (loopsDone_ >= loops_) {
                actionState_ = Stopped;
                setAction(0);
                loopsDone_ = 0;
                rearm = false;
            }
        }
    }
    if (rearm) {
        Recompose();
        const int interval = std::max(frames_.frame(currentFrame_).delay, minFrameDelay_);
        if (!timer_->Set(interval, [this] { FrameTimerProc(); }))
            actionState_ = Stopped;
    } else {
        // Emitted after the control has been blanked.
        Q_EMIT LoopsEnded();
    }
}

void ucAniGIF::DelayedStartCallback()
{
    // The build tick left the state at Playing; it must be stopped, or the TimerControl(1) call
    // inside BuildFrames would refuse to start play.
    TimerControl(0);
    buildPending_ = false;
    BuildFrames(false);
}

void ucAniGIF::StopTimer()
{
    // A pending build is finished synchronously, so a stop never leaves frames unbuilt; play is
    // not started.
    if (buildPending_) {
        buildPending_ = false;
        if (timer_)
            timer_->Kill();
        for (int k = 2; k <= frames_.frameCount(); ++k)
            frames_.BuildFrame(k, Bytes(gifBytes_));
        FinishBuild();
    }
    TimerControl(0);
}

// ---- Drawing and host events ---------------------------------------------------------------

void ucAniGIF::Recompose()
{
    // The buffer is reallocated only when the size changes. A zero size gives a null image, and
    // then nothing is drawn.
    if (image_.size() != size())
        image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    if (!image_.isNull())
        image_.fill(0u);
    if (currentFrame_ != 0)
        gif::PaintCurrentFrame(frames_, currentFrame_, image_, scaleX_, scaleY_);
    update();
}

void ucAniGIF::refresh()
{
    Recompose();
    // Paints synchronously, where Recompose only schedules an update.
    repaint();
}

void ucAniGIF::paintEvent(QPaintEvent *)
{
    if (!image_.isNull()) {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }
    // Emitted on every paint while the last frame is shown.
    if (currentFrame_ != 0 && currentFrame_ == frameCount_)
        Q_EMIT reportOver(currentFrame_);
}

void ucAniGIF::ResizeHandler()
{
    // resize() below sends a resize event, and inResize_ stops that event from calling this method
    // again.
    if (currentFrame_ == 0 || inResize_)
        return;
    int w = width();
    int h = height();
    gif::CalcStretchSize(stretch_, frames_.canvasWidth, frames_.canvasHeight, w, h, scaleX_,
                         scaleY_);
    inResize_ = true;
    // Negative sizes are clamped to 0.
    resize(std::max(w, 0), std::max(h, 0));
    inResize_ = false;
    Recompose();
}

void ucAniGIF::resizeEvent(QResizeEvent *)
{
    if (!inResize_ && currentFrame_ != 0)
        ResizeHandler();
    else
        Recompose();
}

void ucAniGIF::showEvent(QShowEvent *)
{
    TimerControl(1);
}

void ucAniGIF::hideEvent(QHideEvent *)
{
    // Hiding pauses play; showing resumes it only if nothing else is holding it.
    setAction(2);
}

void ucAniGIF::RaiseMouse(QMouseEvent *event, int which)
{
    // Move events report the buttons held; press and release events report the button that
    // changed. The bits are left 1, right 2 and middle 4, so left plus middle gives 5.
    const auto buttons = which == 2 ? event->buttons() : Qt::MouseButtons(event->button());
    short button = 0;
    if (buttons & Qt::LeftButton)
        button |= 1;
    if (buttons & Qt::RightButton)
        button |= 2;
    if (buttons & Qt::MiddleButton)
        button |= 4;
    short shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    // Fractional positions are floored to whole pixels.
    const float x = float(std::floor(event->position().x()));
    const float y = float(std::floor(event->position().y()));
    if (which == 0)
        Q_EMIT MouseDown(button, shift, x, y);
    else if (which == 1)
        Q_EMIT MouseUp(button, shift, x, y);
    else
        Q_EMIT MouseMove(button, shift, x, y);
}

void ucAniGIF::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    RaiseMouse(event, 0);
}

void ucAniGIF::mouseReleaseEvent(QMouseEvent *event)
{
    // A slot connected to MouseUp may delete the widget; the guard stops the method from touching
    // it afterwards.
    QPointer<ucAniGIF> self(this);
    RaiseMouse(event, 1);
    if (!self)
        return;
    // Click needs a left press on this widget and a release inside its rectangle.
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (rect().contains(event->position().toPoint()))
            Q_EMIT Click();
    }
}

void ucAniGIF::mouseMoveEvent(QMouseEvent *event)
{
    RaiseMouse(event, 2);
}

// ---- Stored settings -----------------------------------------------------------------------

void ucAniGIF::WriteProperties(QVariantMap &bag) const
{
    bag["GIF"] = gifBytes_;
    bag["Delay"] = minFrameDelay_;
    bag["Stretch"] = stretch_;
    bag["Loops"] = loops_;
    bag["DelayLoad"] = delayLoad_;
    bag["Mirror"] = Mirrored();
    bag["MouseIcon"] = mouseIcon_;
    bag["MousePointer"] = int(mousePointer_);
    bag["Enabled"] = isEnabled();
}

void ucAniGIF::ReadProperties(const QVariantMap &bag)
{
    gifBytes_ = bag.value("GIF", gifBytes_).toByteArray();
    setMinFrameDelay(bag.value("Delay", minFrameDelay_).toInt());
    // A missing or out-of-range value falls back to 1; the same holds for DelayLoad.
    const int stretch = bag.value("Stretch", 1).toInt();
    stretch_ = (stretch >= 0 && stretch <= 4) ? stretch : 1;
    const int delayLoad = bag.value("DelayLoad", 1).toInt();
    delayLoad_ = (delayLoad >= 0 && delayLoad <= 3) ? delayLoad : 1;
    // The stored style is applied by the frame build.
    mirror_ = bag.value("Mirror", 0).toInt() & (gif::kMirrorLeftRight | gif::kMirrorTopBottom);
    setEnabled(bag.value("Enabled", true).toBool());
    mouseIcon_ = bag.value("MouseIcon").value<QPixmap>();
    mousePointer_ = short(bag.value("MousePointer", 0).toInt());
    ApplyCursor();
    // LoadGIFData resets loops_ to the file's count, so the stored count is applied afterwards and
    // only when frames were loaded.
    if (LoadGIFData() > 0 && bag.contains("Loops"))
        setLoops(bag.value("Loops").toInt());
    Recompose();
}

} // namespace quorvane
