#include "net/hand_common.h"

namespace quorvane::net {

void HidePlayButtons(HandView &view)
{
    for (int k = 0; k < 3; ++k) {
        view.setVisible(HandCtl::Operation, k, false);
        view.setEnabled(HandCtl::Operation, k, false);
    }
}

void HideCountdown(HandView &view)
{
    view.setVisible(HandCtl::Time_Img, 0, false);
    view.setVisible(HandCtl::Number, 0, false);
}

void PlayEffect(NetContext &net, const QString &file)
{
    if (!net.client.media.SoundOn)
        return;
    net.hooks.PlaySoundFile(file, false);
    net.hooks.SetSoundVolume(kFullVolume);
}

} // namespace quorvane::net
