#include "media/sound.h"

#include "core/client.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cmath>

namespace quorvane::media {

namespace {

SoundDeviceFactory &Factory()
{
    static SoundDeviceFactory factory = OpenQtSoundDevice;
    return factory;
}

// A file that starts like a WAV file; QSoundEffect reports the rest later, on its own.
bool LooksLikeWav(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

class QtSoundBuffer : public SoundBuffer
{
public:
    QtSoundBuffer(const QAudioDevice &device, const QString &file) : effect_(device)
    {
        effect_.setSource(QUrl::fromLocalFile(file));
    }
    void play(bool looping) override
    {
        effect_.setLoopCount(looping ? QSoundEffect::Infinite : 1);
        effect_.play();
    }
    void stop() override { effect_.stop(); }
    void rewind() override {} // QSoundEffect starts from the beginning after stop()
    void setVolume(int hundredthsOfDb) override
    {
        effect_.setVolume(float(std::pow(10.0, hundredthsOfDb / 2000.0)));
    }

private:
    QSoundEffect effect_;
};

class QtSoundDevice : public SoundDevice
{
public:
    explicit QtSoundDevice(QAudioDevice device) : device_(std::move(device)) {}
    std::unique_ptr<SoundBuffer> createBuffer(const QString &file, unsigned) override
    {
        if (!LooksLikeWav(file))
            return nullptr;
        return std::make_unique<QtSoundBuffer>(device_, file);
    }

private:
    QAudioDevice device_;
};

QString SoundRoot(const QString &programDir)
{
    return QDir::cleanPath(programDir + QStringLiteral("/../common"));
}

} // namespace

void SetSoundDeviceFactory(SoundDeviceFactory factory)
{
    Factory() = factory ? std::move(factory) : SoundDeviceFactory(OpenQtSoundDevice);
}

std::shared_ptr<SoundDevice> OpenQtSoundDevice()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_shared<QtSoundDevice>(device);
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
    for (int i = 1; i <= 6; ++i)
        client.media.SoundFile[size_t(i)] =
            root + QStringLiteral("/music/") + QLatin1String(names[i - 1]);
    client.media.PkSoundPath = root + QStringLiteral("/pk/");
}

void InitMusic(Client &, QWidget *) {}

void InitDirectSound(Client &client, QWidget *)
{
    client.media.sound = Factory() ? Factory()() : nullptr;
}

void PlaySoundFile(Client &client, const QString &file, bool looping, int)
{
    SoundDevice *device = client.media.sound.get();
    if (!device)
        return;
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
    device->effect->setVolume(volume - 3000);
}

void PlayVoice(Client &client, const QString &file, int channel)
{
    SoundDevice *device = client.media.sound.get();
    if (!device || channel < 0 || channel > 3)
        return;
    // The name comes from the sender's record: only a plain name in the voice folder plays.
    const QString &folder = client.media.PkSoundPath;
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
