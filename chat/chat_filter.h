#pragma once

#include <QString>
#include <array>

namespace quorvane::chat {

// A received chat text without the banned words. Each word of the fixed list goes in one
// pass, in list order (longer insults before their shorter forms); the four names lead the
// list and an empty one is skipped. Letter case counts.
QString FilterChatText(const QString &text, const std::array<QString, 4> &names = {});

} // namespace quorvane::chat
