/*
 * Checks that MemberLink turns an http or https site address, in any letter case and with any
 * port, into an https member page link carrying the prop user name and login credential, returns
 * nothing for other schemes, and that SitePage keeps the site's own scheme.
 */
#include "shop/web_pages.h"

#include "shop_fixture.h"

namespace quorvane::shop::testing {
namespace {

using WebPagesTest = ShopTest;

TEST_F(WebPagesTest, TheMemberLinkCarriesTheCredentialOnlyOverHttps)
{
    struct Case
    {
        const char *site;
        const char *link; // empty: no link
    } cases[] = {
        {"http://www.example.com/", "https://www.example.com/chongzhi/member.php?l=bo&z=pw&m="},
        {"HTTP://h:8080", "https://h:8080/chongzhi/member.php?l=bo&z=pw&m="},
        {"https://h", "https://h/chongzhi/member.php?l=bo&z=pw&m="},
        {"ftp://h", ""},
    };
    s().PropUserName = QStringLiteral("bo");
    client->net.LoginCredential = QStringLiteral("pw");
    for (const Case &c : cases) {
        ctx.settings.siteAddress = QString::fromLatin1(c.site);
        // Clearing the cache for each case makes each site address build its own link, so a link
        // cached from an earlier case cannot be returned.
        s().MemberLinkCache.clear();
        const QString link = MemberLink(ctx);
        // Compared, never printed: the link holds the credential.
        if (*c.link)
            EXPECT_TRUE(link.startsWith(QString::fromLatin1(c.link))) << c.site;
        else
            EXPECT_TRUE(link.isEmpty()) << c.site;
    }
    // The other pages keep the site's own scheme.
    ctx.settings.siteAddress = QStringLiteral("http://h");
    EXPECT_EQ(SitePage(ctx, QStringLiteral("/duihuan")), QStringLiteral("http://h/duihuan"));
}

} // namespace
} // namespace quorvane::shop::testing
