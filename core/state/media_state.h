#pragma once

#include <QString>
#include <QUrl>
#include <array>
#include <memory>

namespace quorvane::media {
class SoundDevice;
class Animation;
} // namespace quorvane::media

namespace quorvane {

// State of the pictures, sounds and web panels.
struct MediaState
{
    // Picture id tables, resource ids as decimal text; filled once by InitImageResourceIds.
    std::array<QString, 20> AnNiuResId;     // table buttons; the only table that follows ScaleX
    std::array<QString, 180> TileResId;     // tile pictures, 36 per view
    std::array<QString, 11> OperationResId; // play, hint and pass buttons
    std::array<QString, 16> DiceResId;      // dice faces 1-6, then ten rolling pictures
    std::array<QString, 14> SpeakResId;     // seat bubbles
    std::array<QString, 20> TouResId;       // the twenty player faces
    std::array<QString, 6> SmallDiceResId;  // small dice faces 1-6

    // Sound file paths built by InitResourcePaths: entries 1 to 6 (0 is unused), and the
    // folder of the effects and voices, ending with a separator.
    std::array<QString, 7> SoundFile;
    QString PkSoundPath;
    // The sound settings' switches; callers test them before they ask for a sound.
    bool MusicOn = true;
    bool SoundOn = true;
    bool VoiceOn = true;
    // The sound device with its effect buffer and voice buffers; empty while there is none
    // (not initialised, or no device could be opened): every sound call then does nothing.
    std::shared_ptr<media::SoundDevice> sound;

    // Web panels: the documents last loaded by WebBrowser1 and WebBrowser2, the error flag that
    // keeps WebBrowser1 hidden for the rest of the run, and the address of WebBrowser2.
    QUrl M_Dom;
    QUrl M_Dom2;
    bool WebPanelError = false;
    QString GameAdUrl;

    // --- Reusable controls (media/controls) ---
    // The table's frame-flip animation; made on first use by media::TableAnimation().
    std::shared_ptr<media::Animation> TableAnimation;
    // --- end of the reusable controls ---
};

} // namespace quorvane
