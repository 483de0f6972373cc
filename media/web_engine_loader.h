#pragma once

#include "media/web_engine_plugin.h"

namespace quorvane::media {

// The browser engine plug-in, loaded on the first call; nullptr when it cannot be loaded (said
// once on standard error), and panels then report their navigations as failed.
WebEnginePlugin *WebEngine();

} // namespace quorvane::media
