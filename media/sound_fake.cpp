/*
 * Test double that records each device and buffer call as an Event in events: createBuffer numbers
 * the buffers, each buffer writes its own events into the device, and the query methods replay
 * that log.
 */
#include "media/sound_fake.h"

namespace quorvane::media {

class RecordingSoundDevice::Buffer : public SoundBuffer
{
public:
    Buffer(RecordingSoundDevice &device, int number) : device_(device), number_(number) {}
    // The zero buffer field is overwritten by log with this buffer's number.
    ~Buffer() override { log(Event{Op::Release, 0, {}, 0, false, 0}); }
    void play(bool looping) override
    {
        Event e;
        e.op = Op::Play;
        e.looping = looping;
        log(e);
    }
    void stop() override { log(Event{Op::Stop, 0, {}, 0, false, 0}); }
    void rewind() override { log(Event{Op::Rewind, 0, {}, 0, false, 0}); }
    void setVolume(int hundredthsOfDb) override
    {
        Event e;
        e.op = Op::Volume;
        e.volume = hundredthsOfDb;
        log(e);
    }
    int number() const { return number_; }

private:
    void log(Event e)
    {
        e.buffer = number_;
        device_.events.push_back(e);
    }
    RecordingSoundDevice &device_;
    int number_;
};

RecordingSoundDevice::RecordingSoundDevice() = default;

// Base-class members are destroyed after this class's events vector, so the slots are emptied here
// while the log still exists.
RecordingSoundDevice::~RecordingSoundDevice()
{
    // The buffers log their release into this object: let them go while it still exists.
    effect.reset();
    for (auto &voice : voices)
        voice.reset();
}

std::unique_ptr<SoundBuffer> RecordingSoundDevice::createBuffer(const QString &file, unsigned caps)
{
    // A refused file logs nothing and uses up no number, so numbers stay consecutive over the
    // buffers actually made.
    if (accepts && !accepts(file))
        return nullptr;
    Event e;
    e.op = Op::Create;
    e.buffer = ++next_;
    e.file = file;
    e.caps = caps;
    events.push_back(e);
    return std::make_unique<Buffer>(*this, next_);
}

QString RecordingSoundDevice::fileOf(int buffer) const
{
    for (const Event &e : events)
        if (e.op == Op::Create && e.buffer == buffer)
            return e.file;
    return {};
}

bool RecordingSoundDevice::isPlaying(int buffer) const
{
    bool playing = false;
    // The last Play, Stop or Release for the buffer decides; Rewind and Volume leave the state as
    // it was.
    for (const Event &e : events) {
        if (e.buffer != buffer)
            continue;
        if (e.op == Op::Play)
            playing = true;
        else if (e.op == Op::Stop || e.op == Op::Release)
            playing = false;
    }
    return playing;
}

int RecordingSoundDevice::effectBuffer() const
{
    // The cast relies on the slot holding a Buffer made by createBuffer.
    return effect ? static_cast<const Buffer *>(effect.get())->number() : 0;
}

int RecordingSoundDevice::voiceBuffer(int channel) const
{
    if (channel < 0 || channel > 3 || !voices[size_t(channel)])
        return 0;
    return static_cast<const Buffer *>(voices[size_t(channel)].get())->number();
}

} // namespace quorvane::media
