#pragma once

#include <QString>

namespace quorvane::platform {

// The private per-user folder for the window bus and the single-instance lock: mode 0700,
// owned by this user, never a symbolic link. $QUORVANE_RUNTIME_DIR when set (tests give each
// run its own), otherwise "quorvane" under $XDG_RUNTIME_DIR, otherwise /tmp/quorvane-UID.
// Created when missing; a folder that another user owns, or that is a link or not a
// folder, is refused: the result is then empty and the caller works without it.
QString RuntimeDir();

// Checks (and creates when missing) a private folder as described above; false when it
// cannot be made safe. Exposed for tests.
bool EnsurePrivateDir(const QString &path);

} // namespace quorvane::platform
