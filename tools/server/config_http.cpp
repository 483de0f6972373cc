/*
 * Serves one fixed XML body over HTTP on the loopback interface. ConfigHttp listens on a port the
 * system picks and answers a GET for its one path with the body, and anything else with 404. It
 * closes each connection after one answer and reports each answer through onRequest.
 * StandInMatchConfig builds a one-match XML document for a given match id.
 */
#include "config_http.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace quorvane::server {

namespace {

constexpr qsizetype kMaxRequestBytes = 8192;
constexpr int kRequestMs = 5000;

QByteArray Answer(int code, const QByteArray &body)
{
    const QByteArray status = code == 200 ? "200 OK" : "404 Not Found";
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/xml\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

ConfigHttp::ConfigHttp(QString path, QByteArray body, QObject *parent)
    : QObject(parent), path_(std::move(path)), body_(std::move(body))
{
    connect(&server_, &QTcpServer::newConnection, this, &ConfigHttp::onNewConnection);
}

bool ConfigHttp::listen()
{
    // Port 0 lets the system pick a free port; url() reads that port back, so it is only
    // meaningful after listen() succeeds.
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString ConfigHttp::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path_);
}

void ConfigHttp::onNewConnection()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request that never ends is dropped.
        QTimer::singleShot(kRequestMs, socket, [socket] { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Partial requests build up in the socket's request property until the blank line
            // ending the headers arrives; data arriving after the answer is read and discarded.
            QByteArray seen = socket->property("request").toByteArray() + socket->readAll();
            if (socket->property("answered").toBool())
                return;
            if (!seen.contains("\r\n\r\n")) {
                if (seen.size() > kMaxRequestBytes)
                    socket->abort();
                else
                    socket->setProperty("request", seen);
                return;
            }
            socket->setProperty("answered", true);
            // Only the request line matters: for "GET /x HTTP/1.1" with path x the words are GET,
            // /x and HTTP/1.1, so the path must match exactly, including any query string.
            const QList<QByteArray> words = seen.left(seen.indexOf("\r\n")).split(' ');
            const bool served =
                words.size() >= 2 && words[0] == "GET" && words[1] == "/" + path_.toLatin1();
            socket->write(served ? Answer(200, body_) : Answer(404, QByteArray()));
            socket->disconnectFromHost();
            if (onRequest)
                onRequest(served);
        });
    }
}

QByteArray StandInMatchConfig(int32_t matchId)
{
    // The match id fills %1, and the four strings fill %2 to %5 in the order they are given.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<match>\n"
                       "  <room_chip n=\"1\"><roomchipnum1 id=\"1\" num=\"20\"/></room_chip>\n"
                       "  <matchinfo n=\"1\">\n"
                       "    <m1 id=\"%1\" na=\"%2\" rm=\"%3\" mtype=\"1\" ex=\"g:100\" ut=\"64\" "
                       "utl=\"4\" des=\"%4\" rl=\"%5\" "
                       "pz=\"1;g:5000;3:20|2;g:2000;3:10|3;g:1000|4-10;3:5\"/>\n"
                       "  </matchinfo>\n</match>\n")
            .arg(matchId)
            .arg(QStringLiteral("新手积分赛"), QStringLiteral("新手房"),
                 QStringLiteral("每局按输赢积分，积分最高者为冠军。"),
                 QStringLiteral("报名费100金币；比赛期间每局结束后更新名次。"));
    return xml.toUtf8();
}

} // namespace quorvane::server
