/*
 * Checks that every sound file the client names is a PCM WAV of plausible length at the path set
 * up for the program directory. Also checks that the sound backend starts, replaces and voices
 * sounds as the client's media state expects. Both tests set paths with InitResourcePaths on a
 * fresh Client, and the playback test skips when InitDirectSound leaves no sound object.
 */
#include "core/client.h"
#include "media/sound.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// Reads the header of a PCM WAV file; the length of its sound in milliseconds, or -1.
int WavMilliseconds(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray d = f.readAll();
    // 44 bytes is the smallest canonical header. The RIFF, WAVE and fmt tags must sit at their
    // fixed offsets.
    if (d.size() < 44 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE" || d.mid(12, 4) != "fmt ")
        return -1;
    const auto u16 = [&](int at) {
        return qFromLittleEndian<quint16>(d.constData() + at);
    };
    const auto u32 = [&](int at) {
        return qFromLittleEndian<quint32>(d.constData() + at);
    };
    // The format tag at offset 20 must be 1.
    if (u16(20) != 1) // PCM
        return -1;
    const quint32 byteRate = u32(28);
    // The first chunk after fmt starts past the 12-byte RIFF header, fmt's 8-byte chunk header and
    // its size, so a 16-byte fmt gives offset 36. Chunks are then walked until data, skipping any
    // others.
    int at = 12 + 8 + int(u32(16));
    while (at + 8 <= d.size()) {
        if (d.mid(at, 4) == "data")
            return byteRate ? int(qint64(u32(at + 4)) * 1000 / byteRate) : -1;
        at += 8 + int(u32(at + 4));
    }
    return -1;
}

} // namespace

TEST(SoundFiles, EveryNamedSoundLiesBesideTheProgram)
{
    auto client = std::make_unique<Client>();
    media::InitResourcePaths(*client, QStringLiteral(QUORVANE_BIN_DIR));
    QStringList files;
    for (int i = 1; i <= 6; ++i)
        files << client->media.SoundFile[size_t(i)];
    for (const char *name : {"sys080.wav", "sys030.wav", "sys031.wav", "sys040.wav", "sys050.wav",
                             "sys060.wav", "sys110.wav", "sys121.wav", "sys150.wav"})
        files << client->media.PkSoundPath + QLatin1String(name);
    // The quick-phrase voices: v, voice set, 0, sex, list, phrase ("9" for 9, else 0 and the
    // number).
    for (int set = 1; set <= 4; ++set)
        for (int sex = 0; sex <= 1; ++sex)
            for (int list = 1; list <= 2; ++list)
                for (int phrase = 0; phrase < 20; ++phrase)
                    files << client->media.PkSoundPath + QLatin1Char('v') + QString::number(set) +
                                 QLatin1Char('0') + QString::number(sex) + QLatin1Char('0') +
                                 QString::number(list) +
                                 (phrase == 9 ? QStringLiteral("9")
                                              : QLatin1Char('0') + QString::number(phrase)) +
                                 QStringLiteral(".wav");
    for (const QString &file : files) {
        const int ms = WavMilliseconds(file);
        // -1 from an unreadable or non-PCM file fails the lower bound.
        EXPECT_GT(ms, 20) << file.toStdString();
        EXPECT_LT(ms, 10000) << file.toStdString();
    }
    // The table sound loops, so it lasts a while.
    EXPECT_GT(WavMilliseconds(client->media.SoundFile[1]), 2000);
}

TEST(QtSound, PlaysTheTableSoundWhenThereIsAnOutput)
{
    auto client = std::make_unique<Client>();
    media::InitResourcePaths(*client, QStringLiteral(QUORVANE_BIN_DIR));
    media::InitDirectSound(*client, nullptr);
    if (!client->media.sound)
        GTEST_SKIP() << "no audio output on this machine";
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    media::SetSoundVolume(*client, 3000);
    EXPECT_TRUE(client->media.sound->effect);
    media::PlaySoundFile(*client, client->media.PkSoundPath + QStringLiteral("none.wav"), false);
    // Playing a file that does not exist leaves no effect object.
    EXPECT_FALSE(client->media.sound->effect);
    media::PlayVoice(*client, client->media.PkSoundPath + QStringLiteral("v1000101.wav"), 3);
    // The voice is held in the slot given by the last argument.
    EXPECT_TRUE(client->media.sound->voices[3]);
    media::StopSound(*client);
}
