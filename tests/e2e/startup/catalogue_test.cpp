/*
 * Starts the real client with a lobby-style launch line whose goods folder is a fresh temporary
 * directory, to check that the item catalogue at site3/iteminfo.xml gates start-up. A missing,
 * unparseable or picture-less catalogue must make the client print the warning message box text on
 * standard error and exit with code 0. Launched through the lobby, the catalogue is put in place
 * first and the client logs in to a scripted server.
 */
#include "processes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::testing;

namespace {

const QString kCheckMessage = QString::fromUtf8("messagebox: 警告: 请检查Darrowen大厅配置文件！");

QString Line(const QString &goods, uint16_t port)
{
    // The dollar-separated line carries the credentials, the server host and port, the titles and,
    // last, the goods folder the client reads the catalogue from.
    return QStringLiteral("player$secret$127.0.0.1$%1$Room 1$0$$0$$$1$Catalogue Lobby$Catalogue "
                          "Table$0$0$3$%2$")
        .arg(port)
        .arg(goods);
}

void WriteCatalogue(const QString &goods, const QByteArray &bytes)
{
    QDir().mkpath(goods + QStringLiteral("/site3"));
    QFile f(goods + QStringLiteral("/site3/iteminfo.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// A missing or broken catalogue ends the client at start-up with the warning.
TEST(Catalogue, AMissingOrMalformedCatalogueEndsTheClientWithTheWarning)
{
    const struct
    {
        const char *name;
        QByteArray file; // empty: no file
    } cases[] = {
        {"missing", {}},
        {"not well-formed", "<goods><download res=\"http://127.0.0.1/\">"},
        {"no picture source", "<goods><item n=\"0\"/></goods>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir goods;
        if (!c.file.isEmpty())
            WriteCatalogue(goods.path(), c.file);
        // Any port serves here, since every case is expected to stop at the catalogue check.
        ChildProcess client(kBin + QStringLiteral("/quorvane"), {Line(goods.path(), 9)});
        ASSERT_TRUE(client.waitForExit(20000));
        // Exit code 0 even on the warning: the check ends the client normally rather than by a
        // failure exit.
        EXPECT_EQ(client.process().exitCode(), 0);
        const QString err = QString::fromUtf8(client.process().readAllStandardError());
        EXPECT_TRUE(err.contains(kCheckMessage)) << err.toStdString();
    }
}

// The stand-in lobby keeps the site's catalogue where the client reads it, so a normal
// start passes the check and logs in.
TEST(Catalogue, TheLobbysCatalogueLetsTheClientStart)
{
    QTemporaryDir goods;
    ScriptedServer server(R"(
accept within 15000
expect login within 10000
send login @15=1
wait 1000
)");
    ASSERT_NE(server.port(), 0);
    ChildProcess lobby(kBin + QStringLiteral("/quorvane-lobby"),
                       {QStringLiteral("--title"), QStringLiteral("Catalogue Lobby"),
                        QStringLiteral("--launch"), kBin + QStringLiteral("/quorvane"),
                        Line(goods.path(), server.port())});
    // The script passing means the client got past the catalogue check and logged in; the two
    // files checked next show the lobby placed the catalogue and a resource beside it.
    EXPECT_EQ(server.waitForExit(20000), 0) << server.report().toStdString();
    EXPECT_TRUE(QFile::exists(goods.filePath(QStringLiteral("site3/iteminfo.xml"))));
    EXPECT_TRUE(QFile::exists(goods.filePath(QStringLiteral("res/smoke.gif"))));
    lobby.stop();
    const QString all = lobby.lines().join(QLatin1Char('\n')) +
                        QString::fromUtf8(lobby.process().readAllStandardError());
    EXPECT_FALSE(all.contains(kCheckMessage)) << all.toStdString();
}
