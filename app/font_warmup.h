#pragma once

#include <thread>

namespace quorvane {

// Text first measured in a font reads the system's font configuration and opens the font's
// files, Chinese fallbacks included; for the application's font and the table's own font
// this is done on a thread of its own while the window is being built (Qt's fonts may be
// used from any thread). Join it before the window shows.
std::thread WarmUpFonts();

} // namespace quorvane
