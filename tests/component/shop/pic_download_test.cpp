/*
 * Drives GoodsPicDownloader against a local PictureServer that answers each picture path from a
 * map of canned HTTP replies. Each test writes a catalogue whose download host is that server and
 * loads it, so the goods' missing pictures fill GoodsPicQueue. runDriver then ticks the downloader
 * by hand until it switches its own timer off. The checks read the server's request log, the
 * transferEnded signals, the files under base/res and each goods' picLoaded flag.
 */
#include "shop/catalogue.h"
#include "shop/pic_download.h"
#include "unit/shop/shop_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorvane::shop::testing {
namespace {

// A small HTTP server on 127.0.0.1: each path has a canned answer; "/slow.gif" never answers.
class PictureServer : public QObject
{
public:
    PictureServer()
    {
        // Port 0 lets the system choose a free port, and base() reads it back, so no test depends
        // on a fixed port.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                // A request can arrive over several reads, so its bytes collect per socket in
                // buffer until the blank line that ends the headers.
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    // The path is the second space-separated word of the request line: "GET
                    // /ok.gif HTTP/1.1" gives "/ok.gif".
                    const QByteArray path = buffer[s].split(' ').value(1);
                    requests.push_back(QString::fromLatin1(path));
                    // The path is logged before this check, so a slow request still appears in
                    // requests. The socket is left open and unanswered, so the client runs into
                    // its timeout.
                    if (path == "/slow.gif")
                        return;
                    const auto it = answers.find(path);
                    const QByteArray reply =
                        it == answers.end() ? Answer("404 Not Found", "no") : it->second;
                    s->write(reply);
                    // Each reply says Connection: close and the server hangs up after writing it,
                    // so a body without a length ends where the connection ends.
                    s->disconnectFromHost();
                });
            }
        });
    }
    static QByteArray Answer(const QByteArray &status, const QByteArray &body)
    {
        return "HTTP/1.1 " + status +
               "\r\nContent-Type: image/gif\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    QString base() const { return QString("http://127.0.0.1:%1/").arg(server.serverPort()); }

    QTcpServer server;
    std::map<QByteArray, QByteArray> answers;
    std::map<QTcpSocket *, QByteArray> buffer;
    std::vector<QString> requests;
};

class DownloadTest : public ShopTest
{
public:
    DownloadTest()
    {
        srv.answers["/ok.gif"] = PictureServer::Answer("200 OK", TinyGif());
        srv.answers["/ok2.gif"] = PictureServer::Answer("200 OK", TinyGif());
        srv.answers["/NotFound.gif"] = PictureServer::Answer("404 NOT FOUND", "gone");
        srv.answers["/err.gif"] = PictureServer::Answer("500 Internal Server Error", TinyGif());
        srv.answers["/html.gif"] = PictureServer::Answer("200 OK", "<html>hello</html>");
        // TinyGif plus 5000 bytes is well over the 2000-byte cap set below. This holds both when
        // the length is announced and when the size only shows as the data arrives.
        QByteArray big = TinyGif() + QByteArray(5000, 'x');
        srv.answers["/big.gif"] = PictureServer::Answer("200 OK", big);
        // No length given: the cap applies to what arrives.
        srv.answers["/stream.gif"] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big;
        ctx.settings.maxPictureBytes = 2000;
        // 400 ms bounds how long the unanswered /slow.gif transfer waits before it fails.
        ctx.settings.downloadTimeoutMs = 400;
    }

    // A catalogue with one goods per picture name, ids 1, 2, ...
    void catalogue(const std::vector<QString> &names)
    {
        // Goods i+1 gets names[i] as its sid1. For {"ok","ok2"} this gives a count of 2, with <i1
        // id='1' na='n1' sid1='ok'/> and <i2 id='2' na='n2' sid1='ok2'/>.
        QByteArray xml = "<cfg><download res='" + srv.base().toLatin1() + "'/><item n='" +
                         QByteArray::number(int(names.size())) + "'>";
        for (size_t i = 0; i < names.size(); ++i)
            xml += QString("<i%1 id='%1' na='n%1' sid1='%2'/>").arg(i + 1).arg(names[i]).toUtf8();
        xml += "</item></cfg>";
        writeFile(dir.path() + "/base/site1/iteminfo.xml", xml);
        SetGoodsSource(s(), dir.path() + "/base", 1);
        InitGoodsPicPaths(s());
        ASSERT_TRUE(GetAllGoods(s()));
    }

    // Ticks the driver (as its timer would) until it switches itself off.
    void runDriver(GoodsPicDownloader &d, int limitMs = 10000)
    {
        d.start();
        d.Timer1.stop(); // the test drives the ticks
        QElapsedTimer t;
        t.start();
        bool on = true;
        // Each pass waits up to 20 ms for socket events. When no transfer is running, it turns the
        // timer on for exactly one tick and reads whether that tick left it on. The loop ends once
        // a tick turns it off.
        while (on && t.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!d.busy()) {
                d.start();
                d.tick();
                on = d.timerActive();
                d.Timer1.stop();
            }
        }
        ASSERT_FALSE(on) << "driver still running";
    }

    QString resFile(const QString &name) const { return dir.path() + "/base/res/" + name + ".gif"; }

    PictureServer srv;
};

