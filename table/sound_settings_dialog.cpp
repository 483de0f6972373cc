/*
 * Builds the sound settings window: four rows (music, system sounds, function sounds, dialect),
 * each with a switch picture, plus confirm and cancel buttons. Each control's "Tag" string holds
 * its current face. For switches, "0" and "1" mean the flag is off (plain and hovered), and "2"
 * and "3" mean it is on. A switch click applies the change to the client's media flags at once and
 * toggles that row's pending mark. Cancel flips every row with a pending mark back, and both
 * buttons hide the window and clear the marks.
 */
#include "table/sound_settings_dialog.h"

#include "core/client.h"
#include "media/picture_resources.h"
#include "media/sound.h"
#include "table/dialog_art.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace quorvane::table {

namespace {

// Switch faces: the picture names what a click does.
constexpr int kOffersOff = 134, kOffersOn = 135, kOffersOffHover = 142, kOffersOnHover = 143;
// The dialect row only ever shows this picture, and its moves are ignored.
constexpr int kDialect = 144;
constexpr int kButton = 130; // confirm 130/131, cancel 132/133
// Row tops in pixels; the titles and switches of a row share them.
constexpr int kTops[4] = {43, 100, 156, 212};
constexpr int kFullVolume = 3000;

} // namespace

SoundSettingsDialog::SoundSettingsDialog(Client &client, QWidget *owner)
    : DialogWindow(QStringLiteral("VosSet"), QStringLiteral("音效设置"), QSize(221, 330), owner),
      client_(client)
{
    const char *const titles[4] = {"背景音乐", "系统音效", "功能音效", "方言选择"};
    std::vector<art::TextAt> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back({QRect(24, kTops[i], 100, 27), QString::fromUtf8(titles[i]), 11});
    setBackground(art::Panel(size(), QStringLiteral("音效设置"), {}, rows));

    for (int i = 0; i < 2; ++i) {
        auto *b = new QLabel(this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setGeometry(i == 0 ? 30 : 127, 266, 67, 27);
        Command1[size_t(i)] = b;
        setPicture(b, kButton + 2 * i, "0");
    }
    for (int i = 0; i < 4; ++i) {
        auto *sw = new QLabel(this);
        sw->setObjectName(QStringLiteral("Command2_%1").arg(i));
        sw->setGeometry(127, kTops[i], 67, 27);
        Command2[size_t(i)] = sw;
        setPicture(sw, i < 3 ? kOffersOff : kDialect, "2");
        pending[size_t(i)] = false;
    }
    // Every switch starts on the "2" face for on; rows whose flag is off are switched to the "0"
    // face.
    for (int i = 0; i < 3; ++i) {
        if (!flag(i))
            setPicture(Command2[size_t(i)], kOffersOn, "0");
    }
    for (QLabel *c : Command1) {
        c->setCursor(Qt::PointingHandCursor);
        c->setMouseTracking(true);
        c->installEventFilter(this);
    }
    for (QLabel *c : Command2) {
        c->setCursor(Qt::PointingHandCursor);
        c->setMouseTracking(true);
        c->installEventFilter(this);
    }
    connect(this, &DialogWindow::bodyMouseMove, this, &SoundSettingsDialog::Form_MouseMove);
}

QString SoundSettingsDialog::tag(const QLabel *control) const
{
    return control->property("Tag").toString();
}

void SoundSettingsDialog::setPicture(QLabel *control, int picture, const char *t)
{
    media::LoadGifRes(picture, QStringLiteral("GIF"), control);
    control->setProperty("Tag", QString::fromLatin1(t));
}

bool &SoundSettingsDialog::flag(int row)
{
    MediaState &m = client_.media;
    // This returns a reference into the client's media state, so writing through it changes the
    // setting itself. Row 0 is music, row 1 is sound, and any other row is voice.
    return row == 0 ? m.MusicOn : row == 1 ? m.SoundOn : m.VoiceOn;
}

void SoundSettingsDialog::musicOn(bool on)
{
    client_.media.MusicOn = on;
    // Turning music on starts SoundFile[1] and sets full volume; turning it off stops the sound.
    if (on) {
        media::PlaySoundFile(client_, client_.media.SoundFile[1], true);
        media::SetSoundVolume(client_, kFullVolume);
    } else {
        media::StopSound(client_);
    }
}

void SoundSettingsDialog::Command2_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    // Each click flips the pending mark, so two clicks on the same row leave it unmarked and
    // cancel leaves that row alone.
    pending[size_t(index)] = !pending[size_t(index)];
    QLabel *sw = Command2[size_t(index)];
    const QString t = tag(sw);
    // While hovered, the hover tag swaps between the off and on meanings, so the face restored by
    // Form_MouseMove matches the new flag.
    if (t == QLatin1String("1"))
        sw->setProperty("Tag", QStringLiteral("3"));
    else if (t == QLatin1String("3"))
        sw->setProperty("Tag", QStringLiteral("1"));
    // The dialect row changes no setting; only its pending mark moves.
    if (index == 3)
        return;
    const bool on = !flag(index);
    if (index == 0)
        musicOn(on);
    else
        flag(index) = on;
    // The new picture is a hover face, since the pointer is still on the switch.
    media::LoadGifRes(on ? kOffersOffHover : kOffersOnHover, QStringLiteral("GIF"), sw);
}

