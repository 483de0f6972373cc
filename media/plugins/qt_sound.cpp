// The sound output: Qt Multimedia's sound effects behind the SoundPlugin interface.
#include "media/sound_plugin.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>
#include <cmath>

namespace quorvane::media {
namespace {

// A file that starts like a WAV file; QSoundEffect reports the rest later, on its own.
bool LooksLikeWav(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Bytes 0 to 3 must be RIFF and 8 to 11 WAVE; a file shorter than 12 bytes or unreadable
    // fails, and createBuffer then returns null.
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

class QtSoundBuffer : public SoundBuffer
{
public:
    // The effect is bound to the chosen output device, and its source is set once here.
    QtSoundBuffer(const QAudioDevice &device, const QString &file) : effect_(device)
    {
        effect_.setSource(QUrl::fromLocalFile(file));
    }
    void play(bool looping) override
    {
        // Set on every play, so a looping play followed by a plain one plays once.
        effect_.setLoopCount(looping ? QSoundEffect::Infinite : 1);
        effect_.play();
    }
    void stop() override { effect_.stop(); }
    void rewind() override {} // QSoundEffect starts from the beginning after stop()
    void setVolume(int hundredthsOfDb) override
    {
        // Converts hundredths of a decibel to a linear gain, 10^(v/2000): 0 gives 1.0, -600 gives
        // about 0.5.
        effect_.setVolume(float(std::pow(10.0, hundredthsOfDb / 2000.0)));
    }

private:
    QSoundEffect effect_;
};

class QtSoundDevice : public SoundDevice
{
public:
    explicit QtSoundDevice(QAudioDevice device) : device_(std::move(device)) {}
    // The caps argument is not used.
    std::unique_ptr<SoundBuffer> createBuffer(const QString &file, unsigned) override
    {
        if (!LooksLikeWav(file))
            return nullptr;
        return std::make_unique<QtSoundBuffer>(device_, file);
    }

private:
    QAudioDevice device_;
};

} // namespace

class QtSoundOutput : public QObject, public SoundPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorvaneSoundPlugin_iid)
    Q_INTERFACES(quorvane::media::SoundPlugin)

public:
    std::shared_ptr<SoundDevice> openDefaultOutput() override
    {
        // With no default output the caller gets null instead of a device.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return nullptr;
        return std::make_shared<QtSoundDevice>(device);
    }
};

} // namespace quorvane::media

#include "qt_sound.moc"
