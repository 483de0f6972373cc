/*
 * Tests the media sound layer against RecordingSoundDevice, a fake that logs each device operation
 * as an event and tracks which buffers are playing. The fixture lays out resource paths under a
 * program folder and installs the fake as client->media.sound. Each test calls the media functions
 * and then reads the event log or the buffer state. The tests cover file paths, volume mapping,
 * the single effect buffer that each new effect replaces, per-channel voice buffers, the refusal
 * of voice names outside the pk folder, and calls with no device at all, which must do nothing.
 */
#include "core/client.h"
#include "media/sound.h"
#include "media/sound_fake.h"

#include <gtest/gtest.h>

#include <climits>

using namespace quorvane;
using media::RecordingSoundDevice;
using Op = RecordingSoundDevice::Op;

namespace {

class SoundTest : public ::testing::Test
{
protected:
    // InitResourcePaths gets the program's bin folder and places the sound files in the sibling
    // common folder; the fake is then installed as the client's device.
    void SetUp() override
    {
        client = std::make_unique<Client>();
        media::InitResourcePaths(*client, QStringLiteral("/opt/game/bin"));
        device = std::make_shared<RecordingSoundDevice>();
        client->media.sound = device;
    }

    // Path of a file in the pk sound folder, e.g. Pk("sys080.wav") gives
    // "/opt/game/common/pk/sys080.wav".
    QString Pk(const char *name) const { return client->media.PkSoundPath + QLatin1String(name); }

    // The device's events of one kind, in the order they happened, so back() is the latest.
    std::vector<RecordingSoundDevice::Event> Events(Op op) const
    {
        std::vector<RecordingSoundDevice::Event> out;
        for (const auto &e : device->events)
            if (e.op == op)
                out.push_back(e);
        return out;
    }

    std::unique_ptr<Client> client;
    std::shared_ptr<RecordingSoundDevice> device;
};

} // namespace

TEST_F(SoundTest, PathsLieInTheCommonFolderBesideTheProgram)
{
    const auto &files = client->media.SoundFile;
    const char *names[] = {"majiang.wav", "dapai.wav", "qupai.wav",
                           "xipai.wav",   "zhise.wav", "tishi.wav"};
    // Slot 0 holds no file; the six names fill slots 1 to 6.
    EXPECT_TRUE(files[0].isEmpty());
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(files[size_t(i)],
                  QStringLiteral("/opt/game/common/music/") + QLatin1String(names[i - 1]));
    EXPECT_EQ(client->media.PkSoundPath, QStringLiteral("/opt/game/common/pk/"));
}

TEST_F(SoundTest, VolumeMapsTheScaleToHundredthsOfADecibel)
{
    // A buffer has to exist first: with no effect buffer SetSoundVolume records nothing, as the
    // failed-effect test shows.
    media::PlaySoundFile(*client, client->media.SoundFile[2], false);
    // The 0 to 3000 scale maps onto hundredths of a decibel as volume minus 3000, so 1500 gives
    // -1500 and 1 gives -2999.
    const std::pair<int, int> cases[] = {{3000, 0}, {1500, -1500}, {0, -3000}, {1, -2999}};
    for (auto [volume, db] : cases) {
        device->events.clear();
        media::SetSoundVolume(*client, volume);
        const auto set = Events(Op::Volume);
        ASSERT_EQ(set.size(), 1u) << volume;
        EXPECT_EQ(set[0].volume, db) << volume;
    }
    // Any value outside 0 to 3000 is dropped before the device is called.
    for (int outside : {-1, 3001, 100000, INT_MIN}) {
        device->events.clear();
        media::SetSoundVolume(*client, outside);
        EXPECT_TRUE(device->events.empty()) << outside;
    }
}

TEST_F(SoundTest, AnEffectCutsOffTheLoopingTableSound)
{
    media::StopSound(*client); // nothing to stop yet
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    media::SetSoundVolume(*client, 3000);
    // effectBuffer is the id of the single effect buffer; 0 means there is none.
    const int table = device->effectBuffer();
    ASSERT_NE(table, 0);
    EXPECT_TRUE(device->isPlaying(table));
    EXPECT_EQ(device->fileOf(table), client->media.SoundFile[1]);
    ASSERT_FALSE(Events(Op::Play).empty());
    EXPECT_TRUE(Events(Op::Play).back().looping);
    EXPECT_EQ(Events(Op::Create).back().caps, unsigned(media::kEffectCaps));

    // A second effect stops and releases the looping buffer before playing in a new one, so
    // exactly one Release names the old buffer.
    media::PlaySoundFile(*client, Pk("sys080.wav"), false);
    const int effect = device->effectBuffer();
    EXPECT_NE(effect, table);
    EXPECT_FALSE(device->isPlaying(table)); // stopped and released
    EXPECT_TRUE(device->isPlaying(effect));
    EXPECT_FALSE(Events(Op::Play).back().looping);
    const auto released = Events(Op::Release);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].buffer, table);

    // Stopping halts and rewinds the effect but does not release its buffer.
    media::StopSound(*client);
    EXPECT_FALSE(device->isPlaying(effect));
    EXPECT_EQ(device->events.back().op, Op::Rewind);
    EXPECT_EQ(device->effectBuffer(), effect); // stopping keeps the buffer
}

