#include "table_http.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace quorvane::server {

namespace {

// A request still lacking its blank header line beyond this many bytes is aborted rather than
// buffered further.
constexpr qsizetype kMaxRequestBytes = 8192;
constexpr int kRequestMs = 5000;

// Only two status lines are produced: any code other than 200 reads as 404; the close header
// matches the single answer each connection carries.
QByteArray Answer(int code, const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray status = code == 200 ? "200 OK" : "404 Not Found";
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

TableHttp::TableHttp(QObject *parent) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, &TableHttp::onNewConnection);
}

void TableHttp::addFile(const QString &path, const QByteArray &contentType, const QByteArray &body)
{
    // The key gains a leading slash so it compares equal to the path part of a request line such
    // as "GET /config.xml HTTP/1.1".
    files_.insert(QLatin1Char('/') + path, File{contentType, body});
}

bool TableHttp::listen()
{
    // Port 0 lets the system pick a free port; url() reads it back, so addresses are meaningful
    // only after this succeeds.
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString TableHttp::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
}

void TableHttp::onNewConnection()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        // The timer and the read handler use the socket as context, so they are dropped when
        // deleteLater frees it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request that never ends is dropped.
        QTimer::singleShot(kRequestMs, socket, [socket] { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Reading before the answered check also drains bytes that arrive after the answer, so
            // they never pile up.
            QByteArray seen = socket->property("request").toByteArray() + socket->readAll();
            if (socket->property("answered").toBool())
                return;
            // Only the headers are awaited; any body is ignored.
            if (!seen.contains("\r\n\r\n")) {
                if (seen.size() > kMaxRequestBytes)
                    socket->abort();
                else
                    socket->setProperty("request", seen);
                return;
            }
            socket->setProperty("answered", true);
            // For "GET /a?x=1 HTTP/1.1", words[1] is "/a?x=1" and the section before '?' gives
            // "/a".
            const QList<QByteArray> words = seen.left(seen.indexOf("\r\n")).split(' ');
            const QString path = words.size() >= 2
                                     ? QString::fromLatin1(words[1]).section(QLatin1Char('?'), 0, 0)
                                     : QString();
            const auto file = files_.constFind(path);
            // Only GET of a known path is served; other methods get 404. The file iterator is
            // dereferenced only in the served branch.
            const bool served = words.size() >= 2 && words[0] == "GET" && file != files_.cend();
            socket->write(served ? Answer(200, file->contentType, file->body)
                                 : Answer(404, "text/plain", QByteArray()));
            socket->disconnectFromHost();
            // Path is empty when the request line had fewer than two words.
            if (onRequest)
                onRequest(path, served);
        });
    }
}

QByteArray StandInMatchConfig(int32_t matchId)
{
    // After arg(matchId) fills %1, the four-string arg fills %2 to %5 in order: name, room,
    // description, rules.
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

QByteArray StandInWebPage(bool gamead)
{
    // Both panels are small boxes on the table: the frame at the lower right is about square,
    // the seat-change panel twice as wide as high. The pages are three short lines on a
    // colour, sized by the panel's width or its height, whichever leaves less room, so that
    // they show whole in either panel at every screen size.
    const QString title = gamead ? QStringLiteral("换座广告") : QStringLiteral("山庄公告");
    const QString lines = gamead ? QStringLiteral("<b>正在换座</b><br>新手积分赛<br>冠军五千金")
                                 : QStringLiteral("<b>Quorvane</b><br>山庄公告<br>积分赛进行中");
    const QString colour = gamead ? QStringLiteral("#7a1f1f") : QStringLiteral("#1f4e3d");
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "<style>html,body{margin:0;height:100%;overflow:hidden}"
                       "body{background:%2;color:#ffe9a8;font:min(14vw,22vh) sans-serif;"
                       "display:flex;align-items:center;justify-content:center;"
                       "text-align:center;line-height:1.3}</style></head>"
                       "<body><div>%3</div></body></html>\n")
            .arg(title, colour, lines);
    return html.toUtf8();
}

} // namespace quorvane::server
