/*
 * Lets sounds be set up before the audio output opens: until attach, createBuffer gives recording
 * buffers that keep only play, looping and volume. Attach swaps each one held in the effect and
 * voice slots for a real buffer, replaying that state, and later buffers come from the real
 * device. AttachAfterFirstPaint defers opening the device until just after the window's first
 * paint.
 */
#include "media/held_sound.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace quorvane::media {

class HeldSoundDevice::Buffer : public SoundBuffer
{
public:
    Buffer(QString file, unsigned caps) : file_(std::move(file)), caps_(caps) {}

    void play(bool looping) override
    {
        playing_ = true;
        looping_ = looping;
    }
    void stop() override { playing_ = false; }
    void rewind() override {}
    void setVolume(int hundredthsOfDb) override { volume_ = hundredthsOfDb; }

    // The real buffer takes over what this one was asked.
    std::unique_ptr<SoundBuffer> handOver(SoundDevice &device) const
    {
        // A file the real device refuses yields null, which empties the slot. Volume is set before
        // play so the sound starts at it, and only if it was ever set.
        std::unique_ptr<SoundBuffer> real = device.createBuffer(file_, caps_);
        if (!real)
            return nullptr;
        if (volume_)
            real->setVolume(*volume_);
        if (playing_)
            real->play(looping_);
        return real;
    }

private:
    QString file_;
    unsigned caps_;
    bool playing_ = false;
    bool looping_ = false;
    std::optional<int> volume_;
};

HeldSoundDevice::~HeldSoundDevice()
{
    // The output's buffers go before the output itself.
    effect.reset();
    for (auto &voice : voices)
        voice.reset();
}

std::unique_ptr<SoundBuffer> HeldSoundDevice::createBuffer(const QString &file, unsigned caps)
{
    if (attached_)
        return device_ ? device_->createBuffer(file, caps) : nullptr;
    return std::make_unique<Buffer>(file, caps);
}

void HeldSoundDevice::attach(std::shared_ptr<SoundDevice> device)
{
    // Attach works once; a later call is ignored even if the first brought no device.
    if (attached_)
        return;
    attached_ = true;
    device_ = std::move(device);
    auto follow = [this](std::unique_ptr<SoundBuffer> &slot) {
        // Empty slots and buffers already from a real device fail the cast and stay as they are.
        auto *held = dynamic_cast<Buffer *>(slot.get());
        if (!held)
            return;
        slot = device_ ? held->handOver(*device_) : nullptr;
    };
    follow(effect);
    for (auto &voice : voices)
        follow(voice);
}

namespace {

// Waits for the window's first paint, then opens the device on the next turn of the loop.
class FirstPaintOpener : public QObject
{
public:
    FirstPaintOpener(QWidget &window, std::shared_ptr<HeldSoundDevice> device,
                     SoundDeviceFactory open)
        : QObject(&window), device_(std::move(device)), open_(std::move(open))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed first so later paints queue no second attach.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                // If the device is gone by then, nothing is opened; the opener deletes itself
                // either way.
                if (const auto device = device_.lock())
                    device->attach(open_ ? open_() : nullptr);
                deleteLater();
            });
        }
        return false;
    }

private:
    std::weak_ptr<HeldSoundDevice> device_;
    SoundDeviceFactory open_;
};

} // namespace

void AttachAfterFirstPaint(QWidget &window, std::shared_ptr<HeldSoundDevice> device,
                           SoundDeviceFactory open)
{
    new FirstPaintOpener(window, std::move(device), std::move(open));
}

} // namespace quorvane::media
