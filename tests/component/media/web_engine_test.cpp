#include "core/client.h"
#include "media/web_panel.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// A one-page web server on 127.0.0.1.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray request = s->readAll();
                    const bool missing = request.startsWith("GET /missing");
                    const QByteArray body =
                        "<html><body style='margin:0;background:#d02020'>panel</body></html>";
                    s->write(
                        QByteArray(missing ? "HTTP/1.0 404 Not Found\r\n" : "HTTP/1.0 200 OK\r\n") +
                        "Content-Type: text/html\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
    }
};

} // namespace

// The real browser, from the engine plug-in: made on the first navigation, it loads a page
// from a local server and draws it.
TEST(WebEngine, LoadsAPageIntoTheFirstPanel)
{
    PageServer server;
    ASSERT_TRUE(server.isListening());
    auto client = std::make_unique<Client>();
    QWidget table;
    table.resize(1024, 768);
    auto *bird = new QWidget(&table);
    bird->setGeometry(936, 680, 82, 80);
    auto *panel = new media::WebPanel(&table);
    panel->resize(82, 80);
    panel->hide();
    media::ConnectWebPanels(*client, panel, nullptr, bird);
    table.show();
    bool done = false;
    QObject::connect(panel, &media::WebPanel::DocumentComplete, [&] { done = true; });
    panel->Navigate(server.url("/panel"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(938, 682));
    EXPECT_EQ(client->media.M_Dom.toString(), server.url("/panel"));
    // The page's red shows in the panel once the engine has drawn it.
    const auto red = [&] {
        const QImage shot = panel->grab().toImage();
        return !shot.isNull() && shot.pixelColor(60, 60) == QColor(0xd0, 0x20, 0x20);
    };
    EXPECT_TRUE(QTest::qWaitFor(red, 10000))
        << panel->grab().toImage().pixelColor(60, 60).name().toStdString();
}