TEST_F(SoundTest, AFailedEffectLeavesNoBuffer)
{
    // accepts decides which files the fake can load; here only gone.wav fails.
    device->accepts = [](const QString &file) {
        return !file.endsWith(QLatin1String("gone.wav"));
    };
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    const int table = device->effectBuffer();
    media::PlaySoundFile(*client, Pk("gone.wav"), false);
    // The old buffer is already released before the new load is tried, so a failed load leaves no
    // buffer at all.
    EXPECT_EQ(device->effectBuffer(), 0);
    EXPECT_FALSE(device->isPlaying(table));
    // With no buffer left, volume and stop emit no event.
    device->events.clear();
    media::SetSoundVolume(*client, 3000);
    media::StopSound(*client);
    EXPECT_TRUE(device->events.empty());
}

TEST_F(SoundTest, VoiceChannels)
{
    media::PlayVoice(*client, Pk("v1010105.wav"), 1);
    media::PlayVoice(*client, Pk("v2000209.wav"), 2);
    // Each voice channel has its own buffer, apart from the effect buffer.
    const int one = device->voiceBuffer(1), two = device->voiceBuffer(2);
    ASSERT_NE(one, 0);
    ASSERT_NE(two, 0);
    EXPECT_TRUE(device->isPlaying(one));
    EXPECT_TRUE(device->isPlaying(two)); // two seats speak at once
    for (const auto &e : Events(Op::Create))
        EXPECT_EQ(e.caps, unsigned(media::kVoiceCaps));
    for (const auto &e : Events(Op::Play))
        EXPECT_FALSE(e.looping);
    // Every voice buffer is set to -800 and none is looped.
    for (const auto &e : Events(Op::Volume))
        EXPECT_EQ(e.volume, -800);

    // A new voice on a channel cuts off the one before; the other channel goes on.
    media::PlayVoice(*client, Pk("v1010106.wav"), 1);
    EXPECT_FALSE(device->isPlaying(one));
    EXPECT_TRUE(device->isPlaying(device->voiceBuffer(1)));
    EXPECT_TRUE(device->isPlaying(two));

    // Voices do not touch the effect buffer, nor effects the voices.
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    EXPECT_TRUE(device->isPlaying(two));

    const size_t before = device->events.size();
    // Channels 4, -1 and 100 are refused without any device call.
    for (int channel : {4, -1, 100})
        media::PlayVoice(*client, Pk("v1010105.wav"), channel);
    EXPECT_EQ(device->events.size(), before);
}

TEST_F(SoundTest, VoiceNamesFromOutsideMustBePlain)
{
    // Each of these is refused: a step up out of the folder, a space, an empty name, and paths
    // outside the pk folder, even a real music file.
    const QString refused[] = {
        Pk("../music/majiang.wav"),
        Pk("v1/../../x.wav"),
        Pk("v1 0.wav"),
        Pk(""),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("/opt/game/common/music/majiang.wav"),
    };
    for (const QString &file : refused) {
        media::PlayVoice(*client, file, 0);
        EXPECT_TRUE(device->events.empty()) << file.toStdString();
    }
    media::PlayVoice(*client, Pk("vab_c-9.wav"), 0);
    // This is the first buffer the fake creates in this test, so its id is 1.
    EXPECT_EQ(device->voiceBuffer(0), 1);

    // A plain name is non-empty, uses only ASCII letters, digits, '_', '-' and '.', and holds no
    // "..", slash, backslash or non-ASCII letter.
    const std::pair<const char *, bool> names[] = {
        {"v1010105.wav", true}, {"a_b-c.d", true}, {"", false},     {"..", false},
        {"a..b", false},        {"a/b", false},    {"a\\b", false}, {"名字.wav", false},
    };
    for (auto [name, plain] : names)
        EXPECT_EQ(media::IsPlainFileName(QString::fromUtf8(name)), plain) << name;
}

TEST(SoundWithoutDevice, EveryCallIsQuiet)
{
    auto client = std::make_unique<Client>();
    // A factory that yields no device leaves client->media.sound empty after InitDirectSound.
    media::SetSoundDeviceFactory([] { return std::shared_ptr<media::SoundDevice>(); });
    media::InitResourcePaths(*client, QStringLiteral("/opt/game/bin"));
    media::InitDirectSound(*client, nullptr);
    // Cleared again so that later InitDirectSound calls do not use this factory.
    media::SetSoundDeviceFactory(nullptr);
    EXPECT_FALSE(client->media.sound);
    // Each call must return quietly without a device and must not create one.
    media::StopSound(*client);
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    media::SetSoundVolume(*client, 3000);
    media::PlayVoice(*client, client->media.PkSoundPath + QStringLiteral("v1000100.wav"), 0);
    EXPECT_FALSE(client->media.sound);
}

TEST(SoundDeviceFactory, InitDirectSoundOpensTheFactorysDevice)
{
    auto client = std::make_unique<Client>();
    auto fake = std::make_shared<RecordingSoundDevice>();
    media::SetSoundDeviceFactory([fake] { return fake; });
    media::InitDirectSound(*client, nullptr);
    media::SetSoundDeviceFactory(nullptr);
    EXPECT_EQ(client->media.sound, fake);
}
