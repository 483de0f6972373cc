#pragma once

#include "media/sound.h"

#include <QtPlugin>
#include <memory>

// The sound output lives in a plug-in library beside the program (plugins/ in the program
// folder), loaded once the table has shown, so that start-up never maps Qt Multimedia, the
// sound server's client library or their codecs.
namespace quorvane::media {

class SoundPlugin
{
public:
    virtual ~SoundPlugin() = default;
    // The default audio output; empty when the machine has none.
    virtual std::shared_ptr<SoundDevice> openDefaultOutput() = 0;
};

// The plug-in's file name inside the program folder.
inline constexpr const char *kSoundPluginFile = "plugins/quorvane-sound.so";

} // namespace quorvane::media

#define QuorvaneSoundPlugin_iid "org.quorvane.SoundPlugin/1"
Q_DECLARE_INTERFACE(quorvane::media::SoundPlugin, QuorvaneSoundPlugin_iid)
