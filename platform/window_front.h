#pragma once

class QWidget;

namespace quorvane::platform {

// Raises `window`, a top-level window of ours, and gives it the keyboard. A window of another
// program that comes up by itself just after (the lobby restores itself whenever its message
// reaches it, and the window manager then puts it in front) would otherwise stay over it: for
// a short while, whenever such a window takes the keyboard from this program, `window` is
// raised and activated again. The player's first key or click in this program ends that
// early; the window manager still judges each request as it judges any activation.
void BringToFront(QWidget &window);

} // namespace quorvane::platform
