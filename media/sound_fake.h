#pragma once

#include "media/sound.h"

#include <QString>
#include <functional>
#include <vector>

namespace quorvane::media {

// A sound device for tests: it plays nothing and records what was asked of it.
class RecordingSoundDevice : public SoundDevice
{
public:
    enum class Op { Create, Play, Stop, Rewind, Volume, Release };
    struct Event
    {
        Op op = Op::Create;
        int buffer = 0; // buffers are numbered from 1 in the order they were made
        QString file;   // Create
        unsigned caps = 0;
        bool looping = false; // Play
        int volume = 0;       // Volume, in hundredths of a decibel
    };

    RecordingSoundDevice();
    ~RecordingSoundDevice() override;

    std::unique_ptr<SoundBuffer> createBuffer(const QString &file, unsigned caps) override;

    // Which files make a buffer; by default every one does.
    std::function<bool(const QString &)> accepts;
    std::vector<Event> events;

    // The file the buffer plays, and whether it is playing now (started and not stopped,
    // released or finished; a buffer played once counts as playing until stopped).
    QString fileOf(int buffer) const;
    bool isPlaying(int buffer) const;
    // Number of the buffer in the effect slot or a voice slot, 0 when the slot is empty.
    int effectBuffer() const;
    int voiceBuffer(int channel) const;

private:
    class Buffer;
    int next_ = 0;
};

} // namespace quorvane::media
