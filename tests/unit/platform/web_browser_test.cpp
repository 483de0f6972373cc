#include "platform/web_browser.h"

#include "support/browser_path.h"
#include "support/output_capture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane::platform;

namespace {

const QUrl kMemberLink(
    QStringLiteral("https://site.example/chongzhi/member.php?l=player&z=hunter2secret&m=0123abcd"));

// PATH and BROWSER for one test: a folder of its own holding the programs a test writes.
class BrowserEnv : public ::testing::Test
{
protected:
    // A shell script on the path.
    QString program(const QString &name, const QString &body)
    {
        const QString path = bin_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + body.toUtf8() + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QString file(const QString &name) const { return bin_.filePath(name); }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir bin_;
    ScopedBrowserPath path_{bin_.path()};
};

TEST(PageName, NamesThePageAndNeverItsQuery)
{
    const struct
    {
        const char *url;
        const char *name;
    } cases[] = {
        {"https://site.example/chongzhi/member.php?l=a&z=secret&m=1", "member.php"},
        {"http://site.example/duihuan", "duihuan"},
        {"http://site.example/onlinepay/", "onlinepay"},
        {"http://user:secret@site.example/?z=secret", "site.example"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageName(QUrl(QString::fromLatin1(c.url))), QString::fromLatin1(c.name)) << c.url;
}

TEST_F(BrowserEnv, CommandsComeFromBrowserThenTheDesktopsLaunchersFoundOnThePath)
{
    const QString mine = program(QStringLiteral("mybrowser"), QString());
    const QString xdg = program(QStringLiteral("xdg-open"), QString());
    const QUrl page(QStringLiteral("http://site.example/duihuan"));

    EXPECT_EQ(BrowserCommands(page), (QList<QStringList>{{xdg, page.toString()}}));

    // $BROWSER's entries first, "%s" standing for the address; missing programs are left out.
    qputenv("BROWSER", "nosuch:mybrowser --new-tab %s:mybrowser");
    EXPECT_EQ(BrowserCommands(page),
              (QList<QStringList>{{mine, QStringLiteral("--new-tab"), page.toString()},
                                  {mine, page.toString()},
                                  {xdg, page.toString()}}));
}

TEST_F(BrowserEnv, ALauncherThatFailsHandsThePageOnAndItsOutputGoesNowhere)
{
    // Like xdg-open without a browser: it prints the address and gives up.
    program(QStringLiteral("xdg-open"),
            QStringLiteral("echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                           "echo \"$1\"\nexit 3"));
    program(QStringLiteral("x-www-browser"),
            QStringLiteral("echo \"opening $1\" >&2\necho \"$1\" > '%1'")
                .arg(file(QStringLiteral("opened"))));
    OutputCapture output;
    OpenInBrowser(kMemberLink);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(file(QStringLiteral("opened"))); }, 10000));
    // Reaped, and nothing said: the page is open.
    QTest::qWait(300);
    output.restore();
    EXPECT_EQ(read(file(QStringLiteral("opened"))).trimmed(), kMemberLink.toEncoded());
    EXPECT_EQ(output.text(), QByteArray());
}

TEST_F(BrowserEnv, WithNoBrowserOneLineNamesThePageWithoutTheCredential)
{
    for (const bool withFailingLauncher : {false, true}) {
        if (withFailingLauncher)
            program(QStringLiteral("xdg-open"), QStringLiteral("echo \"$1\" >&2\nexit 4"));
        OutputCapture output;
        OpenInBrowser(kMemberLink);
        ASSERT_TRUE(QTest::qWaitFor([&] { return output.text().contains('\n'); }, 10000));
        QTest::qWait(200);
        output.restore();
        EXPECT_EQ(output.text(), "quorvane: no web browser could open the page member.php\n");
    }
}

TEST_F(BrowserEnv, OnlyWebAddressesAreOpened)
{
    program(QStringLiteral("xdg-open"),
            QStringLiteral("echo \"$1\" >> '%1'").arg(file(QStringLiteral("opened"))));
    OutputCapture output;
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "http://", ""})
        OpenInBrowser(QUrl(QString::fromLatin1(address)));
    OpenInBrowser(QUrl(QStringLiteral("http://site.example/duihuan")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(file(QStringLiteral("opened"))); }, 10000));
    QTest::qWait(200);
    output.restore();
    EXPECT_EQ(read(file(QStringLiteral("opened"))), "http://site.example/duihuan\n");
    EXPECT_EQ(output.text(), QByteArray());
}

} // namespace
