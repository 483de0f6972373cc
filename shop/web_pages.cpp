/*
 * Builds addresses of pages on the site named in the settings and opens them through the context's
 * browser callback. SitePage checks and normalises the base address, and SecureSitePage turns an
 * http result into https. MemberLink builds a signed link once and keeps it in the shop state. The
 * Open helper reports false, and opens nothing, when the address is empty or no browser callback
 * is set.
 */
#include "shop/web_pages.h"

#include "core/md5.h"

#include <QUrl>

namespace quorvane::shop {

namespace {

bool IsWebAddress(const QString &address)
{
    // Strict parsing, so an address with characters strict mode refuses counts as no web address
    // at all.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool Open(ShopContext &ctx, const QString &address)
{
    if (address.isEmpty() || !ctx.openInBrowser)
        return false;
    ctx.openInBrowser(QUrl(address, QUrl::TolerantMode));
    return true;
}

} // namespace

QString SitePage(const ShopContext &ctx, const QString &path)
{
    QString site = ctx.settings.siteAddress.trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return IsWebAddress(site) ? site + path : QString();
}

bool OpenSitePage(ShopContext &ctx, const QString &path)
{
    return Open(ctx, SitePage(ctx, path));
}

QString SecureSitePage(const ShopContext &ctx, const QString &path)
{
    QString page = SitePage(ctx, path);
    const QLatin1String plain("http://");
    if (page.startsWith(plain, Qt::CaseInsensitive))
        page.replace(0, plain.size(), QStringLiteral("https://"));
    return page;
}

QString MemberLink(ShopContext &ctx)
{
    ShopState &s = ctx.state();
    // A cache holding only blanks counts as unbuilt.
    if (s.MemberLinkCache.trimmed().isEmpty()) {
        // The link carries the credential: never over plain http.
        const QString page = SecureSitePage(ctx, QStringLiteral("/chongzhi/member.php"));
        // Nothing is cached here, so the next call tries again once the settings hold a web
        // address.
        if (page.isEmpty())
            return {};
        const QString a = s.PropUserName;
        const QString b = ctx.client.net.LoginCredential;
        const QString m = Md5OfString(a + b + ctx.settings.memberLinkSalt);
        s.MemberLinkCache = page + QStringLiteral("?l=") + a + QStringLiteral("&z=") + b +
                            QStringLiteral("&m=") + m;
    }
    return s.MemberLinkCache;
}

bool OpenMemberLink(ShopContext &ctx)
{
    return Open(ctx, MemberLink(ctx));
}

} // namespace quorvane::shop
