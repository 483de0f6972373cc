#include "shop/shop_context.h"

#include "core/ini_file.h"
#include "platform/app_env.h"

namespace quorvane::shop {

ShopContext::ShopContext(Client &c, ShopView *view) : client(c), view_(view) {}

QString ShopContext::userInfoPath() const
{
    return classIniFile::JoinPath(platform::ProgramFolder(), QStringLiteral("userinfo.ini"));
}

} // namespace quorvane::shop
