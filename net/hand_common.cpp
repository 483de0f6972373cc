/*
 * Small view and sound steps that the hand handlers share; each one changes only the view or
 * context it is given and keeps no state of its own.
 */
#include "net/hand_common.h"

namespace quorvane::net {

void MoveControl(TableView &view, Ctl ctl, int index, double left, double top)
{
    QRect r = view.geometry(ctl, index);
    // With the default rounding mode, 10.5 becomes 10 and 11.5 becomes 12; the width and height
    // come from the current geometry.
    r.moveTo(int(RoundEven(left)), int(RoundEven(top)));
    view.setGeometry(ctl, index, r);
}

void ShowResource(TableView &view, Ctl ctl, int index, int id)
{
    if (id >= 0)
        view.setPicture(ctl, index, Picture::resource(id));
}

void LockStartButton(NetContext &net)
{
    constexpr int kStartButton = 2, kIdlePicture = 6;
    net.hooks.ShowAnNiuPicture(kStartButton, kIdlePicture);
    // The start button's picture and TableFlags[2] change together.
    net.client.table.TableFlags[2] = true;
}

void HidePlayButtons(TableView &view)
{
    for (int k = 0; k < 3; ++k) {
        view.setVisible(Ctl::Operation, k, false);
        view.setEnabled(Ctl::Operation, k, false);
    }
}

void HideCountdown(TableView &view)
{
    view.setVisible(Ctl::Time_Img, 0, false);
    view.setVisible(Ctl::Number, 0, false);
}

void PlayEffect(NetContext &net, const QString &file)
{
    if (!net.client.media.SoundOn)
        return;
    net.hooks.PlaySoundFile(file, false);
    // The volume is set after the file starts, and only while sounds are on.
    net.hooks.SetSoundVolume(kFullVolume);
}

} // namespace quorvane::net