void SoundSettingsDialog::Command1_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    hide();
    // Index 1 is cancel (pictures 132/133). Its loop flips each marked row back and sets the plain
    // face that matches the restored flag; confirm keeps the changes already applied.
    if (index == 1) {
        for (int i = 0; i < 3; ++i) {
            if (!pending[size_t(i)])
                continue;
            const bool on = !flag(i);
            if (i == 0)
                musicOn(on);
            else
                flag(i) = on;
            setPicture(Command2[size_t(i)], on ? kOffersOff : kOffersOn, on ? "2" : "0");
        }
    }
    pending.fill(false);
}

void SoundSettingsDialog::Command2_MouseMove(int index)
{
    // Only the three flag rows have hover faces; the dialect switch is excluded.
    if (index < 0 || index > 2)
        return;
    QLabel *sw = Command2[size_t(index)];
    const QString t = tag(sw);
    if (t == QLatin1String("0"))
        setPicture(sw, kOffersOnHover, "1");
    else if (t == QLatin1String("2"))
        setPicture(sw, kOffersOffHover, "3");
}

void SoundSettingsDialog::Command1_MouseMove(int index)
{
    if (index < 0 || index > 1)
        return;
    QLabel *b = Command1[size_t(index)];
    // The hover picture of button i is kButton + 1 + 2 * i, so 131 for confirm and 133 for cancel;
    // it is loaded only when the button is not already hovered.
    if (tag(b) != QLatin1String("1"))
        setPicture(b, kButton + 1 + 2 * index, "1");
}

void SoundSettingsDialog::Form_MouseMove()
{
    // A move over the body returns every hovered control to its plain face: buttons to "0", and
    // switches "1" to "0" or "3" to "2".
    for (int i = 0; i < 2; ++i) {
        if (tag(Command1[size_t(i)]) != QLatin1String("0"))
            setPicture(Command1[size_t(i)], kButton + 2 * i, "0");
    }
    for (int i = 0; i < 3; ++i) {
        QLabel *sw = Command2[size_t(i)];
        if (tag(sw) == QLatin1String("1"))
            setPicture(sw, kOffersOn, "0");
        else if (tag(sw) == QLatin1String("3"))
            setPicture(sw, kOffersOff, "2");
    }
}

bool SoundSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    // Only moves and releases are handled here; every other event goes to the base filter.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return DialogWindow::eventFilter(watched, event);
    for (int i = 0; i < 4; ++i) {
        if (watched != Command2[size_t(i)])
            continue;
        if (type == QEvent::MouseMove) {
            Command2_MouseMove(i);
            // Moves return false so the label still receives them.
            return false;
        }
        // A release counts as a click wherever the pointer ends up; there is no rect check here,
        // and the release is consumed.
        Command2_Click(i);
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != Command1[size_t(i)])
            continue;
        if (type == QEvent::MouseMove) {
            Command1_MouseMove(i);
            return false;
        }
        Command1_Click(i);
        return true;
    }
    return DialogWindow::eventFilter(watched, event);
}

} // namespace quorvane::table
