/*
 * Tests two table dialogs: the rules panel and the sound settings. The rules panel reads rule.ini
 * from the temporary program folder as GBK once and shows it as plain, wrapped text. In the sound
 * settings, switches 0 to 2 flip MusicOn, SoundOn and VoiceOn at once, confirm keeps the flags,
 * and cancel restores those of the last confirm or cancel. SoundSettingsTest starts the table
 * music looping, so whether it still plays can be read from the recording sound device.
 */
#include "dialogs_fixture.h"

#include "core/gbk.h"
#include "table/rule_dialog.h"
#include "table/sound_settings_dialog.h"

#include <QFile>
#include <QLabel>

using namespace quorvane;
using namespace quorvane::table;
using namespace quorvane::table::testing;

namespace {

class RuleDialogTest : public TableDialogsTest
{
public:
    // The file is written into the fixture's temporary directory, which is also the program folder
    // the dialog reads from.
    void writeRules(const QByteArray &bytes)
    {
        QFile f(dir.filePath(QStringLiteral("rule.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// The panel shows the file's CRLF line ends as LF. After the first load, a rewritten file has no
// effect, so its text comes only from the first read.
TEST_F(RuleDialogTest, TheRulesTextComesFromRuleIniOnce)
{
    const QString text =
        QStringLiteral("一、出牌规则\r\n每人十五张牌。\r\n\r\n二、结算\r\n炸弹翻倍。");
    writeRules(gbk::encode(text));
    dialogs().toggleRule();
    RuleDialog &r = dialogs().rule();
    ASSERT_TRUE(r.isVisible());
    EXPECT_EQ(r.Label2->text(),
              QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(r.Label2->wordWrap());
    EXPECT_EQ(r.Label2->textFormat(), Qt::PlainText);

    // Closed with the cross and opened again: the file is not read again.
    writeRules(gbk::encode(QStringLiteral("changed")));
    r.Image_Close_Click();
    EXPECT_FALSE(r.isVisible());
    dialogs().toggleRule();
    EXPECT_TRUE(r.isVisible());
    EXPECT_TRUE(r.Label2->text().startsWith(QStringLiteral("一、出牌规则")));
    dialogs().toggleRule(); // the button's second press hides it
    EXPECT_FALSE(r.isVisible());
    // Placed a twip row below the centre of the window.
    EXPECT_EQ(r.geometry().center(), form->frameGeometry().center() + QPoint(0, 1));
}

// With no file, rule() makes the panel and its text is empty. unloadDialog forces the next rule()
// to load anew, and an empty file also gives empty text.
TEST_F(RuleDialogTest, AnEmptyOrMissingFileGivesAnEmptyPanel)
{
    EXPECT_TRUE(dialogs().rule().Label2->text().isEmpty()); // no file
    dialogs().unloadDialog(QStringLiteral("rule"));
    writeRules(QByteArray());
    EXPECT_TRUE(dialogs().rule().Label2->text().isEmpty());
}

// Hovering swaps the cross's picture once; a second hover keeps the same cacheKey. Moving over the
// form sets the Tag back to "0".
TEST_F(RuleDialogTest, TheCrossHoverPictureLoadsOnce)
{
    RuleDialog &r = dialogs().rule();
    const qint64 normal = r.Image_Close->pixmap().cacheKey();
    r.Image_Close_MouseMove();
    const qint64 hover = r.Image_Close->pixmap().cacheKey();
    EXPECT_NE(hover, normal);
    r.Image_Close_MouseMove();
    EXPECT_EQ(r.Image_Close->pixmap().cacheKey(), hover);
    r.Form_MouseMove();
    EXPECT_EQ(r.Image_Close->property("Tag").toString(), "0");
}

class SoundSettingsTest : public TableDialogsTest
{
public:
    SoundSettingsTest()
    {
        // The table sound loops from start-up on.
        media::PlaySoundFile(*client, client->media.SoundFile[1], true);
    }
    SoundSettingsDialog &vos() { return dialogs().soundSettings(); }
    bool musicPlaying() const
    {
        // "Playing" here means the most recent effect buffer is still playing and holds the table
        // sound file.
        const int b = sound->effectBuffer();
        return b > 0 && sound->isPlaying(b) && sound->fileOf(b) == client->media.SoundFile[1];
    }
    std::array<bool, 3> flags() const
    {
        return {client->media.MusicOn, client->media.SoundOn, client->media.VoiceOn};
    }
    QString tag(int i) { return vos().tag(vos().Command2[size_t(i)]); }
};

// Switching music off stops the loop at once. Cancel turns it back on, and the recorded events
// show a looping play and a volume of 0, which is full volume here.
TEST_F(SoundSettingsTest, MusicOffStopsAtOnceAndCancelBringsItBackLoopingAtFullVolume)
{
    dialogs().AnNiu_Click(3);
    ASSERT_TRUE(vos().isVisible());
    ASSERT_TRUE(musicPlaying());
    vos().Command2_Click(0);
    EXPECT_FALSE(client->media.MusicOn);
    EXPECT_FALSE(musicPlaying());

    // Clearing the events first means the looping and volume checks only see what cancel did.
    sound->events.clear();
    vos().Command1_Click(1); // cancel
    EXPECT_FALSE(vos().isVisible());
    EXPECT_TRUE(client->media.MusicOn);
    EXPECT_TRUE(musicPlaying());
    bool looping = false, fullVolume = false;
    for (const auto &e : sound->events) {
        looping |= e.op == media::RecordingSoundDevice::Op::Play && e.looping;
        fullVolume |= e.op == media::RecordingSoundDevice::Op::Volume && e.volume == 0;
    }
    EXPECT_TRUE(looping);
    EXPECT_TRUE(fullVolume);
    EXPECT_EQ(tag(0), "2");
}

// Switches 0 to 2 flip music, sound and voice; row 3 changes no flag. Hiding the dialog through
// the table and opening it again does not count as a confirm, so cancel still brings all three
// back on. The same clicks then confirmed give exactly the flags seen before cancel.
TEST_F(SoundSettingsTest, CancelRestoresTheStateOfTheLastConfirmOrCancel)
{
    struct Case
    {
        const char *name;
        std::vector<int> clicks;
        bool hideBetween; // a table click hides the dialog before cancel
        std::array<bool, 3> afterConfirm;
    } cases[] = {
        {"one flip", {1}, false, {true, false, true}},
        {"the same switch twice", {2, 2}, false, {true, true, true}},
        {"flipped, hidden by the table, reopened", {2}, true, {true, true, false}},
        {"the dialect row", {3}, false, {true, true, true}},
    };
    for (const Case &c : cases) {
        dialogs().AnNiu_Click(3);
        for (int i : c.clicks)
            vos().Command2_Click(i);
        const std::array<bool, 3> flipped = flags();
        if (c.hideBetween) {
            dialogs().hideDialog(QStringLiteral("VosSet"));
            dialogs().AnNiu_Click(3);
        }
        vos().Command1_Click(1);
        EXPECT_EQ(flags(), (std::array<bool, 3>{true, true, true})) << c.name;

        // The same clicks confirmed stay.
        dialogs().AnNiu_Click(3);
        for (int i : c.clicks)
            vos().Command2_Click(i);
        vos().Command1_Click(0);
        EXPECT_EQ(flags(), c.afterConfirm) << c.name;
        EXPECT_EQ(flags(), flipped) << c.name;
        // Back to all on for the next case.
        dialogs().AnNiu_Click(3);
        for (int i = 0; i < 3; ++i) {
            if (!flags()[size_t(i)])
                vos().Command2_Click(i);
        }
        vos().Command1_Click(0);
    }
}

// Tag "3" is on under the mouse, "1" off under the mouse and "0" off with the mouse away. Clicking
// row 3 leaves its picture's cacheKey unchanged. Confirm's Tag follows the mouse in the same way,
// "1" and then "0".
TEST_F(SoundSettingsTest, SwitchFacesFollowTheMouseAndTheFlag)
{
    dialogs().AnNiu_Click(3);
    const qint64 dialect = vos().Command2[3]->pixmap().cacheKey();
    vos().Command2_MouseMove(1);
    EXPECT_EQ(tag(1), "3"); // on, under the mouse
    vos().Command2_Click(1);
    EXPECT_EQ(tag(1), "1"); // off, under the mouse
    vos().Form_MouseMove();
    EXPECT_EQ(tag(1), "0"); // off, mouse away
    vos().Command2_Click(3);
    EXPECT_EQ(vos().Command2[3]->pixmap().cacheKey(), dialect);
    vos().Command1_MouseMove(0);
    EXPECT_EQ(vos().tag(vos().Command1[0]), "1");
    vos().Form_MouseMove();
    EXPECT_EQ(vos().tag(vos().Command1[0]), "0");
}

} // namespace
