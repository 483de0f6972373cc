/*
 * Routes the game's sounds through one SoundDevice kept in client.media.sound: a replaceable
 * factory makes it, InitDirectSound installs it, and the play, stop and volume calls work on its
 * effect slot or its four voice slots. PlayVoice refuses every file until InitResourcePaths has
 * set PkSoundPath.
 */
#include "media/sound.h"

#include "core/client.h"
#include "media/held_sound.h"
#include "media/program_plugin.h"
#include "media/sound_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace quorvane::media {

namespace {

SoundDeviceFactory &Factory()
{
    static SoundDeviceFactory factory = OpenQtSoundDevice;
    return factory;
}

bool IsQtSoundFactory(const SoundDeviceFactory &factory)
{
    using Open = std::shared_ptr<SoundDevice> (*)();
    // target<Open>() is non-null only when the stored callable is exactly a plain function
    // pointer, so a lambda never counts as the Qt device, even one that calls OpenQtSoundDevice.
    const Open *open = factory.target<Open>();
    return open && *open == &OpenQtSoundDevice;
}

QString SoundRoot(const QString &programDir)
{
    // cleanPath folds the "..": program folder "/opt/q/bin" gives "/opt/q/common".
    return QDir::cleanPath(programDir + QStringLiteral("/../common"));
}

} // namespace

void SetSoundDeviceFactory(SoundDeviceFactory factory)
{
    Factory() = factory ? std::move(factory) : SoundDeviceFactory(OpenQtSoundDevice);
}

std::shared_ptr<SoundDevice> OpenQtSoundDevice()
{
    // The static keeps the first result, so a plug-in that failed to load is not tried again.
    static SoundPlugin *output = LoadProgramPlugin<SoundPlugin>(kSoundPluginFile, "sound");
    return output ? output->openDefaultOutput() : nullptr;
}

void InitResourcePaths(Client &client)
{
    InitResourcePaths(client, QCoreApplication::applicationDirPath());
}

void InitResourcePaths(Client &client, const QString &programDir)
{
    static const char *const names[] = {"majiang.wav", "dapai.wav", "qupai.wav",
                                        "xipai.wav",   "zhise.wav", "tishi.wav"};
    const QString root = SoundRoot(programDir);
    // With root "/opt/q/common", index 1 becomes "/opt/q/common/music/majiang.wav".
    for (int i = 1; i <= 6; ++i)
        client.media.SoundFile[size_t(i)] =
            root + QStringLiteral("/music/") + QLatin1String(names[i - 1]);
    client.media.PkSoundPath = root + QStringLiteral("/pk/");
}

void InitMusic(Client &, QWidget *) {}

void InitDirectSound(Client &client, QWidget *window)
{
    if (window && IsQtSoundFactory(Factory())) {
        // The output opens once the table has shown; until then its buffers hold what they
        // are asked, so the table sound starts then, looping, at the volume it was given.
        auto held = std::make_shared<HeldSoundDevice>();
        AttachAfterFirstPaint(*window, held, Factory());
        client.media.sound = held;
        return;
    }
    // Other factories, or no window, open the device at once; a failed open leaves no device and
    // every sound call returns early.
    client.media.sound = Factory() ? Factory()() : nullptr;
}

void PlaySoundFile(Client &client, const QString &file, bool looping, int)
{
    SoundDevice *device = client.media.sound.get();
    if (!device)
        return;
    // If the new file cannot be read, the slot stays empty and StopSound and SetSoundVolume then
    // do nothing.
    if (device->effect) {
        device->effect->stop();
        device->effect.reset();
    }
    device->effect = device->createBuffer(file, kEffectCaps);
    if (device->effect)
        device->effect->play(looping);
}

void StopSound(Client &client)
{
    SoundDevice *device = client.media.sound.get();
    if (!device || !device->effect)
        return;
    device->effect->stop();
    device->effect->rewind();
}

void SetSoundVolume(Client &client, int volume)
{
    SoundDevice *device = client.media.sound.get();
    if (!device || !device->effect || volume < 0 || volume > 3000)
        return;
    // Maps 0..3000 onto -3000..0: volume 1500 becomes -1500, that is -15 dB.
    device->effect->setVolume(volume - 3000);
}

void PlayVoice(Client &client, const QString &file, int channel)
{
    SoundDevice *device = client.media.sound.get();
    if (!device || channel < 0 || channel > 3)
        return;
    // The name comes from the sender's record: only a plain name in the voice folder plays.
    const QString &folder = client.media.PkSoundPath;
    // With PkSoundPath "/c/pk/", "/c/pk/a1.wav" leaves "a1.wav" and plays; "/c/pk/sub/a.wav"
    // leaves "sub/a.wav" and is refused for its slash.
    if (folder.isEmpty() || !file.startsWith(folder) || !IsPlainFileName(file.mid(folder.size())))
        return;
    std::unique_ptr<SoundBuffer> &buffer = device->voices[size_t(channel)];
    if (buffer) {
        buffer->stop();
        buffer.reset();
    }
    buffer = device->createBuffer(file, kVoiceCaps);
    if (buffer) {
        buffer->play(false);
        buffer->setVolume(-800);
    }
}

bool IsPlainFileName(const QString &name)
{
    // ".." is refused anywhere in the name, so "a..b" fails as well as "../x".
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                        c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace quorvane::media
