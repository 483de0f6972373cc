#pragma once

#include <QUrl>

namespace quorvane::media {

// True for a valid http or https address with a host.
bool IsWebAddress(const QUrl &url);

} // namespace quorvane::media
