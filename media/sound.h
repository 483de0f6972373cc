#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QWidget;

// Sound effects, voices and the looping table sound. One effect buffer (a new effect cuts off
// the one before) and four voice buffers, one per seat channel. Without a sound device every
// call does nothing and the game runs silently.
namespace quorvane {
struct Client;
}

namespace quorvane::media {

// Capability flags of a buffer, as the callers ask for them.
enum SoundCaps : unsigned {
    kCapsFrequency = 0x20,
    kCapsPan = 0x40,
    kCapsVolume = 0x80,
    kCaps3d = 0x10,
    kEffectCaps = kCapsVolume | kCaps3d,                  // 0x90
    kVoiceCaps = kCapsFrequency | kCapsPan | kCapsVolume, // 0xE0
};

// One WAV file ready to play.
class SoundBuffer
{
public:
    virtual ~SoundBuffer() = default;
    virtual void play(bool looping) = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    // Attenuation in hundredths of a decibel: 0 is full volume, -3000 is -30 dB.
    virtual void setVolume(int hundredthsOfDb) = 0;
};

// The sound device and the buffers it holds.
class SoundDevice
{
public:
    virtual ~SoundDevice() = default;
    // A buffer of the WAV file; empty when the file cannot be read.
    virtual std::unique_ptr<SoundBuffer> createBuffer(const QString &file, unsigned caps) = 0;

    std::unique_ptr<SoundBuffer> effect;
    std::array<std::unique_ptr<SoundBuffer>, 4> voices;
};

// Opens the default output; empty when there is none. Tests replace it.
using SoundDeviceFactory = std::function<std::shared_ptr<SoundDevice>()>;
void SetSoundDeviceFactory(SoundDeviceFactory factory);
// The Qt Multimedia device of the sound plug-in (loaded on the first call), or empty when the
// plug-in cannot be loaded or the machine has no audio output.
std::shared_ptr<SoundDevice> OpenQtSoundDevice();

// Builds SoundFile(1..6) and PkSoundPath from the program's folder (the folder "common" lies
// beside it); the second form takes the program's folder from the caller.
void InitResourcePaths(Client &client);
void InitResourcePaths(Client &client, const QString &programDir);
// The music set-up; it plays nothing (the table sound goes through the effect buffer).
void InitMusic(Client &client, QWidget *window);
// Opens the sound device for the table window; leaves none when that fails. The default
// output opens only once the window has first painted: until then a stand-in holds the
// sounds started, and the output takes them over.
void InitDirectSound(Client &client, QWidget *window);
// Plays file in the effect buffer, replacing whatever it played; loops when asked.
void PlaySoundFile(Client &client, const QString &file, bool looping, int unused = 0);
// Stops the effect buffer and rewinds it.
void StopSound(Client &client);
// Sets the effect buffer's volume on the 0-3000 scale (3000 full, 0 is -30 dB); values outside
// change nothing.
void SetSoundVolume(Client &client, int volume);
// Plays file once on voice channel 0-3 (the speaking seat), cutting off that channel's voice.
// The file must lie in PkSoundPath under a plain name; other channels or names play nothing.
void PlayVoice(Client &client, const QString &file, int channel);

// A name of letters, digits, '_', '-' and '.', without "..": the only names taken from
// outside text that may become a file.
bool IsPlainFileName(const QString &name);

} // namespace quorvane::media
