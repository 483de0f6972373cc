#pragma once

#include "shop/shop_context.h"

#include <QString>

namespace quorvane::shop {

// A page of the maker's site: the site address from the settings and the path. Empty when
// the site address is not an http or https address.
QString SitePage(const ShopContext &ctx, const QString &path);
// The same page over https, also when the site address is an http one.
QString SecureSitePage(const ShopContext &ctx, const QString &path);
// Opens a page of the site in the default browser; false when there is none to open.
bool OpenSitePage(ShopContext &ctx, const QString &path);

// The member link (the form the member page expects: the name, the credential and the MD5
// of both and the salt, unescaped), built once per run. Always an https address: the link
// carries the credential.
QString MemberLink(ShopContext &ctx);
// The member buttons of the VIP and exchange windows: opens the member link.
bool OpenMemberLink(ShopContext &ctx);

} // namespace quorvane::shop
