#pragma once

class QWidget;

namespace quorvane::platform {

// Makes `window`, a top-level window of ours, an owned window of `owner`'s window: a window
// manager keeps it above the owner (also when the owner covers the whole screen) and
// minimises and restores it with the owner. Only the window system hears of it; which
// object deletes which is unchanged. Takes effect each time the window is shown, so the
// owner may be shown after the window is made; an owner that is gone leaves it unowned.
void SetWindowOwner(QWidget &window, QWidget *owner);

} // namespace quorvane::platform
