#pragma once

#include "media/sound.h"

class QWidget;

namespace quorvane::media {

// A sound device that stands in for the real one until it has been opened: its buffers
// remember what they were asked (playing, looping, volume) and hand it to buffers of the
// real device once it is attached (the buffers in its effect and voice slots are the only
// ones); from then on it makes the real device's buffers. Without a real device it stays
// quiet.
class HeldSoundDevice : public SoundDevice
{
public:
    ~HeldSoundDevice() override;

    std::unique_ptr<SoundBuffer> createBuffer(const QString &file, unsigned caps) override;
    // Brings in the real device (nothing when it is empty); the buffers alive now follow it.
    void attach(std::shared_ptr<SoundDevice> device);
    bool attached() const { return attached_; }

private:
    class Buffer;
    std::shared_ptr<SoundDevice> device_;
    bool attached_ = false;
};

// Opens the real device with open once the window has painted for the first time (as soon
// as the event loop turns after that paint) and attaches it to device.
void AttachAfterFirstPaint(QWidget &window, std::shared_ptr<HeldSoundDevice> device,
                           SoundDeviceFactory open);

} // namespace quorvane::media
