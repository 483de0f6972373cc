// The stand-in that holds the table's sounds until the output has opened, and the opening
// after the window's first paint.
#include "core/client.h"
#include "media/held_sound.h"
#include "media/sound.h"
#include "media/sound_fake.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorvane;
using media::RecordingSoundDevice;
using Op = RecordingSoundDevice::Op;

namespace {

class HeldSoundTest : public ::testing::Test
{
protected:
    HeldSoundTest()
    {
        media::InitResourcePaths(*client, QStringLiteral("/opt/game/bin"));
        client->media.sound = held;
    }

    QString Pk(const char *name) const { return client->media.PkSoundPath + QLatin1String(name); }
    // What the output was asked, in order, for the buffer made for file.
    std::vector<RecordingSoundDevice::Event> AskedOf(const QString &file) const
    {
        std::vector<RecordingSoundDevice::Event> out;
        int buffer = 0;
        for (const auto &e : output->events) {
            if (e.op == Op::Create && e.file == file)
                buffer = e.buffer;
            if (buffer && e.buffer == buffer)
                out.push_back(e);
        }
        return out;
    }

    std::unique_ptr<Client> client = std::make_unique<Client>();
    std::shared_ptr<media::HeldSoundDevice> held = std::make_shared<media::HeldSoundDevice>();
    std::shared_ptr<RecordingSoundDevice> output = std::make_shared<RecordingSoundDevice>();
};

// The start-up's table sound (stopped, started looping, full volume) and a seat's voice reach
// the output as they stand when it opens; a sound replaced or stopped before does not play.
TEST_F(HeldSoundTest, TheOutputTakesOverWhatIsPlayingWhenItOpens)
{
    const QString table = client->media.SoundFile[1];
    media::StopSound(*client);
    media::PlaySoundFile(*client, client->media.SoundFile[2], false);
    media::PlaySoundFile(*client, table, true);
    media::SetSoundVolume(*client, 3000);
    media::PlayVoice(*client, Pk("v1000101.wav"), 2);
    media::PlayVoice(*client, Pk("v1000102.wav"), 3);
    media::StopSound(*client); // stops the effect only; the voices play on
    media::PlaySoundFile(*client, table, true);
    media::PlayVoice(*client, Pk("v1000103.wav"), 3);
    ASSERT_TRUE(output->events.empty());

    held->attach(output);

    // Only the live sounds: the table sound, voice 2 and the last voice of channel 3.
    int created = 0;
    for (const auto &e : output->events)
        created += e.op == Op::Create;
    EXPECT_EQ(created, 3);
    const auto tableAsked = AskedOf(table);
    ASSERT_EQ(tableAsked.size(), 2u); // made and started again after the stop, no volume since
    EXPECT_EQ(tableAsked[0].caps, unsigned(media::kEffectCaps));
    EXPECT_EQ(tableAsked[1].op, Op::Play);
    EXPECT_TRUE(tableAsked[1].looping);
    const auto voice = AskedOf(Pk("v1000101.wav"));
    ASSERT_EQ(voice.size(), 3u);
    EXPECT_EQ(voice[0].caps, unsigned(media::kVoiceCaps));
    EXPECT_EQ(voice[1].op, Op::Volume);
    EXPECT_EQ(voice[1].volume, -800);
    EXPECT_EQ(voice[2].op, Op::Play);
    EXPECT_FALSE(voice[2].looping);
    EXPECT_TRUE(AskedOf(Pk("v1000102.wav")).empty());
    EXPECT_EQ(AskedOf(Pk("v1000103.wav")).size(), 3u);

    // From now on the output's own buffers, straight away.
    media::SetSoundVolume(*client, 1000);
    EXPECT_EQ(output->events.back().op, Op::Volume);
    EXPECT_EQ(output->events.back().volume, -2000);
    media::PlaySoundFile(*client, client->media.SoundFile[3], false);
    EXPECT_TRUE(output->isPlaying(output->events.back().buffer));
}

TEST_F(HeldSoundTest, AVolumeSetBeforeTheOutputOpensIsKept)
{
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    media::SetSoundVolume(*client, 1000);
    media::StopSound(*client);
    held->attach(output);
    const auto asked = AskedOf(client->media.SoundFile[1]);
    ASSERT_EQ(asked.size(), 2u); // made, given its volume, never started
    EXPECT_EQ(asked[1].op, Op::Volume);
    EXPECT_EQ(asked[1].volume, -2000);
}

TEST_F(HeldSoundTest, WithoutAnOutputEverythingStaysQuiet)
{
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    media::PlayVoice(*client, Pk("v1000101.wav"), 0);
    held->attach(nullptr);
    EXPECT_TRUE(held->attached());
    EXPECT_FALSE(held->effect);
    EXPECT_FALSE(held->voices[0]);
    media::PlaySoundFile(*client, client->media.SoundFile[2], false);
    media::SetSoundVolume(*client, 3000);
    EXPECT_FALSE(held->effect);
    held->attach(output); // opened once only
    EXPECT_TRUE(output->events.empty());
}

TEST_F(HeldSoundTest, TheOutputOpensOnlyAfterTheWindowHasPainted)
{
    QWidget window;
    window.resize(120, 80);
    int opened = 0;
    media::AttachAfterFirstPaint(window, held, [&] {
        ++opened;
        return output;
    });
    media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(held->attached());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return held->attached(); }, 2000));
    EXPECT_EQ(opened, 1);
    ASSERT_FALSE(output->events.empty());
    EXPECT_TRUE(output->isPlaying(output->events.front().buffer));
    // Later paints open nothing more.
    window.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
}

} // namespace