TEST_F(DownloadTest, FetchesMissingPicturesInOrderAndAttachesThem)
{
    writeFile(resFile("ok2"), TinyGif()); // already on disk: no job
    catalogue({"ok", "ok2", "NotFound", "", "ok"});
    EXPECT_EQ(s().GoodsPicCount, 4);
    GoodsPicDownloader d(ctx);
    std::vector<std::pair<bool, QString>> ended;
    QObject::connect(&d, &GoodsPicDownloader::transferEnded, [&](bool stored, const QString &why) {
        ended.push_back({stored, why});
    });
    runDriver(d);
    // Requests follow queue order, and goods 5 asks for /ok.gif again. Goods 2's picture is
    // already on disk and goods 4 has no name, so neither of them is requested.
    EXPECT_EQ(srv.requests, (std::vector<QString>{"/ok.gif", "/NotFound.gif", "/ok.gif"}));
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_TRUE(ended[0].first);
    EXPECT_FALSE(ended[1].first);
    EXPECT_TRUE(s().GoodsList[1].picLoaded);
    EXPECT_TRUE(s().GoodsList[2].picLoaded);
    EXPECT_FALSE(s().GoodsList[3].picLoaded);
    EXPECT_TRUE(s().GoodsList[5].picLoaded);
    // The pending count is back to 0 even though the NotFound job failed.
    EXPECT_EQ(s().GoodsPicCount, 0);
    EXPECT_EQ(view.bagPages, 2); // redrawn after each attached picture
    EXPECT_FALSE(QFileInfo::exists(resFile("NotFound")));
}

TEST_F(DownloadTest, BadAnswersStoreNothingAndTheDriverGoesOn)
{
    // One goods for each bad answer comes first, then ok, so reasons[5] shows the driver carries
    // on after every failure.
    catalogue({"err", "html", "big", "stream", "slow", "ok"});
    writeFile(resFile("html"), "old"); // an existing file is only replaced by a picture
    GoodsPicDownloader d(ctx);
    std::vector<QString> reasons;
    QObject::connect(&d, &GoodsPicDownloader::transferEnded, [&](bool stored, const QString &why) {
        reasons.push_back(stored ? "stored" : why);
    });
    runDriver(d);
    ASSERT_EQ(reasons.size(), 6u);
    EXPECT_EQ(reasons[0], "status 500");
    EXPECT_EQ(reasons[1], "not a picture");
    EXPECT_EQ(reasons[2], "too large");
    EXPECT_EQ(reasons[3], "too large");
    // The slow path ends only through the 400 ms timeout.
    EXPECT_TRUE(reasons[4].startsWith("transfer failed")) << reasons[4].toStdString();
    EXPECT_EQ(reasons[5], "stored");
    for (const char *name : {"err", "big", "stream", "slow"})
        EXPECT_FALSE(QFileInfo::exists(resFile(name))) << name;
    QFile html(resFile("html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(html.readAll(), "old");
    EXPECT_TRUE(s().GoodsList[6].picLoaded);
    // Queue entries are used from index 1, like the goods ids. Every entry ends up done, whether
    // it failed or was stored.
    for (size_t i = 1; i < s().GoodsPicQueue.size(); ++i)
        EXPECT_TRUE(s().GoodsPicQueue[i].done) << i;
}

TEST_F(DownloadTest, LeavingStopsTheDriverAndStoresNothing)
{
    catalogue({"ok", "ok2"});
    GoodsPicDownloader d(ctx);
    d.tick(); // starts the first transfer
    ASSERT_TRUE(d.busy());
    // The exiting flag is raised while the first transfer is still open. The loop then waits for
    // the downloader to drop that transfer.
    client->net.ExitingFlag = true;
    QElapsedTimer t;
    t.start();
    while (d.busy() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(QFileInfo::exists(resFile("ok")));
    // A size of 1 leaves only the unused entry at index 0, so none of the jobs are kept.
    EXPECT_EQ(s().GoodsPicQueue.size(), 1u); // emptied
    d.start();
    d.tick();
    // With the queue emptied, a tick switches the timer off at once.
    EXPECT_FALSE(d.timerActive());
}

TEST_F(DownloadTest, OnlyHttpAddressesAreFetched)
{
    catalogue({"ok"});
    // A file: address is never fetched: the server sees no request and the goods gets no picture.
    s().GoodsPicQueue[1].url = "file:///etc/passwd";
    GoodsPicDownloader d(ctx);
    runDriver(d);
    EXPECT_TRUE(srv.requests.empty());
    EXPECT_FALSE(s().GoodsList[1].picLoaded);
    // The picture host setting replaces the catalogue's host.
    catalogue({"ok"});
    s().GoodsPicQueue[1].url = "http://unreachable.invalid/ok.gif";
    // picHost points at the local server while the queue entry names an unreachable host. The one
    // request that reaches the server shows that the host setting wins.
    ctx.settings.picHost = srv.base();
    GoodsPicDownloader d2(ctx);
    runDriver(d2);
    EXPECT_EQ(srv.requests, std::vector<QString>{"/ok.gif"});
    EXPECT_TRUE(s().GoodsList[1].picLoaded);
}

} // namespace
} // namespace quorvane::shop::testing
