/*
 * Wires the shop context to the client: the browser opener, the userinfo.ini path and a copy of
 * the room chip entries.
 */
#include "shop/shop_context.h"

#include "core/ini_file.h"
#include "platform/app_env.h"
#include "platform/web_browser.h"

namespace quorvane::shop {

ShopContext::ShopContext(Client &c, ShopView *view) : client(c), view_(view)
{
    openInBrowser = platform::OpenInBrowser;
}

QString ShopContext::userInfoPath() const
{
    return classIniFile::JoinPath(platform::ProgramFolder(), QStringLiteral("userinfo.ini"));
}

std::vector<RoomChip> ShopContext::roomChips() const
{
    const auto &list = client.match.RoomChipList;
    std::vector<RoomChip> out;
    // Entry 0 is skipped, and copying ends at RoomChipNum or at the list's end.
    for (size_t i = 1; i < list.size() && int(i) <= client.match.RoomChipNum; ++i)
        out.push_back(list[i]);
    return out;
}

} // namespace quorvane::shop
